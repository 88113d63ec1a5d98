/*
 * Turns raw fuzz bytes into a conversion run, carries it out and judges what comes out. Decode
 * splits the bytes into a request, a definitions line and the inventory text; Prepare then loads
 * the definitions into a converter, and RunOn or CheckOn reads the text through it, from memory or
 * in blocks. CheckRecord tests a written line column by column with the field predicates at the
 * top. Prepare and Run keep static state between inputs, so definitions are parsed again only when
 * their line changes. A converter must go through Prepare before RunOn or CheckOn if it is to use
 * the run's definitions.
 */
#include "fuzz/FuzzedRun.h"

#include <algorithm>
#include <map>
#include <vector>

#include "fuzz/FuzzBytes.h"
#include "fuzz/FuzzCheck.h"
#include "base/NumberText.h"
#include "base/ShownText.h"
#include "base/TextDecoder.h"
#include "engine/OutputFile.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks, then an integer in plain decimal: a minus sign when negative, no leading zeros.
bool IsRightJustifiedInteger(std::string_view field) {
    const size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    std::string_view digits = field.substr(first);
    const bool negative = digits[0] == '-';
    if (negative) digits.remove_prefix(1);
    // A blank after the digits fails here too, so the number has to end in the field's last
    // column.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
    // A lone "0" passes; "-0" and "007" do not.
    if (digits[0] == '0') return digits.size() == 1 && !negative;
    return true;
}

// All blanks (how a 0 is written), or an integer other than 0.
bool IsBlankOrNonZeroInteger(std::string_view field) {
    const size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return true;
    // A written 0 fails: "   0" is a well-formed integer, but its text from the first nonblank is
    // "0".
    return IsRightJustifiedInteger(field) && field.substr(first) != "0";
}

// Blanks, then a number with one decimal: an optional minus sign, digits without leading zeros,
// a point, one digit.
bool IsOneDecimal(std::string_view field) {
    size_t i = field.find_first_not_of(' ');
    // The shortest number, such as "0.5", takes three characters; this also keeps the subtraction
    // for the point's place from wrapping.
    if (i == std::string_view::npos || field.size() - i < 3) return false;
    if (field[i] == '-') ++i;
    const size_t point = field.size() - 2;
    // For " -12.5" the point is at 4 and i has moved past the sign to 2. For "-.5" both are 1, so
    // a number without a digit before the point fails.
    if (i >= point || field[point] != '.' || !IsDigit(field[point + 1])) return false;
    // A leading 0 must stand alone before the point: "0.5" passes, "05.5" does not.
    if (field[i] == '0' && point - i > 1) return false;
    for (; i < point; ++i) {
        if (!IsDigit(field[i])) return false;
    }
    return true;
}

std::string_view Field(std::string_view record, TreeAttribute attribute) {
    const AttributeInfo& info = Info(attribute);
    // Columns count from 1, string positions from 0. The record must have its full width, since
    // substr throws when the start lies past the end.
    return record.substr(info.firstColumn - 1, info.width);
}

}  // namespace

FuzzedRun Decode(const uint8_t* data, size_t size) {
    FuzzBytes bytes(data, size);
    FuzzedRun run;
    // The order of the reads below is the input format: moving one changes the meaning of stored
    // inputs. A first byte of 0x16, for instance, gives format 0, reading in blocks, and blocks of
    // 1 << 5 = 32 bytes.
    const uint8_t mode = bytes.Byte();
    // With bit 7 set the format may be any int, so values that name no format reach the converter
    // as well.
    run.request.inputFormat = (mode & 0x80) != 0 ? bytes.Number() : (mode & 1);
    run.inBlocks = (mode & 2) != 0;
    run.targetChoice = (mode & 0x20) != 0;
    run.blockSize = size_t{1} << ((mode >> 2) & 7);
    run.request.headerLineCount = bytes.Number();
    // When the input runs out, the remaining slots get include 0 and -16 for each number, because
    // Byte then gives 0 and Number subtracts 16.
    for (int slot = 0; slot < kAttributeSlots; ++slot) {
        run.request.include[slot] = bytes.Byte() & 1;
        run.request.fieldNumber[slot] = bytes.Number();
        run.request.beginColumn[slot] = bytes.Number();
        run.request.endColumn[slot] = bytes.Number();
        run.request.option[slot] = bytes.Number();
    }
    // Both texts are views into `data`, so the run must not be used after the input's bytes are
    // gone.
    run.definitions = bytes.Line();
    run.text = bytes.Rest();
    return run;
}

