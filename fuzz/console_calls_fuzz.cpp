// Sequences of the console functions and of the console layer's operations with any
// arguments (int extremes included) on a console of any size, with printed text in between.
// Checks: no call reads or writes outside the buffer or the caller's arrays and no
// arithmetic overflows (the sanitizers see that), the cursor stays inside the buffer, a
// failed cursor move changes nothing, fills stop at the buffer's end, and a block written is
// read back the same.
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "check.h"
#include "conio.h"
#include "testing/test_console.h"
#include "platform/console_api.h"

namespace {

struct Console {
    HANDLE h;
    int cols, rows;
};

void check_info(const Console &c) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    FUZZ_CHECK(GetConsoleScreenBufferInfo(c.h, &info), "no buffer info");
    FUZZ_CHECK(info.dwSize.X == c.cols && info.dwSize.Y == c.rows, "size %dx%d", info.dwSize.X,
               info.dwSize.Y);
    FUZZ_CHECK(info.dwCursorPosition.X >= 0 && info.dwCursorPosition.X < c.cols &&
                   info.dwCursorPosition.Y >= 0 && info.dwCursorPosition.Y < c.rows,
               "cursor (%d,%d)", info.dwCursorPosition.X, info.dwCursorPosition.Y);
    FUZZ_CHECK(info.srWindow.Left == 0 && info.srWindow.Top == 0 &&
                   info.srWindow.Right == c.cols - 1 && info.srWindow.Bottom == c.rows - 1,
               "window");
}

COORD coord(FuzzedDataProvider &fdp, const Console &c) {
    // Mostly near the buffer, sometimes anywhere a SHORT reaches.
    if (fdp.ConsumeIntegralInRange<int>(0, 7) == 0)
        return COORD{fdp.ConsumeIntegral<SHORT>(), fdp.ConsumeIntegral<SHORT>()};
    return COORD{static_cast<SHORT>(fdp.ConsumeIntegralInRange<int>(-4, c.cols + 4)),
                 static_cast<SHORT>(fdp.ConsumeIntegralInRange<int>(-4, c.rows + 4))};
}

SMALL_RECT rect(FuzzedDataProvider &fdp, const Console &c) {
    COORD a = coord(fdp, c), b = coord(fdp, c);
    return SMALL_RECT{a.X, a.Y, b.X, b.Y};
}

HANDLE handle(FuzzedDataProvider &fdp, const Console &c) {
    switch (fdp.ConsumeIntegralInRange<int>(0, 15)) {
    case 0: return nullptr;
    case 1: return INVALID_HANDLE_VALUE;
    case 2: return GetStdHandle(STD_INPUT_HANDLE);
    default: return c.h;
    }
}

// A caller's array of size.X x size.Y cells (at least one, so the pointer is valid); the
// sanitizer reports any access beyond it.
std::unique_ptr<CHAR_INFO[]> cells_for(COORD size, std::size_t &count) {
    count = size.X > 0 && size.Y > 0 ? static_cast<std::size_t>(size.X) * static_cast<std::size_t>(size.Y) : 1;
    return std::unique_ptr<CHAR_INFO[]>(new CHAR_INFO[count]());
}

