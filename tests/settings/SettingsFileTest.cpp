/*
 * Tests how settings files are saved, loaded, created, formatted and parsed. Such a file is 151
 * lines of text: 20 rows of numbers, then lists of codes and a variant index. Tests of the reader
 * build a file with FileLines and Join, change lines by index and pass the text to the fixture's
 * Load, which goes through a real file in a temporary directory. The fixture starts from
 * recognisable values, so a load that replaced them can be told from one that was rejected. The
 * later tests look at what a save does to the directory: permissions, links, pipes and leftover
 * files.
 */
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestFiles.h"
#include "engine/TreeDataConverter.h"
#include "settings/FormSettings.h"
#include "settings/Responses.h"

namespace {

using A = TreeAttribute;

// Cuts the text at each end marker and leaves the marker out. With "\r\n" as the marker,
// "a\r\nb\r\n" gives "a" and "b", and start stops at 6, the size of the text.
std::vector<std::string> SplitLines(const std::string& text, const std::string& end) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t at; (at = text.find(end, start)) != std::string::npos; start = at + end.size()) {
        lines.push_back(text.substr(start, at - start));
    }
    // A last line without its marker is not in the result, so this check is what reports it.
    EXPECT_EQ(start, text.size()) << "text after the last line end";
    return lines;
}

