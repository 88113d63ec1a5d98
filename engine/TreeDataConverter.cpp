/*
 * Runs a conversion from input to output and leaves its outcome in the report. Each entry point
 * starts the report afresh, opens or wraps its input as a record source and passes it to
 * WriteRecords, which either shares the work among threads or drives ReadLines with a RecordOutput
 * visitor. Both ways end in the same step, which finishes or discards the output and sets the
 * final result. Input errors are put into the report by the callers, output errors by
 * WriteRecords.
 */
#include "engine/TreeDataConverter.h"

#include <utility>

#include "base/OperatingSystem.h"
#include "engine/FailureReason.h"
#include "engine/InputRecords.h"
#include "engine/TextRecordSource.h"
#include "text/StringTable.h"

// The visitor of a conversion: writes the record of each line that converted into the output,
// counts it into the summary and its questionable values into the tally, and reports progress;
// ends the reading at the first line that fails (in a strict run: or has a questionable value).
template <typename Sink, typename Source>
class TreeDataConverter::RecordOutput {
public:
    RecordOutput(TreeDataConverter* converter, const Source& input, int inputFormat, Sink* output,
                 const ConversionRequest& request)
        : converter_(converter),
          input_(input),
          output_(output),
          finder_(request, inputFormat, converter->definitions_) {}

    // Returning false ends the reading. The failing record is neither appended nor counted in the
    // summary: when the third record fails, recordsWritten stays 2.
    bool Take(const ConvertedLine& line) {
        ConversionReport& report = converter_->report_;
        if (line.result != ConversionSucceeded) [[unlikely]] {
            failed_ = line.result;
            report.failedLine = line.lineNumber;
            // The result of a failed line is the index of its attribute, so it also picks the text
            // to report.
            report.failedText = std::string(line.fields[line.result]);
            return false;
        }
        const WarningCollection& warnings = converter_->warnings_;
        // The strict flag is tested last, so that a tolerant run still tallies its questionable
        // values and then writes the record.
        if (warnings.tally != nullptr &&
            warnings.tally->Add(line.lineNumber, line.fields, finder_, converter_->records_.record(),
                                warnings.listLimit) > 0 &&
            warnings.strict) [[unlikely]] {
            const FieldWarning& first = warnings.tally->lastFound().front();
            failed_ = first.attribute;
            report.failedLine = line.lineNumber;
            report.failedText = first.fieldText;
            report.failedWarning = NamedWarningText(first);
            return false;
        }
        output_->Append(converter_->records_.recordLine());
        if (converter_->summary_ != nullptr) converter_->summary_->Add(converter_->records_.record());
        // Incremented before the call, so the observer's count includes the record just appended.
        converter_->ReportProgress(++report.recordsWritten, input_);
        return true;
    }

    // ConversionSucceeded, or the attribute of the line that failed.
    int failed() const { return failed_; }

private:
    TreeDataConverter* converter_;
    const Source& input_;
    Sink* output_;
    WarningFinder finder_;
    int failed_ = ConversionSucceeded;
};

void TreeDataConverter::BeginRun() {
    report_ = ConversionReport{};
    if (summary_ != nullptr) summary_->Clear();
    // Reset separately from the summary, because the tally need not be the summary's own.
    if (warnings_.tally != nullptr) *warnings_.tally = WarningTally{};
}

// Sets the result in the report itself, since a refused run never reaches WriteRecords; call it
// after BeginRun, which would wipe the reason.
int TreeDataConverter::Refuse(int result, std::string error) {
    report_.result = result;
    report_.error = std::move(error);
    return result;
}

int TreeDataConverter::Convert(const ConversionRequest& request) {
    switch (request.inputFormat) {
        case Delimited: return ReadDelimitedFile(request);
        case ColumnFormatted: return ReadColumnFile(request);
        default:
            // The other two cases start the run in RunFiles; this one has to do it here, or the
            // report would still hold the previous run.
            BeginRun();
            return Refuse(ConversionInputFailed, std::string(LoadResourceString(kNoInputFormatDetail)));
    }
}

int TreeDataConverter::ReadDelimitedFile(const ConversionRequest& request) { return RunFiles(request, Delimited); }

