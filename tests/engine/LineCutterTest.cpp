#include "engine/LineCutter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ByteSource.h"

namespace {

// Slots index the include, position and text arrays alike, so one constant picks an attribute's
// settings in the request and its result in FieldTexts.
constexpr int kPlot = 0, kTree = 1, kStatus = 3, kSpecies = 4, kDbh = 5;

// Gives each listed slot its include flag and field number; {kSpecies, 4} reads the fourth field.
// The other slots keep -1, which is no field number, and the include flag a new request has.
ConversionRequest DelimitedRequest(std::initializer_list<std::pair<int, int>> slotFields) {
    ConversionRequest request;
    request.inputFormat = Delimited;
    request.fieldNumber.fill(-1);
    request.beginColumn.fill(-1);
    request.endColumn.fill(-1);
    for (const auto& [slot, field] : slotFields) {
        request.include[slot] = 1;
        request.fieldNumber[slot] = field;
    }
    return request;
}

// Maps one slot to the columns begin to end, both included. A test that needs a second range adds
// it to the returned request and must set the include flag as well as both columns.
ConversionRequest ColumnRequest(int slot, int begin, int end) {
    ConversionRequest request;
    request.inputFormat = ColumnFormatted;
    request.fieldNumber.fill(-1);
    request.beginColumn.fill(-1);
    request.endColumn.fill(-1);
    request.include[slot] = 1;
    request.beginColumn[slot] = begin;
    request.endColumn[slot] = end;
    return request;
}

FieldTexts Cut(const ConversionRequest& request, std::string_view line) {
    FieldTexts fields;
    // Each slot starts with text, so one the cutter forgot to clear shows as "stale" instead of
    // passing for an empty field.
    fields.fill("stale");
    LineCutter(request).Cut(line, &fields);
    return fields;
}

TEST(LineCutterTest, DelimitedFieldsByNumber) {
    const ConversionRequest request = DelimitedRequest({{kPlot, 1}, {kTree, 2}, {kStatus, 3}, {kSpecies, 4}});
    struct Case {
        const char* what;
        std::string line;
        const char* plot;
        const char* tree;
        const char* status;
        const char* species;
    };
    const Case cases[] = {
        {"two delimiters make an empty field", "12,5,,DF", "12", "5", "", "DF"},
        {"tab and comma are equivalent", "12\t5,\tDF", "12", "5", "", "DF"},
        {"blanks are kept", "12,5,1, DF ", "12", "5", "1", " DF "},
        {"quotes around a field are no part of it", "\"12\",5,1,\"DF\"", "12", "5", "1", "DF"},
        {"a quote inside a field is an ordinary character", "12\",5\",1,D\"F", "12\"", "5\"", "1", "D\"F"},
        {"no delimiter is one field", "12", "12", "", "", ""},
        {"fields beyond the line stay empty", "12,5", "12", "5", "", ""},
        {"a trailing delimiter ends with an empty field", "12,5,1,", "12", "5", "1", ""},
        {"a blank line has only empty fields", "", "", "", "", ""},
        {"a field is cut to ten characters", "1234567890123,5,1,DF", "1234567890", "5", "1", "DF"},
    };
    for (const Case& c : cases) {
        const FieldTexts fields = Cut(request, c.line);
        EXPECT_EQ(fields[kPlot], c.plot) << c.what;
        EXPECT_EQ(fields[kTree], c.tree) << c.what;
        EXPECT_EQ(fields[kStatus], c.status) << c.what;
        EXPECT_EQ(fields[kSpecies], c.species) << c.what;
    }
}

// The whole fields of a line, as a header line is read, are those the cutter hands to attributes.
TEST(LineCutterTest, SplitGivesEveryWholeFieldAsTheCutterCutsIt) {
    using Fields = std::vector<std::string>;
    const std::pair<std::string, Fields> cases[] = {
        {"12,5,,DF", {"12", "5", "", "DF"}},
        {"plot\ttree,\t\"DBH (in)\" ", {"plot", "tree", "", "DBH (in) "}},
        {"\"a,b\",\"say \"\"hi\"\"\",c\"d", {"a,b", "say \"hi\"", "c\"d"}},
        {"one field", {"one field"}},
        {"", {""}},
        {"a,", {"a", ""}},
        {"a name longer than ten characters,b", {"a name longer than ten characters", "b"}},
    };
    for (const auto& [line, expected] : cases) {
        const Fields fields = SplitDelimitedFields(line, DelimitedDialect::CommaTab);
        EXPECT_EQ(fields, expected) << line;
        for (size_t field = 0; field < fields.size(); ++field) {
            const FieldTexts cut = Cut(DelimitedRequest({{kPlot, static_cast<int>(field) + 1}}), line);
            EXPECT_EQ(cut[kPlot], fields[field].substr(0, kFieldTextWidth)) << line << " field " << field + 1;
        }
    }
}

TEST(LineCutterTest, EverySlotIsClearedAndOnlyIncludedSlotsAreFilled) {
    ConversionRequest request = DelimitedRequest({{kSpecies, 2}, {kDbh, 3}});
    request.fieldNumber[kPlot] = 1;  // a position without its include flag is not read
    const FieldTexts fields = Cut(request, "7,DF,12.3");
    for (int slot = 0; slot < kAttributeSlots; ++slot) {
        if (slot == kSpecies || slot == kDbh) continue;
        EXPECT_EQ(fields[slot], "") << "slot " << slot;
    }
    EXPECT_EQ(fields[kSpecies], "DF");
    EXPECT_EQ(fields[kDbh], "12.3");
}

TEST(LineCutterTest, SeveralAttributesMayShareAField) {
    // Slots 0 and 1 read field 2 while slot 3 reads field 1, so field numbers do not rise with the
    // slots, and reading a field for one slot must not use it up for the next.
    const FieldTexts fields = Cut(DelimitedRequest({{kTree, 2}, {kPlot, 2}, {kStatus, 1}}), "a,b");
    EXPECT_EQ(fields[kPlot], "b");
    EXPECT_EQ(fields[kTree], "b");
    EXPECT_EQ(fields[kStatus], "a");
}

// Near and far field numbers, shared fields and fields beyond the line, against the whole fields
// of the line: each attribute gets the first characters of its field, or nothing.
TEST(LineCutterTest, EveryMappingGetsItsFieldsFirstCharacters) {
    std::string wide = "1";
    for (int k = 2; k <= 1100; ++k) wide.append(",").append(std::to_string(k));
    const std::vector<std::string> lines = {"",
                                            ",",
                                            "a",
                                            "a,b,c",
                                            "7,DF,12.345678901234,,\tx",
                                            wide,
                                            wide + ",tail field of many characters",
                                            "12345678901234567890,\t,,",
                                            "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22"};
    std::vector<std::vector<std::pair<int, int>>> mappings = {
        {{kPlot, 1}},
        {{kPlot, 3}, {kTree, 1}, {kDbh, 7}},  // fields between that nothing reads
        {{kPlot, 3}, {kTree, 1}, {kStatus, 3}, {kSpecies, 3}, {kDbh, 2}},
        {{kPlot, 2}, {kTree, 2}, {kSpecies, 17}, {kDbh, 1024}},
        {{kPlot, 1}, {kTree, 1025}, {kDbh, 1101}},  // beyond the indexed fields
        {{kPlot, 1100}, {kTree, 5}, {kStatus, 5000}},
    };
    // Every slot read: from consecutive fields, from fields with one between, in reverse order.
    for (const int gap : {0, 1, 2}) {
        std::vector<std::pair<int, int>> all;
        for (int slot = 0; slot < kAttributeSlots; ++slot) {
            const int field = gap == 2 ? kAttributeSlots - slot : slot + 1 + (gap == 1 && slot >= 10 ? 1 : 0);
            all.emplace_back(slot, field);
        }
        mappings.push_back(all);
    }
    for (const auto& mapping : mappings) {
        const ConversionRequest request = DelimitedRequest({});
        ConversionRequest r = request;
        for (const auto& [slot, field] : mapping) {
            r.include[slot] = 1;
            r.fieldNumber[slot] = field;
        }
        for (const std::string& line : lines) {
            const std::vector<std::string> whole = SplitDelimitedFields(line, DelimitedDialect::CommaTab);
            const FieldTexts fields = Cut(r, line);
            for (int slot = 0; slot < kAttributeSlots; ++slot) {
                std::string expected;
                for (const auto& [s, field] : mapping) {
                    if (s == slot && field <= static_cast<int>(whole.size()))
                        expected = whole[field - 1].substr(0, kFieldTextWidth);
                }
                EXPECT_EQ(fields[slot], expected) << "slot " << slot << " of " << line.substr(0, 40);
            }
        }
    }
}

TEST(LineCutterTest, ColumnsByBeginAndEnd) {
    struct Case {
        int begin, end;
        std::string line;
        const char* text;
    };
    const Case cases[] = {
        {5, 7, "0001012DF", "012"},
        {10, 12, "0001012DF", ""},                      // starts after the line's last character
        {8, 12, "0001012DF", "DF"},                     // runs past it: what exists
        {9, 9, "0001012DF", "F"},                       // one column
        {1, 20, "abcdefghijklmnopqrst", "abcdefghij"},  // at most ten characters
        {3, 4, "", ""},                                 // a blank line
        {1, 3, " 7 ", " 7 "},                           // blanks kept
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cut(ColumnRequest(kSpecies, c.begin, c.end), c.line)[kSpecies], c.text)
            << c.begin << "-" << c.end << " of \"" << c.line << '"';
    }
}