// A settings file's lines, each given without its line end.
std::string Join(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

// The 151 lines of a file that reads plot 1, tree 2 and a variant, with the given responses rows.
std::vector<std::string> FileLines(std::vector<std::string> rows = {}, const std::string& variant = "12") {
    std::vector<std::string> lines = {"responses"};
    // Pads a short list with zero rows and cuts one longer than 20, which keeps the later indexes
    // fixed.
    rows.resize(20, "0,0,0,0,0");
    lines.insert(lines.end(), rows.begin(), rows.end());
    lines.push_back("status codes");
    lines.insert(lines.end(), {"L", "R", "D"});
    lines.push_back("value classes");
    lines.insert(lines.end(), {"g", "o", "p", "u"});
    lines.push_back("variant");
    lines.push_back(variant);
    lines.push_back("species codes");
    // Every species row gets its own text, "s0" to "s117", so a reader that is off by one line
    // gives a wrong value instead of a matching one.
    for (int row = 0; row < 118; ++row) lines.push_back(std::string("s").append(std::to_string(row)));
    return lines;
}

// Holds one directory and one pair of load targets per test. Repeated loads within a test write to
// the same objects, so values from an earlier load are still there when the next one starts.
class SettingsFileTest : public ::testing::Test {
protected:
    // Gives the definitions and responses a state that a rejected load must not touch.
    void SetUp() override {
        definitions.SetVariantIndex(5);
        definitions.SetStatusCodes(StatusClass::Live, "keep");
        definitions.SetValueCodes(ValueCategory::Acceptable, "keep");
        definitions.SetSpeciesCodes(42, "keep");
        // The setters only store the lists; translation uses tables that are built here from
        // variant 5 and those lists.
        definitions.RebuildTables();
        // The arguments are value, column, row: 77 goes to column 1 of row 3.
        responses.SetResponse(77, 1, 3);
    }

    // Checks one value of each kind set in SetUp. Species row 0 was left empty there, while
    // FileLines puts "s0" in it, so a load that copied part of a rejected file shows up here.
    void ExpectUntouched(const std::string& what) {
        EXPECT_EQ(definitions.GetVariantIndex(), 5) << what;
        EXPECT_EQ(definitions.GetStatusCodes(StatusClass::Live), "keep") << what;
        EXPECT_EQ(definitions.GetValueCodes(ValueCategory::Acceptable), "keep") << what;
        EXPECT_EQ(definitions.GetSpeciesCodes(42), "keep") << what;
        EXPECT_EQ(definitions.GetSpeciesCodes(0), "") << what;
        EXPECT_EQ(responses.GetResponse(1, 3), 77) << what;
    }

    // Writes the text byte for byte over the previous in.fmt and loads it into the fixture's own
    // objects, returning whether the file was accepted.
    bool Load(const std::string& text) {
        WriteBytes(dir.File("in.fmt"), text);
        return LoadSettings(dir.File("in.fmt"), &responses, &definitions);
    }

    TempDir dir;
    Responses responses;
    CodeDefinitions definitions;
};

// Takes a form through responses, file, responses and back to a form, so that both the copying and
// the file format have to agree in each direction.
TEST_F(SettingsFileTest, SavingAndLoadingGivesEverythingBack) {
    FormSettings form;
    form.inputFormat = ColumnFormatted;
    form.hasHeader = 1;
    form.headerLineCount = 3;
    // Gives the four fields of a slot different values, so swapped columns or rows are noticed.
    // Slot 3, for instance, becomes include 1, field 4, columns 103 and -3; negative numbers have
    // to survive too.
    for (int slot = 0; slot < kAttributeCount; ++slot) form.rows[slot] = {slot % 2, slot + 1, 100 + slot, -slot};
    form.treeCountScale = 6;
    form.dbhUnits = 4;
    form.dbhIncrementUnits = 3;
    form.heightUnits = 1;
    form.heightIncrementUnits = 2;
    form.crownRatioUnits = 1;
    form.useStatusDefinitions = 1;
    form.useSpeciesDefinitions = 1;
    form.useDamageDefinitions = 1;
    form.useValueDefinitions = 1;

    CodeDefinitions saved;
    saved.SetVariantIndex(14);
    // Blanks, tabs and, further down, empty pieces between commas must come back exactly as typed,
    // since the lists are compared as whole strings.
    saved.SetStatusCodes(StatusClass::Live, " 1 , L\t");
    saved.SetStatusCodes(StatusClass::OlderDead, "9");
    saved.SetValueCodes(ValueCategory::Unstockable, "cull,,x");
    // 2003 characters, with the code that is looked up later at the very end, so a list cut short
    // on the way would fail both the comparison and the translation.
    const std::string longList = std::string(2000, 'w') + ",df";
    saved.SetSpeciesCodes(0, longList);
    saved.SetSpeciesCodes(117, "last");
    Responses out;
    CopyFormToResponses(form, &out);
    ASSERT_TRUE(SaveSettings(dir.File("s.fmt"), out, saved).ok);

    Responses in;
    CodeDefinitions loaded;
    ASSERT_TRUE(LoadSettings(dir.File("s.fmt"), &in, &loaded));
    FormSettings back;
    CopyResponsesToForm(in, &back);
    for (int slot = 0; slot < kAttributeCount; ++slot) {
        EXPECT_EQ(back.rows[slot].include, form.rows[slot].include) << slot;
        EXPECT_EQ(back.rows[slot].fieldNumber, form.rows[slot].fieldNumber) << slot;
        EXPECT_EQ(back.rows[slot].beginColumn, form.rows[slot].beginColumn) << slot;
        EXPECT_EQ(back.rows[slot].endColumn, form.rows[slot].endColumn) << slot;
    }
    EXPECT_EQ(back.inputFormat, ColumnFormatted);
    EXPECT_EQ(back.hasHeader, 1);
    EXPECT_EQ(back.headerLineCount, 3);
    // Walks the remaining int fields through pointers to members, comparing each with the form
    // that was saved.
    for (int FormSettings::*field :
         {&FormSettings::treeCountScale, &FormSettings::dbhUnits, &FormSettings::dbhIncrementUnits,
          &FormSettings::heightUnits, &FormSettings::heightIncrementUnits, &FormSettings::crownRatioUnits,
          &FormSettings::useStatusDefinitions, &FormSettings::useSpeciesDefinitions,
          &FormSettings::useDamageDefinitions, &FormSettings::useValueDefinitions}) {
        EXPECT_EQ(back.*field, form.*field);
    }
    EXPECT_EQ(loaded.GetVariantIndex(), 14);
    for (int k = 0; k < kStatusClassCount; ++k)
        EXPECT_EQ(loaded.GetStatusCodes(StatusClass(k)), saved.GetStatusCodes(StatusClass(k)));
    for (int k = 0; k < kValueCategoryCount; ++k)
        EXPECT_EQ(loaded.GetValueCodes(ValueCategory(k)), saved.GetValueCodes(ValueCategory(k)));
    // Compares the rows that were never set as well: they must come back empty and not take a
    // neighbour's text.
    for (int row = 0; row < kSpeciesRowCount; ++row) EXPECT_EQ(loaded.GetSpeciesCodes(row), saved.GetSpeciesCodes(row));
    EXPECT_EQ(loaded.TranslateSpecies("df"), "RC");  // tables rebuilt: variant 14, row 0
    EXPECT_EQ(loaded.TranslateStatus(" L\t"), "1");
}

// Fixes the exact bytes of a saved file, where the round trip above would still pass if writer and
// reader changed together.
TEST_F(SettingsFileTest, TheFileIs151LinesEndedByCarriageReturnAndLineFeed) {
    FormSettings form;
    form.inputFormat = Delimited;
    form.hasHeader = 1;
    form.headerLineCount = 1;
    form.row(A::PlotId) = {1, 1, 0, 0};
    form.row(A::TreeId) = {1, 2, 0, 0};
    form.row(A::SpeciesCode) = {1, 3, 0, 0};
    form.row(A::Dbh) = {1, 4, 0, 0};
    form.dbhUnits = 1;
    form.row(A::Height) = {1, 5, 0, 0};
    form.row(A::StatusCode) = {1, 6, 0, 0};
    form.useStatusDefinitions = 1;
    // The variant is not set here, so the "12" expected below is the index that new definitions
    // start with.
    CodeDefinitions saved;
    saved.SetStatusCodes(StatusClass::Live, "1,L");
    saved.SetStatusCodes(StatusClass::RecentMortality, "2");
    saved.SetStatusCodes(StatusClass::OlderDead, "3,4");
    saved.SetSpeciesCodes(0, "131,132");
    Responses out;
    CopyFormToResponses(form, &out);
    ASSERT_TRUE(SaveSettings(dir.File("s.fmt"), out, saved).ok);

    const std::string text = ReadBytes(dir.File("s.fmt"));
    const std::vector<std::string> lines = SplitLines(text, "\r\n");
    // Has to stop the test on failure, because the code below takes 33 lines and indexes further
    // without checking the size.
    ASSERT_EQ(lines.size(), 151u);
    // A row is include, field number, begin column, end column and one extra answer. Height in
    // field 5 gives "1,5,0,0,0"; Dbh in field 4 with dbhUnits 1 gives "1,4,0,0,1"; the status row
    // ends in 1 because useStatusDefinitions is set. The twentieth row holds the answers about the
    // input as a whole, here the format, the header and its one line.
    const std::vector<std::string> first33 = {
        "responses",
        "1,1,0,0,0",
        "1,2,0,0,0",
        "0,0,0,0,0",
        "1,6,0,0,1",
        "1,3,0,0,0",
        "1,4,0,0,1",
        "0,0,0,0,0",
        "1,5,0,0,0",
        "0,0,0,0,0",
        "0,0,0,0,0",
        "0,0,0,0,0",
        "0,0,0,0,0",
        "0,0,0,0,0",
        "0,0,0,0,0",
        "0,0,0,0,0",
        "0,0,0,0,0",
        "0,0,0,0,0",
        "0,0,0,0,0",
        "0,0,0,0,0",
        "0,1,1,0,0",
        "status codes",
        "1,L",
        "2",
        "3,4",
        "value classes",
        "",
        "",
        "",
        "",
        "variant",
        "12",
        "species codes",
    };
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 33), first33);
    EXPECT_EQ(lines[33], "131,132");
    // An empty list still takes a line, otherwise the lists after it would move up when the file
    // is read.
    for (size_t i = 34; i < lines.size(); ++i) EXPECT_EQ(lines[i], "") << i;
    // The first line feed must be the one in the first CR LF pair: "responses" takes bytes 0 to 8,
    // so CR is at 9 and LF at 10.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
}

