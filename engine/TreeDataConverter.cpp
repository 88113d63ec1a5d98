#include "engine/TreeDataConverter.h"

#include <cstring>

#include "base/OperatingSystem.h"
#include "engine/FieldConversion.h"
#include "engine/TreeRecordWriter.h"

namespace {

constexpr long kProgressInterval = 16384;
constexpr unsigned long kCancelInterval = 256;  // lines between two looks at the cancel flag

}  // namespace

int TreeDataConverter::Convert(const ConversionRequest& request) {
    treeCounter_ = 0;
    switch (request.inputFormat) {
        case Delimited: return ReadDelimitedFile(request);
        case ColumnFormatted: return ReadColumnFile(request);
        default:
            report_ = ConversionReport{};
            report_.result = ConversionInputFailed;
            report_.error = "no input format was chosen";
            return report_.result;
    }
}

int TreeDataConverter::ReadDelimitedFile(const ConversionRequest& request) { return RunFiles(request); }

int TreeDataConverter::ReadColumnFile(const ConversionRequest& request) { return RunFiles(request); }

int TreeDataConverter::RunFiles(const ConversionRequest& request) {
    report_ = ConversionReport{};
    if (summary_ != nullptr) summary_->Clear();
    const auto fail = [this](int result, const std::string& path, const std::string& error) {
        report_.result = result;
        report_.error = path + ": " + error;
        return result;
    };
    if (SameFile(request.inputFileName, request.outputFileName)) {
        return fail(ConversionSameFile, request.outputFileName, "the output file is the input file");
    }
    InputFile input;
    if (!input.Open(request.inputFileName, cancel_)) {
        return fail(ConversionInputFailed, request.inputFileName, input.error());
    }
    OutputFile output;
    if (!output.Open(request.outputFileName, cancel_)) {
        if (output.cancelled()) return fail(ConversionCancelled, request.outputFileName, output.error());
        return fail(ConversionOutputFailed, request.outputFileName, output.error());
    }
    LineReader reader(&input);
    const int result = ConvertLines(&reader, &output, request);
    if (result == ConversionInputFailed) report_.error = request.inputFileName + ": " + reader.error();
    if (result == ConversionOutputFailed) report_.error = request.outputFileName + ": " + report_.error;
    return result;
}

int TreeDataConverter::ConvertLines(LineReader* input, RecordSink* output, const ConversionRequest& request) {
    report_ = ConversionReport{};
    treeCounter_ = 0;
    if (summary_ != nullptr) summary_->Clear();
    LineCutter cutter(request);
    FieldTexts fields;
    std::string_view line;
    for (int skipped = 0; skipped < request.headerLineCount && input->ReadLine(&line); ++skipped) {
    }
    int result = ConversionSucceeded;
    for (unsigned long lines = 0;; ++lines) {
        if (lines % kCancelInterval == 0 && CancelRequested()) {
            result = ConversionCancelled;
            break;
        }
        if (!cutter.CutNextLine(input, &fields)) break;
        const int failed = ConvertRecord(fields, request);
        if (failed != ConversionSucceeded) {
            result = failed;
            report_.failedLine = input->lineNumber();
            report_.failedText = std::string(fields[failed]);
            // The failing line counts only if it can be read to its end, as every other line.
            input->SkipRestOfLine();
            break;
        }
        WriteTreeRecord(output);
        if (summary_ != nullptr) summary_->Add(record_);
        if (++report_.recordsWritten % kProgressInterval == 0 && progress_) {
            progress_({report_.recordsWritten, input->bytesRead(), input->bytesTotal()});
        }
    }
    // Only a run that read its input to the end, or up to a failing record, replaces the output.
    if (input->cancelled()) result = ConversionCancelled;
    if (input->failed()) result = ConversionInputFailed;
    if (result == ConversionCancelled || result == ConversionInputFailed) {
        output->Discard();
        report_.result = result;
        return result;
    }
    if (!output->Finish()) {
        result = ConversionOutputFailed;
        report_.error = output->error();
    }
    report_.result = result;
    return result;
}

int TreeDataConverter::ConvertRecord(const FieldTexts& fieldText, const ConversionRequest& request) {
    const int failed = ConvertFields(fieldText, request, definitions_, &treeCounter_, &record_);
    if (failed != ConversionSucceeded) return failed;
    FormatTreeRecord(record_, recordText_);
    // A value that reads -999 with the one before it would end GRM's tree data there.
    if (const int column = EndMarkerColumn(std::string_view(recordText_, kTreeRecordWidth))) {
        return Slot(AttributeAtColumn(column));
    }
    return ConversionSucceeded;
}

void TreeDataConverter::WriteTreeRecord(RecordSink* output) const {
    char line[kTreeRecordWidth + 2];
    std::memcpy(line, recordText_, kTreeRecordWidth);
    line[kTreeRecordWidth] = '\r';
    line[kTreeRecordWidth + 1] = '\n';
    output->Append(std::string_view(line, sizeof line));
}
