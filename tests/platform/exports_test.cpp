// The platform library exports what the programs call and nothing else: its own classes and
// helpers stay inside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

TEST(PlatformLibrary, ExportsOnlyWhatTheProgramsCall) {
    const std::vector<std::string> programs_call = {
        // The console functions the text console layer calls.
        "FillConsoleOutputAttribute", "FillConsoleOutputCharacterA", "GetConsoleCursorInfo",
        "GetConsoleScreenBufferInfo", "GetStdHandle", "ReadConsoleOutputA",
        "ScrollConsoleScreenBufferA", "SetConsoleCursorInfo", "SetConsoleCursorPosition",
        "SetConsoleTextAttribute", "WriteConsoleOutputA",
        // The runtime extras, the pause command behind `system`, and the start-up.
        "_cputs", "_gcvt", "_getch", "_itoa", "_kbhit", "_putch", "dos_fopen", "platform_atof",
        "platform_clock_ms", "platform_forget_temporary", "platform_gets",
        "platform_key_is_prefix", "platform_make_temporary", "platform_map_path",
        "platform_scan_word", "platform_start", "platform_take_key_bytes", "scan_int", "system"};
    std::vector<std::string> want = programs_call;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(testsupport::exported_symbols(testsupport::library_path("libconsolesuite-platform.so")),
              want);
}

}  // namespace
