/*
 * Converts and checks the same text on one thread and again shared among several, and requires
 * both to agree in result, output, report, summary and progress. RunOn and CheckOn each build a
 * fresh converter, set its threads and observer before the run, and gather what comes out.
 * ExpectSameOnEveryChunking takes the one-thread run as the reference and repeats the work in
 * chunks of four sizes. Agreement alone would also hold if both runs were wrong alike, so several
 * tests pin line numbers, results or output bytes by hand as well.
 */
#include "engine/ParallelConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "tests/support/TestFiles.h"
#include "tests/support/TestForms.h"
#include "engine/ProcessCommand.h"
#include "engine/TreeDataConverter.h"
#include "engine/WholeFileCheck.h"

namespace {

using A = TreeAttribute;

// What a run gave, all of it that a user or a caller sees.
struct Outcome {
    // The value ConvertLines returned: ConversionSucceeded, ConversionCancelled,
    // ConversionInputFailed, or the slot of the attribute a record failed on. It is kept apart
    // from report.result so that each is compared by itself.
    int result;
    std::string output;
    ConversionReport report;
    std::string summary;
    std::vector<long> progress;  // the record counts the observer heard of
};

// Converts `text` (in memory, or through a source of `blockSize` bytes a read when not 0) on the
// threads given.
Outcome RunOn(const std::string& text, const ConversionRequest& request, const ConversionThreads& threads,
              size_t blockSize, const std::atomic<bool>* cancel = nullptr) {
    TreeDataConverter converter;
    converter.SetThreads(threads);
    converter.SetCancelFlag(cancel);
    RunSummary summary;
    converter.SetSummary(&summary);
    Outcome outcome;
    // The observer holds `outcome` by reference, so `outcome` has to exist before the run and
    // outlive it. Appending each count keeps the order of the reports, and a comparison of two
    // lists then also catches a report that is missing, repeated or out of order.
    converter.SetProgressObserver([&](const RunProgress& progress) { outcome.progress.push_back(progress.records); });
    StringSink sink;
    if (blockSize == 0) {
        LineReader reader(text);
        outcome.result = converter.ConvertLines(&reader, &sink, request);
    } else {
        // Source and reader get the same block size, so a text longer than one block arrives in
        // pieces and a line can be cut by the end of a block.
        MemorySource source(text, blockSize);
        LineReader reader(&source, blockSize);
        outcome.result = converter.ConvertLines(&reader, &sink, request);
    }
    outcome.output = sink.text();
    outcome.report = converter.report();
    // The first argument is the same 0 for every run, so two summary texts can differ only through
    // what was tallied or reported.
    outcome.summary = summary.Text(0, converter.report());
    return outcome;
}

// What a check of the same text found, and the line counts the progress observer heard of.
struct CheckOutcome {
    CheckReport report;
    std::vector<long> progress;
};

// The counterpart of RunOn for CheckLines: it writes no output and takes no cancel flag.
// `listLimit` bounds how many failing lines are listed one by one, while failingLines is compared
// as a count of its own.
CheckOutcome CheckOn(const std::string& text, const ConversionRequest& request, const ConversionThreads& threads,
                     size_t blockSize, size_t listLimit) {
    TreeDataConverter converter;
    converter.SetThreads(threads);
    CheckOutcome outcome;
    converter.SetProgressObserver([&](const RunProgress& progress) { outcome.progress.push_back(progress.records); });
    if (blockSize == 0) {
        LineReader reader(text);
        outcome.report = CheckLines(&converter, &reader, request, listLimit);
    } else {
        MemorySource source(text, blockSize);
        LineReader reader(&source, blockSize);
        outcome.report = CheckLines(&converter, &reader, request, listLimit);
    }
    return outcome;
}

void ExpectSameCheck(const CheckOutcome& shared, const CheckOutcome& one, const std::string& where) {
    EXPECT_EQ(shared.report.result, one.report.result) << where;
    EXPECT_EQ(shared.report.recordsChecked, one.report.recordsChecked) << where;
    EXPECT_EQ(shared.report.failingLines, one.report.failingLines) << where;
    EXPECT_EQ(shared.report.error, one.report.error) << where;
    // Stops this helper when the lists differ in length, because the loop below indexes both by
    // the length of one. The assertion leaves only this function: the caller goes on with its next
    // chunking.
    ASSERT_EQ(shared.report.listed.size(), one.report.listed.size()) << where;
    for (size_t i = 0; i < one.report.listed.size(); ++i) {
        EXPECT_EQ(shared.report.listed[i].lineNumber, one.report.listed[i].lineNumber) << where;
        EXPECT_EQ(shared.report.listed[i].attribute, one.report.listed[i].attribute) << where;
        EXPECT_EQ(shared.report.listed[i].fieldText, one.report.listed[i].fieldText) << where;
    }
    EXPECT_EQ(shared.progress, one.progress) << where;
}

ConversionThreads OneThread() {
    ConversionThreads threads;
    // One job rules out sharing whatever the size of the input, which makes this run the reference
    // for the others.
    threads.jobs = 1;
    return threads;
}

// Three threads on any input, in chunks of at most `bytes` and `lines`.
ConversionThreads Shared(size_t bytes, long lines) {
    ConversionThreads threads;
    threads.jobs = 3;
    // With a threshold of 0 the short texts of these tests are shared too. Under the default
    // threshold an input of a few bytes stays on one thread, and the comparison would set two
    // one-thread runs side by side.
    threads.threshold = 0;
    threads.chunkBytes = bytes;
    threads.chunkLines = lines;
    return threads;
}

// The run on one thread and the same run shared in chunks of several sizes agree in everything;
// so do the checks of the text, listing every failing line or only the first two.
void ExpectSameOnEveryChunking(const std::string& what, const std::string& text, const ConversionRequest& request,
                               size_t blockSize = 0) {
    // The references are computed once, before the loop, since they do not depend on the chunking.
    // The check needs two of them, because the list limit changes what is listed.
    const Outcome one = RunOn(text, request, OneThread(), blockSize);
    const CheckOutcome checkedOnce = CheckOn(text, request, OneThread(), blockSize, kCheckListLimit);
    const CheckOutcome checkedTwo = CheckOn(text, request, OneThread(), blockSize, 2);
    // From one line a chunk up to 1,048,576 bytes and 16,384 lines, which holds a text of 2,500
    // short lines whole. For a line such as 1,DF,10 with its line end, 8 bytes, the line limit is
    // reached first in the pair of 100 and 3: three lines take only 24 bytes.
    const std::pair<size_t, long> chunkings[] = {{1, 1}, {100, 3}, {4096, 64}, {1 << 20, 16384}};
    for (const auto& [bytes, lines] : chunkings) {
        const Outcome shared = RunOn(text, request, Shared(bytes, lines), blockSize);
        const std::string where =
            what + ", chunks of " + std::to_string(bytes) + " bytes, " + std::to_string(lines) + " lines";
        EXPECT_EQ(shared.result, one.result) << where;
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both outputs, thousands of
        // records, when they differ.
        EXPECT_TRUE(shared.output == one.output) << where << ": the outputs differ";
        EXPECT_EQ(shared.report.result, one.report.result) << where;
        EXPECT_EQ(shared.report.recordsWritten, one.report.recordsWritten) << where;
        EXPECT_EQ(shared.report.failedLine, one.report.failedLine) << where;
        EXPECT_EQ(shared.report.failedText, one.report.failedText) << where;
        EXPECT_EQ(shared.summary, one.summary) << where;
        EXPECT_EQ(shared.progress, one.progress) << where;
        ExpectSameCheck(CheckOn(text, request, Shared(bytes, lines), blockSize, kCheckListLimit), checkedOnce,
                        where + ", check");
        ExpectSameCheck(CheckOn(text, request, Shared(bytes, lines), blockSize, 2), checkedTwo, where + ", check of 2");
    }
}

// The file names stay empty because the request is used with readers and sinks in memory, never to
// open a file.
ConversionRequest PlotSpeciesDbh(int headerLines = 0) {
    return BuildConversionRequest(DelimitedForm("", "", {A::PlotId, A::SpeciesCode, A::Dbh}, headerLines));
}

// 2,500 records after two header lines, more than the tree numbers go to before they start again,
// with every kind of line end, blank lines and a last line without a line end.
std::string MixedLines() {
    std::string text = "plot,species,dbh\r\nheader two\n";
    const char* ends[] = {"\n", "\r\n", "\r\r\n", "\n\n"};
    const char* species[] = {"DF", "PP", "WL", "", "XY"};
    // The cycles have different lengths, so line ends, species and numbers meet in changing
    // combinations. Record 403, for example, has plot 33 (403 % 37), an empty species (403 % 5 is
    // 3), dbh 3.3 and a blank line after it (403 % 4 is 3).
    for (int i = 0; i < 2500; ++i) {
        text += std::to_string(i % 37) + "," + species[i % 5] + "," + std::to_string(i % 400) + "." +
                std::to_string(i % 10) + ends[i % 4];
    }
    return text + "9,DF,12\r";
}

TEST(ParallelConversionTest, GivesTheOneThreadRunOnEveryKindOfLine) {
    const std::string mixed = MixedLines();
    ExpectSameOnEveryChunking("mixed lines", mixed, PlotSpeciesDbh(2));
    // The added header line takes 301 bytes with its line end, more than the chunks of 1 and of
    // 100 bytes, and raises the number of header lines to three.
    ExpectSameOnEveryChunking("mixed lines, a header longer than a chunk", std::string(300, 'h') + "\n" + mixed,
                              PlotSpeciesDbh(3));
    ExpectSameOnEveryChunking("mixed lines read in blocks", mixed, PlotSpeciesDbh(2), 4096);
    // Asks for five header lines where the text has two, so the input ends while the header is
    // still being skipped and no record is left.
    ExpectSameOnEveryChunking("only header lines", "a\nb\n", PlotSpeciesDbh(5));
    ExpectSameOnEveryChunking("an empty input", "", PlotSpeciesDbh());

    std::string columns;
    // Every number keeps its width, or the columns would shift: 100 to 799 fills columns 1 to 3,
    // DF columns 4 and 5, and 10.5 to 89.5 columns 6 to 9. The first line is 100DF10.5.
    for (int i = 0; i < 700; ++i)
        columns += std::to_string(100 + i % 900) + "DF" + std::to_string(10 + i % 80) + ".5\n";
    ExpectSameOnEveryChunking(
        "column-formatted lines", columns,
        BuildConversionRequest(ColumnForm("", "", {{A::PlotId, 1, 3}, {A::SpeciesCode, 4, 5}, {A::Dbh, 6, 9}})));
}

TEST(ParallelConversionTest, StopsAtTheSameFailingLine) {
    std::string text = "plot,species,dbh\n";
    for (int i = 0; i < 3000; ++i) text += "1,DF,10\n";
    const std::string bad = text + "2,DF,1000.5\n" + text;
    ExpectSameOnEveryChunking("a failing line after 3,000", bad, PlotSpeciesDbh(1));
    EXPECT_EQ(RunOn(bad, PlotSpeciesDbh(1), Shared(4096, 64), 0).report.failedLine, 3002);
    ExpectSameOnEveryChunking("a failing first line", "1,DF,1000.5\n" + text, PlotSpeciesDbh());
    // A failed record is reported through the result itself, which is then the slot of the
    // attribute at fault, here the dbh of 1000.5.
    EXPECT_EQ(RunOn("1,DF,1000.5\n" + text, PlotSpeciesDbh(), Shared(100, 3), 0).result, Slot(A::Dbh));
    std::string failing;
    for (int i = 0; i < 3000; ++i)
        failing += i % 13 == 0 ? "99999,DF,10\n" : i % 7 == 0 ? "1,DF,1000.5\n" : "1,DF,10\n";
    ExpectSameOnEveryChunking("many failing lines, some on their plot id", failing, PlotSpeciesDbh());
    const CheckReport checked = CheckOn(failing, PlotSpeciesDbh(), Shared(100, 3), 0, kCheckListLimit).report;
    ASSERT_GE(checked.listed.size(), 2u);
    EXPECT_EQ(checked.listed[0].attribute, Slot(A::PlotId));
    EXPECT_EQ(checked.listed[1].attribute, Slot(A::Dbh));
}

TEST(ParallelConversionTest, RunsOneAfterAnotherBorrowTheSameThreads) {
    // Conversions and checks on one converter, succeeding, failing part way and cancelled, each as
    // on one thread, on the three workers and the reading thread the first run started.
    const std::string mixed = MixedLines();
    // The cut after 4,000 bytes may fall inside a line, so a line break goes in front of the
    // failing record to give it a line of its own.
    const std::string failing = mixed.substr(0, 4000) + "\n1,DF,1000.5\n" + mixed;
    const ConversionRequest request = PlotSpeciesDbh(2);
    TreeDataConverter converter;
    std::atomic<bool> cancel{false};
    converter.SetCancelFlag(&cancel);
    for (int round = 0; round < 3; ++round) {
        for (const std::string* text : {&mixed, &failing}) {
            const Outcome one = RunOn(*text, request, OneThread(), 0);
            // The chunk size changes with each round while the jobs stay at three, so setting the
            // threads again between runs must not cost new threads.
            converter.SetThreads(Shared(100 + round, 3));
            // A run uses up its reader and fills its sink, so each run gets new ones; only the
            // converter and its threads are carried over.
            LineReader reader(*text);
            StringSink sink;
            EXPECT_EQ(converter.ConvertLines(&reader, &sink, request), one.result);
            EXPECT_TRUE(sink.text() == one.output) << "round " << round;
            EXPECT_EQ(converter.report().failedLine, one.report.failedLine);
            LineReader checked(*text);
            // This converter has no observer, hence the empty progress list. The comparison
            // therefore also needs the one-thread check of these texts to report no progress; much
            // longer texts could break that.
            ExpectSameCheck({CheckLines(&converter, &checked, request, kCheckListLimit), {}},
                            CheckOn(*text, request, OneThread(), 0, kCheckListLimit), "round " + std::to_string(round));
        }
        cancel = true;
        LineReader reader(mixed);
        StringSink sink;
        EXPECT_EQ(converter.ConvertLines(&reader, &sink, request), ConversionCancelled);
        // The converter keeps the pointer to the flag, so it has to be cleared here or the
        // conversions of the next round would be cancelled as well.
        cancel = false;
    }
    // Three workers and one reading thread, after fifteen runs on this converter: two conversions,
    // two checks and a cancelled run in each of three rounds. The reference runs use converters of
    // their own and do not count here.
    EXPECT_EQ(converter.workers()->threadCount(), 4u);
}

TEST(ParallelConversionTest, TalliesSpeciesCodesBeyondTheLimitAsOneSummaryWould) {
    // More different codes than a summary tallies one by one: which are tallied depends on the order
    // in which they first come, across every chunk.
    std::string text;
    for (int i = 0; i < 6000; ++i) {
        // The first 4,000 records bring codes 0 to 3999 in rising order, the rest 5000 down to
        // 3001. Codes 3001 to 3999 thus come twice, which leaves 5,001 different ones, and the new
        // codes above 3999 arrive in falling order.
        const int code = i < 4000 ? i : 9000 - i;
        // Writes the code as three letters in base 26. Code 5000 gives 7, 10 and 8, so HKI; the
        // first letter never passes H, so every character stays a letter.
        text += "1," + std::string{char('A' + code / 676), char('A' + code / 26 % 26), char('A' + code % 26)} + ",10\n";
    }
    ExpectSameOnEveryChunking("6,000 records of 5,001 codes", text, PlotSpeciesDbh());
}

TEST(ParallelConversionTest, ConvertsLinesLongerThanABlockAsOneThreadDoes) {
    const std::string padding(200, ' ');
    std::string text;
    // Every seventh line carries 200 blanks in a fourth field, which the request does not read.
    // Such a line spans several blocks of 64 bytes, yet its three fields must convert like those
    // of a short line.
    for (int i = 0; i < 300; ++i) text += std::to_string(i) + ",DF,12" + (i % 7 == 0 ? "," + padding : "") + "\n";
    ExpectSameOnEveryChunking("long lines in pieces", text, PlotSpeciesDbh(), 64);
    const std::string longFailing = text + "1,DF,1000.5," + padding + "\n" + text;
    ExpectSameOnEveryChunking("a long failing line", longFailing, PlotSpeciesDbh(), 64);
    // 300 lines come before the failing one. A long line is read in several pieces but must count
    // as one, or this number would be too high.
    EXPECT_EQ(RunOn(longFailing, PlotSpeciesDbh(), Shared(100, 3), 64).report.failedLine, 301);
    ExpectSameOnEveryChunking("a long header line", padding + "\n" + text, PlotSpeciesDbh(1), 64);
}

// Records of one line and of several (quoted fields with line breaks, delimiters and quotes
// inside), failing ones among them, and a header of several lines: chunks end only between records.
TEST(ParallelConversionTest, QuotedRecordsOfSeveralLinesAsOneThreadReadsThem) {
    const char* species[] = {"\"DF\"", "\"D,F\"", "\"P\nP\"", "\"W\"\"L\"", "\"a\r\nb\nc\"", "12\""};
    std::string text = "\"plot\",\"species\nname\",dbh\n";
    for (int i = 0; i < 1500; ++i) {
        // Index 0 divides by 101 and by 11, so the very first record fails on its dbh and also has
        // a note of two lines. The factors differ, so later records mix failures, notes and line
        // ends in other ways.
        text += std::to_string(i % 37) + "," + species[i % 6] + "," + (i % 101 == 0 ? "\"1000.5\"" : "\"12.5\"") +
                (i % 11 == 0 ? ",\"a note,\nof two lines\"" : "") + (i % 2 == 0 ? "\n" : "\r\n");
    }
    ExpectSameOnEveryChunking("quoted records", text, PlotSpeciesDbh(1));
    ExpectSameOnEveryChunking("quoted records in blocks", text, PlotSpeciesDbh(1), 64);
    // The failing record's line is the one it starts on: after a header of two lines and records of
    // one, two or three lines.
    const Outcome failed = RunOn(text, PlotSpeciesDbh(1), Shared(100, 3), 0);
    EXPECT_EQ(failed.report.failedLine, 3);
    // Counted in lines: the header is on 1 and 2, the first record on 3 and 4, the second on 5 to
    // 7, and the failing third on 8. Counting records instead would give 4.
    const std::string later = "\"plot\nx\",species,dbh\n1,\"D\",2,\"a\nb\"\n2,DF,3,\"a\nb\nc\"\n3,DF,1000.5\n";
    EXPECT_EQ(RunOn(later, PlotSpeciesDbh(1), OneThread(), 0).report.failedLine, 8);
    EXPECT_EQ(RunOn(later, PlotSpeciesDbh(1), Shared(1, 1), 0).report.failedLine, 8);
    EXPECT_EQ(CheckOn(later, PlotSpeciesDbh(1), Shared(1, 1), 0, 10).report.listed.at(0).lineNumber, 8);

    // A quote left open fails the input, naming its line, however the run is shared.
    std::string converting = "plot,species,dbh\n";
    // Each of these records has a quoted field that is closed again, so the one quote left open is
    // the one added below. All of them have to convert, since a failing record would end the run
    // before the open quote is met.
    for (int i = 0; i < 1500; ++i)
        converting += std::to_string(i % 37) + (i % 2 == 0 ? ",\"D,F\",12\n" : ",DF,\"12\"\n");
    const std::string open = converting + "5,\"DF,12\n6,DF,12\n";
    ExpectSameOnEveryChunking("a quote left open", open, PlotSpeciesDbh(1));
    const Outcome openOne = RunOn(open, PlotSpeciesDbh(1), OneThread(), 0);
    EXPECT_EQ(openOne.result, ConversionInputFailed);
    const long openLine = static_cast<long>(std::count(converting.begin(), converting.end(), '\n')) + 1;
    EXPECT_EQ(openOne.report.error, UnclosedQuoteText(openLine));
    EXPECT_EQ(RunOn(open, PlotSpeciesDbh(1), Shared(100, 3), 0).report.error, openOne.report.error);
    EXPECT_EQ(RunOn(open, PlotSpeciesDbh(1), Shared(100, 3), 64).report.error, openOne.report.error);
}

TEST(ParallelConversionTest, ASemicolonFileAsOneThreadReadsIt) {
    std::string text = "plot;species;dbh\n";
    for (int i = 0; i < 2000; ++i) text += std::to_string(i % 37) + ";\"D;F\";" + std::to_string(i % 400) + ",5\n";
    ExpectSameOnEveryChunking("semicolons and decimal commas", text, PlotSpeciesDbh(1));
    const Outcome shared = RunOn(text, PlotSpeciesDbh(1), Shared(100, 3), 0);
    EXPECT_TRUE(shared.report.semicolonSeparated);
    // An output record takes 51 bytes with its line end, and the dbh stands in the four bytes from
    // offset 17. The 0,5 of the first record is therefore found at 17 as 0.5, and the 1,5 of the
    // second at 68 as 1.5.
    EXPECT_EQ(shared.output.substr(17, 4), " 0.5") << shared.output.substr(0, 51);
    EXPECT_EQ(shared.output.substr(51 + 17, 4), " 1.5") << shared.output.substr(51, 51);
}

TEST(ParallelConversionTest, BrokenTextFailsTheInputUnlessALineFailsBeforeIt) {
    // UTF-16 with a lone high surrogate late in the text.
    auto utf16 = [](const std::string& ascii) {
        std::string text = "\xFF\xFE";
        // Little-endian order, as the mark FF FE in front says: the ASCII byte comes first and a
        // zero byte after it.
        for (char c : ascii) text += std::string{c, '\0'};
        return text;
    };
    std::string good;
    for (int i = 0; i < 2000; ++i) good += "1,DF,10\n";
    // The length 2 is needed because the first byte is zero and would end a C string. The bytes
    // form the unit D800, which must be followed by a low surrogate, but a plain 1 follows.
    // substr(2) drops the byte order mark, as this piece is appended to a text that already has
    // one.
    const std::string broken = std::string("\x00\xD8", 2) + utf16("1,DF,10\n").substr(2);
    ExpectSameOnEveryChunking("UTF-16", utf16(good), PlotSpeciesDbh());
    ExpectSameOnEveryChunking("UTF-16 broken late", utf16(good) + broken, PlotSpeciesDbh());
    ExpectSameOnEveryChunking("UTF-16 broken late, in blocks", utf16(good) + broken, PlotSpeciesDbh(), 4096);
    ExpectSameOnEveryChunking("a failing line before the fault", utf16(good + "1,DF,1000.5\n" + good) + broken,
                              PlotSpeciesDbh(), 4096);
    EXPECT_EQ(RunOn(utf16(good) + broken, PlotSpeciesDbh(), Shared(4096, 64), 4096).result, ConversionInputFailed);
    // A failing line longer than a block, broken after its fields: the input fails, and the
    // report still names the line.
    const std::string longBroken = utf16(good + "1,DF,1000.5," + std::string(300, ' ')) + broken;
    ExpectSameOnEveryChunking("a long failing line broken after its fields", longBroken, PlotSpeciesDbh(), 64);
    const Outcome failed = RunOn(longBroken, PlotSpeciesDbh(), Shared(4096, 64), 64);
    EXPECT_EQ(failed.result, ConversionInputFailed);
    EXPECT_EQ(failed.report.failedLine, 2001);
}

TEST(ParallelConversionTest, ACancelledRunDeliversNothing) {
    std::string text;
    // 60,000 records in chunks of 64 lines make about 940 chunks, so a run cancelled at its first
    // progress report still has work ahead of it.
    for (int i = 0; i < 60000; ++i) text += "1,DF,10\n";
    std::atomic<bool> cancel{true};
    Outcome run = RunOn(text, PlotSpeciesDbh(), Shared(4096, 64), 0, &cancel);
    EXPECT_EQ(run.result, ConversionCancelled);
    EXPECT_EQ(run.output, "");

    // Set part way, from the progress observer.
    cancel = false;
    TreeDataConverter converter;
    converter.SetThreads(Shared(4096, 64));
    converter.SetCancelFlag(&cancel);
    // The flag is set while the run is under way, so chunks may already be converted when it is
    // seen. The sink must stay empty all the same.
    converter.SetProgressObserver([&](const RunProgress&) { cancel = true; });
    LineReader reader(text);
    StringSink sink;
    EXPECT_EQ(converter.ConvertLines(&reader, &sink, PlotSpeciesDbh()), ConversionCancelled);
    EXPECT_EQ(sink.text(), "");
    EXPECT_LT(converter.report().recordsWritten, 60000);
}

TEST(ParallelConversionTest, AFileAboveTheThresholdConvertsToTheSameFile) {
    TempDir dir;
    // Two copies come to at least 35,000 bytes, as no record is shorter than 7. That is far above
    // the threshold of 1,000 and more than four chunks of 8,192.
    const std::string input = dir.Write("in.csv", MixedLines() + MixedLines());
    ConversionRequest request =
        BuildConversionRequest(DelimitedForm(input, dir.File("one.grm"), {A::PlotId, A::SpeciesCode, A::Dbh}, 2));
    TreeDataConverter converter;
    converter.SetThreads(OneThread());
    ASSERT_EQ(converter.Convert(request), ConversionSucceeded);
    // Saved now because the report is that of the latest run and the second conversion replaces
    // it.
    const long records = converter.report().recordsWritten;

    ConversionThreads threads;
    threads.jobs = 4;
    threads.threshold = 1000;
    threads.chunkBytes = 8192;
    converter.SetThreads(threads);
    request.outputFileName = dir.File("shared.grm");
    ASSERT_EQ(converter.Convert(request), ConversionSucceeded);
    EXPECT_EQ(converter.report().recordsWritten, records);
    EXPECT_TRUE(ReadBytes(dir.File("one.grm")) == ReadBytes(dir.File("shared.grm")));
}

TEST(ParallelConversionTest, ThreadsAreEveryUsableCoreUnlessSet) {
    ConversionThreads threads;
    EXPECT_EQ(threads.Threads(), UsableCores());
    threads.jobs = 5;
    EXPECT_EQ(threads.Threads(), 5);
    threads.jobs = 100000;
    // The number of threads is capped at 64, however many jobs are asked for.
    EXPECT_EQ(threads.Threads(), 64);

    LineReader small("1,DF,10\n");
    threads.jobs = 2;
    // The text has 8 bytes. It is below the default threshold, and it is shared once the threshold
    // equals its size, so the limit itself counts as large enough.
    EXPECT_FALSE(threads.Shares(small));
    threads.threshold = 8;
    EXPECT_TRUE(threads.Shares(small));
    threads.jobs = 1;
    EXPECT_FALSE(threads.Shares(small));
}

}  // namespace
