#include "settings/SettingsFile.h"

#include <algorithm>
#include <vector>

#include "base/LineReader.h"
#include "base/NumberText.h"
#include "base/OperatingSystem.h"
#include "text/StringTable.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr size_t kSettingsBlockSize = 1 << 16;

void AppendLine(std::string* text, std::string_view line) {
    text->append(line);
    text->append(kLineEnd);
}

// The values of a responses row whose text comes in pieces: the first kResponseColumns of its
// comma-separated pieces (runs of commas count as one separator, so empty pieces do not count),
// each read as a settings integer (blanks or tabs, an optional sign, digits); missing ones read 0.
class RowValues {
public:
    RowValues() : numbers_(kResponseColumns, LeadingInteger(" \t")) {}

    // Reads the next part of the row's text; returns false once later parts cannot matter.
    bool Add(std::string_view text) {
        for (size_t i = 0; i < text.size() && column_ < kResponseColumns;) {
            if (text[i] == ',') {
                if (inPiece_) ++column_;
                inPiece_ = false;
                ++i;
                continue;
            }
            const size_t end = std::min(text.find(',', i), text.size());
            numbers_[column_].Add(text.substr(i, end - i));
            inPiece_ = true;
            i = end;
        }
        return column_ < kResponseColumns;
    }

    int value(int column) const { return numbers_[column].value(); }

private:
    std::vector<LeadingInteger> numbers_;
    int column_ = 0;
    bool inPiece_ = false;
};

// The lines of a settings text, each read in pieces and never held whole but for the lists, which
// together may hold at most kSettingsListsLimit bytes. Past the end of the text every line reads
// as empty.
class SettingsLines {
public:
    explicit SettingsLines(LineReader* reader) : reader_(reader) {}

    // Whether the next line is exactly `keyword`.
    bool NextIs(std::string_view keyword) {
        std::string start;
        ForEachPiece([&](std::string_view piece) {
            start.append(piece.substr(0, keyword.size() + 1 - start.size()));
            return start.size() <= keyword.size();
        });
        return start == keyword;
    }

    // Passes over the next line, whatever it holds.
    void Skip() {
        ForEachPiece([](std::string_view) { return false; });
    }

    // Reads the next line as row `row` of the responses.
    void ReadRow(Responses* responses, int row) {
        RowValues values;
        ForEachPiece([&values](std::string_view piece) { return values.Add(piece); });
        for (int column = 0; column < kResponseColumns; ++column) responses->SetResponse(values.value(column), column, row);
    }

    // The number of the line read last (1 for the first).
    int lineNumber() const { return lineNumber_; }

    // Reads the next line as a list; returns false when the lists read so far pass the limit.
    bool ReadList(std::string* list) {
        bool fits = true;
        ForEachPiece([&](std::string_view piece) {
            listBytes_ += piece.size();
            fits = listBytes_ <= kSettingsListsLimit;
            if (fits) list->append(piece);
            return fits;
        });
        return fits;
    }

private:
    // Hands the pieces of the next line to `take` until it returns false.
    template <typename Take>
    void ForEachPiece(Take take) {
        std::string_view piece;
        ++lineNumber_;
        if (ended_ || !reader_->ReadLine(&piece)) {
            ended_ = true;
            return;
        }
        for (bool more = take(piece); more && reader_->NextPiece(&piece);) more = take(piece);
    }

    LineReader* reader_;
    bool ended_ = false;
    size_t listBytes_ = 0;
    int lineNumber_ = 0;
};

// Why lists are refused: they pass the limit.
std::string ListsTooLarge() {
    return FormatResourceString(kSettingsListsTooLargeDetail, {std::to_string(kSettingsListsLimit >> 20)});
}

// Why the lists of a settings file are refused: where they passed the limit, and what the limit is.
std::string ListsTooLarge(int lineNumber, std::string_view keyword) {
    return FormatResourceString(kSettingsListsTooLargeAt, {std::to_string(lineNumber), keyword}) + ": " +
           ListsTooLarge();
}

// The keywords of the lines before the lists of a settings file.
constexpr std::string_view kStatusKeyword = "status codes";
constexpr std::string_view kValueKeyword = "value classes";
constexpr std::string_view kSpeciesKeyword = "species codes";

// Reads the lists of one keyword; false, with `*why` set when asked, once the lists pass the limit.
template <typename Lists>
bool ReadLists(SettingsLines* lines, Lists* lists, std::string_view keyword, std::string* why) {
    for (std::string& list : *lists) {
        if (lines->ReadList(&list)) continue;
        if (why != nullptr) *why = ListsTooLarge(lines->lineNumber(), keyword);
        return false;
    }
    return true;
}

// Reads a settings text from `reader` into `content`, only when it is accepted.
bool ParseSettingsLines(LineReader* reader, SettingsContent* content, std::string* why = nullptr) {
    SettingsLines lines(reader);
    if (!lines.NextIs("responses")) return false;
    SettingsContent read;
    for (int row = 0; row < kResponseRows; ++row) lines.ReadRow(&read.responses, row);
    lines.Skip();
    if (!ReadLists(&lines, &read.statusCodes, kStatusKeyword, why)) return false;
    lines.Skip();
    if (!ReadLists(&lines, &read.valueCodes, kValueKeyword, why)) return false;
    lines.Skip();
    Responses variant;
    lines.ReadRow(&variant, 0);
    read.variantIndex = variant.GetResponse(0, 0);
    if (read.variantIndex < 0 || read.variantIndex >= kVariantCount) return false;
    lines.Skip();
    if (!ReadLists(&lines, &read.speciesCodes, kSpeciesKeyword, why)) return false;
    if (reader->failed()) return false;
    *content = std::move(read);
    return true;
}

