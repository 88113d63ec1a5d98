/*
 * Tests the converter at three depths: single records from field texts through ConvertRecord,
 * whole inputs in memory through ConvertLines, and files through Convert, its two readers and the
 * process command. The helpers build a request that names the attributes to read and their
 * options, then cut the 49-character record into columns to compare. A result is either a
 * Conversion code or the slot of the attribute that failed. The converter carries its tree counter
 * and code definitions from record to record, so tests that need a clean state make a new one;
 * ConvertLines restarts the counter itself.
 */
#include "engine/TreeDataConverter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/TestFiles.h"
#include "text/StringTable.h"
#include "base/NumberText.h"
#include "engine/ProcessCommand.h"
#include "settings/FormSettings.h"

namespace {

using A = TreeAttribute;

// The input text of one attribute. Naming an attribute here also makes RequestFor read it, so a
// row with an empty text, read but blank, differs from a row without the attribute, not read at
// all.
struct Text {
    A attribute;
    const char* text;
};
// The meaning of the value depends on the attribute: a unit, a power of ten to divide by, or a
// flag that turns on translation of codes.
struct Option {
    A attribute;
    int value;
};

// A request that reads the given attributes; species and DBH are always read, as the form has them.
ConversionRequest RequestFor(const std::vector<Text>& texts, const std::vector<Option>& options) {
    ConversionRequest request;
    request.include[Slot(A::SpeciesCode)] = 1;
    request.include[Slot(A::Dbh)] = 1;
    for (const Text& t : texts) request.include[Slot(t.attribute)] = 1;
    // Setting an option doesn't make its attribute read. Rows rely on this, such as the one that
    // scales the default tree count of 1 without reading a count.
    for (const Option& o : options) request.option[Slot(o.attribute)] = o.value;
    return request;
}

FieldTexts FieldsFor(const std::vector<Text>& texts) {
    // The braces start each field empty. Species and DBH are read in each request, so a row that
    // names neither gives a blank species and a DBH of 0.0.
    FieldTexts fields{};
    for (const Text& t : texts) fields[Slot(t.attribute)] = t.text;
    return fields;
}

std::string FieldOf(std::string_view line, A attribute) {
    // firstColumn counts from 1 as the record layout does, while substr counts from 0. The tree
    // id, for example, starts in column 5 and is cut at offset 4, three characters wide.
    return std::string(line.substr(Info(attribute).firstColumn - 1, Info(attribute).width));
}

// One row of a table for RunCases. In rows that expect a failure the last member is an empty
// string and isn't compared.
struct RecordCase {
    const char* what;
    std::vector<Text> texts;
    std::vector<Option> options;
    int result;         // ConversionSucceeded or the failing attribute
    A shown;            // the field looked at when the record passes
    const char* field;  // its 49-character record's text there
};

void RunCases(const std::vector<RecordCase>& cases) {
    for (const RecordCase& c : cases) {
        // A new converter for each row starts the tree counter at 1 and has no code definitions,
        // so the order of the rows doesn't matter.
        TreeDataConverter converter;
        const int result = converter.ConvertRecord(FieldsFor(c.texts), RequestFor(c.texts, c.options));
        EXPECT_EQ(result, c.result) << c.what;
        // The columns are compared just when the row should pass and does pass. A wrong result is
        // already reported above, and the text of a failed record would say nothing more.
        if (result == ConversionSucceeded && c.result == ConversionSucceeded) {
            EXPECT_EQ(FieldOf(converter.recordText(), c.shown), c.field) << c.what;
        }
    }
}

// Success can't be tested as zero: zero is the slot of the plot id and means that the plot id
// failed.
constexpr int kPassed = ConversionSucceeded;

// The plot has four columns and the tree three, and a minus sign takes one of them. A record must
// not contain -999, which ends the tree data for GRM. Plot -998 fits and passes, while -999 fits
// too and is still refused.
TEST(ConvertRecordTest, PlotAndTreeIdentifiers) {
    // The end mark can also arise across two fields. Tree -99 followed by a count of 1.0000 gives
    // -991.0000, which passes; followed by 9.5000 it gives -999.5000, which fails, and the tree
    // id, where the mark starts, is named as the cause.
    RunCases({
        {"plot not read is 1", {}, {}, kPassed, A::PlotId, "   1"},
        {"plot 9999 passes", {{A::PlotId, "9999"}}, {}, kPassed, A::PlotId, "9999"},
        {"plot 10000 fails", {{A::PlotId, "10000"}}, {}, 0, A::PlotId, ""},
        {"plot text not a number", {{A::PlotId, "x7"}}, {}, kPassed, A::PlotId, "   0"},
        {"plot -998 fits", {{A::PlotId, "-998"}}, {}, kPassed, A::PlotId, "-998"},
        {"plot -999 would end the tree data", {{A::PlotId, "-999"}}, {}, 0, A::PlotId, ""},
        {"plot -1000 is wider than its field", {{A::PlotId, "-1000"}}, {}, 0, A::PlotId, ""},
        {"plot beyond an int fails", {{A::PlotId, "99999999999"}}, {}, 0, A::PlotId, ""},
        {"tree 999 passes", {{A::TreeId, "999"}}, {}, kPassed, A::TreeId, "999"},
        {"tree 1000 fails", {{A::TreeId, "1000"}}, {}, 1, A::TreeId, ""},
        {"tree -99 fits", {{A::TreeId, "-99"}}, {}, kPassed, A::TreeId, "-99"},
        {"tree -100 is too wide", {{A::TreeId, "-100"}}, {}, 1, A::TreeId, ""},
        {"tree -99 before a count of 9.5 reads -999",
         {{A::TreeId, "-99"}, {A::TreeCount, "9.5"}},
         {},
         1,
         A::TreeId,
         ""},
        {"the first attribute decides", {{A::PlotId, "10000"}, {A::TreeId, "1000"}}, {}, 0, A::PlotId, ""},
    });
}

// The count fills six columns with as many decimals as fit, without a leading zero below 1:
// .10000, 1.0000, 10.117, 1234.3, 99999. with its point, and six bare digits from 100000 on. A
// count of zero, an empty one and one not read stand for one tree.
TEST(ConvertRecordTest, TreeCount) {
    // Options other than 7 divide by a power of ten, also for a default count: one tree in tenths
    // becomes .10000. Option 7 is trees per hectare, 25 / 2.4710538 = 10.117, and there the
    // default stays one tree an acre. The limit of 999999 applies after the conversion: 2471052
    // per hectare is about 999999.27 per acre and fails. The tie rows need care: 1234.25 is exact
    // in binary, and printf would round it to the even 1234.2 where 1234.3 is expected.
    RunCases({
        {"not read counts 1", {}, {}, kPassed, A::TreeCount, "1.0000"},
        {"empty counts 1", {{A::TreeCount, ""}}, {}, kPassed, A::TreeCount, "1.0000"},
        {"0 counts 1", {{A::TreeCount, "0"}}, {}, kPassed, A::TreeCount, "1.0000"},
        {"6.5", {{A::TreeCount, "6.5"}}, {}, kPassed, A::TreeCount, "6.5000"},
        {"25 in tenths", {{A::TreeCount, "25"}}, {{A::TreeCount, 1}}, kPassed, A::TreeCount, "2.5000"},
        {"the default 1 is scaled too", {}, {{A::TreeCount, 1}}, kPassed, A::TreeCount, ".10000"},
        {"3 in millionths", {{A::TreeCount, "3"}}, {{A::TreeCount, 6}}, kPassed, A::TreeCount, ".00000"},
        {"scale outside the list: the formula",
         {{A::TreeCount, "300000000"}},
         {{A::TreeCount, 8}},
         kPassed,
         A::TreeCount,
         "3.0000"},
        {"25 trees per hectare", {{A::TreeCount, "25"}}, {{A::TreeCount, 7}}, kPassed, A::TreeCount, "10.117"},
        {"a hectare's 2.4710538 trees are one an acre",
         {{A::TreeCount, "2.4710538"}},
         {{A::TreeCount, 7}},
         kPassed,
         A::TreeCount,
         "1.0000"},
        {"per hectare, not read counts 1", {}, {{A::TreeCount, 7}}, kPassed, A::TreeCount, "1.0000"},
        {"per hectare, 0 counts 1", {{A::TreeCount, "0"}}, {{A::TreeCount, 7}}, kPassed, A::TreeCount, "1.0000"},
        {"per hectare, the limit is an acre's", {{A::TreeCount, "2471052"}}, {{A::TreeCount, 7}}, 2, A::TreeCount, ""},
        {"scale -1 divides by 1", {{A::TreeCount, "3"}}, {{A::TreeCount, -1}}, kPassed, A::TreeCount, "3.0000"},
        {"a tie rounds up", {{A::TreeCount, "1234.25"}}, {}, kPassed, A::TreeCount, "1234.3"},
        {"99998.5", {{A::TreeCount, "99998.5"}}, {}, kPassed, A::TreeCount, "99999."},
        {"99999.5 is a whole number", {{A::TreeCount, "99999.5"}}, {}, kPassed, A::TreeCount, "100000"},
        {"123456.5 rounds away", {{A::TreeCount, "123456.5"}}, {}, kPassed, A::TreeCount, "123457"},
        {"999999 passes", {{A::TreeCount, "999999"}}, {}, kPassed, A::TreeCount, "999999"},
        {"above 999999 fails", {{A::TreeCount, "999999.1"}}, {}, 2, A::TreeCount, ""},
        {"a sign alone counts 1", {{A::TreeCount, "-"}}, {}, kPassed, A::TreeCount, "1.0000"},
        {"minus zero counts 1", {{A::TreeCount, "-0"}}, {{A::TreeCount, 1}}, kPassed, A::TreeCount, ".10000"},
        {"negative fails", {{A::TreeCount, "-1"}}, {}, 2, A::TreeCount, ""},
        {"an infinity fails", {{A::TreeCount, "1e999"}}, {}, 2, A::TreeCount, ""},
        {"text is no infinity", {{A::TreeCount, "inf"}}, {}, kPassed, A::TreeCount, "1.0000"},
    });
}

// Status has one column and its zero is written, unlike the zero of a crown ratio or a value
// class, which leaves the column blank.
TEST(ConvertRecordTest, StatusAndSpecies) {
    // The species is put at the left of its three columns and filled with blanks. Its length is
    // measured as typed and nothing is trimmed, so " DF " counts four characters and fails,
    // although the code inside would fit.
    RunCases({
        {"status not read is 1", {}, {}, kPassed, A::StatusCode, "1"},
        {"status parsed as typed", {{A::StatusCode, "6"}}, {}, kPassed, A::StatusCode, "6"},
        {"status 0 written", {{A::StatusCode, "0"}}, {}, kPassed, A::StatusCode, "0"},
        {"status 9 passes", {{A::StatusCode, "9"}}, {}, kPassed, A::StatusCode, "9"},
        {"status 10 fails", {{A::StatusCode, "10"}}, {}, 3, A::StatusCode, ""},
        {"status -1 is too wide", {{A::StatusCode, "-1"}}, {}, 3, A::StatusCode, ""},
        {"species as typed", {{A::SpeciesCode, "DF"}}, {}, kPassed, A::SpeciesCode, "DF "},
        {"empty species", {{A::SpeciesCode, ""}}, {}, kPassed, A::SpeciesCode, "   "},
        {"three characters fit", {{A::SpeciesCode, "ABC"}}, {}, kPassed, A::SpeciesCode, "ABC"},
        {"four characters fail", {{A::SpeciesCode, "ABCD"}}, {}, 4, A::SpeciesCode, ""},
        {"five characters fail", {{A::SpeciesCode, "ABCDE"}}, {}, 4, A::SpeciesCode, ""},
        {"blanks count", {{A::SpeciesCode, " DF "}}, {}, 4, A::SpeciesCode, ""},
    });
}

TEST(ConvertRecordTest, TranslationsOnlyWhenTheirFlagIsSet) {
    TreeDataConverter converter;
    CodeDefinitions& definitions = converter.definitions();
    definitions.SetStatusCodes(StatusClass::Live, "L");
    // A definition is a list separated by commas, so this one gives both D and 12 as names for
    // older dead trees, which are written as status 9.
    definitions.SetStatusCodes(StatusClass::OlderDead, "D,12");
    definitions.SetSpeciesCodes(2, "df,douglas");  // variant 12, row 2: DF
    definitions.SetValueCodes(ValueCategory::Unstockable, "U");
    // The definitions are set first and the tables rebuilt once afterwards, before the first
    // record is converted. Keep that order when adding a code here.
    definitions.RebuildTables();
    struct Case {
        const char* what;
        std::vector<Text> texts;
        std::vector<Option> options;
        int result;
        A shown;
        const char* field;
    };
    // The definitions stay loaded for all rows; those that say "without definitions" leave the
    // flag off. Translation comes before the limits are checked, so status 12 passes as 9 with the
    // flag and fails without it, and "douglas" is measured as DF or as seven characters. A code
    // that no list contains goes on as typed and has to pass the limits itself.
    const Case cases[] = {
        {"status translated", {{A::StatusCode, "L"}}, {{A::StatusCode, 1}}, kPassed, A::StatusCode, "1"},
        {"status 12 listed under older dead",
         {{A::StatusCode, "12"}},
         {{A::StatusCode, 1}},
         kPassed,
         A::StatusCode,
         "9"},
        {"status 12 without definitions", {{A::StatusCode, "12"}}, {}, 3, A::StatusCode, ""},
        {"status unlisted stays", {{A::StatusCode, "5"}}, {{A::StatusCode, 1}}, kPassed, A::StatusCode, "5"},
        {"status L without definitions reads 0", {{A::StatusCode, "L"}}, {}, kPassed, A::StatusCode, "0"},
        {"species translated", {{A::SpeciesCode, "douglas"}}, {{A::SpeciesCode, 1}}, kPassed, A::SpeciesCode, "DF "},
        {"species untranslated is measured as typed", {{A::SpeciesCode, "douglas"}}, {}, 4, A::SpeciesCode, ""},
        {"unlisted species stays as typed",
         {{A::SpeciesCode, "pp"}},
         {{A::SpeciesCode, 1}},
         kPassed,
         A::SpeciesCode,
         "pp "},
        {"unlisted long species fails", {{A::SpeciesCode, "abcd"}}, {{A::SpeciesCode, 1}}, 4, A::SpeciesCode, ""},
        {"value translated", {{A::ValueClass, "U"}}, {{A::ValueClass, 1}}, kPassed, A::ValueClass, "8"},
        {"value untranslated reads 0", {{A::ValueClass, "U"}}, {}, kPassed, A::ValueClass, " "},
    };
    for (const Case& c : cases) {
        const int result = converter.ConvertRecord(FieldsFor(c.texts), RequestFor(c.texts, c.options));
        EXPECT_EQ(result, c.result) << c.what;
        if (result == kPassed) {
            EXPECT_EQ(FieldOf(converter.recordText(), c.shown), c.field) << c.what;
        }
    }
}

// The DBH has four columns and is written with one decimal while that fits. Otherwise it is
// written in tenths without a point, which GRM reads with one implied decimal: 100 inches become
// 1000. In that form tenths are cut, not rounded, so 99.95 gives 999.
TEST(ConvertRecordTest, Dbh) {
    // The largest DBH is 999.9, written 9999; 1000 would need five digits. Below zero the space
    // runs out sooner: -10 is already written as -100, -99.9 would come out as the end mark -999,
    // and -100 would need five characters. Options 1 to 3 divide by powers of ten and 4 means
    // centimetres. An option outside the list falls back to the power of ten, so 123400 with
    // option 5 is 1.234.
    RunCases({
        {"decimal inches", {{A::Dbh, "12.34"}}, {}, kPassed, A::Dbh, "12.3"},
        {"empty is 0.0", {{A::Dbh, ""}}, {}, kPassed, A::Dbh, " 0.0"},
        {"5", {{A::Dbh, "5"}}, {}, kPassed, A::Dbh, " 5.0"},
        {"99.9", {{A::Dbh, "99.9"}}, {}, kPassed, A::Dbh, "99.9"},
        {"99.95 takes the tenths form", {{A::Dbh, "99.95"}}, {}, kPassed, A::Dbh, " 999"},
        {"100 in tenths", {{A::Dbh, "100"}}, {}, kPassed, A::Dbh, "1000"},
        {"999.9 passes", {{A::Dbh, "999.9"}}, {}, kPassed, A::Dbh, "9999"},
        {"1000 fails", {{A::Dbh, "1000"}}, {}, 5, A::Dbh, ""},
        {"an infinity fails", {{A::Dbh, "1e400"}}, {}, 5, A::Dbh, ""},
        {"25.4 centimetres is 10.0", {{A::Dbh, "25.4"}}, {{A::Dbh, 4}}, kPassed, A::Dbh, "10.0"},
        {"1234 tenths of inches", {{A::Dbh, "1234"}}, {{A::Dbh, 1}}, kPassed, A::Dbh, "1234"},
        {"hundredths", {{A::Dbh, "1234"}}, {{A::Dbh, 2}}, kPassed, A::Dbh, "12.3"},
        {"thousandths", {{A::Dbh, "1234"}}, {{A::Dbh, 3}}, kPassed, A::Dbh, " 1.2"},
        {"units outside the list: the formula", {{A::Dbh, "123400"}}, {{A::Dbh, 5}}, kPassed, A::Dbh, " 1.2"},
        {"units -1 divide by 1", {{A::Dbh, "12.34"}}, {{A::Dbh, -1}}, kPassed, A::Dbh, "12.3"},
        {"-5", {{A::Dbh, "-5"}}, {}, kPassed, A::Dbh, "-5.0"},
        {"-10 in tenths", {{A::Dbh, "-10"}}, {}, kPassed, A::Dbh, "-100"},
        {"-99.9 would read -999", {{A::Dbh, "-99.9"}}, {}, 5, A::Dbh, ""},
        {"-100 is too wide", {{A::Dbh, "-100"}}, {}, 5, A::Dbh, ""},
        // A negative zero keeps its sign through the units; a sign without digits reads +0.
        {"a sign alone is 0", {{A::Dbh, "-"}}, {}, kPassed, A::Dbh, " 0.0"},
        {"minus zero in centimetres", {{A::Dbh, "-0.0"}}, {{A::Dbh, 4}}, kPassed, A::Dbh, "-0.0"},
        {"minus zero in tenths", {{A::Dbh, "-0"}}, {{A::Dbh, 1}}, kPassed, A::Dbh, "-0.0"},
        {"-0.04 in centimetres", {{A::Dbh, "-0.04"}}, {{A::Dbh, 4}}, kPassed, A::Dbh, "-0.0"},
    });
}

// One rule for every negative zero: "-0", "-0.0" and "-0.04" read as the C library reads them, all
// negative, and only a sign without digits reads +0. The DBH is written -0.0 for each; the height
// increment is blank for an exact zero of either sign and -0.0 for -0.04; the integer attributes
// have no negative zero (blank); a count of zero of either sign is one tree, and -0.04 trees fail.
TEST(ConvertRecordTest, EveryNegativeZeroFollowsOneRule) {
    // One text is tried in several attributes, and each has its own way to write a zero. The
    // expected strings are whole fields with their blanks.
    struct ZeroCase {
        const char* text;
        const char* dbh;
        const char* heightIncrement;
        const char* count;  // null: the record fails on its tree count
    };
    // The row with -0.04 differs from the others because its value isn't zero. The height
    // increment therefore writes it, rounded to -0.0, where a true zero of either sign is left
    // blank, and the tree count fails as negative where a zero would count as one tree.
    const ZeroCase cases[] = {
        {"-0", "-0.0", "    ", "1.0000"},  {"-0.0", "-0.0", "    ", "1.0000"}, {"-0.04", "-0.0", "-0.0", nullptr},
        {"-", " 0.0", "    ", "1.0000"},   {"-.", " 0.0", "    ", "1.0000"},   {"-x", " 0.0", "    ", "1.0000"},
        {" -0", "-0.0", "    ", "1.0000"}, {"-0e3", "-0.0", "    ", "1.0000"},
    };
    // The topkill height has no unit of its own and follows the height's option, so setting two
    // options below covers these three attributes.
    const A integers[] = {A::DbhIncrement, A::Height, A::TopkillHeight};
    for (const ZeroCase& c : cases) {
        std::vector<Text> texts = {{A::Dbh, c.text}, {A::HeightIncrement, c.text}};
        for (const A attribute : integers) texts.push_back({attribute, c.text});
        for (const int units : {0, 1}) {  // heights in feet and metres, increments in tenths and inches
            TreeDataConverter converter;
            const std::vector<Option> options = {{A::DbhIncrement, units}, {A::Height, units}};
            ASSERT_EQ(converter.ConvertRecord(FieldsFor(texts), RequestFor(texts, options)), kPassed) << c.text;
            const std::string_view line = converter.recordText();
            EXPECT_EQ(FieldOf(line, A::Dbh), c.dbh) << '"' << c.text << '"';
            EXPECT_EQ(FieldOf(line, A::HeightIncrement), c.heightIncrement) << '"' << c.text << '"';
            for (const A attribute : integers) EXPECT_EQ(FieldOf(line, attribute), "   ") << '"' << c.text << '"';
        }
        // The count gets its own record. In the record above, a failing count would end the
        // conversion, and there would be no text in which to look at the other attributes.
        const std::vector<Text> count = {{A::TreeCount, c.text}};
        TreeDataConverter converter;
        const int result = converter.ConvertRecord(FieldsFor(count), RequestFor(count, {}));
        EXPECT_EQ(result, c.count == nullptr ? Slot(A::TreeCount) : kPassed) << '"' << c.text << '"';
        if (c.count != nullptr && result == kPassed) {
            EXPECT_EQ(FieldOf(converter.recordText(), A::TreeCount), c.count);
        }
    }
}

TEST(ConvertRecordTest, DbhIncrement) {
    // Option 2 marks the value as a previous diameter, whose unit is the one set for the DBH; that
    // is why these rows also set the DBH's option. The 25.4 centimetres give 99 and not 100
    // because the converted value lands just below 100 tenths before it is cut. Rounding here
    // instead of cutting would change this row. Options outside the list count as tenths.
    RunCases({
        {"not read is blank", {}, {}, kPassed, A::DbhIncrement, "   "},
        {"tenths of inches", {{A::DbhIncrement, "12"}}, {}, kPassed, A::DbhIncrement, " 12"},
        {"tenths truncated", {{A::DbhIncrement, "12.9"}}, {}, kPassed, A::DbhIncrement, " 12"},
        {"decimal inches truncated",
         {{A::DbhIncrement, "1.25"}},
         {{A::DbhIncrement, 1}},
         kPassed,
         A::DbhIncrement,
         " 12"},
        {"centimetres", {{A::DbhIncrement, "2.5"}}, {{A::DbhIncrement, 3}}, kPassed, A::DbhIncrement, "  9"},
        {"previous diameter in inches",
         {{A::DbhIncrement, "10.3"}},
         {{A::DbhIncrement, 2}},
         kPassed,
         A::DbhIncrement,
         "103"},
        {"previous diameter in tenths",
         {{A::DbhIncrement, "103"}},
         {{A::DbhIncrement, 2}, {A::Dbh, 1}},
         kPassed,
         A::DbhIncrement,
         "103"},
        {"previous diameter in centimetres",
         {{A::DbhIncrement, "25.4"}},
         {{A::DbhIncrement, 2}, {A::Dbh, 4}},
         kPassed,
         A::DbhIncrement,
         " 99"},
        {"999 passes", {{A::DbhIncrement, "999"}}, {}, kPassed, A::DbhIncrement, "999"},
        {"1000 fails", {{A::DbhIncrement, "1000"}}, {}, 6, A::DbhIncrement, ""},
        {"100 inches fails", {{A::DbhIncrement, "100"}}, {{A::DbhIncrement, 1}}, 6, A::DbhIncrement, ""},
        {"-99 fits", {{A::DbhIncrement, "-99"}}, {}, kPassed, A::DbhIncrement, "-99"},
        {"-100 is too wide", {{A::DbhIncrement, "-100"}}, {}, 6, A::DbhIncrement, ""},
        {"units outside the list count as tenths",
         {{A::DbhIncrement, "12"}},
         {{A::DbhIncrement, 4}},
         kPassed,
         A::DbhIncrement,
         " 12"},
        {"units -1 count as tenths",
         {{A::DbhIncrement, "12"}},
         {{A::DbhIncrement, -1}},
         kPassed,
         A::DbhIncrement,
         " 12"},
        {"an infinity fails", {{A::DbhIncrement, "1e400"}}, {}, 6, A::DbhIncrement, ""},
    });
}

// Both heights are whole feet in three columns, with the fraction cut: 87.9 gives 87. Option 1
// means metres, so 30.5 becomes 100.07 feet and is written 100, and 305 becomes more than 1000 and
// fails although it has three digits itself. The limit therefore belongs after the conversion.
TEST(ConvertRecordTest, Heights) {
    RunCases({
        {"feet", {{A::Height, "87.9"}}, {}, kPassed, A::Height, " 87"},
        {"30.5 metres is 100 feet", {{A::Height, "30.5"}}, {{A::Height, 1}}, kPassed, A::Height, "100"},
        {"999 passes", {{A::Height, "999"}}, {}, kPassed, A::Height, "999"},
        {"1000 fails", {{A::Height, "1000"}}, {}, 7, A::Height, ""},
        {"305 metres fails", {{A::Height, "305"}}, {{A::Height, 1}}, 7, A::Height, ""},
        {"units other than 1 are feet", {{A::Height, "30.5"}}, {{A::Height, 2}}, kPassed, A::Height, " 30"},
        {"-99 fits", {{A::Height, "-99"}}, {}, kPassed, A::Height, "-99"},
        {"-100 is too wide", {{A::Height, "-100"}}, {}, 7, A::Height, ""},
        {"topkill uses the height units",
         {{A::TopkillHeight, "30.5"}},
         {{A::Height, 1}},
         kPassed,
         A::TopkillHeight,
         "100"},
        {"topkill 1000 fails", {{A::TopkillHeight, "1000"}}, {}, 8, A::TopkillHeight, ""},
        {"topkill -100 is too wide", {{A::TopkillHeight, "-100"}}, {}, 8, A::TopkillHeight, ""},
    });
}

// A blank increment tells GRM the same number as zero, so the field is blank for exactly zero. The
// test is made on the value and not on the rounded text: 0.04 is written as 0.0.
TEST(ConvertRecordTest, HeightIncrement) {
    // The value is in feet with one decimal, rounded rather than cut: one metre is 3.28 feet and
    // gives 3.3. There is no second form in tenths as the DBH has, so 99.99, which rounds to
    // 100.0, fails, and so does -10, which would be -10.0 with five characters.
    RunCases({
        {"not read is blank", {}, {}, kPassed, A::HeightIncrement, "    "},
        {"feet", {{A::HeightIncrement, "1.5"}}, {}, kPassed, A::HeightIncrement, " 1.5"},
        {"0.04 is not exactly 0", {{A::HeightIncrement, "0.04"}}, {}, kPassed, A::HeightIncrement, " 0.0"},
        {"tenths of feet",
         {{A::HeightIncrement, "15"}},
         {{A::HeightIncrement, 1}},
         kPassed,
         A::HeightIncrement,
         " 1.5"},
        {"18 inches", {{A::HeightIncrement, "18"}}, {{A::HeightIncrement, 2}}, kPassed, A::HeightIncrement, " 1.5"},
        {"metres", {{A::HeightIncrement, "1"}}, {{A::HeightIncrement, 3}}, kPassed, A::HeightIncrement, " 3.3"},
        {"centimetres", {{A::HeightIncrement, "100"}}, {{A::HeightIncrement, 4}}, kPassed, A::HeightIncrement, " 3.3"},
        {"units outside the list are feet",
         {{A::HeightIncrement, "1.5"}},
         {{A::HeightIncrement, 5}},
         kPassed,
         A::HeightIncrement,
         " 1.5"},
        {"99.94 passes", {{A::HeightIncrement, "99.94"}}, {}, kPassed, A::HeightIncrement, "99.9"},
        {"99.99 would take five characters", {{A::HeightIncrement, "99.99"}}, {}, 9, A::HeightIncrement, ""},
        {"100 fails", {{A::HeightIncrement, "100"}}, {}, 9, A::HeightIncrement, ""},
        {"-9.9 fits", {{A::HeightIncrement, "-9.9"}}, {}, kPassed, A::HeightIncrement, "-9.9"},
        {"-10 is too wide", {{A::HeightIncrement, "-10"}}, {}, 9, A::HeightIncrement, ""},
        {"an infinity fails", {{A::HeightIncrement, "1e400"}}, {}, 9, A::HeightIncrement, ""},
        {"a sign alone is exactly 0", {{A::HeightIncrement, "-"}}, {}, kPassed, A::HeightIncrement, "    "},
        {"minus zero is exactly 0",
         {{A::HeightIncrement, "-0"}},
         {{A::HeightIncrement, 3}},
         kPassed,
         A::HeightIncrement,
         "    "},
    });
}

// The record holds a class of one digit. With option 1 the input is a percentage, raised to the
// next full ten and divided by ten: 10 is class 1, 11 is class 2 and 45 is class 5. From class 9
// on it stays at 9, so 100 and 250 pass as well.
TEST(ConvertRecordTest, CrownRatio) {
    // A percentage too large for an int must also end at class 9, so the rounding up must not
    // overflow. Negative percentages are cut toward zero: -15 gives class 0, a blank, while -25
    // gives class -1, which is too wide for one column. Without option 1 the number is taken as
    // the class itself, and 45 fails.
    RunCases({
        {"class", {{A::CrownRatio, "5"}}, {}, kPassed, A::CrownRatio, "5"},
        {"class 0 is blank", {{A::CrownRatio, "0"}}, {}, kPassed, A::CrownRatio, " "},
        {"class 10 fails", {{A::CrownRatio, "10"}}, {}, 10, A::CrownRatio, ""},
        {"class -1 is too wide", {{A::CrownRatio, "-1"}}, {}, 10, A::CrownRatio, ""},
        {"percent 0", {{A::CrownRatio, "0"}}, {{A::CrownRatio, 1}}, kPassed, A::CrownRatio, " "},
        {"percent 10", {{A::CrownRatio, "10"}}, {{A::CrownRatio, 1}}, kPassed, A::CrownRatio, "1"},
        {"percent 11", {{A::CrownRatio, "11"}}, {{A::CrownRatio, 1}}, kPassed, A::CrownRatio, "2"},
        {"percent 45", {{A::CrownRatio, "45"}}, {{A::CrownRatio, 1}}, kPassed, A::CrownRatio, "5"},
        {"percent 85", {{A::CrownRatio, "85"}}, {{A::CrownRatio, 1}}, kPassed, A::CrownRatio, "9"},
        {"percent 100", {{A::CrownRatio, "100"}}, {{A::CrownRatio, 1}}, kPassed, A::CrownRatio, "9"},
        {"percent 250", {{A::CrownRatio, "250"}}, {{A::CrownRatio, 1}}, kPassed, A::CrownRatio, "9"},
        {"percent at the int limit",
         {{A::CrownRatio, "99999999999"}},
         {{A::CrownRatio, 1}},
         kPassed,
         A::CrownRatio,
         "9"},
        {"percent -15 truncates to 0", {{A::CrownRatio, "-15"}}, {{A::CrownRatio, 1}}, kPassed, A::CrownRatio, " "},
        {"percent -25 is class -1", {{A::CrownRatio, "-25"}}, {{A::CrownRatio, 1}}, 10, A::CrownRatio, ""},
        {"units other than 1 are classes", {{A::CrownRatio, "45"}}, {{A::CrownRatio, 2}}, 10, A::CrownRatio, ""},
    });
}

TEST(ConvertRecordTest, DamageAndSeverityCodes) {
    // This depends on the enumeration: the three damage codes and their severities follow one
    // another without a gap, so casting the slots in between reaches the six attributes. The slot
    // is also the result expected when that attribute fails.
    for (int slot = Slot(A::DamageCode1); slot <= Slot(A::SeverityCode3); ++slot) {
        const A attribute = static_cast<A>(slot);
        RunCases({
            {"99 passes", {{attribute, "99"}}, {}, kPassed, attribute, "99"},
            {"0 is blank", {{attribute, "0"}}, {}, kPassed, attribute, "  "},
            {"100 fails", {{attribute, "100"}}, {}, slot, attribute, ""},
            {"-10 is too wide", {{attribute, "-10"}}, {}, slot, attribute, ""},
            {"text after the number ignored", {{attribute, "25b"}}, {}, kPassed, attribute, "25"},
        });
    }
    // With two columns each, -9 is the lowest code. Next to 99 it forms -999 across the border, in
    // either order of damage and severity, and the field with the minus sign is named. A severity
    // of 9 is written with a blank in front, which gives "-9 9" and breaks the mark. The last row
    // shows the order of the checks: the search for the mark comes after each attribute's own
    // limits, so the prescription's slot 18 is reported first.
    RunCases({
        {"-9 alone fits", {{A::DamageCode1, "-9"}}, {}, kPassed, A::DamageCode1, "-9"},
        {"damage -9 then severity 99 reads -999",
         {{A::DamageCode1, "-9"}, {A::SeverityCode1, "99"}},
         {},
         11,
         A::DamageCode1,
         ""},
        {"severity -9 then damage 99 reads -999",
         {{A::SeverityCode2, "-9"}, {A::DamageCode3, "99"}},
         {},
         14,
         A::SeverityCode2,
         ""},
        {"damage -9 then severity 9 is harmless",
         {{A::DamageCode1, "-9"}, {A::SeverityCode1, "9"}},
         {},
         kPassed,
         A::SeverityCode1,
         " 9"},
        {"a later failure still comes first",
         {{A::DamageCode1, "-9"}, {A::SeverityCode1, "99"}, {A::PrescriptionCode, "10"}},
         {},
         18,
         A::DamageCode1,
         ""},
    });
}

// The value class passes 3 and 8 but not 4 or 9, so its check is more than a test of one digit.
// Its zero is left blank, while the prescription's zero is written.
TEST(ConvertRecordTest, ValueClassAndPrescription) {
    RunCases({
        {"value 0 is blank", {{A::ValueClass, "0"}}, {}, kPassed, A::ValueClass, " "},
        {"value empty is blank", {{A::ValueClass, ""}}, {}, kPassed, A::ValueClass, " "},
        {"value 3 passes", {{A::ValueClass, "3"}}, {}, kPassed, A::ValueClass, "3"},
        {"value 8 passes", {{A::ValueClass, "8"}}, {}, kPassed, A::ValueClass, "8"},
        {"value 4 fails", {{A::ValueClass, "4"}}, {}, 17, A::ValueClass, ""},
        {"value 9 fails", {{A::ValueClass, "9"}}, {}, 17, A::ValueClass, ""},
        {"value -1 is too wide", {{A::ValueClass, "-1"}}, {}, 17, A::ValueClass, ""},
        {"prescription 0 is written", {}, {}, kPassed, A::PrescriptionCode, "0"},
        {"prescription 9 passes", {{A::PrescriptionCode, "9"}}, {}, kPassed, A::PrescriptionCode, "9"},
        {"prescription 10 fails", {{A::PrescriptionCode, "10"}}, {}, 18, A::PrescriptionCode, ""},
        {"prescription -1 is too wide", {{A::PrescriptionCode, "-1"}}, {}, 18, A::PrescriptionCode, ""},
    });
}

TEST(ConvertRecordTest, EveryPassingRecordIsFortyNineCharacters) {
    TreeDataConverter converter;
    // The values fill their columns, mostly with a minus sign, so a field that grew by one
    // character would shift the rest. The neighbours are chosen so that no -999 forms: the count
    // after tree -99 begins with a 6, and 654321.5 is rounded to 654322 to fill its six columns.
    const std::vector<Text> texts = {
        {A::PlotId, "-99"},           {A::TreeId, "-99"},       {A::TreeCount, "654321.5"},
        {A::StatusCode, "9"},         {A::SpeciesCode, "ABC"},  {A::Dbh, "-10"},
        {A::DbhIncrement, "-99"},     {A::Height, "-99"},       {A::TopkillHeight, "-99"},
        {A::HeightIncrement, "-9.9"}, {A::CrownRatio, "9"},     {A::DamageCode1, "-9"},
        {A::SeverityCode1, "-9"},     {A::DamageCode2, "-9"},   {A::SeverityCode2, "-9"},
        {A::DamageCode3, "-9"},       {A::SeverityCode3, "-9"}, {A::ValueClass, "8"},
        {A::PrescriptionCode, "9"},
    };
    ASSERT_EQ(converter.ConvertRecord(FieldsFor(texts), RequestFor(texts, {})), kPassed);
    EXPECT_EQ(converter.recordText(), " -99-996543229ABC-100-99-99-99-9.99-9-9-9-9-9-989");
}

// Whatever the texts and options, a record that passes holds each value in its own columns and
// no end-of-data marker; one that fails names an attribute.
TEST(ConvertRecordTest, RandomRecordsThatPassHoldEachValueInItsOwnColumns) {
    // The texts sit on the borders of the fields: the last value that fits, the first that
    // doesn't, values that round up into one more digit, numbers beyond an int or a double, and
    // text that is no number.
    const char* const pool[] = {"",      "0",     "-0",         "1",          "-1",    "5",     "-5",    "9",
                                "-9",    "10",    "-10",        "25.4",       "99",    "-99",   "99.94", "99.95",
                                "-9.96", "100",   "-100",       "999",        "-999",  "999.9", "1000",  "-1000",
                                "9999",  "10000", "99999.5",    "999999",     "1e400", "abc",   "DF",    "ABCD",
                                " 7",    "3.5e1", "2147483648", "-2147483649"};
    // A fixed seed makes a failure repeatable with the same standard library. The generator's
    // numbers are fixed by the C++ standard, but the way the distributions map them isn't.
    std::mt19937 random(99);
    std::uniform_int_distribution<size_t> pick(0, std::size(pool) - 1);
    // Options run from -1 to 7, so each attribute also gets values outside its own list, and 7
    // reaches the count per hectare. Combinations of units that make no sense together are wanted
    // here.
    std::uniform_int_distribution<int> option(-1, 7), flag(0, 1);
    TreeDataConverter converter;
    int passed = 0;
    for (int i = 0; i < 200000; ++i) {
        ConversionRequest request;
        FieldTexts fields{};
        for (int slot = 0; slot < kAttributeCount; ++slot) {
            request.include[slot] = slot == Slot(A::SpeciesCode) || slot == Slot(A::Dbh) || flag(random);
            if (request.include[slot]) fields[slot] = pool[pick(random)];
            request.option[slot] = option(random);
        }
        const int result = converter.ConvertRecord(fields, request);
        // A result is success or a valid slot. Input and output errors and a cancel can't come
        // from a single record.
        ASSERT_GE(result, ConversionSucceeded);
        ASSERT_LT(result, kAttributeCount);
        if (result != ConversionSucceeded) continue;
        ++passed;
        const std::string_view line = converter.recordText();
        ASSERT_EQ(line.find("-999"), std::string_view::npos) << line;
        // The numbers the converter holds are compared with what the columns say. A value that
        // spilled over its field would change its own column or its neighbour's.
        const TreeRecord& r = converter.record();
        const std::pair<A, int> integers[] = {
            {A::PlotId, r.plotId},
            {A::TreeId, r.treeId},
            {A::StatusCode, r.statusCode},
            {A::DbhIncrement, r.dbhIncrement},
            {A::Height, r.height},
            {A::TopkillHeight, r.topkillHeight},
            {A::CrownRatio, r.crownRatio},
            {A::DamageCode1, r.damageCode1},
            {A::SeverityCode1, r.severityCode1},
            {A::DamageCode2, r.damageCode2},
            {A::SeverityCode2, r.severityCode2},
            {A::DamageCode3, r.damageCode3},
            {A::SeverityCode3, r.severityCode3},
            {A::ValueClass, r.valueClass},
            {A::PrescriptionCode, r.prescriptionCode},
        };
        for (const auto& [attribute, value] : integers) {
            const std::string field = FieldOf(line, attribute);
            int read = 0;
            // A blank field is accepted only for a value of 0, since several attributes write zero
            // as blank. The variable starts at 0 so that the comparison below holds for it too.
            ASSERT_TRUE(ParseWholeInteger(field, &read) ||
                        (value == 0 && field.find_first_not_of(' ') == std::string::npos))
                << line << " field " << Slot(attribute);
            ASSERT_EQ(read, value) << line << " field " << Slot(attribute);
        }
        // The field must contain something: for blanks alone find_first_not_of gives npos, and
        // substr would throw. The DBH is written even when zero, and the height increment is
        // looked at below only when it isn't zero.
        const auto trimmed = [](std::string field) { return field.substr(field.find_first_not_of(' ')); };
        const auto oneDecimal = [](double value) {
            // The largest double has 309 digits before the point, so 400 characters hold it with
            // its sign and decimal.
            char text[400];
            std::snprintf(text, sizeof text, "%#.1f", value);
            return std::string(text);
        };
        ASSERT_EQ(trimmed(FieldOf(line, A::Dbh)), r.dbhInTenths ? std::to_string(r.dbhTenths) : oneDecimal(r.dbh))
            << line;
        if (r.heightIncrement != 0.0) {
            ASSERT_EQ(trimmed(FieldOf(line, A::HeightIncrement)), oneDecimal(r.heightIncrement)) << line;
        }
        // The text of the count is taken by its length of six, so this doesn't depend on a
        // terminating zero in the record.
        ASSERT_EQ(FieldOf(line, A::TreeCount), std::string(r.treeCountText, 6)) << line;
        ASSERT_EQ(FieldOf(line, A::SpeciesCode),
                  std::string(r.speciesCode, r.speciesLength) + std::string(3 - r.speciesLength, ' '))
            << line;
    }
    // Guards the loop itself: a converter that refused each record would otherwise pass, because
    // failed records skip the checks above.
    EXPECT_GT(passed, 1000);
}

// The tree number of a record that does not read its tree id.
int AutomaticTreeId(TreeDataConverter* converter, const char* plot = "1") {
    // The plot is read and the tree id isn't, so the number in the record comes from the
    // converter's own counter.
    const std::vector<Text> texts = {{A::PlotId, plot}};
    const int result = converter->ConvertRecord(FieldsFor(texts), RequestFor(texts, {}));
    // A failure becomes -100 or lower, the plot's slot 0 giving exactly -100, so it can't be
    // mistaken for a tree number from 1 to 999.
    return result == kPassed ? converter->record().treeId : -result - 100;
}

TEST(TreeCounterTest, NumbersRecordsPastThePlotIdAndWrapsAfter999) {
    TreeDataConverter converter;
    EXPECT_EQ(AutomaticTreeId(&converter), 1);
    EXPECT_EQ(AutomaticTreeId(&converter), 2);
    EXPECT_EQ(AutomaticTreeId(&converter, "10000"), -100);  // failed at the plot: no number used
    EXPECT_EQ(AutomaticTreeId(&converter), 3);
    // A record that fails after the plot id uses its number.
    const std::vector<Text> badCount = {{A::TreeCount, "-1"}};
    EXPECT_EQ(converter.ConvertRecord(FieldsFor(badCount), RequestFor(badCount, {})), 2);
    // The number 4 went to the record with the bad count, so the next tree is 5. This keeps
    // numbers in step with input lines rather than with written records.
    EXPECT_EQ(AutomaticTreeId(&converter), 5);
    // Reading the tree id still moves the counter.
    const std::vector<Text> readId = {{A::TreeId, "77"}};
    EXPECT_EQ(converter.ConvertRecord(FieldsFor(readId), RequestFor(readId, {})), kPassed);
    // Tree 77 was written with its own id but used up number 6.
    EXPECT_EQ(AutomaticTreeId(&converter), 7);
    for (int n = 8; n <= 999; ++n) ASSERT_EQ(AutomaticTreeId(&converter), n);
    // After 999 the count goes back to 1, since 1000 wouldn't fit the three columns. The reset
    // below is visible because without it the next number would be 2.
    EXPECT_EQ(AutomaticTreeId(&converter), 1);
    converter.ResetTreeCounter();
    EXPECT_EQ(AutomaticTreeId(&converter), 1);
}

// Builds a delimited request from pairs of attribute and field number. Field numbers count from 1,
// as the texts in the tests show: in "7,DF,12" the plot is field 1.
ConversionRequest DelimitedRequest(std::vector<std::pair<A, int>> fields, std::vector<Option> options = {}) {
    ConversionRequest request;
    request.inputFormat = Delimited;
    // The -1 marks an attribute that has no field or columns. Species and DBH are read even if the
    // list leaves them out, and their texts are then empty.
    request.fieldNumber.fill(-1);
    request.beginColumn.fill(-1);
    request.endColumn.fill(-1);
    request.include[Slot(A::SpeciesCode)] = 1;
    request.include[Slot(A::Dbh)] = 1;
    for (const auto& [attribute, field] : fields) {
        request.include[Slot(attribute)] = 1;
        request.fieldNumber[Slot(attribute)] = field;
    }
    for (const Option& o : options) request.option[Slot(o.attribute)] = o.value;
    return request;
}

// Holds the report by value, so a result kept by a test isn't changed when the same converter runs
// again.
struct RunResult {
    int result;
    std::string output;
    ConversionReport report;
};

// Converts a text in memory without touching a file. The converter comes from the caller, so a
// test can set observers or a cancel flag on it first, or run it twice.
RunResult RunText(TreeDataConverter* converter, std::string_view input, const ConversionRequest& request) {
    LineReader reader(input);
    StringSink sink;
    const int result = converter->ConvertLines(&reader, &sink, request);
    return {result, sink.text(), converter->report()};
}

std::vector<std::string> Lines(const std::string& output) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = output.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(output.substr(start, end - start));
    }
    // An output with a last line that has no line end would lose that line in the loop, so it is
    // reported. An empty output passes and gives no lines.
    EXPECT_EQ(start, output.size()) << "the output ends inside a line";
    return lines;
}