void LoadDefinitions(std::string_view line, CodeDefinitions* definitions) {
    std::vector<std::string_view> pieces;
    for (size_t start = 0;;) {
        const size_t bar = line.find('|', start);
        // The piece after the last bar is kept even when empty: "a|" gives two pieces, and an
        // empty line gives one empty piece.
        pieces.push_back(line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    // A missing piece reads as empty, so its list is still set and nothing stays from an earlier
    // line. Pieces beyond the last species row are ignored.
    const auto piece = [&](int k) { return std::string(k < static_cast<int>(pieces.size()) ? pieces[k] : ""); };
    definitions->SetVariantIndex(ParseLeadingInteger(piece(0)));
    for (int k = 0; k < kStatusClassCount; ++k) definitions->SetStatusCodes(StatusClass(k), piece(1 + k));
    for (int k = 0; k < kValueCategoryCount; ++k) {
        definitions->SetValueCodes(ValueCategory(k), piece(1 + kStatusClassCount + k));
    }
    for (int row = 0; row < kSpeciesRowCount; ++row) {
        // Species lists follow the variant, the three status lists and the four value lists, so
        // row 0 is piece 8.
        definitions->SetSpeciesCodes(row, piece(1 + kStatusClassCount + kValueCategoryCount + row));
    }
    definitions->RebuildTables();
}

long CountLines(std::string_view text) {
    long lines = 0;
    for (char c : text) lines += c == '\n';
    // Counts a last line that has no line feed: "a\nb" gives 2, "a\n" gives 1 and an empty text 0.
    if (!text.empty() && text.back() != '\n') ++lines;
    return lines;
}

void CheckRecord(std::string_view line) {
    // The width comes first, since the column cuts below rely on a full record.
    FUZZ_REQUIRE(line.size() == kLineWidth);
    FUZZ_REQUIRE(line.substr(kTreeRecordWidth) == "\r\n");
    const std::string_view record = line.substr(0, kTreeRecordWidth);
    FUZZ_REQUIRE(std::none_of(record.begin(), record.end(), IsControlByte));
    // Searches the whole record, so the marker is also found where it would span two neighbouring
    // fields.
    FUZZ_REQUIRE(record.find("-999") == std::string_view::npos);

    // Unlike the optional fields below, the plot and tree numbers may not be blank, and a 0 is
    // written as "0".
    FUZZ_REQUIRE(IsRightJustifiedInteger(Field(record, TreeAttribute::PlotId)));
    FUZZ_REQUIRE(IsRightJustifiedInteger(Field(record, TreeAttribute::TreeId)));
    const std::string_view count = Field(record, TreeAttribute::TreeCount);
    FUZZ_REQUIRE(count.find_first_not_of("0123456789.") == std::string_view::npos);
    // At most one point: without any, both searches give npos and agree.
    FUZZ_REQUIRE(count.find('.') == count.rfind('.'));
    FUZZ_REQUIRE(IsDigit(Field(record, TreeAttribute::StatusCode)[0]));
    const std::string_view dbh = Field(record, TreeAttribute::Dbh);
    FUZZ_REQUIRE(IsOneDecimal(dbh) || IsRightJustifiedInteger(dbh));
    for (TreeAttribute attribute :
         {TreeAttribute::DbhIncrement, TreeAttribute::Height, TreeAttribute::TopkillHeight, TreeAttribute::CrownRatio,
          TreeAttribute::DamageCode1, TreeAttribute::SeverityCode1, TreeAttribute::DamageCode2,
          TreeAttribute::SeverityCode2, TreeAttribute::DamageCode3, TreeAttribute::SeverityCode3,
          TreeAttribute::ValueClass}) {
        FUZZ_REQUIRE(IsBlankOrNonZeroInteger(Field(record, attribute)));
    }
    const std::string_view heightIncrement = Field(record, TreeAttribute::HeightIncrement);
    FUZZ_REQUIRE(heightIncrement == "    " || IsOneDecimal(heightIncrement));
    FUZZ_REQUIRE(std::string_view(" 123456789").find(Field(record, TreeAttribute::CrownRatio)[0]) !=
                 std::string_view::npos);
    FUZZ_REQUIRE(std::string_view(" 1238").find(Field(record, TreeAttribute::ValueClass)[0]) != std::string_view::npos);
    FUZZ_REQUIRE(IsDigit(Field(record, TreeAttribute::PrescriptionCode)[0]));
}

ConversionThreads OneThread() {
    ConversionThreads threads;
    threads.jobs = 1;
    return threads;
}

void Prepare(const FuzzedRun& run, const ConversionThreads& threads, TreeDataConverter* converter) {
    // The tables are built once for each definitions line, and copied only into a converter that
    // holds those of another line (no run changes a converter's definitions).
    static std::string line;
    static CodeDefinitions definitions;
    static std::map<const TreeDataConverter*, std::string> given;
    // The saved line starts out empty, so the test on `given` is what gets the tables built when
    // the first run's definitions are empty too.
    if (line != run.definitions || given.empty()) {
        line = std::string(run.definitions);
        LoadDefinitions(run.definitions, &definitions);
        given.clear();
    }
    // Converters are known by their address, so one passed here must stay alive, with its
    // definitions untouched, between calls.
    const auto [at, added] = given.try_emplace(converter, line);
    if (added || at->second != line) {
        converter->definitions() = definitions;
        at->second = line;
    }
    // Set on every call, even when the definitions are kept, as the caller may ask for other
    // threads this time.
    converter->SetThreads(threads);
}

Outcome RunOn(TreeDataConverter& converter, const FuzzedRun& run, std::string_view text, bool inBlocks,
              const WarningCollection& warnings) {
    RunSummary summary;
    converter.SetSummary(&summary);
    converter.SetWarnings(warnings);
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
    // The summary is local to this call while the converter lives on, so it is detached before
    // returning; the warnings are reset so that they don't carry over into the converter's next
    // use.
    converter.SetSummary(nullptr);
    converter.SetWarnings({});
    return outcome;
}

Outcome Run(const FuzzedRun& run, std::string_view text, bool inBlocks) {
    // Separate from the callers' converters, so a run here leaves their reports and settings as
    // they were.
    static TreeDataConverter converter;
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

bool StartsWithMark(std::string_view text) {
    // On a text shorter than a mark, substr gives what there is, so the comparison just fails.
    return text.substr(0, 3) == "\xEF\xBB\xBF" || text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF";
}

bool DecodedText(std::string_view text, std::string* decoded) {
    MemorySource source(text);
    TextDecoder decoder(&source);
    char block[4096];
    for (size_t n = 0;;) {
        const ByteSource::Status status = decoder.Read(block, sizeof block, &n);
        if (status == ByteSource::Status::End) return true;
        if (status != ByteSource::Status::Data) return false;
        // Appends without clearing, so the caller passes an empty string; after a failure it holds
        // what was decoded before the fault.
        decoded->append(block, n);
    }
}

bool SameCheck(const CheckReport& a, const CheckReport& b) {
    if (a.result != b.result || a.recordsChecked != b.recordsChecked || a.failingLines != b.failingLines ||
        a.error != b.error || a.listed.size() != b.listed.size()) {
        return false;
    }
    // The sizes were found equal above, so one index serves both lists; their order counts.
    for (size_t i = 0; i < a.listed.size(); ++i) {
        const FailingLine &x = a.listed[i], &y = b.listed[i];
        if (x.lineNumber != y.lineNumber || x.attribute != y.attribute || x.fieldText != y.fieldText) return false;
    }
    return true;
}

bool SharesRun(const uint8_t* data, size_t size) {
    uint32_t hash = 2166136261u;
    // The product wraps modulo 2^32, as the hash intends. An empty input keeps the starting value,
    // which leaves 1 when divided by 12, so it does not share a run.
    for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    return hash % kSharedRunShare == 0;
}
