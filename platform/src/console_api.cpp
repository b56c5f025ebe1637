// The console functions over the screen buffer model. Each one fails quietly (FALSE) when
// the process has no console, and checks positions against the buffer as the original did.
#include "platform/console_api.h"

#include <algorithm>
#include <cstdio>

#include "console.h"
#include "streams.h"

using platform::Cell;
using platform::Rect;
using platform::ScreenBuffer;

namespace platform {
// Counts a console call; defined in the test-only build alone, for tests that check which
// calls an operation makes.
void note_console_call() __attribute__((weak, visibility("hidden")));
}  // namespace platform

namespace {

// The one handle the console hands out; any other value is not a console.
HANDLE const kConsoleHandle = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(0xC0450));

// The buffer behind a handle, after bringing standard output's text into it so console
// calls and printed text keep their order. Null when there is none.
ScreenBuffer *buffer_of(HANDLE h) {
    // The weak declaration has a null address unless a test-only build defines it, so calls are
    // counted only there. Any handle other than kConsoleHandle, or a console without a terminal,
    // yields null, which each caller turns into FALSE. Standard output is flushed into the model
    // first, so text printed earlier lands before this call's effect.
    if (platform::note_console_call) platform::note_console_call();
    platform::Console &c = platform::console();
    if (h != kConsoleHandle || !c.terminal) return nullptr;
    platform::flush_standard_output();
    return &c.terminal->model();
}

// The edges are copied unchanged, so they stay inclusive on both sides.
Rect rect_of(const SMALL_RECT &r) { return Rect{r.Left, r.Top, r.Right, r.Bottom}; }

SMALL_RECT small_rect_of(const Rect &r) {
    return SMALL_RECT{static_cast<SHORT>(r.left), static_cast<SHORT>(r.top),
                      static_cast<SHORT>(r.right), static_cast<SHORT>(r.bottom)};
}

// The model changed: the terminal sends a frame when one is due.
void changed() { platform::console().terminal->changed(); }

}  // namespace

