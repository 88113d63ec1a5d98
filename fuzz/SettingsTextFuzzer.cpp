// Fuzzes the settings file reader and writer on any text, in memory and through files. The values
// read are compared with an independent reading of the text, written here from the file format: the
// keyword line, 20 rows of comma-separated integers, the keyword lines ignored, the lists as they
// stand, the variant, the species lists. A text the reader accepts must write back and read again to
// the same values, through a file as in memory, and its values must reach the form as the table
// binds them; a text it rejects must change nothing, in memory or loaded from a file.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "fuzz/ScratchFolder.h"
#include "definitions/CodeDefinitions.h"
#include "engine/ProcessCommand.h"
#include "engine/TreeDataConverter.h"
#include "settings/FormSettings.h"
#include "settings/Responses.h"
#include "settings/SettingsFile.h"

namespace {

constexpr int kFirstRowLine = 2, kKeywordLines = 4;
constexpr int kListCount = kStatusClassCount + kValueCategoryCount + kSpeciesRowCount;

// What a settings text says, read line by line without the reader's code.
struct Reading {
    bool accepted = false;
    std::array<std::array<int, kResponseColumns>, kResponseRows> cells{};
    std::array<std::string, kListCount> lists;  // status, value, then species lists, in file order
    int variant = 0;
};

// The lines of a text: each ends at a line feed, a carriage return just before it (or ending the
// text) is no part of it, a UTF-8 byte-order mark is no part of the first; past the end every line
// is empty.
class PlainLines {
public:
    explicit PlainLines(std::string_view text) : rest_(text.substr(0, 3) == "\xEF\xBB\xBF" ? text.substr(3) : text) {}

