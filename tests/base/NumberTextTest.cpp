#include "base/NumberText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct IntegerCase {
    const char* text;
    int value;
};

TEST(ParseLeadingIntegerTest, ReadsTheLeadingNumberAndSaturates) {
    const IntegerCase cases[] = {
        {"", 0},     // no number
        {"abc", 0},  // no digits
        {"12", 12},
        {"  \t12", 12},    // leading blanks and tabs
        {"\n\v\f\r7", 7},  // every blank the C library skips
        {"+5", 5},
        {"-7x", -7},   // trailing text ignored
        {"12.9", 12},  // stops at the point
        {"1e3", 1},    // no exponent for integers
        {"- 5", 0},    // a sign must touch its digits
        {"+-5", 0},
        {"0x1A", 0},  // no hexadecimal
        {"007", 7},
        {"12 34", 12},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},  // saturates rather than wrapping
        {"99999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"-99999999999999999999", INT_MIN},
        // Digits from the first character on, up to nine of them, are read where they are used;
        // the rest by the general parse: the two must meet without a seam.
        {"7", 7},
        {"999999999", 999999999},    // nine digits, the most read inline
        {"1234567890", 1234567890},  // ten: the general parse
        {"000000000", 0},
        {"0000000012", 12},
        {"12345678x", 12345678},
        {"123456789x", 123456789},  // ten characters, nine digits
        {" 999999999", 999999999},  // a blank first, then the most read inline
        {"-999999999", -999999999},
        {"-0", 0},
        {"\xFF"
         "5",
         0},
    };
    for (const IntegerCase& c : cases) EXPECT_EQ(ParseLeadingInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseLeadingIntegerTest, SkipsOnlyTheBlanksItIsGiven) {
    EXPECT_EQ(ParseLeadingInteger(" \t5", " \t"), 5);
    EXPECT_EQ(ParseLeadingInteger("\n5", " \t"), 0);
    EXPECT_EQ(ParseLeadingInteger("\r5", " \t"), 0);
}

struct DecimalCase {
    const char* text;
    double value;
};

TEST(ParseDecimalTest, ReadsDecimalFormsOnly) {
    const DecimalCase cases[] = {
        {"", 0.0},
        {"abc", 0.0},
        {"12.34", 12.34},
        {"  \t-0.5", -0.5},
        {".5", 0.5},
        {"5.", 5.0},
        {"+.25e2", 25.0},
        {"1.5e-1x", 0.15},  // trailing text ignored
        {"1e", 1.0},        // an exponent without digits is not part of the number
        {"1e+", 1.0},
        {"2E3", 2000.0},
        {".", 0.0},  // a point alone is no number
        {"-.", 0.0},
        {"e5", 0.0},
        {"inf", 0.0},  // no infinity, not-a-number or hexadecimal forms
        {"-infinity", 0.0},
        {"nan", 0.0},
        {"0x10", 0.0},
        {"1,5", 1.0},
        {"6.5000", 6.5},
        {"1e400", kInfinity},  // beyond a double: an infinity, which fails any limit
        {"-1e400", -kInfinity},
        {"1e-400", 0.0},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
    };
    for (const DecimalCase& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.value) << '"' << c.text << '"';
}

// The sign of a zero, as strtod gives it: a number after a minus sign is negative, a zero too (the
// writer then shows "-0.0" for "-0" as for "-0.04"); a sign without digits is no number, +0.
TEST(ParseDecimalTest, AZeroKeepsTheSignOfItsDigits) {
    struct SignCase {
        const char* text;
        bool negative;
    };
    const SignCase cases[] = {
        {"-0", true},
        {"-0.0", true},
        {"-0.000", true},
        {"-.0", true},
        {"-0.", true},
        {" -0", true},
        {"\t-0.0", true},
        {"-0e5", true},
        {"-00", true},
        {"-1e-400", true},
        {"-0000000000000000000000.0", true},
        {"-0x", true},
        {"-0.04", true},
        {"-1e-300", true},
        {"-", false},
        {"-.", false},
        {"-x", false},
        {"-e5", false},
        {"-.e5", false},
        {" -", false},
        {"+", false},
        {"+0", false},
        {"0", false},
        {"", false},
        {"1e-400", false},
        {"--0", false},
        {"- 0", false},
    };
    for (const SignCase& c : cases) {
        const double value = ParseDecimal(c.text);
        EXPECT_EQ(std::signbit(value), c.negative) << '"' << c.text << '"';
        EXPECT_EQ(std::signbit(value), std::signbit(std::strtod(c.text, nullptr))) << '"' << c.text << '"';
    }
}

// Plain decimals of up to nineteen characters are read in one pass and one division when their
// mantissa is at most 2^53; every other text goes to the general parse. Both give what strtod gives.
TEST(ParseDecimalTest, TheOnePassAndTheGeneralParseAgreeWithStrtod) {
    const char* const texts[] = {
        "0",
        "5",
        "5.",
        ".5",
        "0.5",
        "-0.5",
        " 0.5",
        "\t12.25",
        "+12.25",
        "-0",
        "-0.0",
        "00.10",
        "9007199254740992",  // 2^53, sixteen digits: one division
        "9007199254740993",  // 2^53 + 1: the general parse rounds it
        "900719925474099.3",
        "9007199254740.993",
        "0.9007199254740993",
        "12345678901234567",     // seventeen digits
        "1234567890123456789",   // nineteen digits, above 2^53
        "123456789012345678",    // eighteen
        "0.000000000000000001",  // twenty characters: the general parse
        "1234567890.123456789",
        ".1234567890123456789",
        "0000000000000000001.5",
        "4503599627370496.5",  // a half-way mantissa above 2^52
        "0.1",
        "0.2",
        "0.3",
        "2.675",
        "1.005",
        "99.95",
        "9.95",
        "0.05",
        "0.15",
        "0.25",
        "0.35",
        "999999.5",
        "999999.4999999999",
        "0.000005",
        "0.0000049999",
        "99999.5",
        "9999.95",
        "1.5e1",
        "1.5E-1",
        "5e",
        "5e+",
        "12.5x",
        "12.5.3",
        "1,5",
        "1e22",
        "1e23",
    };
    for (const char* text : texts) EXPECT_EQ(ParseDecimal(text), std::strtod(text, nullptr)) << '"' << text << '"';
    std::mt19937 random(16);
    std::uniform_int_distribution<int> digit(0, 9), length(13, 20);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n) text += char('0' + digit(random));
        if (i % 2 == 0) text.insert(static_cast<size_t>(digit(random)) % text.size(), 1, '.');
        EXPECT_EQ(ParseDecimal(text), std::strtod(text.c_str(), nullptr)) << text;
    }
}

