#ifndef TALLYFORM_BASE_SHOWNTEXT_H
#define TALLYFORM_BASE_SHOWNTEXT_H

#include <string>
#include <string_view>

// Whether `c` is a control byte: below 0x20 (a NUL, a tab, a carriage return, a line feed), or 0x7F.
inline bool IsControlByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// A text from an input file as a message shows it (on standard error, in a message box, in the
// preview): every control byte (IsControlByte) is written \xHH with two upper-case hex
// digits, so a tab reads \x09 and an escape \x1B, and nothing in the file can steer a terminal.
// A backslash is written \\, so that a file's own "\x1B" (four characters) shows as \\x1B and is
// never taken for an escaped byte. Every other byte stays as it is. Only the shown text changes;
// records are written from the text as read.
std::string ShownText(std::string_view text);

#endif
