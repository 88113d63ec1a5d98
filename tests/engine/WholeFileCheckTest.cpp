/*
 * Tests the check that runs a whole input through the conversion, writes no output and lists the
 * lines that would fail. The converter serves as the reference: Convert and Check read the same
 * text through separate readers, and the tests compare line number, attribute and field text. A
 * conversion stops at its first bad line while a check carries on, so one test also converts the
 * lines one at a time. The later tests cover the list limit, the summary, progress and cancelling,
 * and the command that starts a check from the settings of a form.
 */
#include "engine/WholeFileCheck.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "tests/support/TestFiles.h"
#include "tests/support/TestForms.h"
#include "engine/OutputFile.h"
#include "text/StringTable.h"

namespace {

using A = TreeAttribute;

// A conversion returns either a status such as this one or, for a bad value, the slot of the
// attribute that failed. The case tables can therefore hold both kinds in a single int.
constexpr int kPasses = ConversionSucceeded;

// Every attribute read, field i + 1 holding attribute i; species codes translated.
ConversionRequest EveryAttributeRequest(int headerLines) {
    ConversionRequest request;
    request.inputFormat = Delimited;
    request.headerLineCount = headerLines;
    // Delimited input is located by field number, so both column ranges are filled with -1 and
    // play no part.
    request.beginColumn.fill(-1);
    request.endColumn.fill(-1);
    for (int slot = 0; slot < kAttributeCount; ++slot) {
        request.include[slot] = 1;
        // Field numbers count from 1 and slots from 0. Zero is no legal field number, as the
        // refusals in the command test show.
        request.fieldNumber[slot] = slot + 1;
    }
    request.option[Slot(A::SpeciesCode)] = 1;
    return request;
}

// Makes the species text in the default line of LineWith translatable. The code is set before the
// tables are rebuilt, so that the rebuilt tables include it. An unlisted text of that length would
// fail, as the abcde case below does.
void DefineSpecies(TreeDataConverter* converter) {
    converter->definitions().SetSpeciesCodes(2, "douglas");  // variant 12, row 2: DF
    converter->definitions().RebuildTables();
}

// A line that converts, with the given fields replaced.
std::string LineWith(std::vector<std::pair<A, const char*>> changes) {
    // The nineteen texts stand in slot order, which lets Slot(attribute) pick the one to replace
    // and agrees with the field numbers of EveryAttributeRequest. Every value lies within its
    // limits, so a line fails just for the changes made to it.
    std::vector<std::string> fields = {"1", "1", "1", "1", "douglas", "10", "1", "50", "0", "1",
                                       "5", "0", "0", "0", "0",       "0",  "0", "1",  "0"};
    for (const auto& [attribute, text] : changes) fields[Slot(attribute)] = text;
    std::string line;
    // The comma is left out as long as the line is still empty. The first field, the plot, must
    // therefore not be replaced by an empty text, or its separator would be missing and the later
    // fields would shift.
    for (const std::string& field : fields) line += (line.empty() ? "" : ",") + field;
    return line;
}

// Holds what one conversion reported, taken out of the converter so that a later run on the same
// converter does not disturb the comparison.
struct Conversion {
    int result;
    long failedLine;
    std::string failedText;
};

// The converted text goes to a local sink and is dropped; the tests need just the result and the
// place of the failure. Each call makes its own reader, so every run begins at the start of the
// input.
Conversion Convert(TreeDataConverter* converter, const std::string& input, const ConversionRequest& request) {
    LineReader reader(input);
    StringSink sink;
    const int result = converter->ConvertLines(&reader, &sink, request);
    return {result, converter->report().failedLine, converter->report().failedText};
}

// The counterpart of Convert for the same input and request. It has no sink, and the list limit
// can be lowered to test a shortened list.
CheckReport Check(TreeDataConverter* converter, const std::string& input, const ConversionRequest& request,
                  std::size_t listLimit = kCheckListLimit) {
    LineReader reader(input);
    return CheckLines(converter, &reader, request, listLimit);
}

// Each kind of bad line, in one file behind two header lines: the check lists exactly the lines that
// fail when converted alone, with the same attribute and text, numbered with the header lines.
TEST(WholeFileCheckTest, ListsEveryLineThatFailsAloneAsConvertingItAloneFails) {
    // With two bad attributes the one in the lower slot is reported, so dbh wins over height.
    // Damage -9 and severity 99 are each in range, but side by side they read -999, and the
    // failure is put on the damage code where the marker begins. The control byte case splits its
    // literal because the c and d after \x1b would otherwise be read as further hex digits.
    const struct {
        const char* what;
        std::string line;
        // The slot of the attribute expected to fail, or kPasses.
        int attribute;
    } cases[] = {
        {"a good line", LineWith({}), kPasses},
        {"plot above 9999", LineWith({{A::PlotId, "10000"}}), Slot(A::PlotId)},
        {"tree above 999", LineWith({{A::TreeId, "1000"}}), Slot(A::TreeId)},
        {"tree count above 999999", LineWith({{A::TreeCount, "1000000"}}), Slot(A::TreeCount)},
        {"status above 9", LineWith({{A::StatusCode, "10"}}), Slot(A::StatusCode)},
        {"species translated passes", LineWith({{A::SpeciesCode, "douglas"}}), kPasses},
        {"unlisted species longer than 4", LineWith({{A::SpeciesCode, "abcde"}}), Slot(A::SpeciesCode)},
        {"dbh of 1000", LineWith({{A::Dbh, "1000"}}), Slot(A::Dbh)},
        {"dbh increment above 999", LineWith({{A::DbhIncrement, "1000"}}), Slot(A::DbhIncrement)},
        {"height above 999", LineWith({{A::Height, "1000"}}), Slot(A::Height)},
        {"topkill above 999", LineWith({{A::TopkillHeight, "1000"}}), Slot(A::TopkillHeight)},
        {"height increment of 100", LineWith({{A::HeightIncrement, "100"}}), Slot(A::HeightIncrement)},
        {"crown class above 9", LineWith({{A::CrownRatio, "10"}}), Slot(A::CrownRatio)},
        {"damage 1 above 99", LineWith({{A::DamageCode1, "100"}}), Slot(A::DamageCode1)},
        {"severity 1 above 99", LineWith({{A::SeverityCode1, "100"}}), Slot(A::SeverityCode1)},
        {"damage 2 above 99", LineWith({{A::DamageCode2, "100"}}), Slot(A::DamageCode2)},
        {"severity 2 above 99", LineWith({{A::SeverityCode2, "100"}}), Slot(A::SeverityCode2)},
        {"damage 3 above 99", LineWith({{A::DamageCode3, "100"}}), Slot(A::DamageCode3)},
        {"severity 3 above 99", LineWith({{A::SeverityCode3, "100"}}), Slot(A::SeverityCode3)},
        {"value class 4", LineWith({{A::ValueClass, "4"}}), Slot(A::ValueClass)},
        {"value class 8 passes", LineWith({{A::ValueClass, "8"}}), kPasses},
        {"prescription above 9", LineWith({{A::PrescriptionCode, "10"}}), Slot(A::PrescriptionCode)},
        {"plot -999 would end the tree data", LineWith({{A::PlotId, "-999"}}), Slot(A::PlotId)},
        {"damage -9 then severity 99 reads -999", LineWith({{A::DamageCode1, "-9"}, {A::SeverityCode1, "99"}}),
         Slot(A::DamageCode1)},
        {"the first of two bad attributes", LineWith({{A::Height, "1000"}, {A::Dbh, "1000"}}), Slot(A::Dbh)},
        {"a blank line", "", kPasses},
        {"a control byte in the text",
         LineWith({{A::SpeciesCode,
                    "ab\x1b"
                    "cd"}}),
         Slot(A::SpeciesCode)},
    };
    constexpr int kHeaderLines = 2;
    const ConversionRequest request = EveryAttributeRequest(kHeaderLines);
    const std::string header = "plot,tree,...\nunits\n";
    std::string input = header;
    // One line per case in table order, which is what lets the line number be computed from the
    // case index below.
    for (const auto& c : cases) input += c.line + "\n";

    TreeDataConverter converter;
    DefineSpecies(&converter);
    const CheckReport report = Check(&converter, input, request);
    // Bad lines are findings, not a failure of the check, so the result is still success.
    EXPECT_EQ(report.result, ConversionSucceeded);
    EXPECT_EQ(report.recordsChecked, static_cast<long>(std::size(cases)));

    // Index of the next unread entry in the list. Passing cases do not advance it, so the entries
    // have to come in file order with nothing in between.
    std::size_t next = 0;
    long failing = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // The same header precedes the single line, so the request with its two header lines fits
        // here too.
        const Conversion alone = Convert(&converter, header + c.line + "\n", request);
        // The table is first held against the converter, and then the converter's own report
        // becomes the expected value for the list.
        ASSERT_EQ(alone.result, c.attribute) << c.what;
        if (c.attribute == kPasses) continue;
        ++failing;
        ASSERT_LT(next, report.listed.size()) << c.what;
        const FailingLine& listed = report.listed[next++];
        EXPECT_EQ(listed.lineNumber, kHeaderLines + 1 + static_cast<long>(i)) << c.what;
        EXPECT_EQ(listed.attribute, alone.result) << c.what;
        EXPECT_EQ(listed.fieldText, alone.failedText) << c.what;
        EXPECT_EQ(FailingLineMessage(listed), ConversionMessage(alone.result, {}).text) << c.what;
    }
    // Entries left over would be lines that the check lists although they convert alone.
    EXPECT_EQ(next, report.listed.size());
    EXPECT_EQ(report.failingLines, failing);
}

