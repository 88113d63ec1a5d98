#include "mapping/HeaderMapping.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/LineReader.h"
#include "base/NumberText.h"
#include "base/OperatingSystem.h"
#include "mapping/ColumnName.h"
#include "text/StringTable.h"
#include "engine/DelimitedSyntax.h"
#include "workbook/WorkbookKind.h"
#include "workbook/WorkbookReader.h"

namespace {

using enum TreeAttribute;

// Numbered rows stand in pairs, damage then severity: the k-th of a kind is two rows after the
// (k-1)-th.
constexpr int kNumberedRows = 3;
int NumberedSlot(TreeAttribute first, int number) { return Slot(first) + 2 * (number - 1); }

std::string ErrorName(int slot) { return std::string(kAttributes[slot].errorName); }

// The fields of the first `count` records of a file, read as a conversion reads its input: the
// fields of a text record as its dialect and quoting read them (a byte-order mark is no part of the
// first line; UTF-16 reads as UTF-8), the cells of a workbook's rows. Each record or row is kept up
// to kKeptLineLength bytes. False, with the file's name and the reason, when the file cannot be
// opened or read.
constexpr size_t kKeptLineLength = 1 << 20;
using FieldRows = std::vector<std::vector<std::string>>;

// In the semicolon dialect, a value of digits with one comma is a number with a decimal comma: it
// is read with a point, as a conversion reads the numbers of such a file.
void ReadDecimalComma(std::string* value) {
    const size_t comma = value->find(',');
    if (comma == std::string::npos || value->find(',', comma + 1) != std::string::npos) return;
    std::string number = *value;
    number[comma] = '.';
    double ignored;
    if (ParseStoredNumber(number, &ignored)) *value = number;
}

bool ReadFirstTextLines(const std::string& path, int count, FieldRows* rows, std::string* error) {
    InputFile file;
    if (!file.Open(path)) {
        *error = path + ": " + file.error();
        return false;
    }
    LineReader reader(&file);
    const DelimitedDialect dialect = PeekDialect(&reader);
    std::string_view piece;
    while (static_cast<int>(rows->size()) < count && reader.ReadLine(&piece)) {
        std::string record;
        FieldScanner scanner(dialect);
        scanner.StartRecord(reader.lineNumber());
        const auto keep = [&](std::string_view more) {
            more = more.substr(0, kKeptLineLength - std::min(record.size(), kKeptLineLength));
            record.append(more);
            scanner.Scan(
                more, [](std::string_view) {}, [] {});
        };
        for (keep(piece);;) {
            while (!reader.lineIsWhole() && reader.NextPiece(&piece)) keep(piece);
            // A quoted field with a line break: the record goes on on the next line.
            if (record.size() >= kKeptLineLength || !scanner.inQuotes() || !reader.ReadLine(&piece)) break;
            keep("\n");
            keep(piece);
        }
        rows->push_back(SplitDelimitedFields(record, dialect));
        if (dialect == DelimitedDialect::Semicolon && rows->size() > 1) {
            for (std::string& value : rows->back()) ReadDecimalComma(&value);
        }
    }
    if (reader.failed()) *error = path + ": " + reader.error();
    return !reader.failed();
}

bool ReadFirstWorkbookRows(const std::string& path, int count, FieldRows* rows, std::string* error) {
    WorkbookReader reader;
    WorkbookChoice choice;
    choice.sharedTextWidth = kWorkbookWideTextWidth;
    if (reader.Open(path, choice)) {
        while (static_cast<int>(rows->size()) < count && reader.ReadRow()) {
            std::vector<std::string>& fields = rows->emplace_back();
            size_t kept = 0;
            for (int column = 1; column <= reader.row().size() && kept < kKeptLineLength; ++column) {
                kept += fields.emplace_back(reader.row().Cell(column)).size() + 1;
            }
        }
    }
    if (reader.failed()) *error = path + ": " + reader.error();
    return !reader.failed();
}

bool ReadFirstRows(const std::string& path, int count, FieldRows* rows, std::string* error) {
    return IsWorkbookFile(path) ? ReadFirstWorkbookRows(path, count, rows, error)
                                : ReadFirstTextLines(path, count, rows, error);
}

// A text line of one field holds no delimiter: it is likely no delimited file at all. (A
// worksheet's row of one cell is just a sheet of one column.)
void NoteLineWithoutDelimiter(HeaderMapping* mapping) {
    if (mapping->columns.size() == 1) mapping->notice = LoadResourceString(kHeaderWithoutDelimiter);
}

bool AllBlank(const std::vector<std::string>& fields) {
    for (const std::string& field : fields) {
        if (!TrimColumnName(field).empty()) return false;
    }
    return true;
}

// Whether a text is a number written with a decimal point ("17.2", " .5"), as no scale of
// implied decimals is.
bool WrittenWithDecimalPoint(std::string_view text) {
    size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos) return false;
    if (text[i] == '+' || text[i] == '-') ++i;
    bool digits = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            digits = true;
        } else if (text[i] == '.') {
            return digits || (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9');
        } else {
            return false;
        }
    }
    return false;
}

