/*
 * Feeds a table of byte strings to ShownText and compares the text that comes back, covering
 * control bytes, backslashes and UTF-8 both whole and broken.
 */
#include "base/ShownText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ShownTextTest, ControlBytesAreEscapedAndNothingElse) {
    const struct {
        const char* what;
        // A std::string rather than a char pointer, so that a case can hold a NUL: the one with a
        // tab passes its length, 7, or the text would end after "c".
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
        {"UTF-8 characters and bytes from 0xA0 stay", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8C\xB2\xFF\xA0",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8C\xB2\xFF\xA0"},
        {"a C1 control byte alone (CSI)",
         "a\x9B"
         "2Jb",
         "a\\x9B2Jb"},
        {"the first and last C1 bytes", "\x80\x9F", "\\x80\\x9F"},
        {"a C1 control as UTF-8 (U+009B)",
         "a\xC2\x9B"
         "2J",
         "a\\xC2\\x9B2J"},
        {"U+0080 and U+009F", "\xC2\x80\xC2\x9F", "\\xC2\\x80\\xC2\\x9F"},
        {"U+00A0 is text", "\xC2\xA0", "\xC2\xA0"},
        {"a UTF-8 character cut short", "\xE2\x82", "\xE2\\x82"},
        {"an overlong form is no character", "\xC0\x9B", "\xC0\\x9B"},
        {"a line feed cannot start a forged line", "x.csv\nfake.csv:99: error", "x.csv\\x0Afake.csv:99: error"},
        {"empty", "", ""},
    };
    // A byte from 0x80 to 0x9F stays when it belongs to a whole character: 0x82 is kept in E2 82
    // AC but escaped in the cut-short E2 82.
    for (const auto& c : cases) EXPECT_EQ(ShownText(c.text), c.shown) << c.what;
}

}  // namespace