// ASCII text as a file saved as UTF-16 ("Unicode Text") holds it: a byte-order mark, two bytes a
// character.
std::string Utf16(const std::string& text) {
    // FF FE marks the low byte as coming first, so each ASCII character is followed by a zero
    // byte. The braces build a string of two characters; a plain literal would end at the zero.
    std::string encoded = "\xFF\xFE";
    for (char c : text) encoded += std::string{c, '\0'};
    return encoded;
}

// The first line listed is where a conversion of the same input stops, with the same attribute and
// text; with none listed, the conversion completes.
TEST(WholeFileCheckTest, TheFirstLineListedIsWhereAConversionStops) {
    // The inputs vary the framing around the bad line: no final line end, CR LF, a byte-order
    // mark, UTF-16, and a line with 300,000 trailing blanks. With three header lines announced and
    // two present, the input ends inside the header, which is no error and leaves nothing to list.
    const struct {
        const char* what;
        int headerLines;
        std::string input;
    } cases[] = {
        {"no bad line", 1, "header\n" + LineWith({}) + "\n" + LineWith({}) + "\n"},
        {"only header lines", 3, "a\nb\n"},
        {"an empty input", 0, ""},
        {"a bad first line", 0, LineWith({{A::Dbh, "2000"}}) + "\n" + LineWith({}) + "\n"},
        {"a bad last line without a line end", 1, "h\n" + LineWith({}) + "\n" + LineWith({{A::TreeId, "5000"}})},
        {"three bad lines", 0,
         LineWith({}) + "\r\n" + LineWith({{A::ValueClass, "5"}}) + "\r\n" + LineWith({{A::PlotId, "99999"}}) + "\r\n" +
             LineWith({{A::Height, "1e9"}}) + "\r\n"},
        {"a long bad line", 0, LineWith({{A::PrescriptionCode, "77"}}) + std::string(300000, ' ') + "\n" + "\n"},
        {"UTF-16", 1, Utf16("h\r\n" + LineWith({}) + "\r\n" + LineWith({{A::CrownRatio, "12"}}) + "\r\n")},
        {"a byte-order mark", 0, "\xEF\xBB\xBF" + LineWith({{A::StatusCode, "99"}}) + "\n"},
    };
    for (const auto& c : cases) {
        ConversionRequest request = EveryAttributeRequest(c.headerLines);
        TreeDataConverter converter;
        DefineSpecies(&converter);
        const Conversion conversion = Convert(&converter, c.input, request);
        // The check follows a conversion that may have stopped halfway on the same converter, so
        // it must not inherit anything from that run.
        const CheckReport report = Check(&converter, c.input, request);
        ASSERT_EQ(report.result, ConversionSucceeded) << c.what;
        // An empty list is a claim as well: the conversion must then have reached the end.
        if (report.listed.empty()) {
            EXPECT_EQ(conversion.result, ConversionSucceeded) << c.what;
            EXPECT_EQ(report.failingLines, 0) << c.what;
            continue;
        }
        EXPECT_EQ(report.listed[0].attribute, conversion.result) << c.what;
        EXPECT_EQ(report.listed[0].lineNumber, conversion.failedLine) << c.what;
        EXPECT_EQ(report.listed[0].fieldText, conversion.failedText) << c.what;
    }
}