    std::string_view Next() {
        const size_t feed = rest_.find('\n');
        std::string_view line = rest_.substr(0, feed);
        rest_ = feed == std::string_view::npos ? std::string_view() : rest_.substr(feed + 1);
        if (!line.empty() && line.back() == '\r' && (feed != std::string_view::npos || rest_.empty())) {
            line.remove_suffix(1);
        }
        return line;
    }

private:
    std::string_view rest_;
};

// Blanks or tabs, an optional sign, digits up to the first other character; no digits give 0, and a
// value beyond an int stops at the int's limit.
int PlainInteger(std::string_view piece) {
    size_t i = 0;
    while (i < piece.size() && (piece[i] == ' ' || piece[i] == '\t')) ++i;
    bool negative = false;
    if (i < piece.size() && (piece[i] == '-' || piece[i] == '+')) negative = piece[i++] == '-';
    const long long limit =
        negative ? -static_cast<long long>(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    long long value = 0;
    for (; i < piece.size() && piece[i] >= '0' && piece[i] <= '9'; ++i)
        value = std::min(limit, value * 10 + (piece[i] - '0'));
    return static_cast<int>(negative ? -value : value);
}

// The first five pieces of a line cut at its commas, empty pieces not counted; missing ones 0.
std::array<int, kResponseColumns> PlainRow(std::string_view line) {
    std::array<int, kResponseColumns> row{};
    int column = 0;
    for (size_t at = 0; at < line.size() && column < kResponseColumns;) {
        const size_t comma = std::min(line.find(',', at), line.size());
        if (comma > at) row[column++] = PlainInteger(line.substr(at, comma - at));
        at = comma + 1;
    }
    return row;
}

Reading ReadPlainly(std::string_view text) {
    Reading reading;
    PlainLines lines(text);
    if (lines.Next() != "responses") return reading;
    for (auto& row : reading.cells) row = PlainRow(lines.Next());
    size_t listBytes = 0;
    int list = 0;
    for (const int count : {kStatusClassCount, kValueCategoryCount, -1, kSpeciesRowCount}) {
        lines.Next();  // the keyword line, whatever it holds
        if (count < 0) {
            reading.variant = PlainRow(lines.Next())[0];
            continue;
        }
        for (int k = 0; k < count; ++k, ++list) {
            reading.lists[list] = std::string(lines.Next());
            listBytes += reading.lists[list].size();
        }
    }
    reading.accepted = reading.variant >= 0 && reading.variant < kVariantCount && listBytes <= kSettingsListsLimit;
    return reading;
}

bool IsUtf16(std::string_view text) { return text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF"; }

// Content that no settings text reads as: every cell and list names its place.
SettingsContent Marked() {
    SettingsContent content;
    for (int row = 0; row < kResponseRows; ++row) {
        for (int column = 0; column < kResponseColumns; ++column)
            content.responses.SetResponse(-7000 - row * 10 - column, column, row);
    }
    for (int k = 0; k < kStatusClassCount; ++k) content.statusCodes[k] = "status " + std::to_string(k);
    for (int k = 0; k < kValueCategoryCount; ++k) content.valueCodes[k] = "value " + std::to_string(k);
    content.variantIndex = 3;
    for (int row = 0; row < kSpeciesRowCount; ++row) content.speciesCodes[row] = "row " + std::to_string(row);
    return content;
}

bool SameContent(const SettingsContent& a, const SettingsContent& b) {
    for (int row = 0; row < kResponseRows; ++row) {
        for (int column = 0; column < kResponseColumns; ++column) {
            if (a.responses.GetResponse(column, row) != b.responses.GetResponse(column, row)) return false;
        }
    }
    return a.statusCodes == b.statusCodes && a.valueCodes == b.valueCodes && a.variantIndex == b.variantIndex &&
           a.speciesCodes == b.speciesCodes;
}

bool SameAsReading(const SettingsContent& content, const Reading& reading) {
    for (int row = 0; row < kResponseRows; ++row) {
        for (int column = 0; column < kResponseColumns; ++column) {
            if (content.responses.GetResponse(column, row) != reading.cells[row][column]) return false;
        }
    }
    auto list = reading.lists.begin();
    for (const std::string& codes : content.statusCodes)
        if (codes != *list++) return false;
    for (const std::string& codes : content.valueCodes)
        if (codes != *list++) return false;
    for (const std::string& codes : content.speciesCodes)
        if (codes != *list++) return false;
    return content.variantIndex == reading.variant;
}

void PutOn(const SettingsContent& content, Responses* responses, CodeDefinitions* definitions) {
    *responses = content.responses;
    for (int k = 0; k < kStatusClassCount; ++k) definitions->SetStatusCodes(StatusClass(k), content.statusCodes[k]);
    for (int k = 0; k < kValueCategoryCount; ++k) definitions->SetValueCodes(ValueCategory(k), content.valueCodes[k]);
    definitions->SetVariantIndex(content.variantIndex);
    for (int row = 0; row < kSpeciesRowCount; ++row) definitions->SetSpeciesCodes(row, content.speciesCodes[row]);
}

// The file read by ReadSettingsFile gives what the text gives; a file it rejects changes nothing.
void CheckFileReading(const ScratchFolder& scratch, std::string_view text, bool accepted, const SettingsContent& read) {
    const std::string path = scratch.Write("read.fmt", text);
    const SettingsContent marked = Marked();
    Responses responses;
    CodeDefinitions definitions;
    PutOn(marked, &responses, &definitions);
    FUZZ_REQUIRE(ReadSettingsFile(path, &responses, &definitions) == accepted);
    FUZZ_REQUIRE(SameContent(SettingsContentOf(responses, definitions), accepted ? read : marked));
}

// Loaded on a converter and saved through files, the values give the text FormatSettingsText gives;
// a new settings file never replaces the one saved.
void CheckFileWriting(const ScratchFolder& scratch, const SettingsContent& content, const std::string& written) {
    TreeDataConverter converter;
    FUZZ_REQUIRE(converter.LoadSettings(scratch.Path("read.fmt")));
    FUZZ_REQUIRE(converter.SaveSettings(scratch.Path("saved.fmt")).ok);
    FUZZ_REQUIRE(scratch.Read("saved.fmt") == written);
    FUZZ_REQUIRE(SameContent(SettingsContentOf(converter.responses(), converter.definitions()), content));
    const SaveResult again =
        CreateSettingsFile(scratch.Path("saved.fmt"), converter.responses(), converter.definitions());
    FUZZ_REQUIRE(!again.ok && !again.error.empty());
    FUZZ_REQUIRE(scratch.Read("saved.fmt") == written);
    FUZZ_REQUIRE(CreateSettingsFile(scratch.Path("new.fmt"), converter.responses(), converter.definitions()).ok);
    FUZZ_REQUIRE(scratch.Read("new.fmt") == written);
}

// The form takes every bound cell, and its round trip makes flags of the include cells (each
// severity row following its damage row) and a format other than 0 and 1 none.
void CheckForm(const Responses& responses, const Reading& reading) {
    FormSettings form;
    CopyResponsesToForm(responses, &form);
    for (int row = 0; row < kAttributeCount; ++row) {
        FUZZ_REQUIRE(form.rows[row].include == reading.cells[row][0]);
        FUZZ_REQUIRE(form.rows[row].fieldNumber == reading.cells[row][1]);
        FUZZ_REQUIRE(form.rows[row].beginColumn == reading.cells[row][2]);
        FUZZ_REQUIRE(form.rows[row].endColumn == reading.cells[row][3]);
    }
    const auto& fileRow = reading.cells[kResponseRows - 1];
    FUZZ_REQUIRE(form.inputFormat == fileRow[0] && form.hasHeader == fileRow[1] && form.headerLineCount == fileRow[2]);
    ApplyFormRoundTrip(&form);
    for (int row = 0; row < kAttributeCount; ++row) {
        const bool severity = row == Slot(TreeAttribute::SeverityCode1) || row == Slot(TreeAttribute::SeverityCode2) ||
                              row == Slot(TreeAttribute::SeverityCode3);
        const int shownRow = severity ? row - 1 : row;
        FUZZ_REQUIRE(form.rows[row].include == (reading.cells[shownRow][0] != 0 ? 1 : 0));
        FUZZ_REQUIRE(form.rows[row].fieldNumber == reading.cells[row][1]);
    }
    FUZZ_REQUIRE(form.inputFormat == (fileRow[0] == 0 || fileRow[0] == 1 ? fileRow[0] : NoInputFormat));
    FUZZ_REQUIRE(form.hasHeader == (fileRow[1] != 0 ? 1 : 0) && form.headerLineCount == fileRow[2]);
    if (PositionsInRange(form)) {
        const ConversionRequest request = BuildConversionRequest(form);
        FUZZ_REQUIRE(request.inputFormat == form.inputFormat);
        FUZZ_REQUIRE(request.headerLineCount == (form.hasHeader != 0 ? form.headerLineCount : 0));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ScratchFolder& scratch = ScratchFolder::Fresh();
    const SettingsContent marked = Marked();
    SettingsContent content = marked;
    const bool accepted = ParseSettingsText(text, &content);
    CheckFileReading(scratch, text, accepted, content);
    const bool plain = !IsUtf16(text);
    const Reading reading = plain ? ReadPlainly(text) : Reading();
    if (plain) FUZZ_REQUIRE(accepted == reading.accepted);
    if (!accepted) {
        FUZZ_REQUIRE(SameContent(content, marked));
        return 0;
    }
    if (plain) FUZZ_REQUIRE(SameAsReading(content, reading));

    // Written back, it is 151 lines each ended by a carriage return and a line feed, and reads again
    // to the same values and the same text.
    const std::string written = FormatSettingsText(content);
    FUZZ_REQUIRE(written.size() >= 2 && written.substr(written.size() - 2) == "\r\n");
    long lines = 0;
    for (size_t at = written.find('\n'); at != std::string::npos; at = written.find('\n', at + 1)) {
        FUZZ_REQUIRE(at > 0 && written[at - 1] == '\r');
        ++lines;
    }
    FUZZ_REQUIRE(lines == kFirstRowLine - 1 + kResponseRows + kKeywordLines + kListCount + 1);
    SettingsContent reread = marked;
    FUZZ_REQUIRE(ParseSettingsText(written, &reread));
    FUZZ_REQUIRE(SameContent(reread, content));
    FUZZ_REQUIRE(FormatSettingsText(reread) == written);
    CheckFileWriting(scratch, content, written);

    // The lists become the lookups' tables: a code of a species row translates to at most three
    // characters, or passes through.
    CodeDefinitions definitions;
    Responses responses;
    PutOn(content, &responses, &definitions);
    definitions.RebuildTables();
    for (int row = 0; row < kSpeciesRowCount; ++row) {
        const std::string_view code = definitions.SpeciesToken(row, 0);
        const std::string_view translated = definitions.TranslateSpecies(code);
        FUZZ_REQUIRE(translated.size() <= 3 || translated == code);
    }
    if (plain) CheckForm(responses, reading);
    return 0;
}
