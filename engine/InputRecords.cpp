/*
 * Chooses between workbook and text by the file's content, then builds the chain of readers that
 * ends in source_.
 */
#include "engine/InputRecords.h"

#include "workbook/WorkbookKind.h"
#include "text/StringTable.h"

// Returns false so that Open can report and leave in one statement.
bool InputRecords::Fail(const std::string& path, std::string_view reason) {
    error_ = path + ": ";
    error_ += reason;
    return false;
}

bool InputRecords::Open(const ConversionRequest& request, int inputFormat, const std::atomic<bool>* cancel) {
    const std::string& path = request.inputFileName;
    if (IsWorkbookFile(path)) {
        if (inputFormat != Delimited) return Fail(path, LoadResourceString(kSpreadsheetNeedsDelimited));
        workbook_ = std::make_unique<WorkbookReader>();
        WorkbookChoice choice;
        choice.sheet = request.sheetName;
        if (!workbook_->Open(path, choice)) return Fail(path, workbook_->error());
        source_ = &rows_.emplace(workbook_.get(), request);
        return true;
    }
    if (!file_.Open(path, cancel)) return Fail(path, file_.error());
    // The order matters: the cutter and the record source keep working through lines_, which
    // itself reads from file_, so each is built after what it points to.
    lines_.emplace(&file_);
    cutter_.emplace(request, inputFormat, &*lines_);
    source_ = &text_.emplace(&*lines_, &*cutter_);
    return true;
}
