/*
 * Checks that a line reader splits text into the same lines whether it reads from memory or block
 * by block from a file. ReadLine gives a line without its line end; where lineIsWhole is then
 * false, that was only the first piece, and NextPiece gives the rest until it returns false. The
 * line number counts lines, not pieces.
 */
#include "base/LineReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestFiles.h"
#include "base/OperatingSystem.h"

namespace {

TEST(LineReaderTest, LinesOfAnyLengthAndEitherLineEnd) {
    const std::string longLine(5000, 'a');
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"line feeds", "a\nb\n", {"a", "b"}},
        {"carriage return and line feed", "a\r\nb\r\n", {"a", "b"}},
        {"no final line end", "a\nb", {"a", "b"}},
        {"a final carriage return", "a\r\nb\r", {"a", "b"}},
        {"a carriage return inside a line stays", "a\rb\n", {"a\rb"}},
        {"empty lines", "\n\r\n\n", {"", "", ""}},
        {"long lines are whole", longLine + "\r\n" + longLine, {longLine, longLine}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        LineReader reader(c.text);
        std::vector<std::string> lines;
        std::string_view line;
        while (reader.ReadLine(&line)) lines.emplace_back(line);
        EXPECT_EQ(lines, c.lines) << c.what;
        // The ReadLine that returned false at the end must not have counted: empty text leaves the
        // number at 0.
        EXPECT_EQ(reader.lineNumber(), static_cast<long>(c.lines.size())) << c.what;
    }
}

TEST(LineReaderTest, ReadsFilesLargerThanItsBlockAndLongerLinesInPieces) {
    std::string text;
    for (int i = 0; i < 100000; ++i) text += std::to_string(i) + (i % 2 ? "\r\n" : "\n");
    const size_t block = LineReader::kDefaultBlockSize;
    text += std::string(2 * block + 1, 'y') + "\r\n";  // lines longer than a block
    text += std::string(3 * block, 'z');               // the last one without a line end
    // The directory is declared before the file and the reader after it, so they are destroyed in
    // the order reader, file, directory.
    TempDir dir;
    InputFile file;
    ASSERT_TRUE(file.Open(dir.Write("lines.txt", text)));
    LineReader reader(&file);
    std::string_view line;
    for (int i = 0; i < 100000; ++i) {
        ASSERT_TRUE(reader.ReadLine(&line));
        ASSERT_TRUE(reader.lineIsWhole());
        ASSERT_EQ(line, std::to_string(i));
    }
    for (const std::string& expected : {std::string(2 * block + 1, 'y'), std::string(3 * block, 'z')}) {
        ASSERT_TRUE(reader.ReadLine(&line));
        EXPECT_FALSE(reader.lineIsWhole());
        std::string whole(line);
        // Starts at 1 for the piece ReadLine gave. With no piece above one block, 2 * block + 1
        // characters need at least three.
        size_t pieces = 1;
        for (std::string_view piece; reader.NextPiece(&piece); ++pieces) {
            EXPECT_LE(piece.size(), block);
            whole += piece;
        }
        EXPECT_TRUE(whole == expected) << "a line of " << whole.size() << " characters";
        EXPECT_GE(pieces, 3u);
    }
    EXPECT_FALSE(reader.ReadLine(&line));
    // ReadLine returns false at the end of the file, and failed() shows that no read error caused
    // it.
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(reader.lineNumber(), 100002);
}

}  // namespace