// Right-justified numbers, as column-formatted fields hold them: the blanks before a number of any
// form and length change nothing, whichever way the number is read.
TEST(ParseDecimalTest, BlanksBeforeANumberChangeNothing) {
    const char* const texts[] = {
        "",
        "5",
        "5.",
        ".5",
        ".",
        "0.5",
        "12.25",
        "-0",
        "-0.5",
        "+3",
        "\t7",
        "00.10",
        "5e",
        "1.5e1",
        "12.5x",
        "12.5.3",
        "x",
        "9007199254740993",
        "1234567890123456789",
        "0.000000000000000001",
        "99.95",
        "2147483648",
        "123456789",
        "1234567890",
        "-2147483649",
        "4294967296",
    };
    for (const char* text : texts) {
        for (const std::string blanks : {" ", "  ", "          ", "                    "}) {
            const std::string blanked = blanks + text;
            EXPECT_EQ(std::signbit(ParseDecimal(blanked)), std::signbit(ParseDecimal(text))) << '"' << blanked << '"';
            EXPECT_EQ(ParseDecimal(blanked), std::strtod(blanked.c_str(), nullptr)) << '"' << blanked << '"';
            EXPECT_EQ(ParseLeadingInteger(blanked), ParseLeadingInteger(text)) << '"' << blanked << '"';
        }
    }
}