void read_write(FuzzedDataProvider &fdp, const Console &c) {
    COORD size{static_cast<SHORT>(fdp.ConsumeIntegralInRange<int>(-2, 90)),
               static_cast<SHORT>(fdp.ConsumeIntegralInRange<int>(-2, 30))};
    COORD origin{static_cast<SHORT>(fdp.ConsumeIntegralInRange<int>(-2, 90)),
                 static_cast<SHORT>(fdp.ConsumeIntegralInRange<int>(-2, 30))};
    SMALL_RECT region = rect(fdp, c);
    HANDLE h = handle(fdp, c);
    std::size_t count = 0;
    auto cells = cells_for(size, count);
    for (std::size_t i = 0; i < count; ++i) {
        cells[i].Char.AsciiChar = static_cast<CHAR>(fdp.ConsumeIntegral<std::uint8_t>());
        cells[i].Attributes = fdp.ConsumeIntegral<WORD>();
        if (fdp.remaining_bytes() == 0) break;
    }
    const SMALL_RECT asked = region;
    if (!WriteConsoleOutputA(h, cells.get(), size, origin, &region)) return;
    FUZZ_CHECK(h == c.h, "a write without a console succeeded");
    // The region reported lies in the buffer, in what was asked, and fits the array.
    FUZZ_CHECK(region.Left >= 0 && region.Top >= 0 && region.Right < c.cols &&
                   region.Bottom < c.rows && region.Left <= region.Right &&
                   region.Top <= region.Bottom,
               "written region %d,%d-%d,%d", region.Left, region.Top, region.Right, region.Bottom);
    FUZZ_CHECK(region.Left >= asked.Left && region.Top >= asked.Top &&
                   region.Right <= asked.Right && region.Bottom <= asked.Bottom,
               "written region outside the one asked");
    FUZZ_CHECK(origin.X + (region.Right - asked.Left) < size.X &&
                   origin.Y + (region.Bottom - asked.Top) < size.Y,
               "written region beyond the caller's array");

    // Reading the same block back gives the same cells.
    std::size_t back_count = 0;
    auto back = cells_for(size, back_count);
    SMALL_RECT again = asked;
    FUZZ_CHECK(ReadConsoleOutputA(c.h, back.get(), size, origin, &again), "read back failed");
    FUZZ_CHECK(again.Left == region.Left && again.Top == region.Top &&
                   again.Right == region.Right && again.Bottom == region.Bottom,
               "read region differs from written region");
    for (int y = region.Top; y <= region.Bottom; ++y) {
        for (int x = region.Left; x <= region.Right; ++x) {
            std::size_t i = static_cast<std::size_t>(origin.Y + (y - asked.Top)) *
                                static_cast<std::size_t>(size.X) +
                            static_cast<std::size_t>(origin.X + (x - asked.Left));
            FUZZ_CHECK(back[i].Char.AsciiChar == cells[i].Char.AsciiChar &&
                           back[i].Attributes == cells[i].Attributes,
                       "cell (%d,%d) read back differently", x, y);
        }
    }
}

// An int argument for the layer: mostly near the window, often at or next to an extreme.
int any_int(FuzzedDataProvider &fdp) {
    switch (fdp.ConsumeIntegralInRange<int>(0, 7)) {
    case 0: return INT_MIN;
    case 1: return INT_MAX;
    case 2: return INT_MIN + fdp.ConsumeIntegralInRange<int>(0, 3);
    case 3: return INT_MAX - fdp.ConsumeIntegralInRange<int>(0, 3);
    case 4: return fdp.ConsumeIntegral<int>();
    default: return fdp.ConsumeIntegralInRange<int>(-3, 130);
    }
}

// The other corner of a block that starts at `first`: mostly a few cells on (without
// passing INT_MAX), sometimes any int, an empty block or a span beyond the int range.
int far_corner(FuzzedDataProvider &fdp, int first) {
    if (fdp.ConsumeIntegralInRange<int>(0, 3) == 0) return any_int(fdp);
    long long last = static_cast<long long>(first) + fdp.ConsumeIntegralInRange<int>(-1, 40);
    return last > INT_MAX ? INT_MAX : static_cast<int>(last);
}

// The cells of the block from (left, top) to (right, bottom) that the layer transfers, or
// -1 for a block it leaves alone (empty, or more than 32767 cells a side).
long long block_cells(int left, int top, int right, int bottom) {
    long long w = static_cast<long long>(right) - left + 1;
    long long h = static_cast<long long>(bottom) - top + 1;
    if (w <= 0 || h <= 0 || w > 0x7FFF || h > 0x7FFF) return -1;
    return w * h;
}