// The shared base for most tests below, which copy it before they change it. It leaves out the
// tree id, so the trees are numbered by the counter. Fields may be parted by commas or tabs: the
// spreadsheet test uses it with tabs.
const ConversionRequest kPlotSpeciesDbh = DelimitedRequest({{A::PlotId, 1}, {A::SpeciesCode, 2}, {A::Dbh, 3}});

TEST(ConvertLinesTest, HeaderLinesAreSkippedAndEveryOtherLineIsARecord) {
    struct Case {
        const char* what;
        int headerLines;
        std::string input;
        int records;
    };
    // A line end closes a line and doesn't open another, so a final newline or carriage return
    // adds no record, while an empty line between two others does. An input with fewer lines than
    // the header count is no error: the run succeeds with no records.
    const Case cases[] = {
        {"no header", 0, "1,DF,1\n2,DF,2\n", 2},
        {"one header line", 1, "plot,sp,dbh\n1,DF,1\n", 1},
        {"a negative count skips nothing", -3, "1,DF,1\n2,DF,2\n", 2},
        {"only header lines", 2, "a\nb\n", 0},
        {"fewer lines than the header", 5, "a\nb\n", 0},
        {"an empty input", 0, "", 0},
        {"a blank line is a record", 0, "1,DF,1\n\n2,DF,2\n", 3},
        {"no final line end", 0, "1,DF,1\r\n2,DF,2", 2},
        {"a final carriage return", 0, "1,DF,1\r\n2,DF,2\r", 2},
    };
    for (const Case& c : cases) {
        TreeDataConverter converter;
        ConversionRequest request = kPlotSpeciesDbh;
        request.headerLineCount = c.headerLines;
        const RunResult run = RunText(&converter, c.input, request);
        EXPECT_EQ(run.result, ConversionSucceeded) << c.what;
        EXPECT_EQ(Lines(run.output).size(), static_cast<size_t>(c.records)) << c.what;
        EXPECT_EQ(run.report.recordsWritten, c.records) << c.what;
    }
}