TEST(ParseDecimalTest, AgreesWithStrtodOnDecimalTexts) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> digit(0, 9), length(1, 12), exponent(-30, 30);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n) text += char('0' + digit(random));
        text.insert(static_cast<size_t>(length(random)) % (text.size() + 1), 1, '.');
        if (i % 3 == 0) text.append("e").append(std::to_string(exponent(random)));
        if (i % 2 == 0) text = "-" + text;
        if (text == "." || text == "-.") continue;
        EXPECT_EQ(ParseDecimal(text), std::strtod(text.c_str(), nullptr)) << text;
    }
}

// A plain text is read whole by the quick parses; any other clears the note, whatever it reads.
TEST(ParseDecimalTest, NotesWhetherATextIsPlain) {
    const std::pair<const char*, bool> decimals[] = {
        {"", true},    {"5", true},   {"12.5", true},         {"5.", true},
        {".5", true},  {".", true},   {"  12.5", true},       {"12.5 ", false},
        {"-1", false}, {"+1", false}, {"1e5", false},         {"12a", false},
        {"x", false},  {" ", false},  {"12345678901", false}, {"1234567890", true},
    };
    for (const auto& [text, plain] : decimals) {
        PlainNote note;
        EXPECT_EQ(ParseDecimal(text, &note), std::strtod(text, nullptr)) << '"' << text << '"';
        EXPECT_EQ(note.plain(), plain) << '"' << text << '"';
    }
    const std::pair<const char*, bool> integers[] = {
        {"", true}, {"7", true}, {"123", true}, {"  12", true}, {"12.0", false}, {"-3", false}, {"x", false},
    };
    for (const auto& [text, plain] : integers) {
        PlainNote note;
        EXPECT_EQ(ParseLeadingInteger(text, &note), std::atoi(text)) << '"' << text << '"';
        EXPECT_EQ(note.plain(), plain) << '"' << text << '"';
    }
}

TEST(ParseWholeIntegerTest, AcceptsAnIntegerAndNothingElse) {
    struct Case {
        const char* text;
        bool accepted;
        int value;
    };
    const Case cases[] = {
        {"12", true, 12},
        {" \t-3\t ", true, -3},
        {"+0", true, 0},
        {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"", false, 0},
        {"  ", false, 0},
        {"12a", false, 0},
        {"1 2", false, 0},
        {"1.0", false, 0},
        {"-", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"\n5", false, 0},
    };
    for (const Case& c : cases) {
        int value = 4242;
        EXPECT_EQ(ParseWholeInteger(c.text, &value), c.accepted) << '"' << c.text << '"';
        EXPECT_EQ(value, c.accepted ? c.value : 4242) << '"' << c.text << '"';
    }
}

TEST(TruncateToIntTest, TruncatesTowardZeroAndSaturates) {
    EXPECT_EQ(TruncateToInt(2.9), 2);
    EXPECT_EQ(TruncateToInt(-2.9), -2);
    EXPECT_EQ(TruncateToInt(999.9999), 999);
    EXPECT_EQ(TruncateToInt(3e9), INT_MAX);
    EXPECT_EQ(TruncateToInt(-3e9), INT_MIN);
    EXPECT_EQ(TruncateToInt(kInfinity), INT_MAX);
    EXPECT_EQ(TruncateToInt(-kInfinity), INT_MIN);
    EXPECT_EQ(TruncateToInt(std::nan("")), INT_MAX);
    // At the ends of the int range.
    EXPECT_EQ(TruncateToInt(-0.5), 0);
    EXPECT_EQ(TruncateToInt(2147483647.9), INT_MAX);
    EXPECT_EQ(TruncateToInt(2147483648.0), INT_MAX);
    EXPECT_EQ(TruncateToInt(-2147483648.9), INT_MIN);
    EXPECT_EQ(TruncateToInt(-2147483648.0), INT_MIN);
    EXPECT_EQ(TruncateToInt(-2147483649.0), INT_MIN);
    EXPECT_EQ(TruncateToInt(-2147483647.9), -2147483647);
}

