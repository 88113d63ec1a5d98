// Inputs with which fuzzing or the sanitizers found faults. Each is also kept in the corpus of its
// fuzz target (fuzz/corpus/), so the fuzz runs start from it too.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "engine/ConversionRequest.h"
#include "engine/LineReader.h"
#include "engine/OutputFile.h"
#include "engine/TreeDataConverter.h"

namespace {

std::vector<std::string> AllLines(LineReader* reader) {
    std::vector<std::string> lines;
    std::string_view line;
    while (reader->ReadLine(&line)) lines.emplace_back(line);
    return lines;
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
// line's start from the freed one: the line came out garbled (a use after free).
TEST(FuzzRegressionTest, LinesLongerThanTheReadBlockStayWhole) {
    ScratchFolder folder;
    const std::string longLine(300, 'x');
    const std::string path = folder.Write("input.txt", "12\n27,14\r\n" + longLine + "\n\nlast");
    const std::vector<std::string> expected = {"12", "27,14", longLine, "", "last"};
    for (size_t blockSize : {1, 2, 7, 64, 4096}) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        LineReader reader(file, blockSize);
        EXPECT_EQ(AllLines(&reader), expected) << "block of " << blockSize << " bytes";
        EXPECT_FALSE(reader.failed());
        std::fclose(file);
    }
}

TEST(FuzzRegressionTest, ARecordLongerThanTheDefaultBlockConvertsWhole) {
    ScratchFolder folder;
    const std::string text = "7,DF,12.5," + std::string(200000, 'x') + "\n8,WP,3\n";
    ConversionRequest request = DelimitedRequest();
    request.inputFileName = folder.Write("input.csv", text);
    request.outputFileName = folder.Path("output.grm");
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

}  // namespace