extern "C" {

HANDLE GetStdHandle(DWORD which) {
    // Input and error selectors always give INVALID_HANDLE_VALUE.
    if (which == STD_OUTPUT_HANDLE && platform::console().terminal) return kConsoleHandle;
    return INVALID_HANDLE_VALUE;
}

BOOL GetConsoleScreenBufferInfo(HANDLE h, CONSOLE_SCREEN_BUFFER_INFO *info) {
    ScreenBuffer *b = buffer_of(h);
    if (!b || !info) return FALSE;
    info->dwSize = COORD{static_cast<SHORT>(b->cols()), static_cast<SHORT>(b->rows())};
    info->dwCursorPosition =
        COORD{static_cast<SHORT>(b->cursor_x()), static_cast<SHORT>(b->cursor_y())};
    info->wAttributes = b->attribute();
    // The window and the largest window are reported as the whole buffer, so callers never see the
    // viewport of a smaller terminal.
    info->srWindow = SMALL_RECT{0, 0, static_cast<SHORT>(b->cols() - 1),
                                static_cast<SHORT>(b->rows() - 1)};
    info->dwMaximumWindowSize = info->dwSize;
    return TRUE;
}

BOOL SetConsoleCursorPosition(HANDLE h, COORD pos) {
    ScreenBuffer *b = buffer_of(h);
    // A failed move leaves the model alone and requests no frame.
    if (!b || !b->set_cursor(pos.X, pos.Y)) return FALSE;
    changed();
    return TRUE;
}

BOOL SetConsoleTextAttribute(HANDLE h, WORD attribute) {
    ScreenBuffer *b = buffer_of(h);
    if (!b) return FALSE;
    // No frame is requested, because nothing visible changes until characters are written in the
    // new attribute.
    b->set_attribute(attribute);
    return TRUE;
}

BOOL FillConsoleOutputAttribute(HANDLE h, WORD attribute, DWORD length, COORD at,
                                DWORD *written) {
    ScreenBuffer *b = buffer_of(h);
    // *written is zeroed before the failure checks, so a failing call reports 0 cells.
    if (written) *written = 0;
    if (!b) return FALSE;
    std::size_t n = b->fill_attribute(attribute, length, at.X, at.Y);
    if (written) *written = static_cast<DWORD>(n);
    changed();
    // A zero length succeeds. A non-zero length that reaches no cell gives FALSE, although a frame
    // is still requested.
    return n > 0 || length == 0;
}

BOOL FillConsoleOutputCharacterA(HANDLE h, CHAR c, DWORD length, COORD at, DWORD *written) {
    ScreenBuffer *b = buffer_of(h);
    if (written) *written = 0;
    if (!b) return FALSE;
    // The cast through uint8_t keeps codes above 127 as 128-255 even where char is signed.
    std::size_t n = b->fill_character(static_cast<std::uint8_t>(c), length, at.X, at.Y);
    if (written) *written = static_cast<DWORD>(n);
    changed();
    return n > 0 || length == 0;
}

BOOL ScrollConsoleScreenBufferA(HANDLE h, const SMALL_RECT *scroll, const SMALL_RECT *clip,
                                COORD dest, const CHAR_INFO *fill) {
    ScreenBuffer *b = buffer_of(h);
    if (!b || !scroll || !fill) return FALSE;
    Rect clip_rect{};
    if (clip) clip_rect = rect_of(*clip);
    Cell f{static_cast<std::uint8_t>(fill->Char.AsciiChar), fill->Attributes};
    // The clip is passed only when given; otherwise the model clips to the buffer alone.
    bool ok = b->scroll(rect_of(*scroll), clip ? &clip_rect : nullptr, dest.X, dest.Y, f);
    changed();
    return ok ? TRUE : FALSE;
}

BOOL ReadConsoleOutputA(HANDLE h, CHAR_INFO *buffer, COORD size, COORD origin,
                        SMALL_RECT *region) {
    ScreenBuffer *b = buffer_of(h);
    if (!b || !buffer || !region) return FALSE;
    // The origin must lie inside the caller's array, or nothing is copied.
    if (origin.X < 0 || origin.Y < 0 || origin.X >= size.X || origin.Y >= size.Y) return FALSE;
    Rect want = rect_of(*region);
    // The part of the region that both the buffer and the caller's array can hold.
    want.right = std::min(want.right, want.left + (size.X - origin.X) - 1);
    // This trims the region to the array's room. With Left 70, Right 79, size.X 8 and origin.X 2,
    // right becomes min(79, 70+6-1) = 75, so 6 columns.
    want.bottom = std::min(want.bottom, want.top + (size.Y - origin.Y) - 1);
    Rect r = b->clip(want);
    if (r.empty()) return FALSE;
    for (int y = r.top; y <= r.bottom; ++y) {
        for (int x = r.left; x <= r.right; ++x) {
            // Offsets are taken from the requested corner, not the clipped one. With Left -3 and
            // origin.X 0, buffer column 0 lands at array column 3.
            std::size_t i = static_cast<std::size_t>(origin.Y + (y - want.top)) *
                                static_cast<std::size_t>(size.X) +
                            static_cast<std::size_t>(origin.X + (x - want.left));
            const Cell &c = b->at(x, y);
            // Zeroing UnicodeChar first clears the byte of the union that AsciiChar does not
            // overwrite.
            buffer[i].Char.UnicodeChar = 0;
            buffer[i].Char.AsciiChar = static_cast<CHAR>(c.ch);
            buffer[i].Attributes = c.attr;
        }
    }
    *region = small_rect_of(r);
    // *region now holds only what was clipped and copied.
    return TRUE;
}

BOOL WriteConsoleOutputA(HANDLE h, const CHAR_INFO *buffer, COORD size, COORD origin,
                         SMALL_RECT *region) {
    ScreenBuffer *b = buffer_of(h);
    if (!b || !buffer || !region) return FALSE;
    if (origin.X < 0 || origin.Y < 0 || origin.X >= size.X || origin.Y >= size.Y) return FALSE;
    Rect want = rect_of(*region);
    // The same trimming as in ReadConsoleOutputA, so the array's room and the buffer's edges limit
    // the write.
    want.right = std::min(want.right, want.left + (size.X - origin.X) - 1);
    want.bottom = std::min(want.bottom, want.top + (size.Y - origin.Y) - 1);
    Rect r = b->clip(want);
    if (r.empty()) return FALSE;
    for (int y = r.top; y <= r.bottom; ++y) {
        for (int x = r.left; x <= r.right; ++x) {
            // Indexing matches ReadConsoleOutputA, so a read followed by a write with the same
            // arguments puts the cells back where they were.
            std::size_t i = static_cast<std::size_t>(origin.Y + (y - want.top)) *
                                static_cast<std::size_t>(size.X) +
                            static_cast<std::size_t>(origin.X + (x - want.left));
            b->set_cell(x, y, Cell{static_cast<std::uint8_t>(buffer[i].Char.AsciiChar),
                                   buffer[i].Attributes});
        }
    }
    *region = small_rect_of(r);
    changed();
    return TRUE;
}

BOOL SetConsoleCursorInfo(HANDLE h, const CONSOLE_CURSOR_INFO *info) {
    ScreenBuffer *b = buffer_of(h);
    // Sizes outside 1-100 fail before anything changes.
    if (!b || !info || info->dwSize < 1 || info->dwSize > 100) return FALSE;
    b->set_cursor_shape(static_cast<int>(info->dwSize), info->bVisible != 0);
    changed();
    return TRUE;
}

BOOL GetConsoleCursorInfo(HANDLE h, CONSOLE_CURSOR_INFO *info) {
    ScreenBuffer *b = buffer_of(h);
    if (!b || !info) return FALSE;
    info->dwSize = static_cast<DWORD>(b->cursor_size());
    // Any non-zero bVisible stored earlier is reported back as TRUE.
    info->bVisible = b->cursor_visible() ? TRUE : FALSE;
    return TRUE;
}

}  // extern "C"