TEST(PowerOfTenTest, IsOneForNoPlacesAndExactAfterwards) {
    EXPECT_EQ(PowerOfTen(INT_MIN), 1.0);
    EXPECT_EQ(PowerOfTen(-1), 1.0);
    EXPECT_EQ(PowerOfTen(0), 1.0);
    EXPECT_EQ(PowerOfTen(1), 10.0);
    EXPECT_EQ(PowerOfTen(6), 1e6);
    EXPECT_EQ(PowerOfTen(22), 1e22);
    EXPECT_EQ(PowerOfTen(23), 1e23);
    EXPECT_EQ(PowerOfTen(308), 1e308);
    EXPECT_EQ(PowerOfTen(309), kInfinity);
    EXPECT_EQ(PowerOfTen(INT_MAX), kInfinity);
}

TEST(FormatIntegerTest, WritesPlainDecimal) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {7, "7"}, {-1, "-1"}, {9999, "9999"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
    for (const auto& [value, text] : cases) {
        char out[kIntegerTextSize];
        EXPECT_EQ(std::string(out, FormatInteger(value, out)), text);
    }
}

std::string OneDecimal(double value) {
    char out[kOneDecimalTextSize];
    return std::string(out, FormatOneDecimal(value, out));
}

TEST(FormatOneDecimalTest, WritesTheNearestTenthWithAPoint) {
    const std::pair<double, const char*> cases[] = {
        {12.34, "12.3"},
        {0.0, "0.0"},
        {0.04, "0.0"},
        {-0.04, "-0.0"},
        {5.0, "5.0"},
        {99.9, "99.9"},
        {99.95, "100.0"},
        {9.99998, "10.0"},
        {-10.0, "-10.0"},
        {1.5, "1.5"},
        {0.25, "0.2"},
        {0.35, "0.3"},
        {1e20, "100000000000000000000.0"},
        // At the rounding boundaries, decided on the exact binary value: 0.45 and 0.05 lie just
        // above their half-way points, 0.15 and 9.95 just below; .25 and .75 are exact ties, to even.
        {0.45, "0.5"},
        {0.05, "0.1"},
        {-0.05, "-0.1"},
        {0.15, "0.1"},
        {9.95, "9.9"},
        {12345678901.25, "12345678901.2"},
        {12345678901.75, "12345678901.8"},
        {99999999999999.95, "100000000000000.0"},  // at the last magnitude tenths are exact for
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(OneDecimal(value), text) << value;
    EXPECT_EQ(OneDecimal(kInfinity), "");
    EXPECT_EQ(OneDecimal(std::nan("")), "");
}

TEST(FormatOneDecimalTest, AgreesWithPrintf) {
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> magnitude(-4.0, 6.0);
    for (int i = 0; i < 50000; ++i) {
        const double value = (i % 2 ? -1 : 1) * std::pow(10.0, magnitude(random));
        char expected[64];
        std::snprintf(expected, sizeof expected, "%#.1f", value);
        EXPECT_EQ(OneDecimal(value), expected) << value;
    }
    char widest[400];
    std::snprintf(widest, sizeof widest, "%#.1f", -std::numeric_limits<double>::max());
    EXPECT_EQ(OneDecimal(-std::numeric_limits<double>::max()), widest);  // fits the promised buffer
}

std::string Digits(const FiveDigits& five) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05u", five.digits);
    return std::string(digits) + "@" + std::to_string(five.point);
}