TEST_F(SettingsFileTest, ReaderRules) {
    // One value to look up after loading a text. An empty description continues the case above it.
    struct Case {
        const char* what;
        std::string text;
        int row, column, value;
    };
    // Row 0 reads as 5, 7, -1, 0, 0 and its sixth value 9 is dropped. Row 1 reads as 1, 2, 3, 4,
    // 5, because the doubled comma does not make an empty column. Row 2 reads as 8 followed by
    // zeros.
    std::vector<std::string> odd = FileLines({" 5 ,7x,-1,0,0,9", "1,,2,3,4,5", ",,,8", "", "a,b,c,d,e", "\t-3,+4"});
    const std::string oddText = Join(odd);
    const Case cases[] = {
        {"leading blank, trailing letters, a sixth value", oddText, 0, 0, 5},
        {"", oddText, 0, 1, 7},
        {"", oddText, 0, 2, -1},
        {"", oddText, 0, 4, 0},
        {"a run of commas is one separator", oddText, 1, 1, 2},
        {"", oddText, 1, 4, 5},
        {"leading commas skipped", oddText, 2, 0, 8},
        {"a short row reads 0", oddText, 2, 1, 0},
        {"an empty row reads 0", oddText, 3, 0, 0},
        {"pieces without digits read 0", oddText, 4, 2, 0},
        {"a tab and a plus sign", oddText, 5, 0, -3},
        {"", oddText, 5, 1, 4},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Load(c.text)) << c.what;
        // GetResponse takes the column first, while the cases list the row first.
        EXPECT_EQ(responses.GetResponse(c.column, c.row), c.value)
            << c.what << " row " << c.row << " column " << c.column;
    }
}