// Tree numbers run through the check as through a run: a plot of -99 before an automatic tree
// number of 900 to 999 reads -999, so those lines fail, and only there.
TEST(WholeFileCheckTest, TreeNumbersRunAsInARun) {
    // TreeId is not included, so the converter numbers the trees itself. Plot -99 fills its four
    // columns as a blank and -99, and tree 900 follows directly, giving -99900, which contains
    // -999. Tree 90 is padded to three columns, and that blank breaks the marker.
    ConversionRequest request;
    request.inputFormat = Delimited;
    request.beginColumn.fill(-1);
    request.endColumn.fill(-1);
    request.fieldNumber.fill(-1);
    for (const auto& [attribute, field] : {std::pair{A::PlotId, 1}, {A::SpeciesCode, 2}, {A::Dbh, 3}}) {
        request.include[Slot(attribute)] = 1;
        request.fieldNumber[Slot(attribute)] = field;
    }
    std::string input;
    for (int i = 0; i < 1200; ++i) input += "-99,DF,10\n";
    TreeDataConverter converter;
    const CheckReport report = Check(&converter, input, request);
    EXPECT_EQ(report.recordsChecked, 1200);
    EXPECT_EQ(report.failingLines, 100);
    ASSERT_EQ(report.listed.size(), 100u);
    // Without header lines the line number equals the automatic tree number here. The 201 lines
    // from 999 + 1 onwards must pass, so the numbers given to them may not bring the marker back.
    EXPECT_EQ(report.listed.front().lineNumber, 900);
    EXPECT_EQ(report.listed.back().lineNumber, 999);
    EXPECT_EQ(report.listed.front().attribute, Slot(A::PlotId));
    EXPECT_EQ(Convert(&converter, input, request).failedLine, 900);
}