// Several ranges, the line ending after all of them, exactly at the last one's end, or inside them.
TEST(LineCutterTest, ColumnsOfALineThatEndsAmongTheRanges) {
    ConversionRequest request = ColumnRequest(kSpecies, 8, 12);
    request.include[kPlot] = 1;
    request.beginColumn[kPlot] = 1;
    request.endColumn[kPlot] = 4;
    const struct {
        std::string line;
        const char* plot;
        const char* species;
    } cases[] = {
        {"   1xxxDF 12345", "   1", "DF 12"},
        {"   1xxxDF 12", "   1", "DF 12"},
        {"   1xxxDF 1", "   1", "DF 1"},
        {"   1xxxDF", "   1", "DF"},
        {"   1xxx", "   1", ""},
        {"  1", "  1", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const FieldTexts fields = Cut(request, c.line);
        EXPECT_EQ(fields[kPlot], c.plot) << '"' << c.line << '"';
        EXPECT_EQ(fields[kSpecies], c.species) << '"' << c.line << '"';
    }
    // One cutter and one array for the lines in turn, each shorter than the one before.
    LineCutter cutter(request);
    FieldTexts fields;
    for (const auto& c : cases) {
        cutter.Cut(c.line, &fields);
        EXPECT_EQ(fields[kPlot], c.plot) << '"' << c.line << '"';
        EXPECT_EQ(fields[kSpecies], c.species) << '"' << c.line << '"';
    }
}

TEST(LineCutterTest, LongLinesAreCutWhole) {
    // Offset 649 is column 650, so the two letters fill exactly the columns requested.
    std::string line(700, ' ');
    line.replace(649, 2, "DF");
    EXPECT_EQ(Cut(ColumnRequest(kSpecies, 650, 651), line)[kSpecies], "DF");

    // Nothing reads the 600 characters in front, yet the cutter has to pass over all of them to
    // find the delimiter.
    std::string fields = std::string(600, 'x') + ",DF";
    EXPECT_EQ(Cut(DelimitedRequest({{kSpecies, 2}}), fields)[kSpecies], "DF");
}

// The records of a delimited text as a run reads them: the line each starts on and its plot,
// species and DBH texts, then "failed: " and the reason when the input failed.
std::vector<std::string> CutRecords(const ConversionRequest& request, const std::string& text, size_t blockSize,
                                    DelimitedDialect dialect = DelimitedDialect::CommaTab) {
    MemorySource source(text);
    LineReader reader(&source, blockSize);
    LineCutter cutter(request, Delimited, dialect);
    std::vector<std::string> records;
    for (FieldTexts fields; cutter.CutNextRecord(&reader, &fields);) {
        records.push_back(std::to_string(cutter.recordLine()) + ":" + std::string(fields[kPlot]) + "|" +
                          std::string(fields[kSpecies]) + "|" + std::string(fields[kDbh]));
    }
    if (reader.failed()) records.push_back("failed: " + reader.error());
    return records;
}

// Quoted fields far into a line, many to a stretch of the scan and some across its steps, each as
// its unquoted twin reads.
TEST(LineCutterTest, QuotedFieldsFarIntoALine) {
    const ConversionRequest request = DelimitedRequest({{kPlot, 1}, {kSpecies, 30}, {kDbh, 70}});
    for (const std::string& filler : {std::string(), std::string("x"), std::string("a,b,c,d,e,f,g,h,i,j,k,l,m")}) {
        std::string quoted, plain;
        for (int field = 1; field <= 75; ++field) {
            const std::string text = field == 1    ? "7"
                                     : field == 30 ? "DF"
                                     : field == 70 ? "12.5"
                                                   : (field % 9 == 0 ? filler : std::string());
            const bool delimiterInside = text.find(',') != std::string::npos;
            quoted += (field > 1 ? "," : "") + ("\"" + text + "\"");
            plain += (field > 1 ? "," : "") + (delimiterInside ? std::string() : text);
        }
        for (const size_t block : {LineReader::kDefaultBlockSize, size_t{5}}) {
            EXPECT_EQ(CutRecords(request, quoted + "\n", block), std::vector<std::string>{"1:7|DF|12.5"})
                << '"' << filler << "\", blocks of " << block;
            EXPECT_EQ(CutRecords(request, plain + "\n", block), std::vector<std::string>{"1:7|DF|12.5"});
        }
    }
}

TEST(LineCutterTest, QuotedFields) {
    using Records = std::vector<std::string>;
    const struct {
        const char* what;
        std::string text;
        Records records;
    } cases[] = {
        {"quotes around fields", "\"1\",\"DF\",\"12.5\"\n", {"1:1|DF|12.5"}},
        {"two quotes are one", "1,\"D\"\"F\",2\n", {"1:1|D\"F|2"}},
        {"only quotes", "1,\"\"\"\"\"\",2\n", {"1:1|\"\"|2"}},
        {"an empty quoted field", "1,\"\",2\n", {"1:1||2"}},
        {"delimiters inside", "1,\"D,F\tG\",2.5\n", {"1:1|D,F\tG|2.5"}},
        {"many delimiters inside, beyond a block", "1,\"a,b,c,d,e,f,g,h,i,j,k\",2\n", {"1:1|a,b,c,d,e,|2"}},
        {"a line break inside", "1,\"D\nF\",2.5\n2,WP,3\n", {"1:1|D\nF|2.5", "3:2|WP|3"}},
        {"a CR LF inside", "1,\"D\r\nF\",2\r\n", {"1:1|D\nF|2"}},
        {"several lines inside", "1,\"a\n\nb\nc\",2\n3,x,4", {"1:1|a\n\nb\nc|2", "5:3|x|4"}},
        {"text after the closing quote", "1,\"D\"F x,2\n", {"1:1|DF x|2"}},
        {"a quote after the closing one", "1,\"a\"b\"c,2\n", {"1:1|ab\"c|2"}},
        {"a quote not at a field's start", "12\",D\"F,3\"\n", {"1:12\"|D\"F|3\""}},
        {"a quoted last field", "1,DF,\"3\"", {"1:1|DF|3"}},
        {"quoted and plain lines in turn",
         "\"1\",\"DF\",\"2\"\n3,WP,4\n\"5\",\"SP\",\"6\"\n\"7\"\n8,,9\n",
         {"1:1|DF|2", "2:3|WP|4", "3:5|SP|6", "4:7||", "5:8||9"}},
        {"a quoted field cut to ten characters", "1,\"ABCDEFGHIJKLMN\",2\n", {"1:1|ABCDEFGHIJ|2"}},
        {"a line break in a field no attribute reads", "1,DF,2,\"note\nmore\",x\n5,SP,3\n", {"1:1|DF|2", "3:5|SP|3"}},
        {"a quote left open",
         "1,\"DF,2\n3,4,5\n",
         {"failed: line 1: a quoted field starts there and no closing quote follows before the end of the file"}},
        {"a quote left open after the fields read",
         "1,DF,2\n3,x,4,\"y\n5\n",
         {"1:1|DF|2", "2:3|x|4",
          "failed: line 2: a quoted field starts there and no closing quote follows before the end of the file"}},
        {"a quote left open in a later record",
         "1,DF,2\n3,\"x,4\n",
         {"1:1|DF|2",
          "failed: line 2: a quoted field starts there and no closing quote follows before the end of the file"}},
    };
    // A record is handed on once its texts are complete: an open quote after them fails the input
    // when the rest of the record is read (and a run then writes nothing).
    // Indexed fields, and fields by positions (one of them read twice).
    const ConversionRequest indexed = DelimitedRequest({{kPlot, 1}, {kSpecies, 2}, {kDbh, 3}});
    const ConversionRequest byPositions = DelimitedRequest({{kPlot, 1}, {kTree, 1}, {kSpecies, 2}, {kDbh, 3}});
    for (const auto& c : cases) {
        // Whole lines, and lines in pieces of a few bytes.
        for (const size_t block : {LineReader::kDefaultBlockSize, size_t{3}, size_t{7}}) {
            EXPECT_EQ(CutRecords(indexed, c.text, block), c.records) << c.what << ", blocks of " << block;
            EXPECT_EQ(CutRecords(byPositions, c.text, block), c.records)
                << c.what << " by positions, blocks of " << block;
        }
    }
}

// A field the line has points somewhere, even when empty; one beyond its end is null, so that a line
// too short for the form is told by the slot of its highest field: whole, in pieces, by index or by
// positions.
TEST(LineCutterTest, AFieldBeyondTheLineIsNullAndAnEmptyOneIsNot) {
    const struct {
        const char* what;
        ConversionRequest request;
    } forms[] = {
        {"by index", DelimitedRequest({{kPlot, 1}, {kSpecies, 2}, {kDbh, 4}})},
        {"by positions", DelimitedRequest({{kPlot, 1}, {kTree, 1}, {kSpecies, 2}, {kDbh, 4}})},
    };
    const struct {
        std::string line;
        bool dbhField;  // whether the line has field 4
    } lines[] = {
        {"1,DF,x,12", true},
        {"1,DF,x,", true},
        {"1,DF,,", true},
        {"1,DF,x", false},
        {"1;DF;x;12", false},
        {"", false},
        {std::string(40, ' ') + ",DF,x," + std::string(30, ' '), true},
        {std::string(40, ' ') + ",DF,x" + std::string(30, ' '), false},
    };
    for (const auto& form : forms) {
        // One cutter and one array for every line in turn: a field the line before had is no
        // longer there.
        LineCutter cutter(form.request);
        FieldTexts fields;
        for (const auto& c : lines) {
            cutter.Cut(c.line, &fields);
            EXPECT_EQ(fields[kDbh].data() != nullptr, c.dbhField) << form.what << ": " << c.line;
            EXPECT_NE(fields[kPlot].data(), nullptr) << form.what << ": " << c.line;
            // In pieces of a small block.
            const std::string text = c.line + "\n";
            MemorySource source(text, 8);
            LineReader reader(&source, 8);
            ASSERT_TRUE(cutter.CutNextRecord(&reader, &fields));
            EXPECT_EQ(fields[kDbh].data() != nullptr, c.dbhField) << form.what << " in pieces: " << c.line;
        }
    }
}

TEST(LineCutterTest, ColumnsHaveNoQuoting) {
    const FieldTexts fields = Cut(ColumnRequest(kSpecies, 1, 4), "\"D,F\"");
    EXPECT_EQ(fields[kSpecies], "\"D,F");
}

TEST(LineCutterTest, TheSemicolonDialect) {
    const ConversionRequest request = DelimitedRequest({{kPlot, 1}, {kSpecies, 2}, {kDbh, 3}, {kStatus, 4}});
    const struct {
        const char* what;
        std::string line;
        const char* plot;
        const char* species;
        const char* dbh;
        const char* status;
    } cases[] = {
        {"decimal commas in numbers", "101;93;14,6;L", "101", "93", "14.6", "L"},
        {"codes keep their commas", "1;1,2;3;L,M", "1", "1,2", "3", "L,M"},
        {"a quoted number", "1;DF;\"12,5\";\"L\"", "1", "DF", "12.5", "L"},
        {"commas end no field", "1,5;DF,x;2", "1.5", "DF,x", "2", ""},
        {"only the first comma of a number", "1;DF;1,2,3", "1", "DF", "1.2,3", ""},
    };
    for (const auto& c : cases) {
        FieldTexts fields;
        // A number read with its decimal comma as a point points into the cutter, which outlives it.
        LineCutter cutter(request, Delimited, DelimitedDialect::Semicolon);
        cutter.Cut(c.line, &fields);
        EXPECT_EQ(fields[kPlot], c.plot) << c.what;
        EXPECT_EQ(fields[kSpecies], c.species) << c.what;
        EXPECT_EQ(fields[kDbh], c.dbh) << c.what;
        EXPECT_EQ(fields[kStatus], c.status) << c.what;
        // The same record read in pieces.
        EXPECT_EQ(CutRecords(request, c.line, 3, DelimitedDialect::Semicolon).front(),
                  "1:" + std::string(c.plot) + "|" + c.species + "|" + c.dbh)
            << c.what;
    }
}

}  // namespace