// One operation of the console layer with any arguments.
void layer_call(FuzzedDataProvider &fdp, const Console &c) {
    switch (fdp.ConsumeIntegralInRange<int>(0, 13)) {
    case 0: gotoxy(any_int(fdp), any_int(fdp)); break;
    case 1: textcolor(any_int(fdp)); break;
    case 2: textbackground(any_int(fdp)); break;
    case 3: textattr(any_int(fdp)); break;
    case 4: fdp.ConsumeBool() ? highvideo() : lowvideo(); break;
    case 5: clreol(); break;
    case 6: fdp.ConsumeBool() ? delline() : insline(); break;
    case 7: {
        text_info info;
        gettextinfo(&info);
        FUZZ_CHECK(info.screen_width == static_cast<std::uint8_t>(c.cols) &&
                       info.screen_height == static_cast<std::uint8_t>(c.rows),
                   "window %dx%d", info.screen_width, info.screen_height);
        FUZZ_CHECK(wherex() == info.cursor_x && wherey() == info.cursor_y, "cursor read twice differs");
        break;
    }
    case 8: putchxy(any_int(fdp), any_int(fdp), static_cast<char>(fdp.ConsumeIntegral<std::uint8_t>())); break;
    case 9: _setcursortype(fdp.ConsumeBool() ? any_int(fdp) : fdp.ConsumeIntegralInRange<int>(0, 2)); break;
    case 10: {
        int left = any_int(fdp), top = any_int(fdp), right = far_corner(fdp, left),
            bottom = far_corner(fdp, top);
        // A valid block of a billion cells would only measure the machine's memory.
        if (block_cells(left, top, right, bottom) > (1 << 20)) break;
        movetext(left, top, right, bottom, any_int(fdp), any_int(fdp));
        break;
    }
    default: {
        // A block written with puttext reads back the same where it lies in the window.
        int left = any_int(fdp), top = any_int(fdp), right = far_corner(fdp, left),
            bottom = far_corner(fdp, top);
        // The caller's array holds the block; one the layer leaves alone gets one cell,
        // which the layer must not go beyond. Larger arrays than this are not made here.
        long long cells_in_block = block_cells(left, top, right, bottom);
        if (cells_in_block > 65536) break;
        std::size_t n = cells_in_block > 0 ? static_cast<std::size_t>(cells_in_block) : 0;
        std::vector<text_cell> cells(n ? n : 1), back(n ? n : 1);
        for (text_cell &cell : cells) {
            cell.character = fdp.ConsumeIntegral<std::uint8_t>();
            cell.attribute = fdp.ConsumeIntegral<WORD>();
        }
        puttext(left, top, right, bottom, cells.data());
        _conio_gettext(left, top, right, bottom, back.data());
        if (n == 0 || left < 1 || top < 1 || right > c.cols || bottom > c.rows) break;
        for (std::size_t i = 0; i < n; ++i)
            FUZZ_CHECK(back[i].character == cells[i].character && back[i].attribute == cells[i].attribute,
                       "block cell %zu read back differently", i);
        break;
    }
    }
    std::fflush(stdout);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider fdp(data, size);
    int cols = fdp.ConsumeIntegralInRange<int>(1, 120);
    int rows = fdp.ConsumeIntegralInRange<int>(1, 50);
    platform::attach_test_console(cols, rows);
    Console c{GetStdHandle(STD_OUTPUT_HANDLE), cols, rows};
    FUZZ_CHECK(c.h != INVALID_HANDLE_VALUE, "no console handle");

    while (fdp.remaining_bytes() > 0) {
        switch (fdp.ConsumeIntegralInRange<int>(0, 14)) {
        case 0: {
            COORD to = coord(fdp, c);
            CONSOLE_SCREEN_BUFFER_INFO before{};
            GetConsoleScreenBufferInfo(c.h, &before);
            HANDLE h = handle(fdp, c);
            bool inside = to.X >= 0 && to.Y >= 0 && to.X < cols && to.Y < rows;
            BOOL ok = SetConsoleCursorPosition(h, to);
            FUZZ_CHECK((ok != 0) == (inside && h == c.h), "move to (%d,%d) gave %d", to.X, to.Y, ok);
            CONSOLE_SCREEN_BUFFER_INFO after{};
            GetConsoleScreenBufferInfo(c.h, &after);
            COORD expected = ok ? to : before.dwCursorPosition;
            FUZZ_CHECK(after.dwCursorPosition.X == expected.X && after.dwCursorPosition.Y == expected.Y,
                       "cursor at (%d,%d)", after.dwCursorPosition.X, after.dwCursorPosition.Y);
            break;
        }
        case 1:
            SetConsoleTextAttribute(handle(fdp, c), fdp.ConsumeIntegral<WORD>());
            break;
        case 2:
        case 3: {
            DWORD length = fdp.ConsumeBool() ? fdp.ConsumeIntegral<DWORD>()
                                             : fdp.ConsumeIntegralInRange<DWORD>(0, 3000);
            COORD at = coord(fdp, c);
            DWORD written = 12345;
            HANDLE h = handle(fdp, c);
            bool attribute = fdp.ConsumeBool();
            if (attribute)
                FillConsoleOutputAttribute(h, fdp.ConsumeIntegral<WORD>(), length, at, &written);
            else
                FillConsoleOutputCharacterA(h, static_cast<CHAR>(fdp.ConsumeIntegral<std::uint8_t>()),
                                            length, at, &written);
            bool inside = at.X >= 0 && at.Y >= 0 && at.X < cols && at.Y < rows;
            std::size_t room = inside ? static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows) -
                                            (static_cast<std::size_t>(at.Y) * static_cast<std::size_t>(cols) +
                                             static_cast<std::size_t>(at.X))
                                      : 0;
            std::size_t expected = h == c.h ? std::min<std::size_t>(length, room) : 0;
            FUZZ_CHECK(written == expected, "filled %u cells, expected %zu", written, expected);
            break;
        }
        case 4: {
            SMALL_RECT scroll = rect(fdp, c), clip = rect(fdp, c);
            COORD dest = coord(fdp, c);
            CHAR_INFO fill{};
            fill.Char.AsciiChar = static_cast<CHAR>(fdp.ConsumeIntegral<std::uint8_t>());
            fill.Attributes = fdp.ConsumeIntegral<WORD>();
            ScrollConsoleScreenBufferA(handle(fdp, c), fdp.ConsumeBool() ? &scroll : nullptr,
                                       fdp.ConsumeBool() ? &clip : nullptr, dest,
                                       fdp.ConsumeBool() ? &fill : nullptr);
            break;
        }
        case 5:
        case 6:
            read_write(fdp, c);
            break;
        case 12:
        case 13:
        case 14:
            layer_call(fdp, c);
            break;
        case 7: {
            CONSOLE_CURSOR_INFO info{fdp.ConsumeIntegral<DWORD>() % 130, fdp.ConsumeBool()};
            BOOL ok = SetConsoleCursorInfo(handle(fdp, c), &info);
            CONSOLE_CURSOR_INFO now{};
            FUZZ_CHECK(GetConsoleCursorInfo(c.h, &now), "no cursor info");
            if (ok) FUZZ_CHECK(now.dwSize == info.dwSize && (now.bVisible != 0) == (info.bVisible != 0),
                               "cursor info not kept");
            FUZZ_CHECK(now.dwSize >= 1 && now.dwSize <= 100, "cursor size %u", now.dwSize);
            break;
        }
        default: {
            // Printed text reaches the same console as processed output.
            std::string text = fdp.ConsumeRandomLengthString(120);
            std::fwrite(text.data(), 1, text.size(), stdout);
            std::fflush(stdout);
            break;
        }
        }
        check_info(c);
    }
    platform::detach_test_console();
    return 0;
}
