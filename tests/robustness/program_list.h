// The programs of the suite as the build lists them (SUITE_PROGRAM_NAMES, comma-separated),
// so a table with a script per program can be checked to leave none out.
#ifndef TESTS_ROBUSTNESS_PROGRAM_LIST_H
#define TESTS_ROBUSTNESS_PROGRAM_LIST_H

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace robustness {

inline std::vector<std::string> suite_programs() {
    std::vector<std::string> names;
    std::stringstream list(SUITE_PROGRAM_NAMES);
    for (std::string name; std::getline(list, name, ',');) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

// The names of a table's entries, sorted.
template <typename Table>
std::vector<std::string> names_of(const Table &table) {
    std::vector<std::string> names;
    for (const auto &entry : table) names.emplace_back(entry.name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace robustness

#endif
