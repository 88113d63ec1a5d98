#ifndef TALLYFORM_BASE_SHOWNTEXT_H
#define TALLYFORM_BASE_SHOWNTEXT_H

#include <string>
#include <string_view>

// Whether `c` is a control byte: below 0x20 (a NUL, a tab, a carriage return, a line feed), or 0x7F.
inline bool IsControlByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// A text from an input file, or a file or column name, as a message shows it (on standard error,
// in a message box, in the preview): every control is written \xHH with two upper-case hex digits,
// so a tab reads \x09 and an escape \x1B, and nothing in the file can steer a terminal or forge a
// line: the C0 controls (below 0x20), DEL (0x7F), the C1 controls as UTF-8 (U+0080 to U+009F, both
// bytes escaped: \xC2\x9B) and the bytes 0x80 to 0x9F that are no part of a UTF-8 character (an
// 8-bit terminal takes 0x9B for CSI). A backslash is written \\, so that a file's own "\x1B" (four
// characters) shows as \\x1B and is never taken for an escaped byte. Every other byte, UTF-8
// characters included, stays as it is. Only the shown text changes; records are written from the
// text as read.
std::string ShownText(std::string_view text);

#endif
