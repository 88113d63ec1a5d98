#include "engine/DelimitedSyntax.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using enum DelimitedDialect;

TEST(DelimitedSyntaxTest, TheFirstLineDecidesTheDialect) {
    const struct {
        const char* what;
        std::string firstLine;
        DelimitedDialect dialect;
    } cases[] = {
        {"a comma file", "plot,tree,species,dbh", CommaTab},
        {"a tab file", "plot\ttree\tspecies", CommaTab},
        {"a semicolon file", "plot;tree;species;dbh", Semicolon},
        {"a semicolon header alone decides", "plot;dbh", Semicolon},
        {"a semicolon record with decimal commas", "101;1;17,203;L;93;14,6", Semicolon},
        {"as many commas as semicolons", "1;2,5", CommaTab},
        {"a tab beside semicolons", "plot;tree\tdbh", CommaTab},
        {"a comma file with a semicolon in a quoted text", "plot,\"notes; more\",dbh", CommaTab},
        {"commas in quoted texts of a semicolon file", "\"a,b,c\";\"d,e\";f", Semicolon},
        {"two quotes inside a quoted text", "\"x\"\";\"\";y\",a,b", CommaTab},
        {"a semicolon that is plain text of a comma file", "plot,tree;x,dbh", CommaTab},
        {"no delimiter at all", "plot", CommaTab},
        {"an empty line", "", CommaTab},
    };
    for (const auto& c : cases) EXPECT_EQ(DetectDialect(c.firstLine), c.dialect) << c.what;
}

TEST(DelimitedSyntaxTest, TheDialectIsPeekedWithoutReadingTheFirstLine) {
    for (const size_t block : {size_t{4}, LineReader::kDefaultBlockSize}) {
        const std::string text = "plot;dbh\n1;12,5\n";
        MemorySource source(text);
        LineReader reader(&source, block);
        EXPECT_EQ(PeekDialect(&reader), Semicolon) << "a block of " << block;
        std::string_view line;
        ASSERT_TRUE(reader.ReadLine(&line));
        if (reader.lineIsWhole()) {
            EXPECT_EQ(line, "plot;dbh");
        }
        EXPECT_EQ(reader.lineNumber(), 1);
    }
    LineReader empty(std::string_view(""));
    EXPECT_EQ(PeekDialect(&empty), CommaTab);
    // Only the first bytes of a long first line count.
    const std::string late = std::string(kDialectSample, 'x') + ";a;b\n";
    LineReader longLine(late);
    EXPECT_EQ(PeekDialect(&longLine), CommaTab);
}

TEST(DelimitedSyntaxTest, FieldsOfARecord) {
    const struct {
        const char* what;
        std::string record;
        DelimitedDialect dialect;
        std::vector<std::string> fields;
    } cases[] = {
        {"plain fields", "a,b\tc", CommaTab, {"a", "b", "c"}},
        {"quotes removed", "\"a\",\"b\"", CommaTab, {"a", "b"}},
        {"two quotes are one", "\"say \"\"hi\"\"\"", CommaTab, {"say \"hi\""}},
        {"delimiters inside", "\"a,b\tc\",d", CommaTab, {"a,b\tc", "d"}},
        {"a line break inside", "\"two\nlines\",x", CommaTab, {"two\nlines", "x"}},
        {"text after the closing quote", "\"ab\"cd,e", CommaTab, {"abcd", "e"}},
        {"a quote after the closing one is plain", "\"ab\"c\"d,e", CommaTab, {"abc\"d", "e"}},
        {"an empty quoted field", "\"\",x", CommaTab, {"", "x"}},
        {"a quote not at the start is plain", "12\",5\"x", CommaTab, {"12\"", "5\"x"}},
        {"a blank before the quote makes it plain", " \"a,b\"", CommaTab, {" \"a", "b\""}},
        {"an open quote runs to the end", "\"a,b", CommaTab, {"a,b"}},
        {"semicolons delimit, commas do not", "1;12,5;\"a;b\"", Semicolon, {"1", "12,5", "a;b"}},
        {"a tab of a semicolon file is text", "a\tb;c", Semicolon, {"a\tb", "c"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitDelimitedFields(c.record, c.dialect), c.fields) << c.what;
}

TEST(DelimitedSyntaxTest, WholeLinesGroupIntoRecords) {
    const DelimitedRecords records(CommaTab);
    const struct {
        const char* what;
        std::string lines;
        size_t wholeLength;
        long joined;
    } cases[] = {
        {"lines without quotes", "a,b\nc\n", 6, 0},
        {"quoted fields closed in their lines", "\"a\",\"b,c\"\n1,\"x\"\r\n", 17, 0},
        {"a record of three lines", "1,\"a\nb\nc\",2\n3\n", 14, 2},
        {"a record still open at the end", "1,2\n3,\"open\n4\n", 4, 0},
        {"no record ends", "\"open\nstill\n", 0, 0},
        {"a quote inside a field opens nothing", "12\",5\n6\n", 8, 0},
        {"an escaped quote and a line feed after it", "\"a\"\"\nb\"\nc\n", 10, 1},
    };
    for (const auto& c : cases) {
        long joined = -1;
        EXPECT_EQ(records.WholeRecords(c.lines, &joined), c.wholeLength) << c.what;
        EXPECT_EQ(joined, c.joined) << c.what;
    }
}

}  // namespace
