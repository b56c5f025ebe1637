// The key decoder: xterm, VT220, rxvt and Linux-console key sequences, characters and
// control bytes to the original platform's key codes; everything else a terminal sends
// (its reports) is told apart and never becomes a key.
#include "core/key_decoder.h"

#include <algorithm>
#include <cstring>

#include "core/cp437.h"

namespace platform {

namespace {

// Second codes of the keys that deliver two.
constexpr int kUp = 72, kDown = 80, kLeft = 75, kRight = 77, kHome = 71, kEnd = 79,
              kPageUp = 73, kPageDown = 81, kInsert = 82, kDelete = 83, kF1 = 59, kF6 = 64,
              kF11 = 133, kF12 = 134;
constexpr int kCtrlL = 12;
// Bracketed paste wraps pasted text in ESC [ 200 ~ and ESC [ 201 ~.
constexpr int kPasteStart = 200, kPasteEnd = 201;

// The numbers of a parameter string "1;5" (sub-parameters after ':' are ignored); an empty
// field counts as 0. Up to three are kept; `count` says how many fields there were.
struct Numbers {
    int v[3] = {0, 0, 0};
    int count = 0;
};

Numbers parse_numbers(const std::string &params) {
    Numbers n;
    n.count = params.empty() ? 0 : 1;
    int field = 0;
    bool in_sub = false;
    for (char ch : params) {
        if (ch == ';') {
            ++n.count;
            ++field;
            in_sub = false;
        } else if (ch == ':') {
            in_sub = true;
        } else if (ch >= '0' && ch <= '9' && field < 3 && !in_sub) {
            n.v[field] = std::min(n.v[field] * 10 + (ch - '0'), 100000);
        }
    }
    return n;
}

KeyDecoder::Event two_code(Key &key, int prefix, int second) {
    key.kind = Key::kTwoCode;
    key.code = static_cast<std::uint8_t>(prefix);
    key.second = static_cast<std::uint8_t>(second);
    return KeyDecoder::kKeyEvent;
}

KeyDecoder::Event control(Key &key, int code) {
    key.kind = Key::kControl;
    key.code = static_cast<std::uint8_t>(code);
    return KeyDecoder::kKeyEvent;
}

KeyDecoder::Event text(Key &key, int code) {
    key.kind = Key::kText;
    key.code = static_cast<std::uint8_t>(code);
    return KeyDecoder::kKeyEvent;
}

// A character that arrived as one byte or one decoded code point.
KeyDecoder::Event character(Key &key, char32_t cp) {
    switch (cp) {
    case 127:
    case 8: return control(key, 8);  // Backspace, whichever code the terminal sends for it
    case 0: return two_code(key, kFunctionPrefix, 3);  // Ctrl-@ (Ctrl-Space)
    case 9: return text(key, 9);                       // Tab is a character of the line
    default: break;
    }
    if (cp < 32) return control(key, static_cast<int>(cp));
    if (cp < 128) return text(key, static_cast<int>(cp));
    int code = unicode_to_cp437(cp);
    if (code < 0) return KeyDecoder::kNothing;  // a character the set does not have
    return text(key, code);
}

// Arrows, Home, End and F1-F4 by their final letter, as both ESC [ and ESC O forms send them.
KeyDecoder::Event letter_key(char final_byte, Key &key) {
    switch (final_byte) {
    case 'A': case 'a': return two_code(key, kExtendedPrefix, kUp);
    case 'B': case 'b': return two_code(key, kExtendedPrefix, kDown);
    case 'C': case 'c': return two_code(key, kExtendedPrefix, kRight);
    case 'D': case 'd': return two_code(key, kExtendedPrefix, kLeft);
    case 'H': return two_code(key, kExtendedPrefix, kHome);
    case 'F': return two_code(key, kExtendedPrefix, kEnd);
    case 'P': return two_code(key, kFunctionPrefix, kF1);
    case 'Q': return two_code(key, kFunctionPrefix, kF1 + 1);
    case 'R': return two_code(key, kFunctionPrefix, kF1 + 2);
    case 'S': return two_code(key, kFunctionPrefix, kF1 + 3);
    default: return KeyDecoder::kNothing;
    }
}

// The keys of the VT220 form ESC [ n ~ (and rxvt's ^ $ @ endings with modifiers).
KeyDecoder::Event tilde_key(int n, Key &key) {
    switch (n) {
    case 1: case 7: return two_code(key, kExtendedPrefix, kHome);
    case 2: return two_code(key, kExtendedPrefix, kInsert);
    case 3: return two_code(key, kExtendedPrefix, kDelete);
    case 4: case 8: return two_code(key, kExtendedPrefix, kEnd);
    case 5: return two_code(key, kExtendedPrefix, kPageUp);
    case 6: return two_code(key, kExtendedPrefix, kPageDown);
    case 11: case 12: case 13: case 14: case 15:
        return two_code(key, kFunctionPrefix, kF1 + (n - 11));
    case 17: case 18: case 19: case 20: case 21:
        return two_code(key, kFunctionPrefix, kF6 + (n - 17));
    case 23: return two_code(key, kExtendedPrefix, kF11);
    case 24: return two_code(key, kExtendedPrefix, kF12);
    default: return KeyDecoder::kNothing;
    }
}

}  // namespace

KeyDecoder::Event KeyDecoder::decode(const Token &t, Key &key) {
    key = Key{};
    key.pasted = in_paste_;
    switch (t.kind) {
    case Token::kChar:
        if (t.cp == static_cast<char32_t>(kCtrlL) && !in_paste_) return kRepaint;
        return character(key, t.cp);
    case Token::kByte: {
        const int code = byte_codes_[t.cp & 0xFF];
        return code < 0 ? kNothing : text(key, code);  // a character the set does not have
    }
    case Token::kEnter: return control(key, 13);
    case Token::kEscape: return control(key, 27);
    case Token::kCsi: return csi(t, key);
    case Token::kSs3: return ss3(t, key);
    case Token::kLinuxF:
        if (t.final_byte >= 'A' && t.final_byte <= 'E')
            return two_code(key, kFunctionPrefix, kF1 + (t.final_byte - 'A'));
        return kNothing;
    case Token::kAltPrefix:
    case Token::kString:
    case Token::kMouseX10:
    case Token::kDropped: return kNothing;
    }
    return kNothing;
}

KeyDecoder::Event KeyDecoder::cursor_report(int row, int col) {
    position_expected_ = false;
    row_ = std::max(0, row - 1);
    col_ = std::max(0, col - 1);
    return kCursorPosition;
}

KeyDecoder::Event KeyDecoder::csi(const Token &t, Key &key) {
    // Private parameters mark replies and mouse reports, never keys.
    if (!t.params.empty() && std::strchr("<=>?", t.params[0])) {
        if (t.params[0] == '?' && t.final_byte == 'c' && t.intermediates.empty())
            return kDeviceAttributes;
        return kNothing;
    }
    const Numbers n = parse_numbers(t.params);
    if (!t.intermediates.empty()) return kNothing;  // replies such as DECRPM
    switch (t.final_byte) {
    case '~':
        if (n.v[0] == kPasteStart) in_paste_ = true;
        if (n.v[0] == kPasteEnd) in_paste_ = false;
        return tilde_key(n.v[0], key);
    case '^':  // rxvt: with Ctrl
    case '$':  // rxvt: with Shift
    case '@':  // rxvt: with Ctrl and Shift
        return tilde_key(n.v[0], key);
    case 'Z': return text(key, 9);  // Shift-Tab: its base key
    case 'u':
        // A key as its code point with modifiers: the base character counts.
        return character(key, static_cast<char32_t>(n.v[0]));
    case 'R':
        // ESC [ row ; col R is the cursor position report; ESC [ 1 ; mod R is also the
        // modified F3, which only counts while no report is awaited.
        if (n.count == 2) {
            if (position_expected_) return cursor_report(n.v[0], n.v[1]);
            if (n.v[0] == 1 && n.v[1] >= 2 && n.v[1] <= 16) return letter_key('R', key);
            return kNothing;
        }
        if (n.count == 0) return letter_key('R', key);
        return kNothing;
    case 'I':
    case 'O': return kNothing;  // focus in and out
    case 'M':
    case 'm': return kNothing;  // mouse reports with numbers
    default:
        if (n.count > 2) return kNothing;
        return letter_key(t.final_byte, key);
    }
}

KeyDecoder::Event KeyDecoder::ss3(const Token &t, Key &key) {
    if (t.final_byte == 'M') return control(key, 13);  // keypad Enter
    // The keypad in application mode sends its characters as letters.
    static const char kKeypad[] = "jklmnopqrstuvwxyX";
    static const char kKeypadChars[] = "*+,-./0123456789=";
    if (const char *p = std::strchr(kKeypad, t.final_byte))
        return text(key, static_cast<unsigned char>(kKeypadChars[p - kKeypad]));
    return letter_key(t.final_byte, key);
}

}  // namespace platform
