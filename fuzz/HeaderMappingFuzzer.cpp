// Fuzzes the mapping proposed from a header line. The proposal must list every field of the first
// line in order, under its trimmed name; give each attribute at most one column and each column at
// most one attribute, only by a name that the table matches; pair every damage code with its
// severity; choose only entries of the attribute's units list, and units from the name or the values
// only where it chose one. On a form it must read each attribute from a field of the header line
// (cut as a delimited line is, in its dialect and with its quotes) whose name names that attribute,
// leave what the form's own round trip leaves, and when it names the species code and the DBH its
// positions must pass Process's checks and convert the lines after the header without a fault (a
// quote left open fails the input, naming its line).
// Proposing twice gives the same proposal.
//
// Input: the text of an inventory file, its first line the header.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "base/LineReader.h"
#include "mapping/ColumnName.h"
#include "mapping/HeaderMapping.h"
#include "mapping/HeaderNames.h"
#include "engine/LineCutter.h"
#include "engine/OutputFile.h"
#include "engine/ProcessCommand.h"
#include "engine/TreeDataConverter.h"

namespace {

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    LineReader reader(text);
    std::string_view line;
    while (reader.ReadLine(&line)) lines.emplace_back(line);
    return lines;
}

bool SameProposal(const HeaderMapping& a, const HeaderMapping& b) {
    if (a.columns.size() != b.columns.size() || a.notice != b.notice) return false;
    for (size_t k = 0; k < a.columns.size(); ++k) {
        const ColumnProposal &x = a.columns[k], &y = b.columns[k];
        if (x.attribute != y.attribute || x.choice != y.choice || x.unitsSource != y.unitsSource || x.note != y.note ||
            x.name != y.name) {
            return false;
        }
    }
    return true;
}

void CheckColumns(std::string_view header, const HeaderMapping& mapping) {
    const std::vector<std::string> fields = SplitDelimitedFields(header, DetectDialect(header));
    FUZZ_REQUIRE(mapping.columns.size() == fields.size());
    std::vector<int> columnOf(kAttributeCount, 0);
    for (size_t k = 0; k < fields.size(); ++k) {
        const ColumnProposal& column = mapping.columns[k];
        FUZZ_REQUIRE(column.fieldNumber == static_cast<int>(k) + 1);
        FUZZ_REQUIRE(column.name == TrimColumnName(fields[k]));
        FUZZ_REQUIRE(column.attribute >= -1 && column.attribute < kAttributeCount);
        if (column.attribute < 0) {
            FUZZ_REQUIRE(!column.note.empty());
            FUZZ_REQUIRE(column.choice == -1);
            continue;
        }
        FUZZ_REQUIRE(columnOf[column.attribute]++ == 0);
        FUZZ_REQUIRE(MatchColumnName(column.name).names != nullptr);
        const AttributeOption* list = UnitsChoiceList(static_cast<TreeAttribute>(column.attribute));
        if (list == nullptr) {
            FUZZ_REQUIRE(column.unitsSource == UnitsSource::None && column.choice == -1);
            continue;
        }
        FUZZ_REQUIRE(column.unitsSource != UnitsSource::None);
        FUZZ_REQUIRE(column.choice >= -1 && column.choice < static_cast<int>(list->entries.size()));
        const bool chosen = column.unitsSource == UnitsSource::Name || column.unitsSource == UnitsSource::Values;
        FUZZ_REQUIRE(chosen == (column.choice >= 0));
    }
    for (int number = 0; number < 3; ++number) {
        FUZZ_REQUIRE(columnOf[Slot(TreeAttribute::DamageCode1) + 2 * number] ==
                     columnOf[Slot(TreeAttribute::SeverityCode1) + 2 * number]);
    }
    FUZZ_REQUIRE(mapping.FindsRequiredAttributes() == MissingRequiredText(mapping).empty());
}

