/*
 * Turns the form's values into a conversion request, runs it and words the outcome as one
 * ProcessMessage. RunProcessCommand sets the order: the input file, the output name, the request's
 * positions, the clashes with other files, then the conversion. The first check that fails ends
 * the command with its own message, `ran` still false and Convert not called. Once a conversion
 * has run, its result and the converter's report decide the text, icon and detail.
 */
#include "engine/ProcessCommand.h"

#include "base/OperatingSystem.h"
#include "base/ShownText.h"
#include "engine/RunSummary.h"
#include "workbook/WorkbookKind.h"
#include "text/StringTable.h"

namespace {

// `text` comes ready made, since some callers fill values into it first, while `title` is a string
// table id looked up here. The other fields keep their defaults until a caller sets them.
ProcessMessage Message(std::string text, int title, MessageIcon icon) {
    ProcessMessage message;
    message.text = std::move(text);
    message.title = std::string(LoadResourceString(title));
    message.icon = icon;
    return message;
}

ProcessMessage MissingInfo(int text) {
    return Message(std::string(LoadResourceString(text)), kMissingInfoTitle, MessageIcon::Exclamation);
}

// Only 0 counts as not set. Positions the format does not use hold -1, so one test serves both
// formats: a delimited row with field number 4 has 4, -1 and -1 and passes.
bool PositionsSet(const ConversionRequest& request, int slot) {
    return request.fieldNumber[slot] != 0 && request.beginColumn[slot] != 0 && request.endColumn[slot] != 0;
}

}  // namespace

ConversionRequest BuildConversionRequest(const FormSettings& form) {
    ConversionRequest request;
    request.inputFileName = form.inputFileName;
    request.sheetName = form.sheetName;
    request.outputFileName = form.outputFileName;
    request.inputFormat = form.inputFormat;
    request.headerLineCount = form.hasHeader != 0 ? form.headerLineCount : 0;
    for (int slot = 0; slot < kAttributeCount; ++slot) {
        const auto attribute = static_cast<TreeAttribute>(slot);
        const AttributeRow& row = form.rows[slot];
        // A required attribute is read even when its row's include value is 0; `include` itself is
        // still copied unchanged.
        const bool read = IsRequired(attribute) || row.include != 0;
        request.include[slot] = row.include;
        // A position that is not read becomes -1, whatever the form holds. An optional row left
        // out with field number 0 thus does not fail CheckPositions, while the same 0 in a row
        // that is read does.
        request.fieldNumber[slot] = read && form.inputFormat == Delimited ? row.fieldNumber : -1;
        request.beginColumn[slot] = read && form.inputFormat == ColumnFormatted ? row.beginColumn : -1;
        request.endColumn[slot] = read && form.inputFormat == ColumnFormatted ? row.endColumn : -1;
        // Points to the form field that holds this attribute's option; null for an attribute
        // without one, whose option is then 0.
        int FormSettings::*option = RequestOptionField(attribute);
        request.option[slot] = option != nullptr ? form.*option : 0;
    }
    return request;
}

std::optional<ProcessMessage> CheckInputFile(const FormSettings& form) {
    if (form.inputFileName.empty()) return MissingInfo(kInputFileNameRequiredMessage);
    // Tested before the format, so a file that cannot be opened is reported first even when no
    // format is chosen.
    if (!CanOpenForReading(form.inputFileName)) {
        ProcessMessage message = ErrorMessage(kInputFileNotFoundMessage);
        message.file = form.inputFileName;
        return message;
    }
    if (form.inputFormat != Delimited && form.inputFormat != ColumnFormatted)
        return MissingInfo(kSelectInputFormatMessage);
    // A worksheet has cells, not columns of characters.
    if (form.inputFormat == ColumnFormatted && IsWorkbookFile(form.inputFileName)) {
        return ErrorMessage(kSpreadsheetNeedsDelimited);
    }
    return std::nullopt;
}

