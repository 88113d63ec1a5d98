#include "engine/ProcessCommand.h"

#include "base/OperatingSystem.h"
#include "base/ShownText.h"

namespace {

ProcessMessage Message(std::string text, std::string title, MessageIcon icon) {
    ProcessMessage message;
    message.text = std::move(text);
    message.title = std::move(title);
    message.icon = icon;
    return message;
}

constexpr char kSameFileMessage[] = "The Output File Name names the Input Data File. Choose another output file.";
constexpr char kSettingsFileMessage[] =
    "The Output File Name names the open settings file. Choose another output file.";

ProcessMessage MissingInfo(const char* text) { return Message(text, "Missing Info", MessageIcon::Exclamation); }
ProcessMessage Error(const char* text) { return Message(text, "Error", MessageIcon::Exclamation); }

bool PositionsSet(const ConversionRequest& request, int slot) {
    return request.fieldNumber[slot] != 0 && request.beginColumn[slot] != 0 && request.endColumn[slot] != 0;
}

}  // namespace

ConversionRequest BuildConversionRequest(const FormSettings& form) {
    ConversionRequest request;
    request.inputFileName = form.inputFileName;
    request.outputFileName = form.outputFileName;
    request.inputFormat = form.inputFormat;
    request.headerLineCount = form.hasHeader != 0 ? form.headerLineCount : 0;
    for (int slot = 0; slot < kAttributeCount; ++slot) {
        const auto attribute = static_cast<TreeAttribute>(slot);
        const AttributeRow& row = form.rows[slot];
        const bool read = IsRequired(attribute) || row.include != 0;
        request.include[slot] = row.include;
        request.fieldNumber[slot] = read && form.inputFormat == Delimited ? row.fieldNumber : -1;
        request.beginColumn[slot] = read && form.inputFormat == ColumnFormatted ? row.beginColumn : -1;
        request.endColumn[slot] = read && form.inputFormat == ColumnFormatted ? row.endColumn : -1;
        int FormSettings::*option = RequestOptionField(attribute);
        request.option[slot] = option != nullptr ? form.*option : 0;
    }
    return request;
}

std::optional<ProcessMessage> CheckInputFile(const FormSettings& form) {
    if (form.inputFileName.empty()) return MissingInfo("Input Data File Name required.");
    if (!CanOpenForReading(form.inputFileName)) return Error("Input Data File not found.");
    if (form.inputFormat != Delimited && form.inputFormat != ColumnFormatted) {
        return MissingInfo("Select Input Data File format.");
    }
    return std::nullopt;
}

std::optional<ProcessMessage> CheckPositions(const ConversionRequest& request) {
    for (int slot = 0; slot < kAttributeCount; ++slot) {
        if (!PositionsSet(request, slot)) return Error("Zero is not a legal field or column value.");
        if (request.beginColumn[slot] > request.endColumn[slot]) {
            return Error("End Column must be larger than Begin Column.");
        }
    }
    return std::nullopt;
}

ProcessMessage RunProcessCommand(const FormSettings& form, TreeDataConverter* converter,
                                 const std::string& settingsPath) {
    if (auto problem = CheckInputFile(form)) return *problem;
    if (form.outputFileName.empty()) return MissingInfo("Output Data File Name required.");
    const ConversionRequest request = BuildConversionRequest(form);
    if (auto problem = CheckPositions(request)) return *problem;
    const auto refused = [&request](const char* text) {
        ProcessMessage message = Error(text);
        message.detail = request.outputFileName;
        return message;
    };
    if (SameFile(request.inputFileName, request.outputFileName)) return refused(kSameFileMessage);
    if (!settingsPath.empty() && SameFile(settingsPath, request.outputFileName)) return refused(kSettingsFileMessage);
    const int result = converter->Convert(request);
    ProcessMessage message = ConversionMessage(result, converter->report());
    message.ran = true;
    return message;
}

ProcessMessage ConversionMessage(int result, const ConversionReport& report) {
    ProcessMessage message;
    if (result == ConversionSucceeded) {
        message = Message(kProcessingComplete, "Done", MessageIcon::Information);
    } else if (result >= 0 && result < kAttributeCount) {
        message = Message("error processing " + std::string(kAttributes[result].errorName), "Error", MessageIcon::Stop);
        message.detail = "Line " + std::to_string(report.failedLine) + " of the input, field text \"" +
                         ShownText(report.failedText) + "\".";
    } else if (result == ConversionOutputFailed) {
        message = Error("Output Data File could not be written.");
        message.detail = report.error;
    } else if (result == ConversionCancelled) {
        message = Message("Processing cancelled.", "Tallyform", MessageIcon::Information);
    } else if (result == ConversionSameFile) {
        message = Error(kSameFileMessage);
        message.detail = report.error;
    } else {
        message = Error("Input Data File could not be read.");
        message.detail = report.error;
    }
    message.result = result;
    return message;
}