TEST(ConvertLinesTest, ABlankLineGivesTheDefaultsAndACarriageReturnIsNoPartOfTheLastField) {
    TreeDataConverter converter;
    const RunResult run = RunText(&converter, "\r\n7,DF,12\r", kPlotSpeciesDbh);
    const std::vector<std::string> lines = Lines(run.output);
    ASSERT_EQ(lines.size(), 2u);
    // The plot is read but empty and gives 0, where a plot that isn't read gives 1. Then come tree
    // 1, one tree, status 1, a blank species and a DBH of 0.0, 21 characters in all. The 27 blanks
    // cover the fields from the DBH increment to the value class, and the prescription's 0 closes
    // the record at 49.
    EXPECT_EQ(lines[0], "   0  11.00001    0.0" + std::string(27, ' ') + "0");
    EXPECT_EQ(lines[1], "   7  21.00001DF 12.0" + std::string(27, ' ') + "0");
}

TEST(ConvertLinesTest, LongLinesAreOneRecordEach) {
    TreeDataConverter converter;
    // The 600 blanks form a fourth field that no attribute reads. They must neither change the
    // record nor split the line into two.
    const std::string line = "1,DF,12," + std::string(600, ' ') + "\n";
    const RunResult run = RunText(&converter, line + line, kPlotSpeciesDbh);
    EXPECT_EQ(run.result, ConversionSucceeded);
    EXPECT_EQ(Lines(run.output).size(), 2u);
}