// The reference: the first five digits of the exact decimal expansion, rounded half away from
// zero. Forty digits show exactly whether a double between 1e-7 and 1e7 lies on, below or above
// the half-way point of its fifth digit.
std::string ExactDigits(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.40e", value);
    std::string digits;
    const char* exponent = std::strchr(text, 'e');
    for (const char* p = text; p < exponent; ++p) {
        if (*p >= '0' && *p <= '9') digits += *p;
    }
    int point = std::atoi(exponent + 1) + 1;
    std::string five = digits.substr(0, 5);
    if (digits[5] >= '5') {
        int k = 4;
        while (k >= 0 && five[k] == '9') five[k--] = '0';
        if (k >= 0) {
            ++five[k];
        } else {
            five[0] = '1';
            ++point;
        }
    }
    return five + "@" + std::to_string(point);
}

std::string EcvtDigits(double value) {
    int point = 0, negative = 0;
    const char* digits = ecvt(value, 5, &point, &negative);
    return std::string(digits, 5) + "@" + std::to_string(point);
}

TEST(SignificantDigitsTest, RoundsTheExactValueHalfAwayFromZero) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "00000@1"},      {1.0, "10000@1"},       {12.5, "12500@2"},     {150.0, "15000@3"},
        {0.5, "50000@0"},      {12345.0, "12345@5"},   {0.05, "50000@-1"},    {0.0012, "12000@-2"},
        {0.0005, "50000@-3"},  {0.000001, "10000@-5"}, {1234.25, "12343@4"},  // a tie goes up, not to even
        {99998.5, "99999@5"},  {12345.5, "12346@5"},   {0.125, "12500@0"},    {99999.5, "10000@6"},
        {999999.0, "10000@7"}, {123456.0, "12346@6"},  {1847.55, "18475@4"},  // 1847.549999... stays down
        {3790.25, "37903@4"},  {0.99999, "99999@0"},   {0.999996, "10000@1"}, {9.999996, "10000@2"},
        {10.0, "10000@2"},     {9999.96, "10000@5"},   {9999.94, "99999@4"},  {99999.49, "99999@5"},
        {100000.0, "10000@6"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(Digits(SignificantDigits(value)), expected) << value;
}

// Every half-way point of the fifth digit over the range of tree counts, and the doubles on either
// side of it: the rounding must follow the exact value.
TEST(SignificantDigitsTest, MatchesTheExactExpansionAroundEveryKindOfHalfWayPoint) {
    int checked = 0;
    for (int decade = -6; decade <= 5; ++decade) {
        const double scale = std::pow(10.0, decade - 5);
        for (long n = 100005; n < 1000000; n += 70) {  // six digits ending in 5
            const double tie = static_cast<double>(n) * scale;
            for (double value : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300)}) {
                ASSERT_EQ(Digits(SignificantDigits(value)), ExactDigits(value)) << value;
                ++checked;
            }
        }
        for (long m = 200001; m < 2000000; m += 1234) {  // exact binary ties: odd multiples of 2^-k
            const double value = std::ldexp(static_cast<double>(m), decade * 3 - 3);
            ASSERT_EQ(Digits(SignificantDigits(value)), ExactDigits(value)) << value;
            ++checked;
        }
    }
    EXPECT_GT(checked, 100000);
}

// Away from half-way points the C library's ecvt gives the same five digits and point. (On a tie
// or within a few units of the last place of one, glibc's ecvt first scales by a power of ten in
// floating point and then rounds half to even, so it can land on either side; the exact rounding
// above is the rule there.)
TEST(SignificantDigitsTest, AgreesWithEcvtAwayFromTies) {
    std::mt19937_64 random(2024);
    std::uniform_real_distribution<double> magnitude(-7.0, 6.0);
    std::uniform_int_distribution<long> whole(1, 99999999);
    int compared = 0;
    auto compare = [&](double value) {
        char text[64];
        std::snprintf(text, sizeof text, "%.20e", value);
        std::string digits;
        for (const char* p = text; *p != 'e'; ++p) {
            if (*p >= '0' && *p <= '9') digits += *p;
        }
        const std::string beyond = digits.substr(5, 6);
        if (beyond == "499999" || beyond == "500000") return;
        ASSERT_EQ(Digits(SignificantDigits(value)), EcvtDigits(value)) << text;
        ++compared;
    };
    for (int i = 0; i < 100000; ++i) {
        compare(std::pow(10.0, magnitude(random)));
        const double n = static_cast<double>(whole(random));
        compare(n);
        compare(n / 100);
        compare(n / 1e4);
        compare(n / 1e7);
    }
    for (int i = 0; i < 100000; ++i) {  // any finite positive double
        uint64_t bits = random() & 0x7fffffffffffffffULL;
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value) && value != 0.0) compare(value);
    }
    EXPECT_GT(compared, 500000);
}

}  // namespace