TEST_F(SettingsFileTest, LineEndsKeywordLinesAndLongLines) {
    std::vector<std::string> lines = FileLines({"1,2,3,4,5"}, "7");
    lines[33 + 87] = std::string(3000, 'q') + ",zz";  // species row 87, far beyond 511 characters
    lines[21] = "anything";                           // the four keyword lines are not read
    lines[25] = "";
    lines[30] = "VARIANT";
    lines[32] = "species";
    // The same file in four forms: CR LF ends, LF ends, CR LF with the final LF cut off, and with
    // the final CR LF cut off. In the third the text ends in a lone CR, which must not become part
    // of "s117".
    for (const std::string& text : {Join(lines), Join(lines, "\n"), Join(lines).substr(0, Join(lines).size() - 1),
                                    Join(lines).substr(0, Join(lines).size() - 2)}) {
        ASSERT_TRUE(Load(text));
        EXPECT_EQ(responses.GetResponse(4, 0), 5);
        EXPECT_EQ(definitions.GetStatusCodes(StatusClass::Live), "L");
        EXPECT_EQ(definitions.GetValueCodes(ValueCategory::Unstockable), "u");
        EXPECT_EQ(definitions.GetVariantIndex(), 7);
        EXPECT_EQ(definitions.GetSpeciesCodes(87), std::string(3000, 'q') + ",zz");
        EXPECT_EQ(definitions.GetSpeciesCodes(88), "s88");
        EXPECT_EQ(definitions.GetSpeciesCodes(117), "s117");  // the last line, with or without its line end
    }
}

// Lines longer than the reader's block come in pieces: the rows and the keyword lines are read
// without being held, whatever their length.
TEST_F(SettingsFileTest, RowsAndKeywordLinesOfAnyLength) {
    std::vector<std::string> lines = FileLines(
        {std::string(300000, ' ') + "5,," + std::string(200000, ',') + "-7" + std::string(100000, '9') + "x,3,4,5,6"});
    // With the row above and the variant line below, the padding comes to about 1.5 million bytes,
    // more than the lists may hold. The load still succeeds, so these lines do not count towards
    // that limit.
    lines[21] = std::string(500000, 'k');  // the "status codes" keyword line
    lines[31] = std::string(400000, ' ') + "7";
    ASSERT_TRUE(Load(Join(lines)));
    // The 300000 blanks are skipped and the 200000 commas act as one separator. The number
    // -7999... is far below the int range and is held at INT_MIN instead of wrapping, the x ends
    // it, and the sixth value 6 is dropped.
    const int expected[] = {5, INT_MIN, 3, 4, 5};
    for (int column = 0; column < kResponseColumns; ++column)
        EXPECT_EQ(responses.GetResponse(column, 0), expected[column]);
    EXPECT_EQ(definitions.GetStatusCodes(StatusClass::Live), "L");
    EXPECT_EQ(definitions.GetVariantIndex(), 7);
    // The first line must match in full: blanks after the keyword are not ignored, however many
    // there are.
    EXPECT_FALSE(Load("responses" + std::string(400000, ' ') + "\r\n"));
}