TEST(ConvertLinesTest, TheFirstBadRecordEndsTheRunAndIsNotWritten) {
    std::string input = "plot,species,dbh\n";
    for (int i = 1; i <= 56; ++i) input += std::to_string(i) + ",DF,10\n";
    input += "57,DF,1000.5\n58,DF,10\n";
    TreeDataConverter converter;
    ConversionRequest request = kPlotSpeciesDbh;
    request.headerLineCount = 1;
    const RunResult run = RunText(&converter, input, request);
    EXPECT_EQ(run.result, Slot(A::Dbh));
    EXPECT_EQ(Lines(run.output).size(), 56u);
    EXPECT_EQ(run.report.recordsWritten, 56);
    EXPECT_EQ(run.report.failedLine, 58);  // header line counted
    EXPECT_EQ(run.report.failedText, "1000.5");
}

TEST(ConvertLinesTest, TreeNumbersRestartWithEveryRun) {
    std::string input;
    for (int i = 0; i < 1000; ++i) input += "1,DF,10\n";
    TreeDataConverter converter;
    const RunResult first = RunText(&converter, input, kPlotSpeciesDbh);
    const std::vector<std::string> lines = Lines(first.output);
    ASSERT_EQ(lines.size(), 1000u);
    EXPECT_EQ(lines[0].substr(4, 3), "  1");
    EXPECT_EQ(lines[2].substr(4, 3), "  3");
    // Index 998 is the 999th tree. The next one wraps to 1, and the second run starts at 1 again,
    // where a counter left alone would go on with 2.
    EXPECT_EQ(lines[998].substr(4, 3), "999");
    EXPECT_EQ(lines[999].substr(4, 3), "  1");
    const RunResult second = RunText(&converter, "1,DF,10\n", kPlotSpeciesDbh);
    EXPECT_EQ(Lines(second.output).at(0).substr(4, 3), "  1");
}

