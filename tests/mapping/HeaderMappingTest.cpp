/*
 * Checks how a header line becomes a proposal that ties columns to tree attributes and units, and
 * how that proposal lands on the settings form. Many tests pass a header and a few data lines to
 * Propose and compare the one-line text Describe makes of the result, so a wrong attribute, unit
 * or source shows as a readable difference. Others read the notes on columns left alone, or apply
 * the mapping to a form and check its fields and texts. The fixture tests start from a file on
 * disk instead, covering which lines detection consults and which problems it reports.
 */
#include "mapping/HeaderMapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestFiles.h"
#include "mapping/ColumnName.h"
#include "settings/Responses.h"
#include "settings/SettingsFile.h"

namespace {

using A = TreeAttribute;

// None ends in the empty string, but Describe skips the units part for None before it calls this,
// so an empty word in a test's output would point to an enumerator without a case here.
std::string SourceWord(UnitsSource source) {
    switch (source) {
        case UnitsSource::Name: return "name";
        case UnitsSource::Values: return "values";
        case UnitsSource::NotSaid: return "unsaid";
        case UnitsSource::NotOffered: return "unoffered";
        case UnitsSource::AsTotalHeight: return "as height";
        case UnitsSource::None: break;
    }
    return "";
}

// The proposal column by column: the attribute's error name or "-" for a column left alone, and
// after a colon the units entry it sets ("?" for none) and where they come from.
std::string Describe(const HeaderMapping& mapping) {
    std::string text;
    for (const ColumnProposal& column : mapping.columns) {
        if (!text.empty()) text += ", ";
        // A negative attribute marks a column left alone. It has to be caught here, before the
        // value is used as an index into kAttributes.
        if (column.attribute < 0) {
            text += "-";
            continue;
        }
        text += kAttributes[column.attribute].errorName;
        if (column.unitsSource == UnitsSource::None) continue;
        // The pointer is dereferenced unchecked, which relies on a rule of the proposal: a column
        // with a units source has an attribute with a choice list. Topkill height meets it by
        // sharing the total height's list.
        const AttributeOption& list = *UnitsChoiceList(static_cast<TreeAttribute>(column.attribute));
        // A choice below 0 means that the column sets no entry, so it must not index the list. A
        // dbh column named in cm gives "dbh:Centimeters name", one whose name says nothing about
        // units gives "dbh:? unsaid".
        text += ":" + (column.choice >= 0 ? std::string(list.entries[column.choice]) : std::string("?")) + " " +
                SourceWord(column.unitsSource);
    }
    return text;
}

// Without sample lines the units can come from the names alone, which is what tests that leave the
// second argument out rely on.
HeaderMapping Propose(const std::string& header, const std::vector<std::string>& sample = {}) {
    return ProposeHeaderMapping(header, sample);
}

// The first line of a file.
std::string FirstLine(const std::string& path) {
    // Cutting at either character keeps a carriage return out of the last column name when the
    // file has CR LF line ends. In a file with no line break the search gives npos, and substr
    // then returns the whole text.
    const std::string text = ReadBytes(path);
    return text.substr(0, text.find_first_of("\r\n"));
}

// The sample holds the data lines that follow the header, and mapping is the text expected from
// Describe. The first member only labels a failure.
struct HeaderCase {
    const char* what;
    std::string header;
    std::vector<std::string> sample;
    const char* mapping;
};

// Names decide first and sample values fill in what they leave open. In the upper case example CR
// holds 35, above 9, so it is a percent, and TPA_UNADJ holds 6.018, whose decimal point rules out
// implied decimals. DIA 7.1 and HT 41 settle nothing and stay unsaid.
TEST(HeaderMappingTest, HeaderLinesAsInventoriesWriteThem) {
    // Several cases fix rules for columns left alone. An empty name between two tabs still takes a
    // place in the list. In "damage,sev2" the first goes to row 1 and the second to row 2, so
    // neither finds its partner and both are dropped. With four unnumbered damage and severity
    // pairs, the fourth finds the three rows used up.
    const HeaderCase cases[] = {
        {"the example inventory",
         FirstLine(TALLYFORM_EXAMPLES "/inventory.csv"),
         {"101,1,17.203,L,93,14.6,58,70,25,2"},
         "plot id, tree id, tree count:Decimal or Whole values, status code, species code, dbh:Decimal inches name, "
         "height:Feet name, crown ratio:Percent name, damage code 1, severity code 1"},
        {"the metric inventory",
         FirstLine(TestData("region-a.csv")),
         {"1,1,1.0,0,wf,54.4,8.13,32.0,0.0,0.0,65"},
         "plot id, tree id, tree count:Decimal or Whole values, status code, species code, dbh:Centimeters name, "
         "dbh increment:Centimeters name, height:Meters name, topkill height:? as height, "
         "height increment:Feet name, crown ratio:Percent name, damage code 1, severity code 1, damage code 2, "
         "severity code 2, damage code 3, severity code 3, value class, prescription code"},
        {"tab-delimited",
         "Plot\tTree\tSpp\tDBH\tHt\tCR",
         {"1\t1\tDF\t12.5\t80\t4"},
         "plot id, tree id, species code, dbh:? unsaid, height:? unsaid, crown ratio:? unsaid"},
        {"tabs and commas alike", "plot,tree\tspecies\t\tdbh", {}, "plot id, tree id, species code, -, dbh:? unsaid"},
        {"units in brackets",
         "Plot,Species,DBH (in),Height [m],Crown (%),Ht Incr (tenths),Diam. Inc. (cm)",
         {},
         "plot id, species code, dbh:Decimal inches name, height:Meters name, crown ratio:Percent name, "
         "height increment:Tenths of feet name, dbh increment:Centimeters name"},
        {"upper case, codes and numbers",
         "PLOT_ID,TREE NO.,SPCD,DIA,HT,CR,STATUSCD,TPA_UNADJ",
         {"1,2,202,7.1,41,35,1,6.018"},
         "plot id, tree id, species code, dbh:? unsaid, height:? unsaid, crown ratio:Percent values, status code, "
         "tree count:Decimal or Whole values"},
        {"lower case with words joined",
         "plotno,treeno,sp,dbhcm,htm,htft,crpct",
         {},
         "plot id, tree id, species code, dbh:Centimeters name, -, height:Feet name, crown ratio:Percent name"},
        {"quoted names",
         "\"Plot\",\"Species\", \"DBH_in\" ,'Crown Class'",
         {},
         "plot id, species code, dbh:Decimal inches name, crown ratio:Class (0 - 9) name"},
        {"scales of implied decimals",
         "Species,DBH (tenths in),Trees (tenths),Height,Crown (tenths)",
         {},
         "species code, dbh:Tenths of inches name, tree count:Tenths name, height:? unsaid, "
         "crown ratio:Class (0 - 9) name"},
        {"a previous diameter",
         "spp,dbh,prev_dbh",
         {},
         "species code, dbh:? unsaid, dbh increment:Previous diameter name"},
        {"units the list does not offer",
         "spp,dbh_mm,height_in",
         {},
         "species code, dbh:? unoffered, height:? unoffered"},
        {"numbered damage codes",
         "spp,dbh,Damage 2,Sev2,dmg1,sev1,damage_3,severity_3",
         {},
         "species code, dbh:? unsaid, damage code 2, severity code 2, damage code 1, severity code 1, "
         "damage code 3, severity code 3"},
        {"damage codes without numbers take the next row",
         "spp,dbh,damage,severity,damage,severity,damage,severity,damage,severity",
         {},
         "species code, dbh:? unsaid, damage code 1, severity code 1, damage code 2, severity code 2, damage code 3, "
         "severity code 3, -, -"},
        {"a damage code needs its severity", "spp,dbh,damage,sev2", {}, "species code, dbh:? unsaid, -, -"},
        {"numbers no row takes", "spp,dbh2010,damage4,height 1", {}, "species code, -, -, -"},
        {"a header that matches nothing", "Date,Crew,Notes,Weather", {}, "-, -, -, -"},
        {"a line that is no header", "101,1,17.203,L,93", {}, "-, -, -, -, -"},
    };
    for (const HeaderCase& c : cases) {
        // A failed EXPECT lets the loop go on, so one run reports every header that is mapped
        // wrongly, each with its label and text.
        EXPECT_EQ(Describe(Propose(c.header, c.sample)), c.mapping) << c.what << ": " << c.header;
    }
}

TEST(HeaderMappingTest, OfTwoColumnsForOneAttributeTheMoreTellingNameWins) {
    // "plot" is a plot number more surely than "stand", whichever comes first; of two equal names the first.
    HeaderMapping mapping = Propose("stand,plot,spp,dbh,diameter");
    EXPECT_EQ(Describe(mapping), "-, plot id, species code, dbh:? unsaid, -");
    // Notes count fields from 1 while the vector counts from 0: "field 2" is columns[1], the
    // winning "plot".
    EXPECT_EQ(mapping.columns[0].note, "the same attribute as field 2");
    EXPECT_EQ(mapping.columns[4].note, "the same attribute as field 4");
    // With identical names no column is more telling, so position decides: field 3 keeps the dbh
    // and field 4 is dropped with a note that points back to it.
    mapping = Propose("plot,spp,dbh,dbh");
    EXPECT_EQ(mapping.columns[3].attribute, -1);
    EXPECT_EQ(mapping.columns[3].note, "the same attribute as field 3");
}

TEST(HeaderMappingTest, ColumnsLeftAloneSayWhy) {
    // One header that brings out a different reason in each dropped column. Field 2 is empty,
    // field 4 is unknown, and the four damage columns at fields 5, 7, 8 and 9 compete for three
    // rows.
    const HeaderMapping mapping = Propose("spp,,dbh,notes,damage,sev2,damage,damage,damage,severity");
    // Takes the field number as the notes write it, from 1, and turns it into an index.
    const auto note = [&](int field) { return mapping.columns[field - 1].note; };
    EXPECT_EQ(note(2), "the column has no name");
    EXPECT_EQ(note(4), "no attribute has this name");
    // Field 8 holds row 3 at this point although it is dropped in the end for want of a severity.
    // The row is not passed on to field 9, so rows are given out before the pairs are checked.
    EXPECT_EQ(note(9), "damage codes 1 to 3 are all taken");
    // Unnumbered damage codes take rows 1, 2 and 3 in turn: damage 1 pairs with the severity of
    // field 10, damage 2 with sev2, and damage 3 has no severity.
    EXPECT_EQ(note(8), "damage code 3 goes with severity code 3, which no column names");
    // Pairs need not stand side by side or in order: field 10 is severity 1 and belongs to field
    // 5, while sev2 in field 6 belongs to the damage column after it.
    EXPECT_EQ(Describe(mapping),
              "species code, -, dbh:? unsaid, -, damage code 1, severity code 2, damage code 2, -, -, "
              "severity code 1");
}

TEST(HeaderMappingTest, UnitsTheValuesLeaveNoDoubtAbout) {
    // A crown ratio above 9 is a percent; one of 0 to 9 could be either, and stays unsaid.
    EXPECT_EQ(Describe(Propose("spp,dbh,crown", {"DF,10,4", "DF,12,"})),
              "species code, dbh:? unsaid, crown ratio:? unsaid");
    // One value above 9 is enough. The 4 in the line before fits both readings and does not speak
    // against the 45.
    EXPECT_EQ(Describe(Propose("spp,dbh,crown", {"DF,10,4", "DF,12,45"})),
              "species code, dbh:? unsaid, crown ratio:Percent values");
    // A tree count with a decimal point has no implied decimals; whole numbers say nothing.
    EXPECT_EQ(Describe(Propose("spp,tpa", {"DF,6"})), "species code, tree count:? unsaid");
    // A point without a leading digit counts as a decimal point too, and the whole number 6 in the
    // line before does not cancel it.
    EXPECT_EQ(Describe(Propose("spp,tpa", {"DF,6", "DF,.5"})), "species code, tree count:Decimal or Whole values");
    // The name wins over the values, and a name that the values contradict is noted.
    const HeaderMapping mapping = Propose("spp,crown_class", {"DF,45"});
    EXPECT_EQ(Describe(mapping), "species code, crown ratio:Class (0 - 9) name");
    // The contradiction ends up in the note alone. The choice stays Class, as the check above
    // shows, so the user is told about the 45 but the name is not overruled.
    EXPECT_EQ(mapping.columns[1].note, "values above 9 in the first lines do not fit a class (0 - 9)");
}

TEST(HeaderMappingTest, TopkillHeightsTakeTheTotalHeightsUnits) {
    HeaderMapping mapping = Propose("spp,dbh,ht_ft,topkill_m");
    // The "?" is expected here: the topkill column sets no entry itself, since its units are those
    // that ht_ft has already set to Feet.
    EXPECT_EQ(Describe(mapping), "species code, dbh:? unsaid, height:Feet name, topkill height:? as height");
    EXPECT_EQ(mapping.columns[3].note, "its name says m, but topkill heights are read in the total height's units");
    mapping = Propose("spp,dbh,topkill_m");  // without a total height it sets them itself
    EXPECT_EQ(Describe(mapping), "species code, dbh:? unsaid, topkill height:Meters name");
    FormSettings form;
    // There is no units field for topkill height on the form. Its Meters go into heightUnits, the
    // same field a total height column would set, which is why the two cannot differ.
    ApplyHeaderMapping(mapping, &form);
    EXPECT_EQ(form.heightUnits, static_cast<int>(HeightUnit::Meters));
}

TEST(HeaderMappingTest, NamesAreTrimmedOnlyOfBlanksAndQuotes) {
    // Trimming works from the ends inward through blanks and quotes, and leaves the inner space
    // and the brackets, which the units are read from.
    EXPECT_EQ(TrimColumnName("  \"DBH (in)\" "), "DBH (in)");
    EXPECT_EQ(TrimColumnName("'spp'"), "spp");
    // A name of nothing but blanks shrinks to the empty string, the same as a column without a
    // name.
    EXPECT_EQ(TrimColumnName("   "), "");
    const HeaderMapping mapping = Propose(" plot , \"Tree No\" ");
    // The proposal keeps the trimmed name with its capitals and inner space, although matching
    // accepts names in either case.
    EXPECT_EQ(mapping.columns[0].name, "plot");
    EXPECT_EQ(mapping.columns[1].name, "Tree No");
}

TEST(HeaderMappingTest, ApplyPutsTheProposalOnTheFormAndLeavesTheRest) {
    // The form starts with values that differ from what the proposal brings or from a fresh form,
    // so that both a missing change and an unwanted one can be seen below.
    FormSettings form;
    form.inputFileName = "cruise.csv";
    form.outputFileName = "cruise.grm";
    form.inputFormat = ColumnFormatted;
    form.useSpeciesDefinitions = 1;
    form.heightUnits = static_cast<int>(HeightUnit::Meters);
    form.crownRatioUnits = static_cast<int>(CrownRatioUnit::Percent);
    form.row(A::TreeId) = {1, 7, 3, 5};  // no column names a tree id: no longer read
    form.row(A::Dbh) = {1, 9, 10, 14};
    // The height column says no units on purpose: the Meters set above must survive, while dbh_cm
    // and cr_class must write theirs.
    ApplyHeaderMapping(Propose("spp,dbh_cm,height,cr_class,damage,severity"), &form);

    // Applying a mapping also switches the form from column positions to delimited fields and
    // marks one header line, because field numbers mean nothing in the other format and the names
    // line must not be read as a tree.
    EXPECT_EQ(form.inputFormat, Delimited);
    EXPECT_EQ(form.hasHeader, 1);
    EXPECT_EQ(form.headerLineCount, 1);
    EXPECT_EQ(form.inputFileName, "cruise.csv");
    EXPECT_EQ(form.outputFileName, "cruise.grm");
    EXPECT_EQ(form.useSpeciesDefinitions, 1);
    // Flattens a row to include, field number, begin and end, so that one comparison covers all
    // four and a failure prints them.
    const auto row = [&](A attribute) {
        const AttributeRow& r = form.row(attribute);
        return std::vector<int>{r.include, r.fieldNumber, r.beginColumn, r.endColumn};
    };
    EXPECT_EQ(row(A::SpeciesCode), (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(row(A::Dbh), (std::vector<int>{1, 2, 10, 14}));  // the columns of the other format stay
    // Include and field number drop to 0, but columns 3 and 5 stay, so going back to the column
    // format does not lose them.
    EXPECT_EQ(row(A::TreeId), (std::vector<int>{0, 0, 3, 5}));
    EXPECT_EQ(row(A::Height), (std::vector<int>{1, 3, 0, 0}));
    EXPECT_EQ(row(A::DamageCode1), (std::vector<int>{1, 5, 0, 0}));
    EXPECT_EQ(row(A::SeverityCode1), (std::vector<int>{1, 6, 0, 0}));
    EXPECT_EQ(form.dbhUnits, static_cast<int>(DbhUnit::Centimeters));
    EXPECT_EQ(form.heightUnits, static_cast<int>(HeightUnit::Meters));  // not said: as it was
    EXPECT_EQ(form.crownRatioUnits, static_cast<int>(CrownRatioUnit::Class));
}

TEST(HeaderMappingTest, TheTextsOfAProposal) {
    const HeaderMapping mapping = Propose("plot,spp,dbh_cm,ht,weird,dbh_mm", {"1,DF,20,15,x,200"});
    FormSettings proposed;
    // UnitsText takes the form as well as the column, so the mapping has to be applied first: for
    // units that were not said it names the entry the form holds.
    ApplyHeaderMapping(mapping, &proposed);
    EXPECT_EQ(UnitsText(mapping.columns[0], proposed), "");
    EXPECT_EQ(UnitsText(mapping.columns[2], proposed), "Centimeters (from the name)");
    // The header gives no height units, so the fresh form's entry 0, Feet, stands and the text
    // asks the user to check it.
    EXPECT_EQ(UnitsText(mapping.columns[3], proposed), "Feet (not said; check them)");
    // Four are plot, spp, dbh_cm and ht. "weird" matches nothing, and dbh_mm loses the dbh to the
    // third column.
    EXPECT_EQ(MappedCountText(mapping), "4 of 6 columns name an attribute.");
    EXPECT_EQ(MissingRequiredText(mapping), "");
    EXPECT_TRUE(mapping.FindsRequiredAttributes());

    const HeaderMapping millimetres = Propose("spp,dbh_mm");
    // The same form is used again on purpose. It still holds Centimeters from dbh_cm, and since mm
    // sets nothing, that is the entry the text has to name.
    ApplyHeaderMapping(millimetres, &proposed);
    EXPECT_EQ(UnitsText(millimetres.columns[1], proposed), "Centimeters (mm is not a choice; check them)");
    EXPECT_EQ(MissingRequiredText(Propose("spp,height")), "No column names the dbh, which every conversion reads.");
    EXPECT_EQ(MissingRequiredText(Propose("dbh")), "No column names the species code, which every conversion reads.");
    EXPECT_EQ(MissingRequiredText(Propose("x")),
              "No column names the species code or the dbh, which every conversion reads.");
    // With one column in all, both the noun and the verb change: "column names" here against
    // "columns name" above.
    EXPECT_EQ(MappedCountText(Propose("x")), "0 of 1 column names an attribute.");
    // Names parted by blanks stay one column, which calls for a notice. Two columns split by a
    // comma give none, even though the required attributes are missing there too.
    EXPECT_NE(Propose("plot tree spp dbh").notice, "");
    EXPECT_EQ(Propose("plot,tree").notice, "");
}

// GoogleTest builds a new fixture object for each test, so each has its own dir_ and files of one
// test cannot be seen by another.
class DetectHeaderMappingTest : public ::testing::Test {
protected:
    // Writes the bytes unchanged, so a test controls the line ends, and puts the path that Write
    // returns on an otherwise fresh form.
    FormSettings FormFor(const std::string& name, const std::string& bytes) {
        FormSettings form;
        form.inputFileName = dir_.Write(name, bytes);
        return form;
    }
    TempDir dir_;
};

TEST_F(DetectHeaderMappingTest, ReadsTheFirstLineAndTheLinesAfterIt) {
    // CR LF line ends, and values for the units only from the lines after the header.
    std::string text = "plot,spp,dbh,crown\r\n";
    // Fills exactly the lines that detection consults with a crown of 5, which fits a class and a
    // percent alike. The 55 on the next line would give Percent if one line too many were read.
    for (int line = 0; line < kHeaderSampleLines; ++line) text += "1,DF,10,5\r\n";
    text += "1,DF,10,55\r\n";  // beyond the lines consulted
    HeaderMapping mapping = DetectHeaderMapping(FormFor("late.csv", text));
    ASSERT_FALSE(mapping.problem);
    EXPECT_EQ(Describe(mapping), "plot id, species code, dbh:? unsaid, crown ratio:? unsaid");
    // The counterpart to the late value: the 55 now stands in the first data line and decides. The
    // text also ends without a line break, so an unfinished last line has to count.
    mapping = DetectHeaderMapping(FormFor("early.csv", "plot,spp,dbh,crown\n1,DF,10,55"));
    EXPECT_EQ(Describe(mapping), "plot id, species code, dbh:? unsaid, crown ratio:Percent values");
}

TEST_F(DetectHeaderMappingTest, AFileWithoutAHeaderLineIsAProblem) {
    struct Case {
        const char* what;
        std::string path;
        const char* message;
        const char* title;
    };
    // A folder gets the same message as a missing file, and a first line of blanks counts as empty
    // even though named columns follow on the second line.
    const Case cases[] = {
        {"no name", "", "Input Data File Name required.", "Missing Info"},
        {"missing", dir_.File("none.csv"), "Input Data File not found.", "Error"},
        {"a folder", dir_.path(), "Input Data File not found.", "Error"},
        {"empty", dir_.Write("empty.csv", ""), "The Input Data File is empty: it has no header line to read.", "Error"},
        {"an empty first line", dir_.Write("blank.csv", "  \r\nplot,spp\r\n"),
         "The first line of the Input Data File is empty: it names no columns.", "Error"},
    };
    for (const Case& c : cases) {
        FormSettings form;
        form.inputFileName = c.path;
        const HeaderMapping mapping = DetectHeaderMapping(form);
        // The problem is dereferenced below, so the test has to stop here if there is none.
        ASSERT_TRUE(mapping.problem) << c.what;
        EXPECT_EQ(mapping.problem->text, c.message) << c.what;
        EXPECT_EQ(mapping.problem->title, c.title) << c.what;
        EXPECT_TRUE(mapping.columns.empty()) << c.what;
    }
}

// The proposal for the example inventory is the example's own settings, but for the code
// translations, which it leaves as they are.
TEST_F(DetectHeaderMappingTest, TheExampleInventoryGetsTheExamplesMapping) {
    const std::string examples[][2] = {{TALLYFORM_EXAMPLES "/inventory.csv", TALLYFORM_EXAMPLES "/inventory.fmt"},
                                       {TestData("region-a.csv"), TestData("region-a.fmt")}};
    for (const auto& [input, settings] : examples) {
        FormSettings form;
        form.inputFileName = input;
        const HeaderMapping mapping = DetectHeaderMapping(form);
        ASSERT_FALSE(mapping.problem) << input;
        ApplyHeaderMapping(mapping, &form);

        Responses saved;
        CodeDefinitions definitions;
        ASSERT_TRUE(ReadSettingsFile(settings, &saved, &definitions));
        FormSettings expected;
        CopyResponsesToForm(saved, &expected);
        expected.inputFileName = input;
        // Only these two flags are carried over. The damage and value flags are not, so they have
        // to agree with the saved settings as the proposal leaves them.
        form.useStatusDefinitions = expected.useStatusDefinitions;
        form.useSpeciesDefinitions = expected.useSpeciesDefinitions;
        // Both forms go through the response grid, so one loop compares every row and option
        // without naming the fields.
        Responses proposed, wanted;
        CopyFormToResponses(form, &proposed);
        CopyFormToResponses(expected, &wanted);
        for (int row = 0; row < kResponseRows; ++row) {
            for (int column = 0; column < kResponseColumns; ++column) {
                EXPECT_EQ(proposed.GetResponse(column, row), wanted.GetResponse(column, row))
                    << input << " row " << row << " column " << column;
            }
        }
    }
}

}  // namespace

namespace {

// A settings file names fields up to 9999: a column past it is left alone, whatever its name, and
// the settings written from the proposal are ones the converter reads.
TEST(HeaderMappingTest, ColumnsPastField9999AreLeftAloneAndSaySo) {
    // The filler takes fields 1 to 9998, which puts spp at the last number allowed, index 9998,
    // and dbh one past it.
    std::vector<std::string> header(9998, "x");
    header.push_back("spp");     // field 9999
    header.push_back("dbh");     // field 10000
    header.push_back("height");  // field 10001
    // Hands over names that are already split; the explicit span selects that form of the call
    // instead of the one that takes a header line.
    const HeaderMapping mapping = ProposeHeaderMapping(std::span<const std::string>(header), {});
    ASSERT_EQ(mapping.columns.size(), 10001u);
    EXPECT_EQ(mapping.columns[9998].attribute, Slot(TreeAttribute::SpeciesCode));
    for (size_t column : {size_t{9999}, size_t{10000}}) {
        EXPECT_EQ(mapping.columns[column].attribute, -1) << column;
        EXPECT_EQ(mapping.columns[column].note, "past field 9999, the last a settings file can name") << column;
    }
    // The header does name a dbh, but in field 10000, where it cannot be used, so the attribute
    // counts as missing.
    EXPECT_FALSE(mapping.FindsRequiredAttributes());
}

}  // namespace
