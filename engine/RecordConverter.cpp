#include "engine/RecordConverter.h"

#include "base/TreeAttribute.h"
#include "engine/FieldConversion.h"

void RecordConverter::StartTreeNumbers(long recordsBefore) {
    // The numbers run from 1 to the tree id's limit and start again.
    const long limit = Info(TreeAttribute::TreeId).upperLimit;
    treeCounter_ = recordsBefore <= 0 ? 0 : static_cast<int>((recordsBefore - 1) % limit + 1);
}

int RecordConverter::Convert(const FieldTexts& fieldText, const ConversionRequest& request,
                             const CodeDefinitions& definitions) {
    const int failed = ConvertFields(fieldText, request, definitions, &treeCounter_, &record_);
    if (failed != ConversionSucceeded) return failed;
    FormatTreeRecord(record_, line_);
    line_[kTreeRecordWidth] = '\r';
    line_[kTreeRecordWidth + 1] = '\n';
    // A value that reads -999 with the one before it would end GRM's tree data there.
    if (const int column = EndMarkerColumn(recordText())) return Slot(AttributeAtColumn(column));
    return ConversionSucceeded;
}