TEST(ConvertLinesTest, ReportsProgress) {
    std::string input;
    for (int i = 0; i < 40000; ++i) input += "1,DF,10\n";
    TreeDataConverter converter;
    std::vector<RunProgress> seen;
    converter.SetProgressObserver([&](const RunProgress& progress) { seen.push_back(progress); });
    EXPECT_EQ(RunText(&converter, input, kPlotSpeciesDbh).result, ConversionSucceeded);
    // Every kProgressInterval records, counted exactly.
    ASSERT_EQ(seen.size(), static_cast<size_t>(40000 / kProgressInterval));
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].records, static_cast<long>(i + 1) * kProgressInterval);
    for (const RunProgress& progress : seen) EXPECT_EQ(progress.inputBytesTotal, input.size());

    // From a file, the bytes read grow toward the file's size.
    TempDir dir;
    ConversionRequest request = kPlotSpeciesDbh;
    // Three copies make 960000 bytes. The observer is still set on the converter, so the list is
    // cleared before this run.
    request.inputFileName = dir.Write("in.csv", input + input + input);
    request.outputFileName = dir.File("out.grm");
    seen.clear();
    EXPECT_EQ(converter.Convert(request), ConversionSucceeded);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_GT(seen.back().inputBytesRead, seen.front().inputBytesRead);
    for (const RunProgress& progress : seen) {
        EXPECT_EQ(progress.inputBytesTotal, 3 * input.size());
        // A file is read in blocks, so the bytes read may run ahead of the records converted. The
        // test therefore asks for growth and an upper bound, not for exact numbers.
        EXPECT_LE(progress.inputBytesRead, progress.inputBytesTotal);
    }
}