// The lists together hold at most kSettingsListsLimit bytes: a file with more is rejected, and a
// save of more is refused, so what is saved always opens again.
TEST_F(SettingsFileTest, TheListsHoldAtMostTheirLimit) {
    std::vector<std::string> lines = FileLines();
    // Adds up the bytes of the other lists, leaving out the keyword lines, the variant and species
    // row 5, which is about to be filled. That is 3 status, 4 value and 360 species bytes, 367 in
    // all; line ends do not count.
    size_t others = 0;
    for (size_t k = 22; k < lines.size(); ++k) {
        if (k != 25 && k != 30 && k != 31 && k != 32 && k != 33 + 5) others += lines[k].size();
    }
    // Brings the total to exactly the limit, which must still load. The single "y" added below
    // makes it one byte too many.
    lines[33 + 5] = std::string(kSettingsListsLimit - others, 'x');
    ASSERT_TRUE(Load(Join(lines)));
    EXPECT_EQ(definitions.GetSpeciesCodes(5).size(), kSettingsListsLimit - others);
    lines[33 + 5] += "y";
    EXPECT_FALSE(Load(Join(lines)));

    TreeDataConverter converter;
    // Two halves fill the limit exactly, so this save succeeds and its file opens again. The
    // one-byte status list set afterwards is enough for the next save to be refused.
    converter.definitions().SetSpeciesCodes(0, std::string(kSettingsListsLimit / 2, 'a'));
    converter.definitions().SetSpeciesCodes(1, std::string(kSettingsListsLimit / 2, 'b'));
    ASSERT_TRUE(converter.SaveSettings(dir.File("limit.fmt")).ok);
    ASSERT_TRUE(converter.LoadSettings(dir.File("limit.fmt")));
    converter.definitions().SetStatusCodes(StatusClass::Live, "L");
    const SaveResult refused = converter.SaveSettings(dir.File("limit.fmt"));
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("more than 1 MiB"), std::string::npos) << refused.error;
}

// A byte-order mark is no part of line 1; a file saved as UTF-16 reads as its text.
TEST_F(SettingsFileTest, ByteOrderMarksAndUtf16) {
    const std::string text = Join(FileLines({"1,2,3,4,5"}, "7"));
    // The bytes FF FE announce little-endian UTF-16 and FE FF big-endian.
    std::string little = "\xFF\xFE", big = "\xFE\xFF";
    for (const char c : text) {
        // The text is plain ASCII, so each character becomes one 16-bit unit with a zero byte: "r"
        // is 72 00 in little-endian and 00 72 in big-endian order.
        little += std::string{c, '\0'};
        big += std::string{'\0', c};
    }
    for (const std::string& saved : {"\xEF\xBB\xBF" + text, little, big}) {
        ASSERT_TRUE(Load(saved));
        EXPECT_EQ(responses.GetResponse(4, 0), 5);
        EXPECT_EQ(definitions.GetVariantIndex(), 7);
        EXPECT_EQ(definitions.GetSpeciesCodes(117), "s117");
    }
    EXPECT_FALSE(Load("\xEF\xBB\xBF\xEF\xBB\xBF" + text));  // only one mark is dropped
}

TEST_F(SettingsFileTest, AFileThatEndsEarlyStillLoads) {
    std::vector<std::string> lines = FileLines({"1,2,3,4,5"}, "7");
    // Keeps the keyword and the 20 rows and drops everything from "status codes" on.
    lines.resize(21);
    ASSERT_TRUE(Load(Join(lines)));
    EXPECT_EQ(responses.GetResponse(3, 0), 4);
    // Missing lines do not leave the old values in place: variant 5 becomes 0 and the "keep" lists
    // become empty.
    EXPECT_EQ(definitions.GetVariantIndex(), 0);
    for (int k = 0; k < kStatusClassCount; ++k) EXPECT_EQ(definitions.GetStatusCodes(StatusClass(k)), "");
    for (int k = 0; k < kValueCategoryCount; ++k) EXPECT_EQ(definitions.GetValueCodes(ValueCategory(k)), "");
    for (int row = 0; row < kSpeciesRowCount; ++row) EXPECT_EQ(definitions.GetSpeciesCodes(row), "");

    ASSERT_TRUE(Load("responses\r\n1,1\r\n"));  // ends inside the responses rows
    EXPECT_EQ(responses.GetResponse(1, 0), 1);
    EXPECT_EQ(responses.GetResponse(2, 0), 0);
    EXPECT_EQ(responses.GetResponse(1, 3), 0);
}

