/*
 * Tests delimited text at three levels: choosing the dialect from a first line, splitting a record
 * into fields, and finding where whole records end when quoted fields hold line feeds. Most tests
 * compare fixed inputs with fixed results. The last one has no expected values of its own:
 * DrawnLines makes text from a seeded generator, and DelimitedRecords must group it as
 * RecordsLineByLine does, which gets its answer from a FieldScanner one line at a time. A change
 * to the quoting rules therefore has to reach both the scanner and the grouping.
 */
#include "engine/DelimitedSyntax.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using enum DelimitedDialect;

// The record with decimal commas has five semicolons against two commas and is Semicolon; "1;2,5"
// has one of each, and the tie goes to CommaTab, as does a line without delimiters. Delimiters
// inside quoted texts do not count.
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
    // The semicolon is the fifth byte, so a block of 4 holds just "plot", which alone would give
    // CommaTab. The peek has to look past the first block.
    for (const size_t block : {size_t{4}, LineReader::kDefaultBlockSize}) {
        const std::string text = "plot;dbh\n1;12,5\n";
        MemorySource source(text);
        LineReader reader(&source, block);
        EXPECT_EQ(PeekDialect(&reader), Semicolon) << "a block of " << block;
        std::string_view line;
        ASSERT_TRUE(reader.ReadLine(&line));
        // With the small block the reader may give the line in pieces, so its text is compared
        // only when it came whole. The line number must be 1 either way.
        if (reader.lineIsWhole()) {
            EXPECT_EQ(line, "plot;dbh");
        }
        EXPECT_EQ(reader.lineNumber(), 1);
    }
    LineReader empty(std::string_view(""));
    EXPECT_EQ(PeekDialect(&empty), CommaTab);
    // Only the first bytes of a long first line count.
    const std::string late = std::string(kDialectSample, 'x') + ";a;b\n";
    // The two semicolons start right after the sample. Counted, they would make the line
    // Semicolon, so CommaTab shows that the peek stops at kDialectSample bytes.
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
    // A quote opens a field only as its very first byte. After the closing quote the rest is plain
    // text up to the next delimiter, so "ab"c"d,e gives abc"d and e.
    for (const auto& c : cases) EXPECT_EQ(SplitDelimitedFields(c.record, c.dialect), c.fields) << c.what;
}

TEST(DelimitedSyntaxTest, WholeLinesGroupIntoRecords) {
    const DelimitedRecords records(CommaTab);
    const struct {
        const char* what;
        std::string lines;
        // Bytes up to and including the line feed that ends the last whole record; 0 when no
        // record ends.
        size_t wholeLength;
        // Line feeds inside the records that wholeLength covers. Those of a record still open at
        // the end are left out.
        long joined;
    } cases[] = {
        {"lines without quotes", "a,b\nc\n", 6, 0},
        {"quoted fields closed in their lines", "\"a\",\"b,c\"\n1,\"x\"\r\n", 17, 0},
        {"a record of three lines", "1,\"a\nb\nc\",2\n3\n", 14, 2},
        {"a record still open at the end", "1,2\n3,\"open\n4\n", 4, 0},
        {"no record ends", "\"open\nstill\n", 0, 0},
        {"a quote inside a field opens nothing", "12\",5\n6\n", 8, 0},
        {"an escaped quote and a line feed after it", "\"a\"\"\nb\"\nc\n", 10, 1},
        {"a quote after the closing one opens nothing", "\"a\"b\"\nc\n", 8, 0},
        {"a quote after a blank opens nothing", "1, \"a\n2\n", 8, 0},
        {"a quoted line feed after a plain quote", "12\",\"a\nb\"\n3\n", 12, 1},
        // Each of these puts its quotes where one 64-byte step of the scan ends and the next starts.
        {"a field opened at the 64th byte", std::string(62, 'x') + ",\"a\nb\"\n", 69, 1},
        {"two quotes in a row across the 64th byte", "\"" + std::string(62, 'x') + "\"\"\"\n", 67, 0},
        {"a field opened after a delimiter at the 64th byte", std::string(63, 'x') + ",\"\n\"\n", 68, 1},
        {"a plain quote at the 65th byte", std::string(64, 'x') + "\"\n\"a\n\"\n", 71, 1},
    };
    for (const auto& c : cases) {
        // No count can be -1, so a call that leaves the result unset is noticed.
        long joined = -1;
        EXPECT_EQ(records.WholeRecords(c.lines, &joined), c.wholeLength) << c.what;
        EXPECT_EQ(joined, c.joined) << c.what;
    }
}

