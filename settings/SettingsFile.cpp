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

    // The number of the line read last, from 1.
    int line() const { return line_; }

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
        for (int column = 0; column < kResponseColumns; ++column)
            responses->SetResponse(values.value(column), column, row);
    }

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
        ++line_;
        std::string_view piece;
        if (ended_ || !reader_->ReadLine(&piece)) {
            ended_ = true;
            return;
        }
        for (bool more = take(piece); more && reader_->NextPiece(&piece);) more = take(piece);
    }

    LineReader* reader_;
    bool ended_ = false;
    size_t listBytes_ = 0;
    int line_ = 0;
};

// Refuses a settings text at the line read last, for the reason of string `reason`.
bool Refuse(const SettingsLines& lines, int reason, SettingsRefusal* why) {
    if (why != nullptr)
        *why = {lines.line(), FormatResourceString(reason, {std::to_string(kSettingsListsLimit >> 20)})};
    return false;
}

// Reads a settings text from `reader` into `content`, only when it is accepted.
bool ParseSettingsLines(LineReader* reader, SettingsContent* content, SettingsRefusal* why) {
    SettingsLines lines(reader);
    if (!lines.NextIs("responses")) return Refuse(lines, kSettingsLineNotKeyword, why);
    SettingsContent read;
    for (int row = 0; row < kResponseRows; ++row) lines.ReadRow(&read.responses, row);
    lines.Skip();
    for (std::string& list : read.statusCodes) {
        if (!lines.ReadList(&list)) return Refuse(lines, kSettingsLineListsTooLarge, why);
    }
    lines.Skip();
    for (std::string& list : read.valueCodes) {
        if (!lines.ReadList(&list)) return Refuse(lines, kSettingsLineListsTooLarge, why);
    }
    lines.Skip();
    Responses variant;
    lines.ReadRow(&variant, 0);
    read.variantIndex = variant.GetResponse(0, 0);
    if (read.variantIndex < 0 || read.variantIndex >= kVariantCount) return Refuse(lines, kSettingsLineNoVariant, why);
    lines.Skip();
    for (std::string& list : read.speciesCodes) {
        if (!lines.ReadList(&list)) return Refuse(lines, kSettingsLineListsTooLarge, why);
    }
    if (reader->failed()) {
        if (why != nullptr) *why = {lines.line(), reader->error()};
        return false;
    }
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
    AppendLine(&text, "status codes");
    for (const std::string& list : content.statusCodes) AppendLine(&text, list);
    AppendLine(&text, "value classes");
    for (const std::string& list : content.valueCodes) AppendLine(&text, list);
    AppendLine(&text, "variant");
    AppendLine(&text, std::to_string(content.variantIndex));
    AppendLine(&text, "species codes");
    for (const std::string& list : content.speciesCodes) AppendLine(&text, list);
    return text;
}

bool ParseSettingsText(std::string_view text, SettingsContent* content, SettingsRefusal* why) {
    LineReader reader(text);
    return ParseSettingsLines(&reader, content, why);
}

namespace {

// Writes the settings through a temporary file that replaces the file at `path` (`replace`) or is
// put where no file is.
SaveResult WriteSettings(const std::string& path, const Responses& responses, const CodeDefinitions& definitions,
                         bool replace) {
    if (ListsSize(definitions) > kSettingsListsLimit) {
        return {false,
                path + ": " +
                    FormatResourceString(kSettingsListsTooLargeDetail, {std::to_string(kSettingsListsLimit >> 20)})};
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

SaveResult WriteSettingsFile(const std::string& path, const Responses& responses, const CodeDefinitions& definitions) {
    return WriteSettings(path, responses, definitions, true);
}

SaveResult CreateSettingsFile(const std::string& path, const Responses& responses, const CodeDefinitions& definitions) {
    return WriteSettings(path, responses, definitions, false);
}

bool ReadSettingsFile(const std::string& path, Responses* responses, CodeDefinitions* definitions,
                      SettingsRefusal* why) {
    InputFile file;
    if (!file.Open(path)) {
        if (why != nullptr) *why = {0, file.error(), !NameTaken(path)};
        return false;
    }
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

bool LoadSettings(const std::string& path, Responses* responses, CodeDefinitions* definitions, SettingsRefusal* why) {
    const bool accepted = ReadSettingsFile(path, responses, definitions, why);
    definitions->RebuildTables();
    return accepted;
}

SaveResult SaveSettings(const std::string& path, const Responses& responses, const CodeDefinitions& definitions) {
    return WriteSettingsFile(path, responses, definitions);
}
