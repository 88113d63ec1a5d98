#ifndef TALLYFORM_ENGINE_WORKBOOKRECORDSOURCE_H
#define TALLYFORM_ENGINE_WORKBOOKRECORDSOURCE_H

#include "engine/ConversionRequest.h"
#include "engine/LineCutter.h"
#include "engine/RecordSource.h"
#include "workbook/WorkbookReader.h"

// The records of a workbook: each row of its first worksheet, read as the same sheet saved as a
// comma/tab delimited file would be (every cell a field, column A field 1, each text cut to its
// first kFieldTextWidth characters), except that a cell holding a comma or a tab is still one
// field. Does not own the reader, which must be open and outlive it.
class WorkbookRecordSource final : public RecordSource {
public:
    WorkbookRecordSource(WorkbookReader* reader, const ConversionRequest& request)
        : reader_(reader), cutter_(request, Delimited) {}

    bool SkipRecord() override { return reader_->ReadRow(); }
    bool NextRecord(FieldTexts* fields) override;
    // A row is always read whole.
    void FinishRecord() override {}

    long lineNumber() const override { return reader_->rowNumber(); }
    bool failed() const override { return reader_->failed(); }
    std::string error() const override { return reader_->error(); }
    bool cancelled() const override { return false; }
    std::uint64_t bytesRead() const override { return reader_->bytesRead(); }
    std::uint64_t bytesTotal() const override { return reader_->bytesTotal(); }

private:
    WorkbookReader* reader_;
    LineCutter cutter_;
};

#endif
