/*
 * Runs ShownText over a table of inputs: NUL, the bytes 0x01 to 0x1F and 0x7F must come out as \x
 * and two upper-case hex digits, a backslash doubled, other text unchanged.
 */
#include "base/ShownText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ShownTextTest, ControlBytesAreEscapedAndNothingElse) {
    const struct {
        const char* what;
        // A std::string with a given length, as the seven bytes of the NUL case would end early as
        // a C string.
        std::string text;
        const char* shown;
    } cases[] = {
        {"plain text", "DF 12.5", "DF 12.5"},
        {"an escape sequence", "\x1B[2J", "\\x1B[2J"},
        {"a tab, a carriage return and a NUL", std::string("a\tb\rc\0d", 7), "a\\x09b\\x0Dc\\x00d"},
        {"the first and last control bytes", "\x01\x1F", "\\x01\\x1F"},
        {"DEL", "x\x7Fy", "x\\x7Fy"},
        {"a blank and a tilde are text", " ~", " ~"},
        {"a backslash is doubled", "a\\b", "a\\\\b"},
        {"a file's own escape is not a byte", "\\x1B", "\\\\x1B"},
        {"bytes from 0x80 stay (UTF-8 text)", "\xC3\xA9\xFF", "\xC3\xA9\xFF"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownText(c.text), c.shown) << c.what;
}

}  // namespace
