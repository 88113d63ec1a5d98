#ifndef TALLYFORM_ENGINE_RECORDCONVERTER_H
#define TALLYFORM_ENGINE_RECORDCONVERTER_H

#include <string_view>

#include "base/TreeAttribute.h"
#include "definitions/CodeDefinitions.h"
#include "engine/ConversionRequest.h"
#include "engine/FieldConversion.h"
#include "engine/LineCutter.h"
#include "engine/TreeRecord.h"
#include "engine/TreeRecordWriter.h"

// What a conversion of a record makes of its text: writes it, or only judges whether it may be
// written (for a check, which writes nothing): the text is then written only where it might hold
// GRM's end marker, and recordText() is not the record's.
enum class RecordText { Written, Judged };

// Converts the texts of one record at a time into its GRM record, numbering the trees as a run
// goes. Each thread of a run has its own; the definitions it reads are shared and stay unchanged.
class RecordConverter {
public:
    // Numbers the next record's tree as a run numbers it after `recordsBefore` records.
    void StartTreeNumbers(long recordsBefore) { treeNumbers_.StartAfter(recordsBefore); }

    // Converts the texts of one record into record() and, as `text` says, its recordText().
    // Returns ConversionSucceeded or the index of the first attribute that fails; advances the tree
    // number for every record past the plot id.
    template <RecordText text = RecordText::Written>
    int Convert(const FieldTexts& fieldText, const ConversionRequest& request, const CodeDefinitions& definitions) {
        const int failed = ConvertFields(fieldText, request, definitions, &treeNumbers_, &record_);
        if (failed != ConversionSucceeded) return failed;
        if constexpr (text == RecordText::Judged) {
            if (!MayHoldMinus(record_)) [[likely]]
                return ConversionSucceeded;
        }
        FormatTreeRecord(record_, line_);
        line_[kTreeRecordWidth] = '\r';
        line_[kTreeRecordWidth + 1] = '\n';
        // A value that reads -999 with the one before it would end GRM's tree data there.
        if (const int column = EndMarkerColumn(recordText())) [[unlikely]]
            return Slot(AttributeAtColumn(column));
        return ConversionSucceeded;
    }

    const TreeRecord& record() const { return record_; }
    // The 49 characters of the record last converted, and the same with CR LF: its line.
    std::string_view recordText() const { return std::string_view(line_, kTreeRecordWidth); }
    std::string_view recordLine() const { return std::string_view(line_, sizeof line_); }

private:
    TreeNumbers treeNumbers_;
    TreeRecord record_;
    // The record last converted as its line: the 49 characters, then CR LF, which stay.
    char line_[kTreeRecordWidth + 2] = {};
};

#endif
