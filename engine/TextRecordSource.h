#ifndef TALLYFORM_ENGINE_TEXTRECORDSOURCE_H
#define TALLYFORM_ENGINE_TEXTRECORDSOURCE_H

#include "base/LineReader.h"
#include "engine/LineCutter.h"
#include "engine/RecordSource.h"

// The records of a text input: the lines of a LineReader, cut into records by a LineCutter (at
// its delimiters, by its quoting, or by its columns). Owns neither, which must outlive it.
class TextRecordSource final : public RecordSource {
public:
    TextRecordSource(LineReader* reader, LineCutter* cutter) : reader_(reader), cutter_(cutter) {}

    bool SkipRecord() override { return cutter_->SkipRecord(reader_); }
    bool NextRecord(FieldTexts* fields) override { return cutter_->CutNextRecord(reader_, fields); }
    void FinishRecord() override { cutter_->FinishRecord(reader_); }

    // The line where the record last read starts.
    long lineNumber() const override { return cutter_->recordLine(); }
    bool failed() const override { return reader_->failed(); }
    std::string error() const override { return reader_->error(); }
    bool cancelled() const override { return reader_->cancelled(); }
    std::uint64_t bytesRead() const override { return reader_->bytesRead(); }
    std::uint64_t bytesTotal() const override { return reader_->bytesTotal(); }

private:
    LineReader* reader_;
    LineCutter* cutter_;
};

#endif