// Whether a name matched as `names` can stand for `attribute`: its own row, or for damage and
// severity codes, any of the three rows of its kind.
bool NamesAttribute(const AttributeNames& names, int attribute) {
    const int first = Slot(names.attribute);
    if (!names.numbered) return attribute == first;
    return attribute >= first && attribute <= first + 4 && (attribute - first) % 2 == 0;
}

// On the form, every attribute it reads (but the species code and the DBH, which stay read when no
// column names them) is read from a field of the header line whose name names that attribute, and
// no two from one field.
void CheckFieldsNameAttributes(std::string_view header, const FormSettings& form) {
    const std::vector<std::string> fields = SplitDelimitedFields(header, DetectDialect(header));
    std::vector<int> readFrom(fields.size() + 1, 0);
    for (int slot = 0; slot < kAttributeCount; ++slot) {
        const AttributeRow& row = form.rows[slot];
        if (row.include == 0) continue;
        const bool required = slot == Slot(TreeAttribute::SpeciesCode) || slot == Slot(TreeAttribute::Dbh);
        if (required && row.fieldNumber == 0) continue;
        FUZZ_REQUIRE(row.fieldNumber >= 1 && row.fieldNumber <= static_cast<int>(fields.size()));
        FUZZ_REQUIRE(readFrom[row.fieldNumber]++ == 0);
        const NameMatch match = MatchColumnName(TrimColumnName(fields[row.fieldNumber - 1]));
        FUZZ_REQUIRE(match.names != nullptr && NamesAttribute(*match.names, slot));
    }
}

void CheckForm(const HeaderMapping& mapping, std::string_view header, std::string_view text) {
    FormSettings form;
    ApplyHeaderMapping(mapping, &form);
    FUZZ_REQUIRE(form.inputFormat == Delimited && form.hasHeader == 1 && form.headerLineCount == 1);
    CheckFieldsNameAttributes(header, form);
    for (const ColumnProposal& column : mapping.columns) {
        if (column.attribute < 0) continue;
        FUZZ_REQUIRE(!UnitsText(column, form).empty() || column.unitsSource == UnitsSource::None);
    }
    FormSettings shown = form;
    ApplyFormRoundTrip(&shown);
    for (int slot = 0; slot < kAttributeCount; ++slot) {
        FUZZ_REQUIRE(shown.rows[slot].include == form.rows[slot].include);
        FUZZ_REQUIRE(shown.rows[slot].fieldNumber == form.rows[slot].fieldNumber);
    }
    for (const AttributeOption& list : kAttributeOptions) {
        if (list.isChoice()) FUZZ_REQUIRE(shown.*list.field == form.*list.field);
    }
    if (!mapping.FindsRequiredAttributes()) return;

    const ConversionRequest request = BuildConversionRequest(form);
    FUZZ_REQUIRE(!CheckPositions(request));
    TreeDataConverter converter;
    StringSink sink;
    LineReader reader(text);
    const int result = converter.ConvertLines(&reader, &sink, request);
    // A quote left open fails the input, naming the line where it opened, and writes nothing.
    if (result == ConversionInputFailed) {
        FUZZ_REQUIRE(text.find('"') != std::string_view::npos && sink.text().empty());
        FUZZ_REQUIRE(converter.report().error.rfind("line ", 0) == 0);
        return;
    }
    FUZZ_REQUIRE(result >= ConversionSucceeded && result < kAttributeCount);
    FUZZ_REQUIRE(converter.report().recordsWritten <= static_cast<long>(Lines(text).size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = Lines(text);
    const std::string header = lines.empty() ? std::string() : lines.front();
    // The lines after the header that Detect Fields consults.
    const std::span<const std::string> sample =
        lines.empty()
            ? std::span<const std::string>()
            : std::span<const std::string>(lines).subspan(1, std::min<size_t>(lines.size() - 1, kHeaderSampleLines));
    const HeaderMapping mapping = ProposeHeaderMapping(header, sample);
    FUZZ_REQUIRE(!mapping.problem);
    CheckColumns(header, mapping);
    FUZZ_REQUIRE(SameProposal(mapping, ProposeHeaderMapping(header, sample)));
    CheckForm(mapping, header, text);
    return 0;
}
