// One line per measured figure, in the form scripts/bench gathers from every benchmark into
// one table: "figure|<what>|<value with unit>|<limit>|<ok, OVER or ->" (no limit: "-").
#ifndef BENCH_FIGURE_H
#define BENCH_FIGURE_H

#include <cstdio>

namespace bench {

// A figure with no limit of its own, shown for scale.
inline void figure(const char *what, double value, const char *unit) {
    std::printf("figure|%s|%.3f %s|-|-\n", what, value, unit);
}

// A figure that must stay at most (or, with at_least, at least) the limit. Returns whether
// it does.
inline bool figure(const char *what, double value, const char *unit, double limit,
                   bool at_least = false) {
    bool within = at_least ? value >= limit : value <= limit;
    std::printf("figure|%s|%.3f %s|%s %.2f|%s\n", what, value, unit, at_least ? ">=" : "<=", limit,
                within ? "ok" : "OVER");
    return within;
}

}  // namespace bench

#endif
