/*
 * Walks the text once, front to back, taking one ASCII byte, one whole well-formed UTF-8 sequence
 * or one stray byte per step, and appends it raw or escaped. The sequence check decides between
 * the last two, so a byte from 0x80 to 0x9F inside a valid character is not mistaken for a
 * control.
 */
#include "base/ShownText.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The byte must be unsigned so that both halves index 0 to 15: 0x9B gives digits 9 and 11, "\x9B".
void AppendEscaped(unsigned char byte, std::string* shown) {
    *shown += "\\x";
    *shown += kHexDigits[byte >> 4];
    *shown += kHexDigits[byte & 0xF];
}

// The length of the well-formed UTF-8 sequence that starts `text` at `at`; 0 when none does.
size_t Utf8SequenceLength(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 only values past
    // U+10FFFF.
    const size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                         : 0;
    // Must precede the loop, which reads up to `length` bytes; a sequence cut off by the end
    // counts as none.
    if (length == 0 || at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if (next < 0x80 || next > 0xBF) return 0;
    }
    const auto second = static_cast<unsigned char>(text[at + 1]);
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second > 0x8F)) {
        return 0;
    }
    return length;
}

}  // namespace

std::string ShownText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            if (IsControlByte(text[at]))
                AppendEscaped(byte, &shown);
            else if (byte == '\\')
                shown += "\\\\";
            else
                shown += text[at];
            ++at;
            continue;
        }
        const size_t length = Utf8SequenceLength(text, at);
        // Length 2 guarantees that the second byte exists. C2 9B is a control, C2 A0 is not.
        const bool c1Control = length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) <= 0x9F;
        if (length > 0 && !c1Control) {
            shown.append(text.substr(at, length));
            at += length;
        } else if (c1Control) {
            AppendEscaped(byte, &shown);
            AppendEscaped(static_cast<unsigned char>(text[at + 1]), &shown);
            at += 2;
        } else {
            // A byte of no UTF-8 character: one of 0x80 to 0x9F is a control to an 8-bit terminal.
            if (byte <= 0x9F)
                AppendEscaped(byte, &shown);
            else
                shown += text[at];
            // Steps one byte only, so a character right after a broken lead is still recognised.
            ++at;
        }
    }
    return shown;
}
