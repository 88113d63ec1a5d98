/*
 * Tests how a tree record becomes its fixed-width line of 49 characters, and the helpers that
 * answer questions about that line. PlainRecord supplies a record with default values, a test
 * changes a field or two, Format renders it, and FieldOf cuts out the columns of one attribute.
 * Field positions come from the attribute table through Info, while whole lines are also spelled
 * out literally, so that the table is not checked against itself alone. The remaining tests cover
 * the -999 end marker, the forecast of a minus sign, the owner of a column, and the converter's
 * writing of a finished line.
 */
#include "engine/TreeRecordWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "base/TreeAttribute.h"
#include "engine/TreeDataConverter.h"

namespace {

// What counts is the length of the rounded text, not the value itself. 99.94 prints as 99.9 and
// fits four characters, while 99.95 would round to 100.0 and take five. Below zero the sign uses
// up a character, so -9.94 still fits as -9.9, but -9.96 would become -10.0.
TEST(FieldFitTest, DbhTakesOneDecimalOnlyBelowOneHundredAndWithinFourCharacters) {
    const std::pair<double, bool> cases[] = {
        {0.0, true},  {5.0, true},   {99.9, true},   {99.94, true},  {99.95, false},  {100.0, false},
        {-5.0, true}, {-9.94, true}, {-9.96, false}, {-10.0, false}, {-120.0, false},
    };
    for (const auto& [dbh, oneDecimal] : cases) EXPECT_EQ(DbhTakesOneDecimal(dbh), oneDecimal) << dbh;
}

// Fields not set here keep the initial values of TreeRecord, which the defaults test below pins
// down as blanks, a dbh of 0.0 and a prescription of 0. The other tests change this record, so a
// new default there shows up in all their expected lines.
TreeRecord PlainRecord() {
    TreeRecord record;
    record.plotId = 1;
    record.treeId = 1;
    // Six characters fill the count field exactly and no terminating zero is copied. The count is
    // held as ready text, not as a number.
    std::memcpy(record.treeCountText, "1.0000", 6);
    record.statusCode = 1;
    return record;
}

// The buffer has just the width of the record, so the string is built with an explicit length and
// does not rely on a terminating zero.
std::string Format(const TreeRecord& record) {
    char out[kTreeRecordWidth];
    FormatTreeRecord(record, out);
    return std::string(out, kTreeRecordWidth);
}

// The table counts columns from 1 and strings count from 0, hence the subtraction. Dbh in columns
// 18 to 21 is read from position 17 with length 4.
std::string FieldOf(const std::string& line, TreeAttribute attribute) {
    return line.substr(Info(attribute).firstColumn - 1, Info(attribute).width);
}

TEST(FormatTreeRecordTest, UnmappedAttributesGiveTheDefaults) {
    // The text up to dbh takes 4 + 3 + 6 + 1 + 3 + 4 = 21 characters, the 27 blanks run from dbh
    // increment to value class, and prescription is column 49.
    EXPECT_EQ(Format(PlainRecord()), "   1  11.00001    0.0" + std::string(27, ' ') + "0");
}

// Every value that fits, in the fields of widths 1 to 4, right-justified as printf pads it; a zero
// blank where the field shows it so.
TEST(FormatTreeRecordTest, EveryFittingIntegerIsRightJustified) {
    struct Field {
        TreeAttribute attribute;
        // A pointer to member lets one loop set a different int of the record for each row.
        int TreeRecord::*value;
        bool zeroBlank;
    };
    // The two rows of width 3 differ in their zero: a tree number of 0 is printed, a dbh increment
    // of 0 leaves the field blank.
    const Field fields[] = {
        {TreeAttribute::PlotId, &TreeRecord::plotId, false},
        {TreeAttribute::TreeId, &TreeRecord::treeId, false},
        {TreeAttribute::DbhIncrement, &TreeRecord::dbhIncrement, true},
        {TreeAttribute::DamageCode1, &TreeRecord::damageCode1, true},
        {TreeAttribute::ValueClass, &TreeRecord::valueClass, true},
    };
    for (const Field& field : fields) {
        const int width = Info(field.attribute).width;
        const int largest = width == 1 ? 9 : width == 2 ? 99 : width == 3 ? 999 : 9999;
        // The minus sign takes a column, so the lowest value has one nine fewer than the highest:
        // width 3 runs from -(999 / 10) = -99 to 999. A single column has no room for a sign and
        // starts at 0.
        const int smallest = width == 1 ? 0 : -(largest / 10);
        for (int value = smallest; value <= largest; ++value) {
            TreeRecord record = PlainRecord();
            record.*field.value = value;
            char expected[16];
            std::snprintf(expected, sizeof expected, "%*d", width, value);
            const std::string shown = value == 0 && field.zeroBlank ? std::string(width, ' ') : expected;
            // ASSERT ends the test at the first mismatch, so one broken rule does not report
            // thousands of values.
            ASSERT_EQ(FieldOf(Format(record), field.attribute), shown)
                << Info(field.attribute).errorName << " " << value;
        }
    }
}

TEST(FormatTreeRecordTest, EachFieldIsJustifiedAndZerosBecomeBlanksWhereTheTableSays) {
    struct Case {
        const char* what;
        std::function<void(TreeRecord*)> set;
        TreeAttribute attribute;
        const char* field;
    };
    // The rounding cases hang on the stored binary value: 0.05 lies slightly above the half-way
    // point and gives 0.1, 9.95 slightly below and gives 9.9, and -1.25 is an exact tie that goes
    // to the even digit. A height increment is blank at exactly zero, so 0.04 still prints 0.0.
    // With dbhInTenths set, the field shows dbhTenths and not dbh: 99.95 with 999 tenths prints
    // 999.
    const Case cases[] = {
        {"plot", [](TreeRecord* r) { r->plotId = 27; }, TreeAttribute::PlotId, "  27"},
        {"plot 0", [](TreeRecord* r) { r->plotId = 0; }, TreeAttribute::PlotId, "   0"},
        {"negative plot", [](TreeRecord* r) { r->plotId = -12; }, TreeAttribute::PlotId, " -12"},
        {"plot of one digit", [](TreeRecord* r) { r->plotId = 9; }, TreeAttribute::PlotId, "   9"},
        {"plot of two digits", [](TreeRecord* r) { r->plotId = 10; }, TreeAttribute::PlotId, "  10"},
        {"plot of four digits", [](TreeRecord* r) { r->plotId = 9999; }, TreeAttribute::PlotId, "9999"},
        {"negative plot of one digit", [](TreeRecord* r) { r->plotId = -1; }, TreeAttribute::PlotId, "  -1"},
        {"tree 0", [](TreeRecord* r) { r->treeId = 0; }, TreeAttribute::TreeId, "  0"},
        {"status 0 is written", [](TreeRecord* r) { r->statusCode = 0; }, TreeAttribute::StatusCode, "0"},
        {"species of one character", [](TreeRecord* r) { std::memcpy(r->speciesCode, "L", 1), r->speciesLength = 1; },
         TreeAttribute::SpeciesCode, "L  "},
        {"species of three", [](TreeRecord* r) { std::memcpy(r->speciesCode, "ABC", 3), r->speciesLength = 3; },
         TreeAttribute::SpeciesCode, "ABC"},
        {"empty species", [](TreeRecord* r) { r->speciesLength = 0; }, TreeAttribute::SpeciesCode, "   "},
        {"dbh 0", [](TreeRecord* r) { r->dbh = 0.0; }, TreeAttribute::Dbh, " 0.0"},
        {"dbh 5", [](TreeRecord* r) { r->dbh = 5.0; }, TreeAttribute::Dbh, " 5.0"},
        {"dbh 99.9", [](TreeRecord* r) { r->dbh = 99.9; }, TreeAttribute::Dbh, "99.9"},
        {"dbh 12.34", [](TreeRecord* r) { r->dbh = 12.34; }, TreeAttribute::Dbh, "12.3"},
        {"dbh in tenths", [](TreeRecord* r) { r->dbh = 100.0, r->dbhInTenths = true, r->dbhTenths = 1000; },
         TreeAttribute::Dbh, "1000"},
        {"dbh in tenths, short", [](TreeRecord* r) { r->dbh = 99.95, r->dbhInTenths = true, r->dbhTenths = 999; },
         TreeAttribute::Dbh, " 999"},
        {"dbh increment 0", [](TreeRecord* r) { r->dbhIncrement = 0; }, TreeAttribute::DbhIncrement, "   "},
        {"dbh increment", [](TreeRecord* r) { r->dbhIncrement = 15; }, TreeAttribute::DbhIncrement, " 15"},
        {"height 0", [](TreeRecord* r) { r->height = 0; }, TreeAttribute::Height, "   "},
        {"height", [](TreeRecord* r) { r->height = 100; }, TreeAttribute::Height, "100"},
        {"topkill", [](TreeRecord* r) { r->topkillHeight = 7; }, TreeAttribute::TopkillHeight, "  7"},
        {"height increment exactly 0", [](TreeRecord* r) { r->heightIncrement = 0.0; }, TreeAttribute::HeightIncrement,
         "    "},
        {"height increment 0.04", [](TreeRecord* r) { r->heightIncrement = 0.04; }, TreeAttribute::HeightIncrement,
         " 0.0"},
        {"height increment 1.5", [](TreeRecord* r) { r->heightIncrement = 1.5; }, TreeAttribute::HeightIncrement,
         " 1.5"},
        {"height increment filling its field", [](TreeRecord* r) { r->heightIncrement = 99.94; },
         TreeAttribute::HeightIncrement, "99.9"},
        {"negative height increment", [](TreeRecord* r) { r->heightIncrement = -1.25; }, TreeAttribute::HeightIncrement,
         "-1.2"},
        {"height increment just above a half-way point", [](TreeRecord* r) { r->heightIncrement = 0.05; },
         TreeAttribute::HeightIncrement, " 0.1"},
        {"dbh just below a half-way point", [](TreeRecord* r) { r->dbh = 9.95; }, TreeAttribute::Dbh, " 9.9"},
        {"crown ratio 0", [](TreeRecord* r) { r->crownRatio = 0; }, TreeAttribute::CrownRatio, " "},
        {"crown ratio", [](TreeRecord* r) { r->crownRatio = 5; }, TreeAttribute::CrownRatio, "5"},
        {"damage 1", [](TreeRecord* r) { r->damageCode1 = 25; }, TreeAttribute::DamageCode1, "25"},
        {"severity 1", [](TreeRecord* r) { r->severityCode1 = 2; }, TreeAttribute::SeverityCode1, " 2"},
        {"damage 2", [](TreeRecord* r) { r->damageCode2 = -9; }, TreeAttribute::DamageCode2, "-9"},
        {"severity 2", [](TreeRecord* r) { r->severityCode2 = 99; }, TreeAttribute::SeverityCode2, "99"},
        {"damage 3", [](TreeRecord* r) { r->damageCode3 = 3; }, TreeAttribute::DamageCode3, " 3"},
        {"severity 3", [](TreeRecord* r) { r->severityCode3 = 4; }, TreeAttribute::SeverityCode3, " 4"},
        {"value class 0", [](TreeRecord* r) { r->valueClass = 0; }, TreeAttribute::ValueClass, " "},
        {"value class", [](TreeRecord* r) { r->valueClass = 8; }, TreeAttribute::ValueClass, "8"},
        {"prescription 0 is written", [](TreeRecord* r) { r->prescriptionCode = 0; }, TreeAttribute::PrescriptionCode,
         "0"},
        {"prescription", [](TreeRecord* r) { r->prescriptionCode = 3; }, TreeAttribute::PrescriptionCode, "3"},
    };
    const std::string plain = Format(PlainRecord());
    for (const Case& c : cases) {
        TreeRecord record = PlainRecord();
        c.set(&record);
        const std::string line = Format(record);
        // The literal 49 ties kTreeRecordWidth to the layout. On a mismatch the test stops,
        // because the column positions used below would no longer mean anything.
        ASSERT_EQ(line.size(), 49u) << c.what;
        EXPECT_EQ(FieldOf(line, c.attribute), c.field) << c.what;
        // Nothing else moves.
        std::string others = line, plainOthers = plain;
        // Masking the tested field with # in both lines hides the intended change, so a difference
        // that remains lies in another field.
        others.replace(Info(c.attribute).firstColumn - 1, Info(c.attribute).width, Info(c.attribute).width, '#');
        plainOthers.replace(Info(c.attribute).firstColumn - 1, Info(c.attribute).width, Info(c.attribute).width, '#');
        EXPECT_EQ(others, plainOthers) << c.what;
    }
}

// Cut at the columns, the tail 1.5525 2 reads height increment 1.5, crown 5, damage 25 and
// severity 2, since values that fill their fields stand right against their neighbours. The nine
// blanks after it are the four remaining codes and the value class.
TEST(FormatTreeRecordTest, TheFirstWorkedExample) {
    TreeRecord r;
    r.plotId = 27;
    r.treeId = 14;
    std::memcpy(r.treeCountText, "6.5000", 6);
    r.statusCode = 1;
    std::memcpy(r.speciesCode, "DF", 2);
    r.speciesLength = 2;
    r.dbh = 12.34;
    r.dbhIncrement = 15;
    r.height = 87;
    r.heightIncrement = 1.5;
    r.crownRatio = 5;
    r.damageCode1 = 25;
    r.severityCode1 = 2;
    EXPECT_EQ(Format(r), "  27 146.50001DF 12.3 15 87    1.5525 2         0");
}

// The result is the column, counted from 1, where -999 begins, or 0 if it does not occur. The
// match is on plain text: a further digit does not prevent it, as in -9999, and -99 followed by a
// blank is passed over.
TEST(EndMarkerColumnTest, FindsTheFirstMinusNineNineNine) {
    EXPECT_EQ(EndMarkerColumn("  27 146.50001DF 12.3 15 87    1.5525 2         0"), 0);
    EXPECT_EQ(EndMarkerColumn("-999  11.00001"), 1);
    EXPECT_EQ(EndMarkerColumn("abc-9999"), 4);
    EXPECT_EQ(EndMarkerColumn("-99 -9990"), 5);
    EXPECT_EQ(EndMarkerColumn("-99"), 0);
    // Every column of a whole record, the minus signs of negative values elsewhere in it.
    const std::string blank(kTreeRecordWidth, ' ');
    // The last start is position 45, column 46, so the marker is also tried flush against the end
    // of the record.
    for (size_t at = 0; at + 4 <= blank.size(); ++at) {
        std::string record = blank;
        record.replace(at, 4, "-999");
        EXPECT_EQ(EndMarkerColumn(record), static_cast<int>(at) + 1) << at;
        std::string near = blank;
        near.replace(at, 4, "-998");
        // A lone minus two characters earlier gives the search a false start right before the near
        // miss.
        if (at >= 2) near[at - 2] = '-';
        EXPECT_EQ(EndMarkerColumn(near), 0) << at;
    }
    // This text is 48 characters long and ends in -99, so a marker cut off by the end must not
    // count.
    EXPECT_EQ(EndMarkerColumn(blank.substr(0, 45) + "-99"), 0);
}

// A check writes a record's text only where MayHoldMinus says that it may hold a minus sign: it
// says so of every record with a negative value, and so of each whose text holds one (a value too
// wide for its field, which the record converter never passes, is written cut).
TEST(MayHoldMinusTest, SaysSoOfEveryRecordWhoseTextHoldsAMinusSign) {
    using Change = std::function<void(TreeRecord*)>;
    // Negative zero separates the two decimal fields: a dbh of -0.0 can print its sign, while a
    // height increment of -0.0 equals zero and leaves its field blank. The minus may also come
    // from the species text, as in D-F.
    const std::vector<std::pair<Change, bool>> cases = {
        {[](TreeRecord*) {}, false},
        {[](TreeRecord* r) { r->plotId = -1; }, true},
        {[](TreeRecord* r) { r->treeId = -7; }, true},
        {[](TreeRecord* r) { r->statusCode = -1; }, true},
        {[](TreeRecord* r) {
             std::memcpy(r->speciesCode, "D-F", 3);
             r->speciesLength = 3;
         },
         true},
        {[](TreeRecord* r) { r->dbh = -5.2; }, true},
        {[](TreeRecord* r) { r->dbh = -0.0; }, true},
        {[](TreeRecord* r) {
             r->dbhInTenths = true;
             r->dbhTenths = -123;
             r->dbh = -12.3;
         },
         true},
        {[](TreeRecord* r) { r->dbhIncrement = -3; }, true},
        {[](TreeRecord* r) { r->height = -16; }, true},
        {[](TreeRecord* r) { r->topkillHeight = -1; }, true},
        {[](TreeRecord* r) { r->heightIncrement = -1.5; }, true},
        {[](TreeRecord* r) { r->heightIncrement = -0.0; }, false},
        {[](TreeRecord* r) { r->crownRatio = -1; }, true},
        {[](TreeRecord* r) { r->damageCode1 = -9; }, true},
        {[](TreeRecord* r) { r->severityCode1 = -9; }, true},
        {[](TreeRecord* r) { r->damageCode2 = -9; }, true},
        {[](TreeRecord* r) { r->severityCode2 = -9; }, true},
        {[](TreeRecord* r) { r->damageCode3 = -9; }, true},
        {[](TreeRecord* r) { r->severityCode3 = -9; }, true},
        {[](TreeRecord* r) { r->valueClass = -1; }, true},
        {[](TreeRecord* r) { r->prescriptionCode = -1; }, true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        TreeRecord record = PlainRecord();
        cases[i].first(&record);
        EXPECT_EQ(MayHoldMinus(record), cases[i].second) << i;
        // The first check fixes the exact answer, this one the promise that callers depend on: no
        // text with a minus may go unannounced. A record announced without a minus in its text
        // would pass here.
        EXPECT_TRUE(Format(record).find('-') == std::string::npos || MayHoldMinus(record)) << i;
    }
}

TEST(AttributeAtColumnTest, NamesTheFieldOfEveryColumn) {
    std::string owners;
    for (int column = 1; column <= kTreeRecordWidth; ++column) {
        // Slot 0 becomes A and slot 18 becomes S, so a run of equal letters is a field and its
        // length the width. The expected string also fixes that slots follow the order of the
        // fields in the line.
        owners += static_cast<char>('A' + Slot(AttributeAtColumn(column)));
    }
    // plot 1-4, tree 5-7, count 8-13, status 14, species 15-17, dbh 18-21, increment 22-24,
    // height 25-27, topkill 28-30, height increment 31-34, crown 35, six codes of two, value, rx.
    EXPECT_EQ(owners, "AAAABBBCCCCCCDEEEFFFFGGGHHHIIIJJJJKLLMMNNOOPPQQRS");
}

TEST(WriteTreeRecordTest, AppendsTheRecordAndACarriageReturnLineFeed) {
    TreeDataConverter converter;
    ConversionRequest request;
    request.include[Slot(TreeAttribute::SpeciesCode)] = 1;
    request.include[Slot(TreeAttribute::Dbh)] = 1;
    FieldTexts fields{};
    fields[Slot(TreeAttribute::SpeciesCode)] = "DF";
    fields[Slot(TreeAttribute::Dbh)] = "12.34";
    ASSERT_EQ(converter.ConvertRecord(fields, request), ConversionSucceeded);
    StringSink sink;
    // WriteTreeRecord takes no record: it writes the one that the converter holds from
    // ConvertRecord, which therefore has to succeed first. Writing does not use the record up or
    // advance the tree number, so the second call appends the same line.
    converter.WriteTreeRecord(&sink);
    converter.WriteTreeRecord(&sink);
    const std::string line = "   1  11.00001DF 12.3" + std::string(27, ' ') + "0\r\n";
    EXPECT_EQ(sink.text(), line + line);
}

}  // namespace