// Each case has a single defect. The targets are not reset between cases, so a change made by one
// would also fail those after it.
TEST_F(SettingsFileTest, RejectedFilesChangeNothing) {
    // The variant is 3 and not the fixture's 5, so a variant taken from a rejected file can be
    // seen.
    const std::string good = Join(FileLines({"1,1,0,0,0"}, "3"));
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"keyword in other case", "Responses" + good.substr(9)},
        {"blank after the keyword", "responses " + good.substr(9)},
        {"blank before the keyword", " responses" + good.substr(9)},
        {"other text after it", "responses," + good.substr(9)},
        {"an empty file", ""},
        {"only a line end", "\r\n"},
        {"variant 21", Join(FileLines({}, "21"))},
        {"variant -1", Join(FileLines({}, "-1"))},
        {"variant far beyond", Join(FileLines({}, "99999999999"))},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Load(c.text)) << c.what;
        ExpectUntouched(c.what);
    }
    EXPECT_FALSE(LoadSettings(dir.File("missing.fmt"), &responses, &definitions));
    ExpectUntouched("missing file");
    // Opening a directory for reading can succeed on Linux while reading from it fails, so this
    // takes another path than the missing file.
    EXPECT_FALSE(LoadSettings(dir.path(), &responses, &definitions));
    ExpectUntouched("a directory");

    ASSERT_TRUE(Load(good));  // and the same file with its keyword intact loads
    EXPECT_EQ(definitions.GetVariantIndex(), 3);
    EXPECT_EQ(definitions.GetSpeciesCodes(42), "s42");
}

TEST_F(SettingsFileTest, LoadingRebuildsTheTablesEvenWhenTheFileIsRejected) {
    definitions.SetSpeciesCodes(2, "mine");  // stored, not yet rebuilt
    // A code that is not in the tables comes back unchanged, which shows that storing a list alone
    // does not affect translation.
    EXPECT_EQ(definitions.TranslateSpecies("mine"), "mine");
    EXPECT_FALSE(Load("not a settings file\r\n"));
    // The rejected load kept the stored list but rebuilt the tables, so "mine" now gives the
    // species in row 2 of variant 5.
    EXPECT_EQ(definitions.TranslateSpecies("mine"), SpeciesCodeAt(5, 2));
}

TEST_F(SettingsFileTest, ASaveReplacesTheFileWholeOrNotAtAll) {
    const std::string path = dir.File("s.fmt");
    WriteBytes(path, "the old settings\r\n");
    // 0640 differs from both 0600, usual for temporary files, and 0644, usual for new ones, so
    // lost permissions are noticed at the end.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);

    // A save that cannot write its whole text fails and leaves the old file.
    struct sigaction ignore {
    }, previous{};
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write returns an error that the save can report.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit limit{}, saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    limit = saved;
    limit.rlim_cur = 100;  // the file's text is several hundred bytes
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const SaveResult failed = SaveSettings(path, responses, definitions);
    // The limit holds for the whole process, so it is lifted before anything else writes a file,
    // and only then is the signal's old handling restored.
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.error.find("s.fmt"), std::string::npos) << failed.error;
    EXPECT_EQ(ReadBytes(path), "the old settings\r\n");

    const SaveResult missing = SaveSettings(dir.File("none/s.fmt"), responses, definitions);
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.empty());

    // A save that succeeds replaces the file and keeps its permissions; nothing else is left behind.
    ASSERT_TRUE(SaveSettings(path, responses, definitions).ok);
    EXPECT_EQ(SplitLines(ReadBytes(path), "\r\n").size(), 151u);
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // Counts what is left after one failed save, one into a missing folder and one that worked.
    // Neither a temporary file nor a folder "none" may remain.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++files;
        EXPECT_EQ(entry.path().filename(), "s.fmt");
    }
    EXPECT_EQ(files, 1);
}

