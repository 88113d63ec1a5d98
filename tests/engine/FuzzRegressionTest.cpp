// Inputs with which fuzzing or the sanitizers found faults. Each is also kept in the corpus of its
// fuzz target (fuzz/corpus/), so the fuzz runs start from it too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestFiles.h"
#include "base/LineReader.h"
#include "base/OperatingSystem.h"
#include "engine/ConversionRequest.h"
#include "engine/OutputFile.h"
#include "engine/TreeDataConverter.h"
#include "engine/WholeFileCheck.h"

namespace {

// Every line, a line that comes in pieces put together.
std::vector<std::string> AllLines(LineReader* reader) {
    std::vector<std::string> lines;
    std::string_view piece;
    while (reader->ReadLine(&piece)) {
        lines.emplace_back(piece);
        while (reader->NextPiece(&piece)) lines.back() += piece;
    }
    return lines;
}

// Plot in columns 1-4, species 5-6, tree count 7-9 in tenths, DBH 10-13 in tenths of inches,
// diameter increment 14-16 in centimetres, height 17-20 in metres, value class 21.
ConversionRequest ColumnRequest() {
    ConversionRequest request;
    request.inputFormat = ColumnFormatted;
    request.fieldNumber.fill(-1);
    request.beginColumn.fill(-1);
    request.endColumn.fill(-1);
    const struct {
        TreeAttribute attribute;
        int begin, end, option;
    } kColumns[] = {
        {TreeAttribute::PlotId, 1, 4, 0},         {TreeAttribute::SpeciesCode, 5, 6, 0},
        {TreeAttribute::TreeCount, 7, 9, 1},      {TreeAttribute::Dbh, 10, 13, 1},
        {TreeAttribute::DbhIncrement, 14, 16, 3}, {TreeAttribute::Height, 17, 20, 1},
        {TreeAttribute::ValueClass, 21, 21, 0},
    };
    for (const auto& column : kColumns) {
        const int slot = Slot(column.attribute);
        request.include[slot] = 1;
        request.beginColumn[slot] = column.begin;
        request.endColumn[slot] = column.end;
        request.option[slot] = column.option;
    }
    return request;
}

// Plot in field 1, species in field 2, DBH in field 3.
ConversionRequest DelimitedRequest() {
    ConversionRequest request;
    request.inputFormat = Delimited;
    request.fieldNumber.fill(-1);
    request.beginColumn.fill(-1);
    request.endColumn.fill(-1);
    int field = 1;
    for (TreeAttribute attribute : {TreeAttribute::PlotId, TreeAttribute::SpeciesCode, TreeAttribute::Dbh}) {
        request.include[Slot(attribute)] = 1;
        request.fieldNumber[Slot(attribute)] = field++;
    }
    return request;
}

std::string ConvertText(std::string_view text, const ConversionRequest& request, int* result) {
    TreeDataConverter converter;
    LineReader reader(text);
    StringSink sink;
    *result = converter.ConvertLines(&reader, &sink, request);
    return sink.text();
}

// Growing the buffer for a line longer than the read block moved the buffer and then copied the
// line's start from the freed one: the line came out garbled (a use after free). Such lines now come
// in pieces; put together they are the line.
TEST(FuzzRegressionTest, LinesLongerThanTheReadBlockStayWhole) {
    TempDir folder;
    const std::string longLine(300, 'x');
    const std::string path = folder.Write("input.txt", "12\n27,14\r\n" + longLine + "\n\nlast");
    const std::vector<std::string> expected = {"12", "27,14", longLine, "", "last"};
    for (size_t blockSize : {1, 2, 7, 64, 4096}) {
        InputFile file;
        ASSERT_TRUE(file.Open(path));
        LineReader reader(&file, blockSize);
        EXPECT_EQ(AllLines(&reader), expected) << "block of " << blockSize << " bytes";
        EXPECT_FALSE(reader.failed());
    }
}

TEST(FuzzRegressionTest, ARecordLongerThanTheDefaultBlockConvertsWhole) {
    TempDir folder;
    const std::string text = "7,DF,12.5," + std::string(200000, 'x') + "\n8,WP,3\n";
    ConversionRequest request = DelimitedRequest();
    request.inputFileName = folder.Write("input.csv", text);
    request.outputFileName = folder.File("output.grm");
    TreeDataConverter converter;
    ASSERT_EQ(converter.Convert(request), ConversionSucceeded);

    int result;
    const std::string fromMemory = ConvertText(text, request, &result);
    ASSERT_EQ(result, ConversionSucceeded);
    EXPECT_EQ(fromMemory.substr(0, 21), "   7  11.00001DF 12.5");
    EXPECT_EQ(ReadBytes(request.outputFileName), fromMemory);
}

// A text with no storage behind it reached memchr with a null pointer.
TEST(FuzzRegressionTest, AnEmptyTextWithoutStorageHasNoLines) {
    LineReader reader{std::string_view()};
    std::string_view line;
    EXPECT_FALSE(reader.ReadLine(&line));
    int result;
    EXPECT_EQ(ConvertText(std::string_view(), DelimitedRequest(), &result), "");
    EXPECT_EQ(result, ConversionSucceeded);
}

// A species that the line does not reach was copied from a null pointer.
TEST(FuzzRegressionTest, ABlankLineInTheBodyIsARecordWithBlankSpecies) {
    int result;
    const std::string output = ConvertText("   3WP 2512342.530.52\n\n", ColumnRequest(), &result);
    ASSERT_EQ(result, ConversionSucceeded);
    EXPECT_EQ(output,
              "   3  12.50001WP 1234  9100                    20\r\n"
              "   0  2.100001    0.0" +
                  std::string(27, ' ') + "0\r\n");
}

// A record that failed on a line whose rest could not be decoded (a lone surrogate after the fields
// the record reads) ended the run as a failed record when read in blocks, where the cutter had no
// need to read on, and as an input failure when read from memory. The failing line is now read to
// its end first: an input failure either way.
TEST(FuzzRegressionTest, AFailingRecordOnALineThatCannotBeReadIsAnInputFailure) {
    std::string text = "\xFE\xFF";
    for (const char c : std::string_view("1,TOOLONG,5,x,")) text += std::string{'\0', c};
    text += "\xDC\x00";  // a lone low surrogate
    text += std::string{'\0', '\n'};
    int result;
    EXPECT_EQ(ConvertText(text, DelimitedRequest(), &result), "");
    EXPECT_EQ(result, ConversionInputFailed);
    for (size_t blockSize : {2, 4, 8}) {
        MemorySource source(text, blockSize);
        LineReader reader(&source, blockSize);
        StringSink sink;
        TreeDataConverter converter;
        EXPECT_EQ(converter.ConvertLines(&reader, &sink, DelimitedRequest()), ConversionInputFailed) << blockSize;
        // The whole-file check reads the line as the conversion does: not a failing line, an input failure.
        MemorySource again(text, blockSize);
        LineReader checked(&again, blockSize);
        const CheckReport report = CheckLines(&converter, &checked, DelimitedRequest());
        EXPECT_EQ(report.result, ConversionInputFailed) << blockSize;
        EXPECT_TRUE(report.listed.empty()) << blockSize;
        EXPECT_EQ(report.failingLines, 0) << blockSize;
    }
}

// A strict run's line with a questionable value that the input cut short (UTF-16 ending half way
// through a code unit) failed the line when the run was shared among threads, and the input on one
// thread. It is an input failure either way, as a failing record on such a line is.
TEST(FuzzRegressionTest, AQuestionableValueOnALineCutShortIsAnInputFailureOfAStrictRun) {
    std::string text = "\xFE\xFF";
    for (const char c : std::string_view("1,DF,-30")) text += std::string{'\0', c};
    text += '\0';  // half a code unit
    ConversionThreads shared;
    shared.jobs = 2;
    shared.threshold = 0;
    for (const ConversionThreads& threads : {ConversionThreads{1}, shared}) {
        for (size_t blockSize : {2, 5, 64}) {
            MemorySource source(text, blockSize);
            LineReader reader(&source, blockSize);
            StringSink sink;
            TreeDataConverter converter;
            converter.SetThreads(threads);
            WarningTally tally;
            converter.SetWarnings({&tally, 1, true});
            EXPECT_EQ(converter.ConvertLines(&reader, &sink, DelimitedRequest()), ConversionInputFailed)
                << threads.jobs << " threads, blocks of " << blockSize;
            EXPECT_EQ(sink.text(), "");
        }
    }
}

}  // namespace