std::optional<ProcessMessage> CheckPositions(const ConversionRequest& request) {
    for (int slot = 0; slot < kAttributeCount; ++slot) {
        if (!PositionsSet(request, slot)) return ErrorMessage(kZeroPositionMessage);
        // Equal columns pass, as 7 to 7 does, and so do the -1 pairs of rows not read; 9 to 7 is
        // refused.
        if (request.beginColumn[slot] > request.endColumn[slot]) return ErrorMessage(kEndBeforeBeginMessage);
    }
    return std::nullopt;
}

ProcessMessage RunProcessCommand(const FormSettings& form, TreeDataConverter* converter,
                                 const std::string& settingsPath) {
    if (auto problem = CheckInputFile(form)) return *problem;
    if (form.outputFileName.empty()) return MissingInfo(kOutputFileNameRequiredMessage);
    const ConversionRequest request = BuildConversionRequest(form);
    if (auto problem = CheckPositions(request)) return *problem;
    const auto refused = [&request](int text) {
        ProcessMessage message = ErrorMessage(text);
        message.detail = request.outputFileName;
        return message;
    };
    // The paths are compared before Convert is called, so a refused output never reaches the
    // converter.
    if (SameFile(request.inputFileName, request.outputFileName)) return refused(kOutputIsInputMessage);
    if (!settingsPath.empty() && SameFile(settingsPath, request.outputFileName)) {
        return refused(kOutputIsSettingsFileMessage);
    }
    const int result = converter->Convert(request);
    ProcessMessage message = ConversionMessage(result, converter->report());
    message.ran = true;
    // The run still counts as a success and keeps its text and icon; the warning is added beside
    // them.
    if (result == ConversionSucceeded && converter->report().recordsWritten == 0) {
        message.warning = NoRecordsWarning(converter->report().linesRead);
    }
    return message;
}

std::string ErrorProcessingText(int attribute) {
    return FormatResourceString(kErrorProcessingMessage, {kAttributes[attribute].errorName});
}

// A `result` from 0 to kAttributeCount - 1 is the slot of the attribute that failed; other values
// are outcomes of the run as a whole. In the last branch, a result not tested by name gets the
// input-not-read message.
ProcessMessage ConversionMessage(int result, const ConversionReport& report) {
    ProcessMessage message;
    if (result == ConversionSucceeded) {
        message =
            Message(std::string(LoadResourceString(kProcessingCompleteMessage)), kDoneTitle, MessageIcon::Information);
    } else if (result >= 0 && result < kAttributeCount) {
        message = Message(ErrorProcessingText(result), kErrorTitle, MessageIcon::Stop);
        // A filled failedWarning means that a questionable value failed the line; the detail then
        // gives that warning in place of the line's text and reason.
        message.detail =
            report.failedWarning.empty()
                ? FormatResourceString(kFailedLineDetail, {std::to_string(report.failedLine),
                                                           ShownText(report.failedText), report.failedReason})
                : FormatResourceString(kFailedWarningDetail, {std::to_string(report.failedLine), report.failedWarning});
    } else if (result == ConversionCancelled) {
        message = Message(std::string(LoadResourceString(kProcessingCancelledMessage)), kAppTitleString,
                          MessageIcon::Information);
    } else {
        message = ErrorMessage(result == ConversionOutputFailed ? kOutputNotWrittenMessage
                               : result == ConversionSameFile   ? kOutputIsInputMessage
                                                                : kInputNotReadMessage);
        message.detail = report.error;
    }
    // Set last, because the branches above replace the whole message and would put the default
    // result back.
    message.result = result;
    return message;
}

std::string NoRecordsWarning(long linesRead) {
    return FormatResourceString(kConvertNoRecords, {HeaderLineCountText(linesRead)});
}

ProcessMessage ErrorMessage(int text) {
    return Message(std::string(LoadResourceString(text)), kErrorTitle, MessageIcon::Exclamation);
}

// `ran` has to be tested too: the message of a failed check keeps the default result,
// ConversionSucceeded, and would otherwise look like a finished run.
bool WroteOrFailedOnARecord(const ProcessMessage& message) {
    return message.ran && (message.result == ConversionSucceeded || message.result >= 0);
}
