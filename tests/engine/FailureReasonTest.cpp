/*
 * Checks, word for word, the sentence FailureReason gives for a field text that cannot go into a
 * GRM record. Each table row names an attribute, the text, the options that differ from the
 * defaults and the expected sentence; ExpectReasons turns the options into a request through
 * RequestWith and compares. One test covers the attributes' own limits, the other the rules that
 * apply beside them.
 */
#include "engine/FailureReason.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definitions/CodeDefinitions.h"
#include "engine/ConversionRequest.h"
#include "settings/FormSettings.h"

namespace {

using A = TreeAttribute;

// One setting of a request, stored under the attribute's slot.
struct Option {
    A attribute;
    // Held as a plain int, as the request stores it; enum choices go through ChoiceValue first.
    int value;
};

struct ReasonCase {
    A attribute;
    // The field as text rather than a number, so that inputs such as "1e999" or a control
    // character can be tested.
    const char* text;
    // Empty means that the request keeps its default options.
    std::vector<Option> options;
    const char* reason;
};

// A request that reads every attribute, with the given options.
ConversionRequest RequestWith(const std::vector<Option>& options) {
    ConversionRequest request;
    for (int slot = 0; slot < kAttributeCount; ++slot) request.include[slot] = 1;
    // The attribute here is the one that owns the option, which need not be the one under test:
    // the topkill height case sets the unit of Height. If an attribute is listed twice, the last
    // value wins.
    for (const Option& o : options) request.option[Slot(o.attribute)] = o.value;
    return request;
}

void ExpectReasons(const std::vector<ReasonCase>& cases) {
    // No codes are set here, so "DougFir" finds no GRM code and is judged as it stands.
    const CodeDefinitions definitions;
    for (const ReasonCase& c : cases) {
        // A mismatch does not stop the loop, so one run shows all the sentences that a change of
        // wording affects.
        EXPECT_EQ(FailureReason(Slot(c.attribute), c.text, RequestWith(c.options), definitions), c.reason)
            << Info(c.attribute).errorName << " \"" << c.text << "\"";
    }
}

// Each attribute's limit, with the value as converted, in the record's units.
TEST(FailureReasonTest, EveryAttributesLimitSaysTheValueTheLimitAndWhatToDo) {
    // The sentences quote converted values: 3135.6 cm / 2.54 gives 1234.5 inches, 150 inches of
    // increment give 1500 tenths, and 400 m give 1312 feet. "Not below" marks a limit that is
    // itself refused: 1200 inches / 12 is exactly 100.0 feet and fails. "More than" marks a limit
    // that is still allowed.
    ExpectReasons({
        {A::PlotId, "10000", {}, "A plot id of 10000 is more than 9999: number the plots from 1 to 9999."},
        {A::TreeId,
         "1000",
         {},
         "A tree id of 1000 is more than 999: number the trees of a plot from 1 to 999, or leave the tree id out."},
        {A::TreeCount,
         "12345678",
         {{A::TreeCount, 1}},
         "A tree count of 1234567.8 trees is more than 999999: check the tree count's scale."},
        {A::StatusCode, "12", {}, "A status code of 12 is more than 9: give it a GRM status in Status Definitions."},
        {A::SpeciesCode,
         "DougFir",
         {},
         "The species code \"DougFir\" is longer than 3 characters: give it a GRM code in Species Definitions."},
        {A::Dbh, "1234.5", {}, "A DBH of 1234.5 inches is not below 1000 inches: check the DBH units."},
        {A::Dbh,
         "3135.6",
         {{A::Dbh, ChoiceValue(DbhUnit::Centimeters)}},
         "A DBH of 1234.5 inches is not below 1000 inches: check the DBH units."},
        {A::DbhIncrement,
         "150",
         {{A::DbhIncrement, ChoiceValue(DbhIncrementUnit::DecimalInches)}},
         "A diameter increment of 1500 tenths of an inch is more than 999: check the diameter increment units."},
        {A::Height, "1500", {}, "A height of 1500 feet is more than 999 feet: check the height units."},
        {A::TopkillHeight,
         "400",
         {{A::Height, ChoiceValue(HeightUnit::Meters)}},
         "A topkill height of 1312 feet is more than 999 feet: check the height units."},
        {A::HeightIncrement,
         "1200",
         {{A::HeightIncrement, ChoiceValue(HeightIncrementUnit::Inches)}},
         "A height increment of 100.0 feet is not below 100 feet: check the height increment units."},
        {A::CrownRatio,
         "45",
         {},
         "A crown ratio class of 45 is more than 9: choose Percent if the crown ratios are percents."},
        {A::DamageCode1,
         "250",
         {},
         "A damage code 1 of 250 is more than 99: give GRM damage codes of at most two digits."},
        {A::SeverityCode1,
         "100",
         {},
         "A severity code 1 of 100 is more than 99: give GRM severity codes of at most two digits."},
        {A::DamageCode2,
         "101",
         {},
         "A damage code 2 of 101 is more than 99: give GRM damage codes of at most two digits."},
        {A::SeverityCode2,
         "102",
         {},
         "A severity code 2 of 102 is more than 99: give GRM severity codes of at most two digits."},
        {A::DamageCode3,
         "103",
         {},
         "A damage code 3 of 103 is more than 99: give GRM damage codes of at most two digits."},
        {A::SeverityCode3,
         "104",
         {},
         "A severity code 3 of 104 is more than 99: give GRM severity codes of at most two digits."},
        {A::ValueClass,
         "4",
         {},
         "A value class of 4 is none of 0 to 3 or 8: give it a GRM value class in Value Definitions."},
        {A::PrescriptionCode,
         "12",
         {},
         "A prescription code of 12 is more than 9: give GRM prescription codes of one digit."},
    });
}

// The rules beside the limits: a value too wide for its field, a number beyond a double, a negative
// tree count, and the "-999" that would end GRM's tree data.
TEST(FailureReasonTest, TheRulesBesideTheLimits) {
    // These cases depend on which rule speaks. 99.96 is below the limit of 100 feet, but with one
    // decimal it becomes 100.0, five characters for four columns. 1e300 fits a double and so gets
    // the ordinary DBH limit, while 1e999 does not fit and is quoted as text. A plot id of -999
    // fits its four columns, so the width rule alone would let it through. The species text is
    // split into two literals because b, c and d are hex digits and would otherwise be read as
    // part of the \x1b escape.
    ExpectReasons({
        {A::PlotId,
         "-1000",
         {},
         "The value -1000 takes more than the 4 columns of the plot id in a GRM record: check the plot id."},
        {A::Dbh,
         "-100",
         {},
         "The value -100.0 takes more than the 4 columns of the dbh in a GRM record: check the dbh."},
        {A::HeightIncrement,
         "99.96",
         {},
         "The value 100.0 takes more than the 4 columns of the height increment in a GRM record: check the height "
         "increment."},
        {A::Dbh, "1e999", {}, "The dbh \"1e999\" is too large a number to convert: check the dbh."},
        {A::Height, "1e999", {}, "The height \"1e999\" is too large a number to convert: check the height."},
        {A::Dbh, "1e300", {}, "A DBH of 1E+300 inches is not below 1000 inches: check the DBH units."},
        {A::TreeCount, "-5", {}, "A tree count of -5.0 trees is below 0: check the tree count's sign."},
        {A::PlotId,
         "-999",
         {},
         "The plot id of -999 would start \"-999\" in the GRM record, which GRM reads as the end of its tree data: "
         "check the sign of the plot id."},
        {A::Dbh,
         "-99.9",
         {},
         "The dbh of -99.9 would start \"-999\" in the GRM record, which GRM reads as the end of its tree data: "
         "check the sign of the dbh."},
        {A::TreeId,
         "-99",
         {},
         "The tree id of -99 would start \"-999\" in the GRM record, which GRM reads as the end of its tree data: "
         "check the sign of the tree id."},
        {A::SpeciesCode,
         "a\x1b"
         "bcd",
         {},
         "The species code \"a\\x1Bbcd\" is longer than 3 characters: give it a GRM code in Species Definitions."},
    });
}

}  // namespace