// The units that the values of a column leave no doubt about, or -1: a crown ratio above 9 cannot
// be a class, and a tree count written with a decimal point has no implied decimals.
int ChoiceFromValues(TreeAttribute attribute, const std::vector<std::string_view>& values) {
    for (std::string_view value : values) {
        if (attribute == CrownRatio && ParseLeadingInteger(value) > 9) return ChoiceValue(CrownRatioUnit::Percent);
        if (attribute == TreeCount && WrittenWithDecimalPoint(value))
            return ChoiceValue(TreeCountScale::DecimalOrWhole);
    }
    return -1;
}

class Proposer {
public:
    explicit Proposer(std::span<const std::vector<std::string>> sample) {
        for (const std::vector<std::string>& fields : sample) {
            sample_.emplace_back(fields.begin(), fields.end());
        }
    }

    HeaderMapping Propose(std::span<const std::string> header);

private:
    void AssignNamed();
    void AssignUnnumbered();
    void PairDamageRows();
    void LeaveAlone(size_t column, std::string note);
    void ChooseUnits(size_t column);
    void ShareHeightUnits();
    std::vector<std::string_view> ColumnValues(int fieldNumber) const;

    std::vector<std::vector<std::string_view>> sample_;  // the fields of the lines after the header
    HeaderMapping mapping_;
    std::vector<NameMatch> matches_;
    std::array<int, kAttributeCount> columnOf_{};  // the column giving each attribute, or -1
};

HeaderMapping Proposer::Propose(std::span<const std::string> header) {
    columnOf_.fill(-1);
    int field = 0;
    for (std::string_view text : header) {
        ColumnProposal column;
        column.fieldNumber = ++field;
        column.name = std::string(TrimColumnName(text));
        // A settings file holds field numbers up to 9999: a column past it cannot be read.
        const bool pastLastField = column.fieldNumber > kMaximumPosition;
        matches_.push_back(pastLastField ? NameMatch{} : MatchColumnName(column.name));
        if (pastLastField) {
            column.note = FormatResourceString(kColumnPastLastField, {std::to_string(kMaximumPosition)});
        } else if (column.name.empty()) {
            column.note = LoadResourceString(kColumnWithoutName);
        } else if (matches_.back().names == nullptr) {
            column.note = LoadResourceString(kColumnNameUnknown);
        }
        mapping_.columns.push_back(std::move(column));
    }
    AssignNamed();
    AssignUnnumbered();
    PairDamageRows();
    for (size_t column = 0; column < mapping_.columns.size(); ++column) ChooseUnits(column);
    ShareHeightUnits();
    return std::move(mapping_);
}

// Every column whose name says its attribute, and for a numbered kind its number: of several
// columns for one attribute, the one with the most telling name, else the first.
void Proposer::AssignNamed() {
    for (size_t column = 0; column < matches_.size(); ++column) {
        const NameMatch& match = matches_[column];
        if (match.names == nullptr || (match.names->numbered && match.number == 0)) continue;
        const int slot =
            match.names->numbered ? NumberedSlot(match.names->attribute, match.number) : Slot(match.names->attribute);
        const int holder = columnOf_[slot];
        if (holder >= 0 && matches_[holder].rank <= match.rank) {
            LeaveAlone(column, FormatResourceString(kColumnSameAttribute, {std::to_string(holder + 1)}));
            continue;
        }
        if (holder >= 0) {
            mapping_.columns[holder].attribute = -1;
            LeaveAlone(holder, FormatResourceString(kColumnSameAttribute, {std::to_string(column + 1)}));
        }
        columnOf_[slot] = static_cast<int>(column);
        mapping_.columns[column].attribute = slot;
    }
}

// Damage and severity columns without a number, in column order, each in the first row of its kind
// still free.
void Proposer::AssignUnnumbered() {
    for (size_t column = 0; column < matches_.size(); ++column) {
        const NameMatch& match = matches_[column];
        if (match.names == nullptr || !match.names->numbered || match.number != 0) continue;
        int slot = -1;
        for (int number = 1; number <= kNumberedRows && slot < 0; ++number) {
            const int candidate = NumberedSlot(match.names->attribute, number);
            if (columnOf_[candidate] < 0) slot = candidate;
        }
        if (slot < 0) {
            // "damage code 1" names the kind "damage code".
            const std::string kind = ErrorName(Slot(match.names->attribute));
            LeaveAlone(column, FormatResourceString(kColumnKindTaken, {kind.substr(0, kind.size() - 2)}));
            continue;
        }
        columnOf_[slot] = static_cast<int>(column);
        mapping_.columns[column].attribute = slot;
    }
}