int TreeDataConverter::ReadColumnFile(const ConversionRequest& request) { return RunFiles(request, ColumnFormatted); }

int TreeDataConverter::RunFiles(const ConversionRequest& request, int inputFormat) {
    BeginRun();
    // Tested before either file is opened, so a refused request touches neither.
    if (SameFile(request.inputFileName, request.outputFileName)) {
        return Refuse(ConversionSameFile,
                      request.outputFileName + ": " + std::string(LoadResourceString(kOutputIsInputDetail)));
    }
    InputRecords input;
    // The input is opened first: when that fails, the output is not opened at all.
    if (!input.Open(request, inputFormat, cancel_)) return Refuse(ConversionInputFailed, input.error());
    report_.sheetName = input.sheetName();
    OutputFile output;
    if (!output.Open(request.outputFileName, cancel_)) {
        return Refuse(output.cancelled() ? ConversionCancelled : ConversionOutputFailed,
                      request.outputFileName + ": " + output.error());
    }
    report_.semicolonSeparated = input.readsSemicolons();
    // The generic lambda gives WriteRecords the concrete source type, so a separate read loop is
    // built for each kind.
    const int result = input.WithSource(
        [&](auto* source, LineReader* lines) { return WriteRecords(source, lines, inputFormat, &output, request); });
    if (result == ConversionInputFailed) report_.error = request.inputFileName + ": " + input.source()->error();
    // WriteRecords has already stored the sink's own message; only the file name is put in front
    // here.
    if (result == ConversionOutputFailed) report_.error = request.outputFileName + ": " + report_.error;
    return result;
}

int TreeDataConverter::ConvertLines(LineReader* input, RecordSink* output, const ConversionRequest& request) {
    BeginRun();
    LineCutter cutter(request, request.inputFormat, input);
    report_.semicolonSeparated = cutter.readsSemicolons();
    TextRecordSource lines(input, &cutter);
    const int result = WriteRecords(&lines, input, request.inputFormat, output, request);
    if (result == ConversionInputFailed) report_.error = input->error();
    return result;
}

template <typename Sink, typename Source>
int TreeDataConverter::WriteRecords(Source* input, LineReader* lines, int inputFormat, Sink* output,
                                    const ConversionRequest& request) {
    int result;
    // The shared run reads the text lines directly and bypasses `input`; it fills the same report,
    // summary and warnings that the visitor would.
    if (SharesWork(lines)) {
        ParallelConversion run(request, inputFormat, definitions_, threads_, &workers_, cancel_);
        result = run.Convert(lines, output, summary_, warnings_, &report_, progress_);
        report_.linesRead = lines->lineNumber();
    } else {
        RecordOutput<Sink, Source> records(this, *input, inputFormat, output, request);
        result = ReadLines(input, request, &records);
        // ReadLines also reports success when the visitor stopped it, so the failing attribute has
        // to be fetched from the visitor.
        if (result == ConversionSucceeded) result = records.failed();
        report_.linesRead = input->lineNumber();
    }
    // Only a run that read its input to the end, or up to a failing record, replaces the output.
    if (result == ConversionCancelled || result == ConversionInputFailed) {
        output->Discard();
    } else if (!output->Finish()) {
        // Replaces even the result of a failing record, as the records before it did not reach the
        // output either.
        result = ConversionOutputFailed;
        report_.error = output->error();
    }
    // Results from 0 up are attribute indexes, so a reason is looked up only when a record failed.
    if (result >= 0) report_.failedReason = FailureReason(result, report_.failedText, request, definitions_);
    report_.result = result;
    return result;
}

// Does not restart the tree numbers: they carry on from the record before until ResetTreeCounter
// or the next run.
int TreeDataConverter::ConvertRecord(const FieldTexts& fieldText, const ConversionRequest& request) {
    return records_.Convert(fieldText, request, definitions_);
}

// Writes whatever was converted last, so call it after ConvertRecord has succeeded and before the
// next record is converted.
void TreeDataConverter::WriteTreeRecord(RecordSink* output) const { output->Append(records_.recordLine()); }