namespace {

TEST(FormatShortestNumberTest, WritesTheShortestTextThatReadsBack) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {6.7, "6.7"},  // not 6.7000000000000002
        {24.0, "24"},  // not 24.0
        {0.1 + 0.2, "0.30000000000000004"},
        {2.675, "2.675"},
        {-3.0, "-3"},
        {0.0, "0"},
        {-0.0, "0"},
        {100000.0, "100000"},  // whole numbers stay digits, so the integer parse reads them whole
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {0.0001, "0.0001"},
        {0.00001, "0.00001"},        // plain, as LibreOffice's CSV export writes it
        {1.5e-10, "0.00000000015"},  // cut to a field's 10 characters, still about the number
        {1e20, "1E+20"},
        {1.23456789012346e17, "1.23456789012346E+17"},
        {45366.25, "45366.25"},
        {-1.7976931348623157e308, "-1.7976931348623157E+308"},
        {-2.5e-7, "-0.00000025"},
    };
    for (const auto& c : cases) {
        char text[kShortestNumberSize];
        const int length = FormatShortestNumber(c.value, text);
        EXPECT_EQ(std::string(text, length), c.text) << c.value;
        if (c.value != 0.0) {
            EXPECT_EQ(ParseDecimal(std::string_view(text, length)), c.value) << c.text;
        }
    }
    char text[kShortestNumberSize];
    // The longest plain texts: the smallest numbers, of up to 17 digits.
    for (const double tiny : {5e-324, -2.2250738585072014e-308, 9.99999999999999e14}) {
        const int length = FormatShortestNumber(tiny, text);
        ASSERT_LT(length, kShortestNumberSize);
        EXPECT_EQ(ParseDecimal(std::string_view(text, length)), tiny);
    }
    EXPECT_EQ(FormatShortestNumber(std::numeric_limits<double>::quiet_NaN(), text), 0);
    EXPECT_EQ(FormatShortestNumber(kInfinity, text), 0);
}

TEST(FormatShortestNumberTest, EveryDoubleReadsBackExactly) {
    std::mt19937_64 random(14);
    for (int k = 0; k < 100000; ++k) {
        double value;
        const uint64_t bits = random();
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        char text[kShortestNumberSize];
        const int length = FormatShortestNumber(value, text);
        ASSERT_LT(length, kShortestNumberSize);
        ASSERT_EQ(ParseDecimal(std::string_view(text, length)), value == 0.0 ? 0.0 : value)
            << std::string(text, length);
    }
}

TEST(ParseStoredNumberTest, TakesOnlyAWholeDecimalNumber) {
    const struct {
        const char* text;
        bool valid;
        double value;
    } cases[] = {
        {"6.7000000000000002", true, 6.7},
        {"1E-005", true, 1e-5},
        {"-2.5", true, -2.5},
        {"+4", true, 4},
        {".5", true, 0.5},
        {"12", true, 12},
        {"", false, 0},
        {" 12", false, 0},
        {"12 ", false, 0},
        {"1,5", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"0x1A", false, 0},
        {"1e999", false, 0},
        {"-", false, 0},
        {"1e", false, 0},
        {"TRUE", false, 0},
    };
    for (const auto& c : cases) {
        double value = -1;
        EXPECT_EQ(ParseStoredNumber(c.text, &value), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

}  // namespace