TEST(ConvertLinesTest, ACancelledRunStopsWithinAFewHundredLines) {
    std::string input;
    for (int i = 0; i < 40000; ++i) input += "1,DF,10\n";
    TreeDataConverter converter;
    // The converter is given the flag's address and looks at it during the run, so the flag has to
    // live as long as runs may use it. It is atomic so that another thread can set it.
    std::atomic<bool> cancel{true};
    converter.SetCancelFlag(&cancel);
    RunResult run = RunText(&converter, input, kPlotSpeciesDbh);
    EXPECT_EQ(run.result, ConversionCancelled);
    EXPECT_EQ(run.report.result, ConversionCancelled);
    EXPECT_EQ(run.report.recordsWritten, 0);

    // Set part way, from the progress observer.
    cancel = false;
    // The observer is called after some records are done, so this cancel comes in the middle: more
    // than 0 and fewer than 40000 records are counted.
    converter.SetProgressObserver([&](const RunProgress&) { cancel = true; });
    run = RunText(&converter, input, kPlotSpeciesDbh);
    EXPECT_EQ(run.result, ConversionCancelled);
    EXPECT_GT(run.report.recordsWritten, 0);
    EXPECT_LT(run.report.recordsWritten, 40000);

    // The flag still holds true here. That the next run succeeds shows that a null pointer
    // detaches it.
    converter.SetCancelFlag(nullptr);
    EXPECT_EQ(RunText(&converter, input, kPlotSpeciesDbh).result, ConversionSucceeded);
}

// Twelve fields in the order of the input, with the topkill height, the later damage codes, the
// value class and the prescription left out. The crown ratio is a percentage, hence its option of
// 1.
const ConversionRequest kFirstExample = DelimitedRequest({{A::PlotId, 1},
                                                          {A::TreeId, 2},
                                                          {A::TreeCount, 3},
                                                          {A::StatusCode, 4},
                                                          {A::SpeciesCode, 5},
                                                          {A::Dbh, 6},
                                                          {A::DbhIncrement, 7},
                                                          {A::Height, 8},
                                                          {A::HeightIncrement, 9},
                                                          {A::CrownRatio, 10},
                                                          {A::DamageCode1, 11},
                                                          {A::SeverityCode1, 12}},
                                                         {{A::CrownRatio, 1}});

