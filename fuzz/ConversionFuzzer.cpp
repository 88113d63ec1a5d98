// Fuzzes a whole conversion of an inventory held in memory under a fuzzed request and fuzzed code
// definitions: the cutting of delimited and column-formatted lines, ConvertRecord and the writing
// of every record. Checks that every record written is 49 characters and a carriage return and line
// feed, that each field has the shape GRM reads, that no record holds GRM's end marker, that the
// run accounts for every line, and that a failed run wrote exactly what the lines before the failing
// one give on their own. The check of the whole input (CheckLines) lists as its first failing line
// the line where the conversion stops, with the same attribute and text, and lists none when the
// conversion completes. The run and the check shared among threads in chunks of a few bytes and
// lines give exactly what they give on one thread.
//
// Input: one byte choosing the format and the reader (bit 0: column formatted; bit 1: read from a
// source in blocks, lines longer than a block in pieces; bits 2-4: the block size, 2^n bytes; bit 7:
// a raw format number follows), the header
// line count, then for each of the 20 slots an include byte (bit 0) and the field number, begin
// column, end column and option (FuzzBytes::Number); then one line of code definitions split at
// '|' (variant, three status lists, four value lists, species lists by row); the rest is the
// inventory text.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzBytes.h"
#include "fuzz/FuzzCheck.h"
#include "base/LineReader.h"
#include "base/NumberText.h"
#include "base/TextDecoder.h"
#include "engine/ConversionRequest.h"
#include "engine/OutputFile.h"
#include "engine/TreeDataConverter.h"
#include "engine/WholeFileCheck.h"

