/*
 * Checks the helpers that turn a stored cell value into the text of a field, each against a table
 * of inputs and expected results. They cover ISO dates and durations, character escapes, cell
 * references, counts and number texts. The helpers build on one another: a stored number is first
 * brought to its shortest text, the cell's format code is read as a way of showing it, and that
 * way is then applied to the shortest text. One test compares the shortest text with a parse and
 * format of the same number over generated decimals. The tests share no state, so they run in any
 * order.
 */
#include "workbook/SpreadsheetValues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/NumberText.h"

#include "workbook/WorkbookLimits.h"

namespace {

// Shared by the date and the duration table. The serial is compared only when valid is true, so
// the 0 in a refused row is a filler and not an expected result.
struct SerialCase {
    const char* text;
    bool valid;
    double serial;
};

// A serial counts days from the null day, with the time of day as a fraction: 06:00 is 6/24, so
// 2024-03-15T06:00:00 gives 45366.25. Month and day need two digits and the time needs its T, so
// "2024-3-15" and "2024-03-15 06:00" are refused.
TEST(SpreadsheetValuesTest, IsoDatesGiveSerialNumbersOfBothPrograms) {
    const SerialCase cases[] = {
        {"2024-03-15", true, 45366},  // as both programs store it
        {"1899-12-30", true, 0},      // the null date
        {"1899-12-31", true, 1},
        {"1900-03-01", true, 61},  // where both programs agree again
        {"2024-03-15T06:00:00", true, 45366.25},
        {"2024-03-15T18:00:00.5", true, 45366.75 + 0.5 / 86400},
        {"2024-03-15T06:00:00Z", true, 45366.25},  // a time zone changes nothing stored
        {"2024-03-15T06:00:00+02:00", true, 45366.25},
        {"2024-02-29", true, 45351},
        {"2023-02-29", false, 0},  // no such day
        {"2024-13-01", false, 0},
        {"2024-3-15", false, 0},
        {"15.03.2024", false, 0},
        {"2024-03-15 06:00", false, 0},
        {"", false, 0},
    };
    for (const SerialCase& c : cases) {
        // No valid case expects -1, so a parser that returned true without writing its result
        // would fail the comparison below.
        double serial = -1;
        EXPECT_EQ(ParseIsoDateSerial(c.text, DefaultNullDay(), &serial), c.valid) << c.text;
        if (c.valid) {
            // The comparison allows a few units in the last place, because 0.5 / 86400 is not
            // exact in binary and the parser may add its parts in another order than the table
            // does.
            EXPECT_DOUBLE_EQ(serial, c.serial) << c.text;
        }
    }
    double serial = 0;
    // The null day is an argument, so the same parser serves workbooks that count from 1904: with
    // 1904-01-01 as day 0, the next day is 1.
    ASSERT_TRUE(ParseIsoDateSerial("1904-01-02", DayNumber(1904, 1, 1), &serial));
    EXPECT_EQ(serial, 1);  // the 1904 date system
}

// Hours may run past a day, so PT36H is 36/24 = 1.5, and PT10H30M00S is 10.5/24 = 0.4375. A year
// has no fixed number of days and is refused, as are a number without its unit and a PT with
// nothing after it.
TEST(SpreadsheetValuesTest, IsoDurationsGiveFractionsOfADay) {
    const SerialCase cases[] = {
        {"PT10H30M00S", true, 0.4375}, {"PT36H", true, 1.5}, {"P1DT12H", true, 1.5}, {"-PT6H", true, -0.25},
        {"PT0.5S", true, 0.5 / 86400}, {"P1Y", false, 0},    {"PT10H30", false, 0},  {"PT", false, 0},
        {"10:30", false, 0},
    };
    for (const SerialCase& c : cases) {
        double days = -1;
        EXPECT_EQ(ParseIsoDuration(c.text, &days), c.valid) << c.text;
        if (c.valid) {
            EXPECT_DOUBLE_EQ(days, c.serial) << c.text;
        }
    }
}

// Decoded characters are not read again: in "_x005F_x0041_" the first seven bytes become "_", and
// the "x0041_" after it stays as it is, which gives "_x0041_".
TEST(SpreadsheetValuesTest, CharacterEscapesDecodeToUtf8) {
    const struct {
        const char* stored;
        const char* text;
    } cases[] = {
        {"a_x000D_b", "a\rb"},
        {"_x0009_", "\t"},
        {"_x00E9_t_x00E9_", "\xC3\xA9t\xC3\xA9"},
        {"_x20AC_", "\xE2\x82\xAC"},
        {"_x005F_x0041_", "_x0041_"},  // an escaped underscore keeps a literal escape
        {"_x00G1_", "_x00G1_"},        // not hexadecimal: as it stands
        {"_x0041", "_x0041"},          // unterminated
        {"plain", "plain"},
    };
    for (const auto& c : cases) {
        std::string text = c.stored;
        // The decoder works inside the string's own buffer and returns the new length, so the
        // resize only cuts off what is left over. This works because an escape takes seven bytes
        // and the character it stands for at most three in UTF-8.
        text.resize(DecodeCharacterEscapes(text.data(), text.size()));
        EXPECT_EQ(text, c.text) << c.stored;
    }
}

// Letters are digits from 1 to 26 in base 26, in either case: NTO is 14 * 676 + 20 * 26 + 15 =
// 9999. Every column past the limit gives limit + 1, so a long run of letters cannot overflow, and
// 0 says that the reference has no column letters.
TEST(SpreadsheetValuesTest, ReferenceColumnsCountFromAAndSaturate) {
    const struct {
        const char* reference;
        int column;
    } cases[] = {
        {"A1", 1},
        {"Z9", 26},
        {"AA1", 27},
        {"c5", 3},
        {"NTO1", 9999},  // the last column a field number names
        {"NTP1", kWorkbookColumnLimit + 1},
        {"XFD1048576", kWorkbookColumnLimit + 1},
        {"ZZZZZZZZZZZZZZZZ1", kWorkbookColumnLimit + 1},
        {"15", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ReferenceColumn(c.reference), c.column) << c.reference;
}

// A count above the given limit becomes the limit, however many digits it has. Text that is no
// count gives 0 and no error, so a caller has to treat 0 as "none given".
TEST(SpreadsheetValuesTest, CountsSaturateAndRefuseOtherText) {
    EXPECT_EQ(ParseCount("12", 100), 12);
    EXPECT_EQ(ParseCount("99999999999999999999999", 100), 100);
    EXPECT_EQ(ParseCount("-1", 100), 0);
    EXPECT_EQ(ParseCount("1x", 100), 0);
    EXPECT_EQ(ParseCount("", 100), 0);
}

struct NumberCase {
    const char* stored;
    const char* text;  // empty: not a number
};

// The shortest text is the one with the fewest digits that still parses to the same double.
// 6.7000000000000002 is the same double as 6.7 and shrinks to it, while 0.30000000000000004 is a
// different double from 0.3 and keeps its 17 digits.
TEST(SpreadsheetValuesTest, StoredNumbersGiveTheirShortestText) {
    const NumberCase cases[] = {
        {"24", "24"},
        {"6.7", "6.7"},
        {"-0.5", "-0.5"},
        {"0.00001", "0.00001"},
        {"123456789012345", "123456789012345"},  // 15 digits, below 10^15: itself
        {"0.123456789012345", "0.123456789012345"},
        {"6.7000000000000002", "6.7"},  // more digits than the double holds
        {"0.30000000000000004", "0.30000000000000004"},
        {"24.0", "24"},  // a zero ends the fraction
        {"007", "7"},
        {".5", "0.5"},
        {"5.", "5"},
        {"+3", "3"},
        {"-0", "0"},
        {"0.0", "0"},
        {"1E-005", "0.00001"},
        {"1234567890123456", "1.234567890123456E+15"},  // 10^15 and beyond in E notation
        {"999999999999999.9", "999999999999999.9"},
        {"x", ""},
        {"1,5", ""},
        {"-", ""},
        {"", ""},
    };
    for (const NumberCase& c : cases) {
        char out[kShortestNumberSize];
        EXPECT_EQ(ShortestNumberText(c.stored, out), c.text) << c.stored;
    }
}

// The stored texts kept as they stand are exactly those that parsing and formatting give back
// unchanged, over plain decimals of every shape up to 17 digits.
TEST(SpreadsheetValuesTest, AStoredNumberIsKeptOnlyWhenItIsItsOwnShortestText) {
    // The fixed seed gives the same numbers on each run, so a failure can be repeated. The
    // multiplication wraps at 64 bits, and the shift by 33 takes the high bits because the low
    // ones of such a generator repeat after short periods.
    uint64_t state = 14;
    auto next = [&state](uint64_t bound) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return (state >> 33) % bound;
    };
    for (int k = 0; k < 200000; ++k) {
        std::string stored = next(4) == 0 ? "-" : "";
        const size_t digits = 1 + next(17);
        const size_t point = next(digits + 1);  // digits before the point; all of them: no point
        for (size_t d = 0; d < digits; ++d) {
            // A point at 0 writes none either, so a text never starts with a point here. With 3
            // digits and point 1 the shape is d.dd; with point 0 or 3 it is ddd.
            if (d == point && point > 0) stored += '.';
            // Zeros often, so that leading and trailing zeros and zero itself come up.
            stored += next(3) == 0 ? '0' : static_cast<char>('0' + next(10));
        }
        double value = 0.0;
        ASSERT_TRUE(ParseStoredNumber(stored, &value)) << stored;
        char formatted[kShortestNumberSize];
        const std::string expected(formatted, static_cast<size_t>(FormatShortestNumber(value, formatted)));
        char out[kShortestNumberSize];
        ASSERT_EQ(ShortestNumberText(stored, out), expected) << stored;
    }
}

// A positive value of shown is the width in digits to pad to; the two named constants stand for
// the other ways to show a number.
struct ShownCase {
    const char* code;
    NumberShown shown;
};

// All sections of a code have to agree on a percentage: "#,##0.0%;[Red]-0%" is one, "0;0%" is not.
// A percent sign that is quoted, escaped or inside brackets is literal text and does not count.
// Only a code made of zeros alone gives a width, so "000;-000" does not.
TEST(SpreadsheetValuesTest, FormatCodesSayPercentagesAndPaddedWidths) {
    const ShownCase cases[] = {
        {"0%", kNumberAsPercentage},
        {"0.00%", kNumberAsPercentage},
        {"#,##0.0%;[Red]-0%", kNumberAsPercentage},
        {"000", 3},
        {"00000", 5},
        {"0", 1},
        {"General", kNumberAsStored},
        {"#,##0", kNumberAsStored},
        {"0.00", kNumberAsStored},
        {"000;-000", kNumberAsStored},
        {"\"%\"0", kNumberAsStored},
        {"\\%0", kNumberAsStored},
        {"[$%-409]0", kNumberAsStored},
        {"0;0%", kNumberAsStored},
        {"", kNumberAsStored},
        {"\"unclosed", kNumberAsStored},
    };
    for (const ShownCase& c : cases) EXPECT_EQ(NumberShownByFormat(c.code), c.shown) << c.code;
}

struct ShownTextCase {
    const char* shortest;
    NumberShown shown;
    const char* text;
};

// The input is already a shortest text, and the work is done on its characters, not on a double.
// The width counts digits and not the sign, so -7 at width 3 becomes -007. In E notation a
// percentage raises the exponent by two, and padding leaves the text alone.
TEST(SpreadsheetValuesTest, ShownNumbersMoveThePointOrPadWithZeros) {
    const ShownTextCase cases[] = {
        // A percentage a hundred times the number, the point moved on the digits (0.07 * 100 is
        // 7.000000000000001 in binary).
        {"0.55", kNumberAsPercentage, "55"},
        {"0.07", kNumberAsPercentage, "7"},
        {"0.125", kNumberAsPercentage, "12.5"},
        {"1", kNumberAsPercentage, "100"},
        {"0.0001", kNumberAsPercentage, "0.01"},
        {"-0.5", kNumberAsPercentage, "-50"},
        {"0", kNumberAsPercentage, "0"},
        {"12.3456789", kNumberAsPercentage, "1234.56789"},
        {"1E+15", kNumberAsPercentage, "1E+17"},
        // Zeros pad a whole number to the width; other numbers stay as they are.
        {"93", 3, "093"},
        {"7", 3, "007"},
        {"-7", 3, "-007"},
        {"1234", 3, "1234"},
        {"0", 3, "000"},
        {"9.5", 3, "9.5"},
        {"1E+15", 20, "1E+15"},
        {"93", kNumberAsStored, "93"},
    };
    for (const ShownTextCase& c : cases) {
        char out[kShownNumberSize];
        EXPECT_EQ(ShownNumberText(c.shortest, c.shown, out), c.text) << c.shortest << " " << int(c.shown);
    }
}

// The way back from ReferenceColumn, with columns and rows counted from 1. There is no zero digit,
// so 26 is Z and 27 is AA; two letters end at 26 + 676 = 702, which makes 703 AAA.
TEST(SpreadsheetValuesTest, CellReferencesNameColumnAndRow) {
    EXPECT_EQ(CellReference(4, 2), "D2");
    EXPECT_EQ(CellReference(26, 1), "Z1");
    EXPECT_EQ(CellReference(27, 10), "AA10");
    EXPECT_EQ(CellReference(703, 1048576), "AAA1048576");
}

}  // namespace
