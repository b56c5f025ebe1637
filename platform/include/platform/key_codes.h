// The codes keys deliver to the programs: the one-code keys with a control code, and the
// prefix and second code of each key that has no character.
#ifndef PLATFORM_KEY_CODES_H
#define PLATFORM_KEY_CODES_H

namespace keycode {

// Keys of one code.
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEscape = 27;

// The first code of a key that has no character: F1-F10 (and Ctrl-@) lead with 0, the
// arrows, the editing keys, F11 and F12 with 224.
constexpr int kFunctionPrefix = 0;
constexpr int kExtendedPrefix = 224;

// Second codes after kExtendedPrefix.
constexpr int kUp = 72;
constexpr int kDown = 80;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kHome = 71;
constexpr int kEnd = 79;
constexpr int kPageUp = 73;
constexpr int kPageDown = 81;
constexpr int kInsert = 82;
constexpr int kDelete = 83;
constexpr int kF11 = 133;
constexpr int kF12 = 134;

// Second codes after kFunctionPrefix: F1 to F10 are kF1 + 0 .. kF1 + 9.
constexpr int kF1 = 59;
constexpr int kF10 = 68;
constexpr int kCtrlAt = 3;  // Ctrl-@ (Ctrl-Space)

// True for the codes a two-code key starts with.
constexpr bool is_prefix_code(int code) {
    return code == kFunctionPrefix || code == kExtendedPrefix;
}

}  // namespace keycode

#endif
