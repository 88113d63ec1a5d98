#include "engine/TreeDataConverter.h"

#include <utility>

#include "base/OperatingSystem.h"
#include "engine/InputRecords.h"
#include "engine/TextRecordSource.h"
#include "text/StringTable.h"

namespace {

constexpr unsigned long kCancelInterval = 256;  // lines between two looks at the cancel flag

}  // namespace

// The visitor of a conversion: writes the record of each line that converted into the output,
// counts it into the summary and reports progress; ends the reading at the first line that fails,
// once that line is read to its end (a line that cannot be read whole fails the input instead).
class TreeDataConverter::RecordOutput : public LineVisitor {
public:
    RecordOutput(TreeDataConverter* converter, RecordSource* input, RecordSink* output)
        : converter_(converter), input_(input), output_(output) {}

    bool Take(const ConvertedLine& line) override {
        ConversionReport& report = converter_->report_;
        if (line.result != ConversionSucceeded) {
            failed_ = line.result;
            report.failedLine = line.lineNumber;
            report.failedText = std::string(line.fields[line.result]);
            input_->FinishRecord();
            return false;
        }
        converter_->WriteTreeRecord(output_);
        if (converter_->summary_ != nullptr) converter_->summary_->Add(converter_->record());
        converter_->ReportProgress(++report.recordsWritten, *input_);
        return true;
    }

    // ConversionSucceeded, or the attribute of the line that failed.
    int failed() const { return failed_; }

private:
    TreeDataConverter* converter_;
    RecordSource* input_;
    RecordSink* output_;
    int failed_ = ConversionSucceeded;
};

namespace {

// Tells `progress`, when `records` is one of the counts it hears of, how far the reading of `input`
// has come.
template <typename Input>
inline void TellProgress(const std::function<void(const RunProgress&)>& progress, long records, const Input& input) {
    if (records % kProgressInterval == 0 && progress) [[unlikely]] progress({records, input.bytesRead(), input.bytesTotal()});
}

}  // namespace

void TreeDataConverter::ReportProgress(long records, const RecordSource& input) const {
    TellProgress(progress_, records, input);
}

void TreeDataConverter::BeginRun() {
    report_ = ConversionReport{};
    if (summary_ != nullptr) summary_->Clear();
}

int TreeDataConverter::Refuse(int result, std::string error) {
    report_.result = result;
    report_.error = std::move(error);
    return result;
}

int TreeDataConverter::Convert(const ConversionRequest& request) {
    switch (request.inputFormat) {
        case Delimited: return ReadDelimitedFile(request);
        case ColumnFormatted: return ReadColumnFile(request);
        default: BeginRun(); return Refuse(ConversionInputFailed, std::string(LoadResourceString(kNoInputFormatDetail)));
    }
}

int TreeDataConverter::ReadDelimitedFile(const ConversionRequest& request) { return RunFiles(request, Delimited); }

int TreeDataConverter::ReadColumnFile(const ConversionRequest& request) { return RunFiles(request, ColumnFormatted); }

int TreeDataConverter::RunFiles(const ConversionRequest& request, int inputFormat) {
    BeginRun();
    if (SameFile(request.inputFileName, request.outputFileName)) {
        return Refuse(ConversionSameFile, request.outputFileName + ": " + std::string(LoadResourceString(kOutputIsInputDetail)));
    }
    InputRecords input;
    if (!input.Open(request, inputFormat, cancel_)) return Refuse(ConversionInputFailed, input.error());
    report_.sheetName = input.sheetName();
    OutputFile output;
    if (!output.Open(request.outputFileName, cancel_)) {
        return Refuse(output.cancelled() ? ConversionCancelled : ConversionOutputFailed,
                      request.outputFileName + ": " + output.error());
    }
    const int result = WriteRecords(input.source(), input.lines(), input.cutter(), inputFormat, &output, request);
    if (result == ConversionInputFailed) report_.error = request.inputFileName + ": " + input.source()->error();
    if (result == ConversionOutputFailed) report_.error = request.outputFileName + ": " + report_.error;
    return result;
}