// A severity code is read with its damage code, so each goes only with the other.
void Proposer::PairDamageRows() {
    for (int number = 1; number <= kNumberedRows; ++number) {
        const int damage = NumberedSlot(DamageCode1, number), severity = NumberedSlot(SeverityCode1, number);
        const bool hasDamage = columnOf_[damage] >= 0, hasSeverity = columnOf_[severity] >= 0;
        if (hasDamage == hasSeverity) continue;
        const int alone = hasDamage ? damage : severity, missing = hasDamage ? severity : damage;
        const int column = columnOf_[alone];
        columnOf_[alone] = -1;
        mapping_.columns[column].attribute = -1;
        LeaveAlone(column, FormatResourceString(kColumnWithoutPartner, {ErrorName(alone), ErrorName(missing)}));
    }
}

void Proposer::LeaveAlone(size_t column, std::string note) {
    mapping_.columns[column].attribute = -1;
    mapping_.columns[column].note = std::move(note);
}

void Proposer::ChooseUnits(size_t index) {
    ColumnProposal& column = mapping_.columns[index];
    if (column.attribute < 0) return;
    const auto attribute = static_cast<TreeAttribute>(column.attribute);
    if (UnitsChoiceList(attribute) == nullptr) return;
    const NameMatch& match = matches_[index];
    column.unitWords = match.unitWords;
    const std::vector<std::string_view> values = ColumnValues(column.fieldNumber);
    if (match.names->impliedChoice >= 0) {
        column.choice = match.names->impliedChoice;
        column.unitsSource = UnitsSource::Name;
    } else if (match.measure != UnitMeasure::None || match.scale != UnitScale::None) {
        column.choice = UnitChoiceFor(attribute, match.measure, match.scale);
        column.unitsSource = column.choice >= 0 ? UnitsSource::Name : UnitsSource::NotOffered;
    } else if ((column.choice = ChoiceFromValues(attribute, values)) >= 0) {
        column.unitsSource = UnitsSource::Values;
    } else {
        column.unitsSource = UnitsSource::NotSaid;
    }
    if (attribute == CrownRatio && column.choice == ChoiceValue(CrownRatioUnit::Class) &&
        ChoiceFromValues(attribute, values) == ChoiceValue(CrownRatioUnit::Percent)) {
        column.note = LoadResourceString(kCrownValuesNotClass);
    }
}

// The texts of one field in the lines after the header, cut as a conversion cuts them; empty ones
// left out.
std::vector<std::string_view> Proposer::ColumnValues(int fieldNumber) const {
    std::vector<std::string_view> values;
    for (const std::vector<std::string_view>& fields : sample_) {
        if (fieldNumber <= static_cast<int>(fields.size()) && !TrimColumnName(fields[fieldNumber - 1]).empty()) {
            values.push_back(fields[fieldNumber - 1]);
        }
    }
    return values;
}

// Total and topkill heights share one units list; the total height's column sets it.
void Proposer::ShareHeightUnits() {
    const int height = columnOf_[Slot(Height)], topkill = columnOf_[Slot(TopkillHeight)];
    if (height < 0 || topkill < 0) return;
    ColumnProposal& column = mapping_.columns[topkill];
    if (!column.unitWords.empty() && column.choice != mapping_.columns[height].choice) {
        column.note = FormatResourceString(kTopkillUnitsOfHeight, {column.unitWords});
    }
    column.choice = -1;
    column.unitsSource = UnitsSource::AsTotalHeight;
}

std::string_view SourceText(const ColumnProposal& column) {
    switch (column.unitsSource) {
        case UnitsSource::Name: return LoadResourceString(kUnitsFromName);
        case UnitsSource::Values: return LoadResourceString(kUnitsFromValues);
        case UnitsSource::NotSaid: return LoadResourceString(kUnitsNotSaid);
        case UnitsSource::NotOffered: return LoadResourceString(kUnitsNotOffered);
        case UnitsSource::AsTotalHeight: return LoadResourceString(kUnitsAsTotalHeight);
        case UnitsSource::None: break;
    }
    return {};
}

}  // namespace

const ColumnProposal* HeaderMapping::ColumnFor(TreeAttribute attribute) const {
    for (const ColumnProposal& column : columns) {
        if (column.attribute == Slot(attribute)) return &column;
    }
    return nullptr;
}