// The records as a FieldScanner finds them, line by line: the length of those that end in `lines`
// and the line feeds inside them.
std::pair<size_t, long> RecordsLineByLine(std::string_view lines, DelimitedDialect dialect) {
    FieldScanner scanner(dialect);
    scanner.StartRecord(1);
    size_t whole = 0, at = 0;
    // joinedNow runs on over the whole text, and joined takes its value when a record ends. For
    // "1,2\n3,"open\n4\n" joinedNow reaches 2, but the result stays {4, 0}, as the second record
    // never closes.
    long joined = 0, joinedNow = 0;
    for (size_t feed; (feed = lines.find('\n', at)) != std::string_view::npos; at = feed + 1) {
        // The fields themselves are not needed, so both callbacks are empty; the scan is run for
        // the quoting state it leaves behind.
        scanner.Scan(
            LineReader::LineBefore(lines.data() + at, lines.data() + feed), [](std::string_view) {}, [] {});
        if (scanner.inQuotes()) {
            ++joinedNow;
            continue;
        }
        whole = feed + 1;
        joined = joinedNow;
        // Started anew only once a record has ended. Doing so after a line that ends in quotes
        // would lose the open quote, and the next line would be read as a new record.
        scanner.StartRecord(1);
    }
    return {whole, joined};
}

// Text as programs write it: fields plain or quoted (with two quotes in a row, delimiters and line
// ends inside), now and then a quote that opens nothing; or bytes drawn at random from the quote,
// the delimiters of both dialects, line ends and text. Long enough to take many steps of the scan.
std::string DrawnLines(std::mt19937* random) {
    // Gives 0 to below - 1, so below must not be 0.
    const auto draw = [random](size_t below) { return static_cast<size_t>((*random)() % below); };
    std::string lines;
    if (draw(2) == 0) {
        // Four of the 13 characters are quotes, which makes quotes in a row and reopened fields
        // frequent.
        const std::string bytes = "\"\"\"\",,;\t\n\r ab";
        lines.resize(draw(300));
        for (char& c : lines) c = bytes[draw(bytes.size())];
        return lines + '\n';
    }
    // Only quoted text draws line ends. Plain text may draw delimiters, which split it into
    // further fields.
    const std::string plain = "ab1 ,;\t", quoted = "ab1 ,;\t\n\r";
    for (size_t field = 0, fields = draw(60); field < fields; ++field) {
        const bool inQuotes = draw(2) == 0;
        if (inQuotes) lines += '"';
        for (size_t i = 0, length = draw(12); i < length; ++i) {
            const std::string& chars = inQuotes ? quoted : plain;
            // About one character in 40 becomes a quote. Inside quotes it is doubled, so the field
            // stays open; in plain text it is single, and opens a field if it comes right after a
            // delimiter or line feed.
            lines += draw(40) == 0 ? std::string(inQuotes ? "\"\"" : "\"") : std::string(1, chars[draw(chars.size())]);
        }
        if (inQuotes) lines += '"';
        lines += draw(8) == 0 ? '\n' : ",;\t"[draw(3)];
    }
    return lines + '\n';
}

TEST(DelimitedSyntaxTest, RecordsAreGroupedAsTheQuotingRulesReadThem) {
    // The fixed seed draws the same texts on each run, so a mismatch can be repeated.
    std::mt19937 random(24);
    for (const DelimitedDialect dialect : {CommaTab, Semicolon}) {
        const DelimitedRecords records(dialect);
        for (int draw = 0; draw < 4000; ++draw) {
            const std::string lines = DrawnLines(&random);
            long joined = -1;
            const size_t whole = records.WholeRecords(lines, &joined);
            // Stops at the first mismatch and prints the text with its control characters escaped.
            ASSERT_EQ(std::make_pair(whole, joined), RecordsLineByLine(lines, dialect))
                << testing::PrintToString(lines);
        }
    }
}

}  // namespace