ConversionRequest SecondExample() {
    ConversionRequest request;
    request.inputFormat = ColumnFormatted;
    request.fieldNumber.fill(-1);
    request.beginColumn.fill(-1);
    request.endColumn.fill(-1);
    // Begin and end columns count from 1 and both belong to the field, so the species in 5 to 6
    // has two characters. The options mix units on purpose: count and DBH in tenths, the DBH
    // increment in centimetres and the height in metres.
    const struct {
        A attribute;
        int begin, end, option;
    } columns[] = {
        {A::PlotId, 1, 4, 0},         {A::SpeciesCode, 5, 6, 0}, {A::TreeCount, 7, 9, 1},    {A::Dbh, 10, 14, 1},
        {A::DbhIncrement, 15, 18, 3}, {A::Height, 19, 23, 1},    {A::ValueClass, 24, 24, 0},
    };
    for (const auto& c : columns) {
        request.include[Slot(c.attribute)] = 1;
        request.beginColumn[Slot(c.attribute)] = c.begin;
        request.endColumn[Slot(c.attribute)] = c.end;
        request.option[Slot(c.attribute)] = c.option;
    }
    return request;
}

TEST(ConvertTest, TheWorkedExamplesByteForByte) {
    TempDir dir;
    TreeDataConverter converter;
    ConversionRequest first = kFirstExample;
    first.inputFileName = TestData("worked-example-1.csv");
    first.outputFileName = dir.File("first.grm");
    EXPECT_EQ(converter.Convert(first), ConversionSucceeded);
    // Read by columns: plot 27, tree 14, 6.5000 trees, status 1, DF, a DBH of 12.3, increment 15,
    // height 87, a blank topkill height, height increment 1.5, crown class 5, damage 25, severity
    // 2, blanks up to the prescription's 0. The run "1.5525" is thus three fields side by side.
    EXPECT_EQ(ReadBytes(first.outputFileName), "  27 146.50001DF 12.3 15 87    1.5525 2         0\r\n");
    EXPECT_EQ(ReadBytes(first.outputFileName), ReadBytes(TestData("worked-example-1.grm")));

    ConversionRequest second = SecondExample();
    second.inputFileName = TestData("worked-example-2.txt");
    second.outputFileName = dir.File("second.grm");
    EXPECT_EQ(converter.Convert(second), ConversionSucceeded);
    // The DBH of 123.4 inches appears as 1234 without a point, directly followed by an increment
    // of 9 tenths and a height of 100 feet. The tree id isn't read and is 1 although the converter
    // has run before.
    EXPECT_EQ(ReadBytes(second.outputFileName), "   3  12.50001WP 1234  9100                    20\r\n");
    EXPECT_EQ(ReadBytes(second.outputFileName), ReadBytes(TestData("worked-example-2.grm")));
}

TEST(ConvertTest, ReplacesTheOutputAndKeepsTheRecordsBeforeAFailureAcrossBuffers) {
    TempDir dir;
    std::string input;
    for (int i = 1; i <= 3000; ++i) input += std::to_string(i % 9000) + ",DF," + (i == 2500 ? "5000" : "10") + "\n";
    WriteBytes(dir.File("in.csv"), input);
    // The old output is longer than the new one, so any of it left behind would show in the size.
    WriteBytes(dir.File("out.grm"), std::string(500000, 'x'));
    ConversionRequest request = kPlotSpeciesDbh;
    request.inputFileName = dir.File("in.csv");
    request.outputFileName = dir.File("out.grm");
    TreeDataConverter converter;
    EXPECT_EQ(converter.Convert(request), Slot(A::Dbh));
    const std::string output = ReadBytes(request.outputFileName);
    EXPECT_EQ(output.size(), 2499u * 51);
    EXPECT_EQ(Lines(output).size(), 2499u);
    EXPECT_EQ(converter.report().failedLine, 2500);
    EXPECT_EQ(converter.report().failedText, "5000");
}

TEST(ConvertTest, LinesLongerThanTheReadBlockAreReadWhole) {
    TempDir dir;
    const size_t block = LineReader::kDefaultBlockSize;
    const std::string comment(block + block / 2, '#');
    // The three lines test three places: a header longer than a block, a record with blanks that
    // cross a block border, and a last line that is too long and has no line end. The long parts
    // come after the DBH in a field no attribute reads.
    WriteBytes(dir.File("in.csv"), comment + "\n1,DF,10," + std::string(block + 4464, ' ') + "\n2,WP,11," + comment);
    ConversionRequest request = kPlotSpeciesDbh;
    request.headerLineCount = 1;
    request.inputFileName = dir.File("in.csv");
    request.outputFileName = dir.File("out.grm");
    TreeDataConverter converter;
    EXPECT_EQ(converter.Convert(request), ConversionSucceeded);
    EXPECT_EQ(ReadBytes(request.outputFileName), "   1  11.00001DF 10.0" + std::string(27, ' ') + "0\r\n" +
                                                     "   2  21.00001WP 11.0" + std::string(27, ' ') + "0\r\n");

    // The first line of the file longer than a block.
    WriteBytes(dir.File("in.csv"), "3,DF,10," + comment + "\n4,WP,11\n");
    request.headerLineCount = 0;
    EXPECT_EQ(converter.Convert(request), ConversionSucceeded);
    EXPECT_EQ(ReadBytes(request.outputFileName), "   3  11.00001DF 10.0" + std::string(27, ' ') + "0\r\n" +
                                                     "   4  21.00001WP 11.0" + std::string(27, ' ') + "0\r\n");
}

TEST(ConvertTest, FileProblemsAreReportedNeverAsSuccess) {
    TempDir dir;
    WriteBytes(dir.File("in.csv"), "1,DF,10\n");
    struct Case {
        const char* what;
        std::string input, output;
        int result;
    };
    const Case cases[] = {
        {"output directory missing", dir.File("in.csv"), dir.File("missing/out.grm"), ConversionOutputFailed},
        {"output is a directory", dir.File("in.csv"), dir.path(), ConversionOutputFailed},
        {"output device full", dir.File("in.csv"), "/dev/full", ConversionOutputFailed},
        {"input missing", dir.File("none.csv"), dir.File("out.grm"), ConversionInputFailed},
        {"input is a directory", dir.path(), dir.File("out.grm"), ConversionInputFailed},
    };
    for (const Case& c : cases) {
        TreeDataConverter converter;
        ConversionRequest request = kPlotSpeciesDbh;
        request.inputFileName = c.input;
        request.outputFileName = c.output;
        EXPECT_EQ(converter.Convert(request), c.result) << c.what;
        EXPECT_EQ(converter.report().result, c.result) << c.what;
        EXPECT_FALSE(converter.report().error.empty()) << c.what;
        // The message shown to the user must not be the one for a completed run, whichever code
        // the failure has.
        EXPECT_NE(ConversionMessage(c.result, converter.report()).text, LoadResourceString(kProcessingCompleteMessage))
            << c.what;
    }
    // Both rows with a bad input name this output. It isn't there afterwards, so the input has to
    // be checked before an output is created.
    EXPECT_FALSE(FileExists(dir.File("out.grm")));  // a missing input creates no output
}

// Gives its text, then fails (or reports a cancel) instead of ending.
class BreakingSource : public MemorySource {
public:
    BreakingSource(std::string_view text, Status last) : MemorySource(text, 7), last_(last) {}
    // Passes on the bytes unchanged and replaces the end by the given status. The reader thus has
    // the whole text before the trouble, including a last line that may look complete.
    Status Read(char* buffer, size_t size, size_t* count) override {
        const Status status = MemorySource::Read(buffer, size, count);
        return status == Status::End ? last_ : status;
    }
    std::string error() const override { return "the disk broke"; }

private:
    Status last_;
};

// A run whose input fails or is cancelled part way delivers nothing, also not the records of the
// lines before.
TEST(ConvertTest, AReadErrorOrACancelDuringTheRunDeliversNothing) {
    const struct {
        ByteSource::Status end;
        int result;
    } cases[] = {{ByteSource::Status::Failed, ConversionInputFailed},
                 {ByteSource::Status::Cancelled, ConversionCancelled}};
    for (const auto& c : cases) {
        // The same when the line in pieces fails: it is read to its end before the run ends there.
        const std::string inPieces = "1,DF,10\n2,DF,11," + std::string(100, 'x');
        // The second line has a DBH that fails by itself and a long tail. The source's failure or
        // cancel must win over the DBH's slot, because a line cut off by a read error can't be
        // judged.
        const std::string failingInPieces = "1,DF,10\n2,DF,1000.5," + std::string(100, 'x');
        for (const std::string& text :
             {std::string("1,DF,10\n2,DF,11\n"), std::string("1,DF,10\n2,DF,11"), inPieces, failingInPieces}) {
            BreakingSource source(text, c.end);
            LineReader reader(&source, 4);
            StringSink sink;
            // The sink starts with old text, so the empty text expected below shows that the run
            // gave up both its own records and what the sink held.
            sink.Append("old\n");
            TreeDataConverter converter;
            EXPECT_EQ(converter.ConvertLines(&reader, &sink, kPlotSpeciesDbh), c.result) << text;
            EXPECT_EQ(sink.text(), "") << text;
            if (c.result == ConversionInputFailed) {
                EXPECT_EQ(reader.error(), "the disk broke");
            }
        }
    }
}