int HeaderMapping::MappedCount() const {
    int count = 0;
    for (const ColumnProposal& column : columns) count += column.attribute >= 0 ? 1 : 0;
    return count;
}

bool HeaderMapping::FindsRequiredAttributes() const { return MissingRequiredText(*this).empty(); }

HeaderMapping ProposeHeaderMapping(std::string_view header, std::span<const std::string> sample) {
    const DelimitedDialect dialect = DetectDialect(header);
    std::vector<std::vector<std::string>> sampleFields;
    for (const std::string& line : sample) sampleFields.push_back(SplitDelimitedFields(line, dialect));
    const std::vector<std::string> headerFields = SplitDelimitedFields(header, dialect);
    HeaderMapping mapping = ProposeHeaderMapping(headerFields, sampleFields);
    NoteLineWithoutDelimiter(&mapping);
    return mapping;
}

HeaderMapping ProposeHeaderMapping(std::span<const std::string> header,
                                   std::span<const std::vector<std::string>> sample) {
    return Proposer(sample).Propose(header);
}

HeaderMapping DetectHeaderMapping(const FormSettings& form) {
    HeaderMapping mapping;
    // The name and the file are checked as Process checks them; the format is what is proposed.
    FormSettings delimited = form;
    delimited.inputFormat = Delimited;
    if (std::optional<ProcessMessage> problem = CheckInputFile(delimited)) {
        mapping.problem = std::move(problem);
        return mapping;
    }
    FieldRows rows;
    std::string error;
    if (!ReadFirstRows(form.inputFileName, 1 + kHeaderSampleLines, &rows, &error)) {
        ConversionReport report;
        report.error = error;
        mapping.problem = ConversionMessage(ConversionInputFailed, report);
    } else if (rows.empty()) {
        mapping.problem = ErrorMessage(kInputFileEmpty);
    } else if (AllBlank(rows.front())) {
        mapping.problem = ErrorMessage(kHeaderLineEmpty);
    } else {
        mapping = ProposeHeaderMapping(rows.front(), std::span<const std::vector<std::string>>(rows).subspan(1));
        if (!IsWorkbookFile(form.inputFileName)) NoteLineWithoutDelimiter(&mapping);
    }
    return mapping;
}

void ApplyHeaderMapping(const HeaderMapping& mapping, FormSettings* form) {
    form->inputFormat = Delimited;
    form->hasHeader = 1;
    form->headerLineCount = 1;
    for (int slot = 0; slot < kAttributeCount; ++slot) {
        const auto attribute = static_cast<TreeAttribute>(slot);
        AttributeRow& row = form->rows[slot];
        row.include = IsRequired(attribute) ? 1 : 0;
        row.fieldNumber = 0;
    }
    for (const ColumnProposal& column : mapping.columns) {
        if (column.attribute < 0) continue;
        const auto attribute = static_cast<TreeAttribute>(column.attribute);
        form->row(attribute).include = 1;
        form->row(attribute).fieldNumber = column.fieldNumber;
        if (column.choice >= 0) form->*UnitsChoiceList(attribute)->field = column.choice;
    }
    FollowDamageRows(form);
}

std::string UnitsText(const ColumnProposal& column, const FormSettings& proposed) {
    if (column.attribute < 0 || column.unitsSource == UnitsSource::None) return {};
    const AttributeOption& list = *UnitsChoiceList(static_cast<TreeAttribute>(column.attribute));
    const int value = proposed.*list.field;
    const std::string_view entry = value >= 0 && value < static_cast<int>(list.entries.size())
                                       ? list.entries[value]
                                       : LoadResourceString(kNoUnitsEntry);
    std::string source(SourceText(column));
    if (column.unitsSource == UnitsSource::NotOffered) {
        source = FormatResourceString(kUnitsWordsNotOffered, {column.unitWords, source});
    }
    return FormatResourceString(kUnitsWithSource, {entry, source});
}

std::string MappedCountText(const HeaderMapping& mapping) {
    const size_t total = mapping.columns.size();
    return FormatResourceString(total == 1 ? kMappedCountOne : kMappedCountMany,
                                {std::to_string(mapping.MappedCount()), std::to_string(total)});
}

std::string MissingRequiredText(const HeaderMapping& mapping) {
    std::string missing;
    for (int slot = 0; slot < kAttributeCount; ++slot) {
        const auto attribute = static_cast<TreeAttribute>(slot);
        if (!IsRequired(attribute) || mapping.ColumnFor(attribute) != nullptr) continue;
        missing =
            missing.empty() ? ErrorName(slot) : FormatResourceString(kRequiredNamesJoined, {missing, ErrorName(slot)});
    }
    if (missing.empty()) return {};
    return FormatResourceString(kRequiredNotNamed, {missing});
}