// Renaming a new file onto the link's own path would replace the link and leave the old target as
// it was. Both are checked: the link is still a link, and the target has the new text.
TEST_F(SettingsFileTest, ASaveThroughALinkReplacesTheLinkedFile) {
    const std::string target = dir.File("real.fmt");
    WriteBytes(target, "old\r\n");
    ASSERT_EQ(symlink(target.c_str(), dir.File("link.fmt").c_str()), 0);
    ASSERT_TRUE(SaveSettings(dir.File("link.fmt"), responses, definitions).ok);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.fmt")));
    EXPECT_EQ(SplitLines(ReadBytes(target), "\r\n").size(), 151u);
}

TEST_F(SettingsFileTest, ASaveNeverReplacesWhatIsNotAFile) {
    // A pipe (or a device such as /dev/null) at the path stays what it is.
    const std::string pipe = dir.File("pipe.fmt");
    // Opening a pipe for writing waits until something reads from it, so a save that simply opened
    // this path would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const SaveResult saved = SaveSettings(pipe, responses, definitions);
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.error.find("not a regular file"), std::string::npos) << saved.error;
    struct stat info;
    ASSERT_EQ(stat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // Only the pipe may be left, without a temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST_F(SettingsFileTest, ANewSettingsFileReplacesNothing) {
    const std::string path = dir.File("new.fmt");
    ASSERT_TRUE(CreateSettingsFile(path, responses, definitions).ok);
    SettingsContent content;
    ASSERT_TRUE(ParseSettingsText(ReadBytes(path), &content));
    // The 5 and the "keep" come from SetUp, so the new file holds the state passed in and not
    // defaults.
    EXPECT_EQ(content.variantIndex, 5);
    EXPECT_EQ(content.speciesCodes[42], "keep");
    EXPECT_EQ(SplitLines(ReadBytes(path), "\r\n").size(), 151u);

    // A file, a link to one and a link to nothing keep their names; nothing else is left behind.
    WriteBytes(dir.File("old.fmt"), "old\r\n");
    ASSERT_EQ(symlink(dir.File("old.fmt").c_str(), dir.File("link.fmt").c_str()), 0);
    ASSERT_EQ(symlink(dir.File("nowhere.fmt").c_str(), dir.File("dangling.fmt").c_str()), 0);
    // The names cover the file just created, an ordinary file, a link to it and a link whose
    // target does not exist. Each must be refused with the system's text for EEXIST.
    for (const char* name : {"new.fmt", "old.fmt", "link.fmt", "dangling.fmt"}) {
        const std::string before = ReadBytes(dir.File(name));
        const SaveResult refused = CreateSettingsFile(dir.File(name), responses, definitions);
        EXPECT_FALSE(refused.ok) << name;
        EXPECT_NE(refused.error.find("File exists"), std::string::npos) << name << ": " << refused.error;
        EXPECT_EQ(ReadBytes(dir.File(name)), before) << name;
    }
    // Reading through the dangling link gives empty text before and after, so only this check
    // shows that no file was created at its target.
    EXPECT_FALSE(FileExists(dir.File("nowhere.fmt")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 4);
    EXPECT_FALSE(CreateSettingsFile(dir.File("none/new.fmt"), responses, definitions).ok);
}

// Needs no fixture, as text is formatted and parsed in memory.
TEST(SettingsTextTest, ParseOfFormatIsTheSameContent) {
    SettingsContent content;
    // Uses the ends of the ranges: the last column of the last row, the last value list, the last
    // species row and 20, the highest variant accepted.
    content.responses.SetResponse(-42, 4, 19);
    content.statusCodes[1] = "r";
    content.valueCodes[3] = "u,v";
    content.variantIndex = 20;
    content.speciesCodes[117] = "z";
    SettingsContent read;
    ASSERT_TRUE(ParseSettingsText(FormatSettingsText(content), &read));
    EXPECT_EQ(read.responses.GetResponse(4, 19), -42);
    EXPECT_EQ(read.statusCodes, content.statusCodes);
    EXPECT_EQ(read.valueCodes, content.valueCodes);
    EXPECT_EQ(read.variantIndex, 20);
    EXPECT_EQ(read.speciesCodes, content.speciesCodes);
}

}  // namespace