size_t ListsSize(const CodeDefinitions& definitions) {
    size_t size = 0;
    for (int k = 0; k < kStatusClassCount; ++k) size += definitions.GetStatusCodes(StatusClass(k)).size();
    for (int k = 0; k < kValueCategoryCount; ++k) size += definitions.GetValueCodes(ValueCategory(k)).size();
    for (int row = 0; row < kSpeciesRowCount; ++row) size += definitions.GetSpeciesCodes(row).size();
    return size;
}

}  // namespace

SettingsContent SettingsContentOf(const Responses& responses, const CodeDefinitions& definitions) {
    SettingsContent content;
    content.responses = responses;
    for (int k = 0; k < kStatusClassCount; ++k) content.statusCodes[k] = definitions.GetStatusCodes(StatusClass(k));
    for (int k = 0; k < kValueCategoryCount; ++k) content.valueCodes[k] = definitions.GetValueCodes(ValueCategory(k));
    content.variantIndex = definitions.GetVariantIndex();
    for (int row = 0; row < kSpeciesRowCount; ++row) content.speciesCodes[row] = definitions.GetSpeciesCodes(row);
    return content;
}

std::string FormatSettingsText(const SettingsContent& content) {
    std::string text;
    AppendLine(&text, "responses");
    for (int row = 0; row < kResponseRows; ++row) {
        std::string line;
        for (int column = 0; column < kResponseColumns; ++column) {
            if (column > 0) line += ',';
            line += std::to_string(content.responses.GetResponse(column, row));
        }
        AppendLine(&text, line);
    }
    AppendLine(&text, kStatusKeyword);
    for (const std::string& list : content.statusCodes) AppendLine(&text, list);
    AppendLine(&text, kValueKeyword);
    for (const std::string& list : content.valueCodes) AppendLine(&text, list);
    AppendLine(&text, "variant");
    AppendLine(&text, std::to_string(content.variantIndex));
    AppendLine(&text, kSpeciesKeyword);
    for (const std::string& list : content.speciesCodes) AppendLine(&text, list);
    return text;
}

bool ParseSettingsText(std::string_view text, SettingsContent* content) {
    LineReader reader(text);
    return ParseSettingsLines(&reader, content);
}

namespace {

// Writes the settings through a temporary file that replaces the file at `path` (`replace`) or is
// put where no file is.
SaveResult WriteSettings(const std::string& path, const Responses& responses, const CodeDefinitions& definitions,
                         bool replace) {
    if (ListsSize(definitions) > kSettingsListsLimit) {
        return {false, path + ": " + ListsTooLarge()};
    }
    const std::string text = FormatSettingsText(SettingsContentOf(responses, definitions));
    ReplacementFile file;
    const bool opened = replace ? file.Open(path, ReplacementFile::OtherFiles::Refuse) : file.OpenNew(path);
    if (!opened || !file.Write(text.data(), text.size()) || !file.Commit(ReplacementFile::Flush::Durable)) {
        return {false, path + ": " + file.error()};
    }
    return {};
}

}  // namespace

SaveResult WriteSettingsFile(const std::string& path, const Responses& responses,
                             const CodeDefinitions& definitions) {
    return WriteSettings(path, responses, definitions, true);
}

SaveResult CreateSettingsFile(const std::string& path, const Responses& responses,
                              const CodeDefinitions& definitions) {
    return WriteSettings(path, responses, definitions, false);
}

bool ReadSettingsFile(const std::string& path, Responses* responses, CodeDefinitions* definitions,
                      std::string* why) {
    InputFile file;
    if (!file.Open(path)) return false;
    LineReader reader(&file, kSettingsBlockSize);
    SettingsContent content;
    if (!ParseSettingsLines(&reader, &content, why)) return false;
    *responses = content.responses;
    for (int k = 0; k < kStatusClassCount; ++k) definitions->SetStatusCodes(StatusClass(k), content.statusCodes[k]);
    for (int k = 0; k < kValueCategoryCount; ++k) definitions->SetValueCodes(ValueCategory(k), content.valueCodes[k]);
    definitions->SetVariantIndex(content.variantIndex);
    for (int row = 0; row < kSpeciesRowCount; ++row) definitions->SetSpeciesCodes(row, content.speciesCodes[row]);
    return true;
}

bool LoadSettings(const std::string& path, Responses* responses, CodeDefinitions* definitions, std::string* why) {
    const bool accepted = ReadSettingsFile(path, responses, definitions, why);
    definitions->RebuildTables();
    return accepted;
}

SaveResult SaveSettings(const std::string& path, const Responses& responses, const CodeDefinitions& definitions) {
    return WriteSettingsFile(path, responses, definitions);
}