TEST(ConvertTest, RefusesAnOutputThatIsTheInput) {
    TempDir dir;
    const std::string input = "1,DF,10\n2,DF,11\n";
    WriteBytes(dir.File("in.csv"), input);
    // Names alone wouldn't tell that these are one file: the symbolic link and the hard link have
    // names of their own, and /./ spells the same path in another way. The comparison must find
    // the file behind the name.
    ASSERT_EQ(symlink(dir.File("in.csv").c_str(), dir.File("link.csv").c_str()), 0);
    ASSERT_EQ(link(dir.File("in.csv").c_str(), dir.File("hard.csv").c_str()), 0);
    for (const std::string& output :
         {dir.File("in.csv"), dir.path() + "/./in.csv", dir.File("link.csv"), dir.File("hard.csv")}) {
        TreeDataConverter converter;
        ConversionRequest request = kPlotSpeciesDbh;
        request.inputFileName = dir.File("in.csv");
        request.outputFileName = output;
        EXPECT_EQ(converter.Convert(request), ConversionSameFile) << output;
        // The refusal has to come before the output is opened for writing, since that would empty
        // the input.
        EXPECT_EQ(ReadBytes(dir.File("in.csv")), input) << output;
    }
}

// The bytes of UTF-16 text with its byte-order mark.
std::string Utf16(std::u16string_view text, bool littleEndian) {
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        // The braces make a string of exactly two characters, even if one is a zero byte, as in
        // each ASCII letter. U+00C9 in little endian becomes C9 00.
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

// What spreadsheet programs write: "CSV UTF-8" with a byte-order mark, "Unicode Text" in UTF-16,
// either endianness, with tabs. Each converts exactly as the same text in plain UTF-8, the first
// line included; a species code of two-byte UTF-8 characters stays within its columns as in UTF-8.
TEST(ConvertTest, SpreadsheetExportsConvertAsTheirText) {
    TempDir dir;
    const std::string utf8 = "27\t\xC3\x89\t12.5\r\n28\tDF\t7\r\n";
    const std::u16string_view utf16 = u"27\t\u00C9\t12.5\r\n28\tDF\t7\r\n";
    // Columns are counted in bytes of UTF-8. The letter takes two bytes and fills columns 5 and 6,
    // so the DBH begins in column 7. In UTF-16 it is a single unit, so the columns agree only if
    // the text is turned into UTF-8 before it is cut.
    const std::string columns = "  27\xC3\x89 12.5\n  28DF   7\n";
    const std::u16string_view columns16 = u"  27\u00C9 12.5\n  28DF   7\n";
    ConversionRequest byColumns = SecondExample();
    // The second example is taken for its column format; its attributes and units are cleared so
    // that just the three set below are read, without conversion.
    byColumns.include.fill(0);
    byColumns.option.fill(0);
    for (const auto& [attribute, begin, end] : {std::tuple{A::PlotId, 1, 4}, {A::SpeciesCode, 5, 6}, {A::Dbh, 7, 11}}) {
        byColumns.include[Slot(attribute)] = 1;
        byColumns.beginColumn[Slot(attribute)] = begin;
        byColumns.endColumn[Slot(attribute)] = end;
        byColumns.option[Slot(attribute)] = 0;
    }
    const struct {
        const char* what;
        ConversionRequest request;
        std::string plain;
        std::vector<std::string> exports;
    } cases[] = {
        {"delimited", kPlotSpeciesDbh, utf8, {"\xEF\xBB\xBF" + utf8, Utf16(utf16, true), Utf16(utf16, false)}},
        {"column formatted",
         byColumns,
         columns,
         {"\xEF\xBB\xBF" + columns, Utf16(columns16, true), Utf16(columns16, false)}},
    };
    for (const auto& c : cases) {
        ConversionRequest request = c.request;
        request.inputFileName = dir.Write("plain.txt", c.plain);
        request.outputFileName = dir.File("plain.grm");
        TreeDataConverter converter;
        ASSERT_EQ(converter.Convert(request), ConversionSucceeded) << c.what;
        const std::string expected = ReadBytes(request.outputFileName);
        // Checks the plain text's own record before it serves as the measure. Otherwise a fault
        // that hit both forms alike would go unnoticed. The two-byte letter leaves one blank in
        // the three species columns.
        EXPECT_EQ(expected.substr(0, 21), "  27  11.00001\xC3\x89 12.5") << c.what;
        for (size_t k = 0; k < c.exports.size(); ++k) {
            request.inputFileName = dir.Write("export.txt", c.exports[k]);
            request.outputFileName = dir.File("export.grm");
            EXPECT_EQ(converter.Convert(request), ConversionSucceeded) << c.what << ' ' << k;
            EXPECT_EQ(ReadBytes(request.outputFileName), expected) << c.what << ' ' << k;
        }
    }
}

// UTF-16 that cannot be decoded is a damaged file: the run ends as an input failure that names the
// byte, and the old output stays.
TEST(ConvertTest, BrokenUtf16IsAnInputFailure) {
    TempDir dir;
    const struct {
        const char* what;
        std::string bytes;
        const char* detail;
    } cases[] = {
        {"a lone high surrogate", Utf16(u"1,DF,10\n2,\xD800,11\n", true), "a lone high surrogate at byte 23"},
        {"a lone low surrogate", Utf16(u"1,DF,10\n2,\xDC00,11\n", false), "a lone low surrogate at byte 23"},
        {"a high surrogate at the end", Utf16(u"1,DF,10\n\xD83D", true), "a lone high surrogate at byte 19"},
        {"an odd last byte", Utf16(u"1,DF,10\n", true) + "2", "the last code unit is cut short at byte 19"},
    };
    for (const auto& c : cases) {
        ConversionRequest request = kPlotSpeciesDbh;
        request.inputFileName = dir.Write("in.txt", c.bytes);
        request.outputFileName = dir.Write("out.grm", "old records\r\n");
        TreeDataConverter converter;
        EXPECT_EQ(converter.Convert(request), ConversionInputFailed) << c.what;
        EXPECT_EQ(converter.report().error, request.inputFileName + ": not valid UTF-16: " + c.detail) << c.what;
        // The first line of each input is good and could have been converted. The old output stays
        // because a failed input delivers none of its records.
        EXPECT_EQ(ReadBytes(request.outputFileName), "old records\r\n") << c.what;
    }
}

// Each reader cuts by its own format, whatever the request names; Convert picks by the request's.
TEST(ConvertTest, EachReaderCutsByItsFormat) {
    TempDir dir;
    ConversionRequest delimited = kPlotSpeciesDbh;
    delimited.inputFileName = dir.Write("in.csv", "7,DF,12\n");
    delimited.outputFileName = dir.File("delimited.grm");
    // The format is set against the reader on purpose. The request has -1 for its columns, so a
    // reader that followed the request's format would find no plot 7 or DF here.
    delimited.inputFormat = ColumnFormatted;
    TreeDataConverter converter;
    EXPECT_EQ(converter.ReadDelimitedFile(delimited), ConversionSucceeded);
    EXPECT_EQ(ReadBytes(delimited.outputFileName), "   7  11.00001DF 12.0" + std::string(27, ' ') + "0\r\n");

    ConversionRequest columns = SecondExample();
    columns.inputFileName = TestData("worked-example-2.txt");
    columns.outputFileName = dir.File("columns.grm");
    // The other direction: the field numbers are -1, and the right output can come only from the
    // columns.
    columns.inputFormat = Delimited;
    EXPECT_EQ(converter.ReadColumnFile(columns), ConversionSucceeded);
    EXPECT_EQ(ReadBytes(columns.outputFileName), ReadBytes(TestData("worked-example-2.grm")));
}

TEST(ConvertTest, ANoFormatRequestIsRefused) {
    TreeDataConverter converter;
    ConversionRequest request = kPlotSpeciesDbh;
    // With no format there is no reader to pick, and the run must end as a failure instead of
    // passing with an empty output.
    request.inputFormat = NoInputFormat;
    EXPECT_EQ(converter.Convert(request), ConversionInputFailed);
}

// The real inventory: metric, with a header line and species and status definitions.
TEST(ConvertTest, TheRegionAInventory) {
    TempDir dir;
    TreeDataConverter converter;
    ASSERT_TRUE(converter.LoadSettings(TestData("region-a.fmt")));
    FormSettings form;
    // Takes the same way as the application: settings are loaded into the converter, copied to the
    // form and run from there. The file names are set after the copy, so they replace whatever the
    // settings brought.
    CopyResponsesToForm(converter.responses(), &form);
    form.inputFileName = TestData("region-a.csv");
    form.outputFileName = dir.File("region-a.grm");
    const ProcessMessage message = RunProcessCommand(form, &converter);
    EXPECT_EQ(message.text, LoadResourceString(kProcessingCompleteMessage)) << message.detail;
    const std::string output = ReadBytes(form.outputFileName);
    const std::vector<std::string> lines = Lines(output);
    // One record for each tree, 131 in all, and 51 bytes each with the line end. The size check
    // would also notice a line of the wrong length.
    ASSERT_EQ(lines.size(), 131u);
    EXPECT_EQ(output.size(), 131u * 51);
    for (const std::string& line : lines) {
        ASSERT_EQ(line.size(), 49u) << line;
        EXPECT_EQ(line.find("-999"), std::string::npos) << line;
        // The species sits in columns 15 to 17. Only five codes may appear, so a name that the
        // definitions failed to translate would be caught here if it fitted the field.
        const std::string species = line.substr(14, 3);
        EXPECT_TRUE(species == "DF " || species == "IC " || species == "PP " || species == "SP " || species == "WF ")
            << line;
    }
    // The first tree: plot 1, tree 1, one tree, status 0, white fir, 54.4 cm.
    EXPECT_EQ(lines[0].substr(0, 21), "   1  11.00000WF 21.4");
}

}  // namespace