int TreeDataConverter::ConvertLines(LineReader* input, RecordSink* output, const ConversionRequest& request) {
    BeginRun();
    LineCutter cutter(request);
    TextRecordSource lines(input, &cutter);
    return WriteRecords(&lines, input, &cutter, request.inputFormat, output, request);
}

template <typename Sink>
int TreeDataConverter::WriteTextRecords(LineReader* lines, LineCutter* cutter, Sink* output,
                                        const ConversionRequest& request) {
    records_.StartTreeNumbers(0);
    std::string_view header;
    for (int skipped = 0; skipped < request.headerLineCount && lines->ReadLine(&header); ++skipped) {
    }
    FieldTexts fields;
    int result = ConversionSucceeded;
    for (unsigned long read = 0;; ++read) {
        if (read % kCancelInterval == 0 && CancelRequested()) [[unlikely]] {
            result = ConversionCancelled;
            break;
        }
        if (!cutter->CutNextLine(lines, &fields)) break;
        const int converted = records_.Convert(fields, request, definitions_);
        if (converted != ConversionSucceeded) [[unlikely]] {
            // Ends at the failing line, once it is read to its end.
            result = converted;
            report_.failedLine = lines->lineNumber();
            report_.failedText = std::string(fields[converted]);
            lines->SkipRestOfLine();
            break;
        }
        output->Append(records_.recordLine());
        if (summary_ != nullptr) summary_->Add(records_.record());
        TellProgress(progress_, ++report_.recordsWritten, *lines);
    }
    if (lines->cancelled()) result = ConversionCancelled;
    if (lines->failed()) result = ConversionInputFailed;
    return result;
}

int TreeDataConverter::WriteRecords(RecordSource* input, LineReader* lines, LineCutter* cutter, int inputFormat,
                                    RecordSink* output, const ConversionRequest& request) {
    int result;
    if (lines != nullptr && threads_.Shares(*lines)) {
        ParallelConversion run(request, inputFormat, definitions_, threads_, cancel_);
        result = run.Convert(lines, output, summary_, &report_, progress_);
    } else if (lines != nullptr && cutter != nullptr) {
        auto* const file = dynamic_cast<OutputFile*>(output);
        result = file != nullptr ? WriteTextRecords(lines, cutter, file, request)
                                 : WriteTextRecords(lines, cutter, output, request);
    } else {
        RecordOutput records(this, input, output);
        result = ReadLines(input, request, &records);
        if (result == ConversionSucceeded) result = records.failed();
        if (input->cancelled()) result = ConversionCancelled;
        if (input->failed()) result = ConversionInputFailed;
    }
    // Only a run that read its input to the end, or up to a failing record, replaces the output.
    if (result == ConversionCancelled || result == ConversionInputFailed) {
        output->Discard();
    } else if (!output->Finish()) {
        result = ConversionOutputFailed;
        report_.error = output->error();
    }
    report_.result = result;
    return result;
}

int TreeDataConverter::ReadLines(RecordSource* input, const ConversionRequest& request, LineVisitor* visitor) {
    records_.StartTreeNumbers(0);
    for (int skipped = 0; skipped < request.headerLineCount && input->SkipRecord(); ++skipped) {
    }
    FieldTexts fields;
    for (unsigned long lines = 0;; ++lines) {
        if (lines % kCancelInterval == 0 && CancelRequested()) return ConversionCancelled;
        if (!input->NextRecord(&fields)) return ConversionSucceeded;
        const int result = ConvertRecord(fields, request);
        const std::string_view record = result == ConversionSucceeded ? recordText() : std::string_view();
        if (!visitor->Take({input->lineNumber(), fields, result, record})) return ConversionSucceeded;
    }
}

int TreeDataConverter::ConvertRecord(const FieldTexts& fieldText, const ConversionRequest& request) {
    return records_.Convert(fieldText, request, definitions_);
}

void TreeDataConverter::WriteTreeRecord(RecordSink* output) const {
    output->Append(records_.recordLine());
}
