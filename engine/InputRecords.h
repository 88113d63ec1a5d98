#ifndef TALLYFORM_ENGINE_INPUTRECORDS_H
#define TALLYFORM_ENGINE_INPUTRECORDS_H

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "base/LineReader.h"
#include "base/OperatingSystem.h"
#include "engine/ConversionRequest.h"
#include "engine/LineCutter.h"
#include "engine/RecordSource.h"
#include "engine/TextRecordSource.h"
#include "workbook/WorkbookReader.h"
#include "engine/WorkbookRecordSource.h"

// The input file of one read, opened as the source of its records: a workbook's first visible worksheet (or the one the request names)
// when the file's first bytes say it is a workbook (IsWorkbookFile), text lines otherwise. What the
// file is named never matters. Owned by one run, one preview or one check, for one read.
//
//   InputRecords input;
//   if (!input.Open(request, request.inputFormat)) report(input.error());
//   input.WithSource([&](auto* records, LineReader*) { return converter.ReadLines(records, request, &visitor); });
class InputRecords {
public:
    InputRecords() = default;
    InputRecords(const InputRecords&) = delete;
    InputRecords& operator=(const InputRecords&) = delete;

    // Opens the request's input, to be cut as `inputFormat` says; `cancel` (null: none) is watched
    // while text is read. Returns false, with error() set, when the file cannot be opened, is a
    // workbook that cannot be read (the reader's message), or is a workbook and `inputFormat` is
    // not Delimited (kSpreadsheetNeedsDelimited): a workbook has fields but no columns.
    bool Open(const ConversionRequest& request, int inputFormat, const std::atomic<bool>* cancel = nullptr);

    // The records, once Open succeeded.
    RecordSource* source() { return source_; }
    // Calls `read` with the records as what they are, a TextRecordSource* or a
    // WorkbookRecordSource*, and the text lines under them (null for a workbook), so that a loop
    // over them is built for each kind; returns what `read` returns. Once Open succeeded.
    template <typename Read>
    auto WithSource(Read&& read) {
        return text_ ? read(&*text_, &*lines_) : read(&*rows_, static_cast<LineReader*>(nullptr));
    }
    bool isWorkbook() const { return workbook_ != nullptr; }
    // The worksheet read, for a workbook; empty for text.
    std::string sheetName() const { return workbook_ != nullptr ? workbook_->sheetName() : std::string(); }
    // Whether the text is read in the semicolon dialect (its first line says so).
    bool readsSemicolons() const { return cutter_ && cutter_->readsSemicolons(); }

    // Why Open failed, after the file's name.
    const std::string& error() const { return error_; }

private:
    bool Fail(const std::string& path, std::string_view reason);

    InputFile file_;
    std::optional<LineReader> lines_;
    std::optional<LineCutter> cutter_;
    std::optional<TextRecordSource> text_;
    std::unique_ptr<WorkbookReader> workbook_;
    std::optional<WorkbookRecordSource> rows_;
    RecordSource* source_ = nullptr;
    std::string error_;
};

#endif
