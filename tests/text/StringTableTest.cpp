#include "text/StringTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The texts every program shows as they stand, blanks included.
TEST(StringTableTest, MessagesAreTheSystemsOwnTexts) {
    const struct {
        int id;
        const char* text;
    } cases[] = {
        {kInvalidSettingsFileMessage, "        Invalid settings file               "},
        {kProcessingCompleteMessage, "   Processing Complete                 "},
        {kInputFileNotFoundMessage, "Input Data File not found."},
        {kIntegerRangeMessage, "Please enter an integer between %1 and %2."},
        {kErrorProcessingMessage, "error processing %1"},
    };
    for (const auto& c : cases) EXPECT_EQ(LoadResourceString(c.id), c.text) << c.id;
    EXPECT_TRUE(LoadResourceString(-1).empty());
}

TEST(StringTableTest, ArgumentsAreFilledInOnceAndAsTheyStand) {
    EXPECT_EQ(FormatResourceString(kIntegerRangeMessage, {"1", "330"}), "Please enter an integer between 1 and 330.");
    // An argument that itself holds "%2" is not read again.
    EXPECT_EQ(FormatResourceString(kIntegerRangeMessage, {"%2", "9"}), "Please enter an integer between %2 and 9.");
    // A missing argument leaves its place as written.
    EXPECT_EQ(FormatResourceString(kIntegerRangeMessage, {"1"}), "Please enter an integer between 1 and %2.");
    // %L1, a number in the desktop program's locale, is filled in as it stands.
    EXPECT_EQ(FormatResourceString(kProgressRecordsAndShare, {"16384", "25"}),
              "Records processed: 16384 (25% of the input read)");
}

}  // namespace