TEST(WholeFileCheckTest, KeepsTheFirstLinesUpToTheLimitAndCountsEveryOne) {
    const ConversionRequest request = EveryAttributeRequest(1);
    std::string input = "header\n";
    for (int i = 0; i < 2500; ++i) input += LineWith({}) + "\n" + LineWith({{A::Dbh, "1000"}}) + "\n";
    // The limit shortens the list but not the count of 2500. The note in brackets appears when
    // fewer lines are listed than failed, with its own wording for one and for none; a limit of
    // exactly 2500 needs no note.
    const struct {
        std::size_t limit;
        std::size_t listed;
        const char* summary;
    } cases[] = {
        {kCheckListLimit, 1000, "2500 of 5000 records would fail (the first 1000 are listed)"},
        {1, 1, "2500 of 5000 records would fail (the first is listed)"},
        {0, 0, "2500 of 5000 records would fail (none are listed)"},
        {2500, 2500, "2500 of 5000 records would fail"},
        {100000, 2500, "2500 of 5000 records would fail"},
    };
    for (const auto& c : cases) {
        TreeDataConverter converter;
        DefineSpecies(&converter);
        const CheckReport report = Check(&converter, input, request, c.limit);
        EXPECT_EQ(report.recordsChecked, 5000) << c.limit;
        EXPECT_EQ(report.failingLines, 2500) << c.limit;
        ASSERT_EQ(report.listed.size(), c.listed) << c.limit;
        if (c.listed > 0) {
            EXPECT_EQ(report.listed.front().lineNumber, 3) << c.limit;
            EXPECT_EQ(report.listed.back().lineNumber, 2 * static_cast<long>(c.listed) + 1) << c.limit;
        }
        EXPECT_EQ(CheckSummaryText(report), c.summary) << c.limit;
    }
}

TEST(WholeFileCheckTest, SummaryTexts) {
    CheckReport report;
    EXPECT_EQ(CheckSummaryText(report), "All 0 records convert");
    report.recordsChecked = 1;
    EXPECT_EQ(CheckSummaryText(report), "The 1 record converts");
    report.recordsChecked = 48;
    EXPECT_EQ(CheckSummaryText(report), "All 48 records convert");
    report.recordsChecked = 1;
    report.failingLines = 1;
    // Adds an entry without raising failingLines, which is set by hand above. Without the entry
    // the summary would add that none are listed.
    report.List({}, {});
    EXPECT_EQ(CheckSummaryText(report), "1 of 1 record would fail");
}

TEST(WholeFileCheckTest, ReportsProgressAndHonoursTheCancelFlag) {
    const ConversionRequest request = EveryAttributeRequest(0);
    std::string input;
    // Even indexes convert and odd ones fail on dbh, so a progress count that left out failing
    // lines would come out at half the size.
    for (int i = 0; i < 40000; ++i) input += LineWith({{A::Dbh, i % 2 == 0 ? "5" : "5000"}}) + "\n";
    TreeDataConverter converter;
    DefineSpecies(&converter);
    std::vector<RunProgress> seen;
    converter.SetProgressObserver([&](const RunProgress& progress) { seen.push_back(progress); });
    EXPECT_EQ(Check(&converter, input, request).result, ConversionSucceeded);
    // Progress comes every 16384 records. The 40000 lines pass that mark twice, and a third report
    // would need 49152.
    ASSERT_EQ(seen.size(), 2u);  // records counts the lines checked, failing or not
    EXPECT_EQ(seen[0].records, 16384);
    EXPECT_EQ(seen[1].records, 32768);
    EXPECT_EQ(seen[1].inputBytesTotal, input.size());

    std::atomic<bool> cancel{false};
    converter.SetCancelFlag(&cancel);
    // The flag is raised from inside the first progress report, at record 16384. The check has to
    // notice it within the next 1000 records, and its report still holds the count reached by
    // then.
    converter.SetProgressObserver([&](const RunProgress&) { cancel = true; });
    const CheckReport cancelled = Check(&converter, input, request);
    EXPECT_EQ(cancelled.result, ConversionCancelled);
    EXPECT_LT(cancelled.recordsChecked, 16384 + 1000);
}

