/*
 * Checks how numbers are laid out in text fields of a fixed width. Tree counts take six
 * characters, their decimals depending on the magnitude. For integers and one-decimal numbers the
 * tests ask whether a value fits a width, then what a four-character field holds after the value
 * is put there. The one-decimal fit is held against OneDecimalLength, so both must round alike.
 */
#include "base/FieldText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string TreeCount(double count) {
    char out[6];
    FormatTreeCount(count, out);
    // The length is given explicitly because the six characters fill the array and leave no room
    // for a terminating null.
    return std::string(out, 6);
}

TEST(FormatTreeCountTest, SixCharactersWithThePointWhereItFalls) {
    // Below 100000 a count shows at most five digits beside its point, so 0.0012 gives .00120.
    // Rounding can move the point: 0.999996 rounds up to 1 and is written 1.0000. Ties go up, not
    // to even: 1234.25 gives 1234.3 and 999998.5 gives 999999.
    const std::pair<double, const char*> cases[] = {
        {1.0, "1.0000"},
        {12.5, "12.500"},
        {150.0, "150.00"},
        {0.5, ".50000"},
        {6.5, "6.5000"},
        {2.5, "2.5000"},
        {12345.0, "12345."},
        {0.05, ".05000"},
        {0.0012, ".00120"},
        {0.0005, ".00050"},
        {0.000001, ".00000"},
        {0.000003, ".00000"},
        {0.00001, ".00001"},
        {0.99999, ".99999"},
        {0.999996, "1.0000"},
        {1234.25, "1234.3"},
        {99998.5, "99999."},
        {99999.4, "99999."},
        // From 99999.5 on: the count rounded to a whole number, right-justified, without a point.
        {99999.5, "100000"},
        {100000.0, "100000"},
        {123456.5, "123457"},
        {999999.0, "999999"},
        {999998.5, "999999"},
        {654321.49, "654321"},
    };
    for (const auto& [count, text] : cases) EXPECT_EQ(TreeCount(count), text) << count;
}

TEST(FieldFitTest, IntegerAndOneDecimalWidths) {
    EXPECT_TRUE(IntegerFits(9999, 4));
    EXPECT_FALSE(IntegerFits(10000, 4));
    // The minus sign takes one of the characters, so four hold -999 but not -1000.
    EXPECT_TRUE(IntegerFits(-999, 4));
    EXPECT_FALSE(IntegerFits(-1000, 4));
    EXPECT_FALSE(IntegerFits(-1, 1));
    EXPECT_TRUE(OneDecimalFits(99.94, 4));
    EXPECT_FALSE(OneDecimalFits(99.95, 4));  // 100.0
    EXPECT_TRUE(OneDecimalFits(-9.94, 4));
    EXPECT_FALSE(OneDecimalFits(-9.96, 4));  // -10.0
    EXPECT_FALSE(OneDecimalFits(std::numeric_limits<double>::infinity(), 4));
}

// The fit, decided from the rounded tenths, agrees with the length of the text for every width,
// on each side of the places where the text grows by a character.
TEST(FieldFitTest, OneDecimalFitAgreesWithTheTextLength) {
    const double values[] = {0.0,
                             -0.0,
                             0.04,
                             9.94,
                             9.95,
                             9.9500001,
                             99.94,
                             99.95,
                             999.95,
                             9999.95,
                             -0.04,
                             -9.94,
                             -9.95,
                             0.05,
                             0.25,
                             0.35,
                             1e13,
                             99999999999999.9,
                             1e14,
                             -1e14,
                             1e15,
                             1e300,
                             5e-324,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    std::vector<double> checked(std::begin(values), std::end(values));
    // Each pass gives the value half a tenth below a power of ten: tenths = 100 gives 9.95, about
    // which the text grows from 9.9 to 10.0.
    for (double tenths = 10.0; tenths <= 1e15; tenths *= 10.0) {  // the doubles at 9.95, 99.95 ...
        const double halfWay = (tenths - 0.5) / 10.0;
        // These half-way points have no exact double, so the neighbours on both sides are checked
        // as well.
        checked.insert(checked.end(), {std::nextafter(halfWay, 0.0), halfWay, std::nextafter(halfWay, 1e300)});
    }
    for (const double value : checked) {
        const int length = OneDecimalLength(value);
        for (int width = 0; width <= 24; ++width) {
            // A length of 0 means the value has no text, and it must then fit no width, not even
            // 0.
            EXPECT_EQ(OneDecimalFits(value, width), length > 0 && length <= width) << value << " in " << width;
        }
    }
}

// Integers and one-decimal numbers right-justified in a blank field, cut to the field where wider.
TEST(FieldTextTest, NumbersStandRightJustifiedInTheirField) {
    const std::pair<int, const char*> integers[] = {
        {7, "   7"}, {42, "  42"}, {999, " 999"}, {1234, "1234"}, {-12, " -12"}, {-999, "-999"},
    };
    for (const auto& [value, text] : integers) {
        std::string field(4, ' ');
        PutInteger<4>(field.data(), value);
        EXPECT_EQ(field, text) << value;
    }
    // -1.25 is an exact tie and goes to the even tenth, -1.2. A negative that rounds to zero keeps
    // its sign, so -0.04 fills all four characters.
    const std::pair<double, const char*> decimals[] = {
        {0.0, " 0.0"},   {12.34, "12.3"},  {-1.25, "-1.2"},
        {-0.04, "-0.0"}, {123.45, "123."},  // wider than the field: its first four characters
    };
    for (const auto& [value, text] : decimals) {
        std::string field(4, ' ');
        PutOneDecimal<4>(field.data(), value);
        EXPECT_EQ(field, text) << value;
    }
}

}  // namespace