namespace {

constexpr size_t kLineWidth = kTreeRecordWidth + 2;

struct FuzzedRun {
    ConversionRequest request;
    bool inBlocks = false;
    size_t blockSize = 1;
    std::string_view definitions;
    std::string_view text;
};

FuzzedRun Decode(const uint8_t* data, size_t size) {
    FuzzBytes bytes(data, size);
    FuzzedRun run;
    const uint8_t mode = bytes.Byte();
    run.request.inputFormat = (mode & 0x80) != 0 ? bytes.Number() : (mode & 1);
    run.inBlocks = (mode & 2) != 0;
    run.blockSize = size_t{1} << ((mode >> 2) & 7);
    run.request.headerLineCount = bytes.Number();
    for (int slot = 0; slot < kAttributeSlots; ++slot) {
        run.request.include[slot] = bytes.Byte() & 1;
        run.request.fieldNumber[slot] = bytes.Number();
        run.request.beginColumn[slot] = bytes.Number();
        run.request.endColumn[slot] = bytes.Number();
        run.request.option[slot] = bytes.Number();
    }
    run.definitions = bytes.Line();
    run.text = bytes.Rest();
    return run;
}

// Fills the definitions from "variant|live|recent|older|desirable|acceptable|undesirable|unstockable|
// species row 0|species row 1|...".
void LoadDefinitions(std::string_view line, CodeDefinitions* definitions) {
    int piece = 0;
    size_t start = 0;
    for (;;) {
        const size_t bar = line.find('|', start);
        const std::string item(line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (piece == 0) {
            definitions->SetVariantIndex(ParseLeadingInteger(item));
        } else if (piece <= kStatusClassCount) {
            definitions->SetStatusCodes(StatusClass(piece - 1), item);
        } else if (piece <= kStatusClassCount + kValueCategoryCount) {
            definitions->SetValueCodes(ValueCategory(piece - 1 - kStatusClassCount), item);
        } else if (piece - 1 - kStatusClassCount - kValueCategoryCount < kSpeciesRowCount) {
            definitions->SetSpeciesCodes(piece - 1 - kStatusClassCount - kValueCategoryCount, item);
        }
        if (bar == std::string_view::npos) break;
        start = bar + 1;
        ++piece;
    }
    definitions->RebuildTables();
}

// Lines as the reader counts them: every line feed ends one, and text after the last one is one more.
long CountLines(std::string_view text) {
    long lines = 0;
    for (char c : text) lines += c == '\n';
    if (!text.empty() && text.back() != '\n') ++lines;
    return lines;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks, then an integer in plain decimal: a minus sign when negative, no leading zeros.
bool IsRightJustifiedInteger(std::string_view field) {
    const size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    std::string_view digits = field.substr(first);
    const bool negative = digits[0] == '-';
    if (negative) digits.remove_prefix(1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
    if (digits[0] == '0') return digits.size() == 1 && !negative;
    return true;
}

// All blanks (how a 0 is written), or an integer other than 0.
bool IsBlankOrNonZeroInteger(std::string_view field) {
    const size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return true;
    return IsRightJustifiedInteger(field) && field.substr(first) != "0";
}

// Blanks, then a number with one decimal: an optional minus sign, digits without leading zeros,
// a point, one digit.
bool IsOneDecimal(std::string_view field) {
    size_t i = field.find_first_not_of(' ');
    if (i == std::string_view::npos || field.size() - i < 3) return false;
    if (field[i] == '-') ++i;
    const size_t point = field.size() - 2;
    if (i >= point || field[point] != '.' || !IsDigit(field[point + 1])) return false;
    if (field[i] == '0' && point - i > 1) return false;
    for (; i < point; ++i) {
        if (!IsDigit(field[i])) return false;
    }
    return true;
}

std::string_view Field(std::string_view record, TreeAttribute attribute) {
    const AttributeInfo& info = Info(attribute);
    return record.substr(info.firstColumn - 1, info.width);
}

void CheckRecord(std::string_view line) {
    FUZZ_REQUIRE(line.size() == kLineWidth);
    FUZZ_REQUIRE(line.substr(kTreeRecordWidth) == "\r\n");
    const std::string_view record = line.substr(0, kTreeRecordWidth);
    FUZZ_REQUIRE(record.find('\n') == std::string_view::npos);
    FUZZ_REQUIRE(record.find("-999") == std::string_view::npos);

    FUZZ_REQUIRE(IsRightJustifiedInteger(Field(record, TreeAttribute::PlotId)));
    FUZZ_REQUIRE(IsRightJustifiedInteger(Field(record, TreeAttribute::TreeId)));
    const std::string_view count = Field(record, TreeAttribute::TreeCount);
    FUZZ_REQUIRE(count.find_first_not_of("0123456789.") == std::string_view::npos);
    FUZZ_REQUIRE(count.find('.') == count.rfind('.'));
    FUZZ_REQUIRE(IsDigit(Field(record, TreeAttribute::StatusCode)[0]));
    const std::string_view dbh = Field(record, TreeAttribute::Dbh);
    FUZZ_REQUIRE(IsOneDecimal(dbh) || IsRightJustifiedInteger(dbh));
    for (TreeAttribute attribute : {TreeAttribute::DbhIncrement, TreeAttribute::Height, TreeAttribute::TopkillHeight,
                                    TreeAttribute::CrownRatio, TreeAttribute::DamageCode1, TreeAttribute::SeverityCode1,
                                    TreeAttribute::DamageCode2, TreeAttribute::SeverityCode2, TreeAttribute::DamageCode3,
                                    TreeAttribute::SeverityCode3, TreeAttribute::ValueClass}) {
        FUZZ_REQUIRE(IsBlankOrNonZeroInteger(Field(record, attribute)));
    }
    const std::string_view heightIncrement = Field(record, TreeAttribute::HeightIncrement);
    FUZZ_REQUIRE(heightIncrement == "    " || IsOneDecimal(heightIncrement));
    FUZZ_REQUIRE(std::string_view(" 123456789").find(Field(record, TreeAttribute::CrownRatio)[0]) != std::string_view::npos);
    FUZZ_REQUIRE(std::string_view(" 1238").find(Field(record, TreeAttribute::ValueClass)[0]) != std::string_view::npos);
    FUZZ_REQUIRE(IsDigit(Field(record, TreeAttribute::PrescriptionCode)[0]));
}

struct Outcome {
    int result;
    ConversionReport report;
    std::string output;
    std::string summary;
};

ConversionThreads OneThread() {
    ConversionThreads threads;
    threads.jobs = 1;
    return threads;
}

// A converter with the run's code definitions, on `threads`.
void Prepare(const FuzzedRun& run, const ConversionThreads& threads, TreeDataConverter* converter) {
    LoadDefinitions(run.definitions, &converter->definitions());
    converter->SetThreads(threads);
}

// Converts `text` on `converter`, on the threads it is set to.
Outcome RunOn(TreeDataConverter& converter, const FuzzedRun& run, std::string_view text, bool inBlocks) {
    RunSummary summary;
    converter.SetSummary(&summary);
    StringSink sink;
    Outcome outcome;
    if (inBlocks) {
        MemorySource source(text, run.blockSize);
        LineReader reader(&source, run.blockSize);
        outcome.result = converter.ConvertLines(&reader, &sink, run.request);
    } else {
        LineReader reader(text);
        outcome.result = converter.ConvertLines(&reader, &sink, run.request);
    }
    outcome.report = converter.report();
    outcome.output = sink.text();
    outcome.summary = summary.Text(0, outcome.report);
    converter.SetSummary(nullptr);
    return outcome;
}

// Converts `text` on a fresh converter, on one thread.
Outcome Run(const FuzzedRun& run, std::string_view text, bool inBlocks) {
    TreeDataConverter converter;
    Prepare(run, OneThread(), &converter);
    return RunOn(converter, run, text, inBlocks);
}

CheckReport CheckOn(TreeDataConverter& converter, const FuzzedRun& run, std::string_view text, bool inBlocks) {
    if (inBlocks) {
        MemorySource source(text, run.blockSize);
        LineReader reader(&source, run.blockSize);
        return CheckLines(&converter, &reader, run.request);
    }
    LineReader reader(text);
    return CheckLines(&converter, &reader, run.request);
}

// The check lists the line where the conversion stops first, with its attribute and text; lists
// none when the conversion completes (or fails its input first); and accounts for every line.
void CheckAgreesWithConversion(const Outcome& conversion, const CheckReport& check) {
    FUZZ_REQUIRE(check.failingLines >= static_cast<long>(check.listed.size()));
    FUZZ_REQUIRE(check.listed.size() <= kCheckListLimit);
    for (size_t i = 0; i < check.listed.size(); ++i) {
        const FailingLine& line = check.listed[i];
        FUZZ_REQUIRE(line.attribute >= 0 && line.attribute < kAttributeCount);
        FUZZ_REQUIRE(line.fieldText.size() <= kFieldTextWidth);
        if (i > 0) FUZZ_REQUIRE(line.lineNumber > check.listed[i - 1].lineNumber);
    }
    if (conversion.result >= 0) {
        FUZZ_REQUIRE(!check.listed.empty());
        const FailingLine& first = check.listed.front();
        FUZZ_REQUIRE(first.lineNumber == conversion.report.failedLine);
        FUZZ_REQUIRE(first.attribute == conversion.result);
        FUZZ_REQUIRE(first.fieldText == conversion.report.failedText);
        FUZZ_REQUIRE(check.recordsChecked > conversion.report.recordsWritten);
        return;
    }
    FUZZ_REQUIRE(check.listed.empty() && check.failingLines == 0);
    FUZZ_REQUIRE(check.result == conversion.result);
    if (conversion.result == ConversionSucceeded) {
        FUZZ_REQUIRE(check.recordsChecked == conversion.report.recordsWritten);
    }
}

// The run and the check shared among threads, in chunks of a few bytes and lines, give exactly what
// they give on one thread.
void CheckSharedRunAgrees(TreeDataConverter& converter, const FuzzedRun& run, const Outcome& conversion,
                          const CheckReport& one, size_t chunkBytes, long chunkLines) {
    ConversionThreads threads;
    threads.jobs = 2;
    threads.threshold = 0;
    threads.chunkBytes = chunkBytes;
    threads.chunkLines = chunkLines;
    converter.SetThreads(threads);
    const Outcome shared = RunOn(converter, run, run.text, run.inBlocks);
    FUZZ_REQUIRE(shared.result == conversion.result);
    FUZZ_REQUIRE(shared.output == conversion.output);
    FUZZ_REQUIRE(shared.report.result == conversion.report.result);
    FUZZ_REQUIRE(shared.report.recordsWritten == conversion.report.recordsWritten);
    FUZZ_REQUIRE(shared.report.failedLine == conversion.report.failedLine);
    FUZZ_REQUIRE(shared.report.failedText == conversion.report.failedText);
    FUZZ_REQUIRE(shared.report.error == conversion.report.error);
    FUZZ_REQUIRE(shared.summary == conversion.summary);

    const CheckReport check = CheckOn(converter, run, run.text, run.inBlocks);
    FUZZ_REQUIRE(check.result == one.result);
    FUZZ_REQUIRE(check.recordsChecked == one.recordsChecked);
    FUZZ_REQUIRE(check.failingLines == one.failingLines);
    FUZZ_REQUIRE(check.error == one.error);
    FUZZ_REQUIRE(check.listed.size() == one.listed.size());
    for (size_t i = 0; i < one.listed.size(); ++i) {
        FUZZ_REQUIRE(check.listed[i].lineNumber == one.listed[i].lineNumber);
        FUZZ_REQUIRE(check.listed[i].attribute == one.listed[i].attribute);
        FUZZ_REQUIRE(check.listed[i].fieldText == one.listed[i].fieldText);
    }
}

bool StartsWithMark(std::string_view text) {
    return text.substr(0, 3) == "\xEF\xBB\xBF" || text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF";
}

// The text as the reader decodes it (a byte-order mark dropped, UTF-16 as UTF-8); false when it
// cannot be decoded.
bool DecodedText(std::string_view text, std::string* decoded) {
    MemorySource source(text);
    TextDecoder decoder(&source);
    char block[4096];
    for (size_t n = 0;;) {
        const ByteSource::Status status = decoder.Read(block, sizeof block, &n);
        if (status == ByteSource::Status::End) return true;
        if (status != ByteSource::Status::Data) return false;
        decoded->append(block, n);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedRun run = Decode(data, size);
    TreeDataConverter converter;
    Prepare(run, OneThread(), &converter);
    const Outcome outcome = RunOn(converter, run, run.text, run.inBlocks);
    const CheckReport check = CheckOn(converter, run, run.text, run.inBlocks);
    CheckAgreesWithConversion(outcome, check);
    CheckSharedRunAgrees(converter, run, outcome, check, 1 + size % 97, 1 + static_cast<long>(size % 5));
    std::string decoded;
    if (!DecodedText(run.text, &decoded)) {
        // Broken UTF-16: the run fails as an input failure and delivers nothing, unless a record on
        // a whole line before the fault fails first. Read either way, the same.
        const long wholeLines = static_cast<long>(std::count(decoded.begin(), decoded.end(), '\n'));
        FUZZ_REQUIRE(outcome.result == ConversionInputFailed ||
                     (outcome.result >= 0 && outcome.report.failedLine <= wholeLines));
        if (outcome.result == ConversionInputFailed) FUZZ_REQUIRE(outcome.output.empty());
        const Outcome other = Run(run, run.text, !run.inBlocks);
        FUZZ_REQUIRE(other.result == outcome.result && other.output == outcome.output);
        return 0;
    }
    // The lines are those of the decoded text: the checks below count them there.
    const std::string_view original = run.text;
    run.text = decoded;
    // Quoted fields may make records of several lines, and an input that ends inside quotes fails
    // (naming the line where they opened), delivering nothing.
    const bool quoted = run.request.inputFormat == Delimited && run.text.find('"') != std::string::npos;
    if (quoted && outcome.result == ConversionInputFailed) {
        FUZZ_REQUIRE(outcome.output.empty() && outcome.report.error.rfind("line ", 0) == 0);
        FUZZ_REQUIRE(Run(run, original, !run.inBlocks).report.error == outcome.report.error);
        return 0;
    }

    FUZZ_REQUIRE(outcome.result == ConversionSucceeded || (outcome.result >= 0 && outcome.result < kAttributeCount));
    FUZZ_REQUIRE(outcome.report.result == outcome.result);
    FUZZ_REQUIRE(outcome.output.size() % kLineWidth == 0);
    FUZZ_REQUIRE(static_cast<long>(outcome.output.size() / kLineWidth) == outcome.report.recordsWritten);
    for (size_t at = 0; at < outcome.output.size(); at += kLineWidth) {
        CheckRecord(std::string_view(outcome.output).substr(at, kLineWidth));
    }

    const long lines = CountLines(run.text);
    const long header = run.request.headerLineCount < 0 ? 0 : std::min<long>(run.request.headerLineCount, lines);
    if (outcome.result == ConversionSucceeded) {
        FUZZ_REQUIRE(quoted ? outcome.report.recordsWritten <= lines - header
                            : outcome.report.recordsWritten == lines - header);
        FUZZ_REQUIRE(outcome.report.failedLine == 0);
    } else {
        FUZZ_REQUIRE(outcome.report.failedLine > header && outcome.report.failedLine <= lines);
        FUZZ_REQUIRE(quoted ? outcome.report.recordsWritten <= outcome.report.failedLine - 1 - header
                            : outcome.report.recordsWritten == outcome.report.failedLine - 1 - header);
        FUZZ_REQUIRE(outcome.report.failedText.size() <= kFieldTextWidth);
        // The lines before the failing one convert on their own to exactly the records written
        // (unless the decoded text starts with a mark of its own, which a reader would decode).
        size_t failingLineStart = 0;
        for (long line = 1; line < outcome.report.failedLine; ++line) {
            failingLineStart = run.text.find('\n', failingLineStart) + 1;
        }
        if (!StartsWithMark(run.text)) {
            const Outcome before = Run(run, run.text.substr(0, failingLineStart), false);
            FUZZ_REQUIRE(before.result == ConversionSucceeded);
            FUZZ_REQUIRE(before.output == outcome.output);
        }
    }

    // A second run on a fresh converter, read the other way, gives the same.
    const Outcome again = Run(run, original, !run.inBlocks);
    FUZZ_REQUIRE(again.result == outcome.result);
    FUZZ_REQUIRE(again.output == outcome.output);
    FUZZ_REQUIRE(again.report.failedLine == outcome.report.failedLine);
    return 0;
}