// Fields 1 to 3 hold plot, species and dbh. The output name is left empty, since a check does not
// need one.
FormSettings CheckForm(const TempDir& dir, const std::string& input) {
    return DelimitedForm(dir.Write("in.csv", input), "", {A::PlotId, A::SpeciesCode, A::Dbh});
}

TEST(RunCheckCommandTest, ChecksTheInputAndPositionsAsProcessDoesAndWritesNothing) {
    TempDir dir;
    FormSettings form = CheckForm(dir, "1,DF,10\n2,DF,1000\n3,DF,1000.5\n");
    form.outputFileName = dir.File("out.grm");
    TreeDataConverter converter;
    CheckReport report;
    const ProcessMessage done = RunCheckCommand(form, &converter, &report);
    EXPECT_TRUE(done.ran);
    EXPECT_EQ(done.text, "2 of 3 records would fail");
    EXPECT_EQ(done.title, "Done");
    EXPECT_EQ(done.icon, MessageIcon::Information);
    ASSERT_EQ(report.listed.size(), 2u);
    EXPECT_EQ(report.listed[1].lineNumber, 3);
    EXPECT_EQ(report.listed[1].fieldText, "1000.5");
    // An output name was set, yet the directory still holds the input alone.
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"in.csv"});

    // The output file name is not needed.
    form.outputFileName.clear();
    // The report of the first call is passed in again. The counts stay at 2 of 3, so a run
    // replaces the report instead of adding to it.
    EXPECT_EQ(RunCheckCommand(form, &converter, &report).text, "2 of 3 records would fail");

    // Each row spoils one setting in a fresh copy of a form that works, so the message can be
    // traced to that setting.
    const struct {
        const char* what;
        void (*change)(FormSettings*);
        const char* message;
    } refusals[] = {
        {"no input name", [](FormSettings* f) { f->inputFileName.clear(); }, "Input Data File Name required."},
        {"a missing input", [](FormSettings* f) { f->inputFileName += ".missing"; }, "Input Data File not found."},
        {"no format", [](FormSettings* f) { f->inputFormat = NoInputFormat; }, "Select Input Data File format."},
        {"a zero field", [](FormSettings* f) { f->rows[Slot(A::Dbh)].fieldNumber = 0; },
         "Zero is not a legal field or column value."},
    };
    for (const auto& r : refusals) {
        FormSettings changed = form;
        r.change(&changed);
        CheckReport untouched;
        // 77 is a marker value: a refused command must return before it touches the caller's
        // report.
        untouched.recordsChecked = 77;
        const ProcessMessage message = RunCheckCommand(changed, &converter, &untouched);
        EXPECT_EQ(message.text, r.message) << r.what;
        EXPECT_FALSE(message.ran) << r.what;
        EXPECT_EQ(untouched.recordsChecked, 77) << r.what;
    }
}

TEST(RunCheckCommandTest, EveryRecordConverting) {
    TempDir dir;
    const FormSettings form = CheckForm(dir, "1,DF,10\n2,DF,11\n");
    TreeDataConverter converter;
    CheckReport report;
    const ProcessMessage done = RunCheckCommand(form, &converter, &report);
    EXPECT_EQ(done.text, "All 2 records convert");
    EXPECT_EQ(done.result, ConversionSucceeded);
    EXPECT_TRUE(report.listed.empty());
}

// Calls the check directly, without the command's own test for a missing file, so the failure to
// open comes back in the report.
TEST(CheckWholeFileTest, AnInputThatCannotBeOpenedIsReported) {
    TempDir dir;
    ConversionRequest request = EveryAttributeRequest(0);
    request.inputFileName = dir.File("missing.csv");
    TreeDataConverter converter;
    const CheckReport report = CheckWholeFile(&converter, request);
    EXPECT_EQ(report.result, ConversionInputFailed);
    // rfind with position 0 can match at the very start alone, which makes this a test for the
    // prefix. The reason after the file name is left open.
    EXPECT_EQ(report.error.rfind(request.inputFileName + ": ", 0), 0u) << report.error;
}

}  // namespace
