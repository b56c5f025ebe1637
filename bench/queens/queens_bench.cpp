// Speed of queens at board size 12, measured in one run as ratios: the time the program
// reports for a full run in a pseudo-terminal against the bare search written here, with and
// without saving, and the bytes it sends to the terminal.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "figure.h"
#include "pty_harness.h"
#include "run_program.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSize = 12;
constexpr int kRounds = 7;

// The search alone, as a user would time the bare algorithm: one file, its own board, the
// same rows, columns and board check written where the compiler sees it, and nothing shown,
// polled or saved.
struct BareBoard {
    int n;
    int cells[kSize][kSize];
};

// The program's board check: the column and both diagonals from the cell upwards.
inline bool attacked(const BareBoard &b, int row, int column) {
    for (int r = row; r >= 0; --r)
        if (b.cells[r][column]) return true;
    for (int r = row, c = column; r >= 0 && c >= 0; --r, --c)
        if (b.cells[r][c]) return true;
    for (int r = row, c = column; r >= 0 && c < b.n; --r, ++c)
        if (b.cells[r][c]) return true;
    return false;
}

void bare_search(BareBoard *b, int row, long *count, std::vector<std::string> *lines) {
    int n = b->n;
    if (row == n) {
        ++*count;
        if (lines) {
            // The line the solution file gets for this solution.
            std::string line;
            char square[24];
            for (int c = 0; c < n; ++c)
                for (int r = 0; r < n; ++r)
                    if (b->cells[r][c]) {
                        std::snprintf(square, sizeof square, "[%c%d]   ", 'A' + c, n - r);
                        line += square;
                    }
            std::snprintf(square, sizeof square, "%ld", *count);
            lines->push_back(line + "  >>>Solution [" + square + "] \n");
        }
        return;
    }
    for (int c = 0; c < n; ++c) {
        if (!attacked(*b, row, c)) {
            b->cells[row][c] = 1;
            bare_search(b, row + 1, count, lines);
            b->cells[row][c] = 0;
        }
    }
}

double bare_seconds(long *count) {
    BareBoard b = {kSize, {}};
    *count = 0;
    auto start = Clock::now();
    bare_search(&b, 0, count, nullptr);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The same opens, appends and closes the saving run makes, of the same text.
double file_loop_seconds(const std::vector<std::string> &lines, const std::string &path) {
    auto start = Clock::now();
    bool header = true;
    for (const std::string &line : lines) {
        FILE *f = std::fopen(path.c_str(), "a");
        if (!f) return -1;
        if (header) {
            std::fprintf(f, "%d-DAMEN-PROBLEM\nAuthor : Quiben Drovanek\nVersion : 1.0\n\n", kSize);
            header = false;
        }
        std::fputs(line.c_str(), f);
        std::fclose(f);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool check(const ::testing::AssertionResult &r) {
    if (!r) std::fprintf(stderr, "%s\n", r.message());
    return static_cast<bool>(r);
}

struct ProgramRun {
    double seconds = -1;  // as the program reports it
    std::size_t bytes = 0;
};

// One run of 'c' in the open program; the status panel gives the time.
bool program_run(pty::PtySession &s, ProgramRun *run) {
    std::size_t before = s.output().size();
    s.type("c");
    // The run has begun once Options is hidden; the end of the last run looks like the end
    // of this one.
    if (!check(s.wait_for_text_at(24, 1, "         ", 10))) return false;
    if (!check(s.wait_for_text_at(27, 23, "Solutions=14200 ", 120))) return false;
    if (!check(s.wait_for_text_at(24, 1, "<O>ptions", 10))) return false;
    run->bytes = s.output().size() - before;
    run->seconds = std::atof(s.text_at(62, 23, 17).c_str());
    return true;
}

// The middle value of a few measurements.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    std::setlocale(LC_ALL, "C.UTF-8");
    testsupport::TempDir dir;

    // The solution lines of the saving loop, made once outside any timing.
    std::vector<std::string> lines;
    {
        BareBoard b = {kSize, {}};
        long count = 0;
        bare_search(&b, 0, &count, &lines);
    }

    pty::Options o;
    o.cwd = dir.path();
    pty::PtySession s(QUEENS_PATH, o);
    if (!check(s.wait_for_text_at(53, 23, "Calctime=0.000 sec")) ||
        !check(s.wait_for_text_at(46, 1, "<E>xit")))
        return 2;
    std::size_t start_bytes = s.output().size();
    s.type("o11115");
    if (!check(s.wait_for_text_at(4, 1, "<C>alculate")) ||
        !check(s.wait_for_text_at(12, 21, "12 x 12")))
        return 2;

    // The rounds take turns with the bare search, so both meet the same load; medians.
    std::vector<double> bares, plains, saveds, file_loops;
    std::size_t run_bytes = 0;
    long count = 0;
    for (int round = 0; round < kRounds; ++round) {
        bares.push_back(bare_seconds(&count));
        ProgramRun run;
        if (!program_run(s, &run)) return 2;
        plains.push_back(run.seconds);
        run_bytes = std::max(run_bytes, run.bytes);
    }
    s.type("o35");
    if (!check(s.wait_for_text_at(58, 21, "yes")) || !check(s.wait_for_text_at(4, 1, "<C>alculate")))
        return 2;
    for (int round = 0; round < kRounds; ++round) {
        std::remove(dir.file("ndame.txt").c_str());
        ProgramRun run;
        if (!program_run(s, &run)) return 2;
        saveds.push_back(run.seconds);
        bares.push_back(bare_seconds(&count));
        std::remove(dir.file("loop.txt").c_str());
        file_loops.push_back(file_loop_seconds(lines, dir.file("loop.txt")));
    }
    s.type("e");
    if (!check(s.wait_exit())) return 2;

    const double bare = median(bares), plain = median(plains), saved = median(saveds),
                 file_loop = median(file_loops);
    bool ok = true;
    auto report = [&ok](const char *what, double value, double limit, const char *unit) {
        bool pass = value <= limit;
        ok = ok && pass;
        std::printf("%-52s %10.3f %-5s (limit %.2f) %s\n", what, value, unit, limit, pass ? "ok" : "OVER");
        bench::figure(what, value, unit, limit);
    };
    std::printf("board size %d, %ld solutions, medians of %d rounds\n", kSize, count, kRounds);
    std::printf("bare search %.4f s, program %.3f s, saving %.3f s, open-append-close loop %.4f s\n",
                bare, plain, saved, file_loop);
    report("program time / bare search", plain / bare, 1.05, "");
    report("saving program time / (bare search + file loop)", saved / (bare + file_loop), 1.15, "");
    report("bytes of a full run", static_cast<double>(run_bytes) / 1024, 16, "KiB");
    report("bytes of the start screen", static_cast<double>(start_bytes) / 1024, 4, "KiB");
    return ok ? 0 : 1;
}
