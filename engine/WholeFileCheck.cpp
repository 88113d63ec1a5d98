#include "engine/WholeFileCheck.h"

#include "base/OperatingSystem.h"
#include "engine/InputRecords.h"
#include "engine/RunSummary.h"
#include "engine/TextRecordSource.h"
#include "text/StringTable.h"

namespace {

// The check's visitor: counts every line, and every failing one, keeps the first failing lines up
// to the limit and reports progress; it never ends the reading, so the loop goes on to the end of
// the input. A failing line counts, as in a conversion, only once it is read to its end: a line
// that cannot be read whole fails the input instead.
class FailingLines : public LineVisitor {
public:
    FailingLines(const TreeDataConverter& converter, RecordSource* input, std::size_t listLimit, CheckReport* report)
        : converter_(converter), input_(input), listLimit_(listLimit), report_(report) {}

    bool Take(const ConvertedLine& line) override {
        if (line.result != ConversionSucceeded) {
            std::string text(line.fields[line.result]);
            input_->FinishRecord();
            if (input_->failed()) return false;
            ++report_->failingLines;
            if (report_->listed.size() < listLimit_) report_->listed.push_back({line.lineNumber, line.result, std::move(text)});
        }
        converter_.ReportProgress(++report_->recordsChecked, *input_);
        return true;
    }

private:
    const TreeDataConverter& converter_;
    RecordSource* input_;
    std::size_t listLimit_;
    CheckReport* report_;
};

// The result of a check that could not read its input, for the reason `error`.
CheckReport InputFailure(std::string error) {
    CheckReport report;
    report.result = ConversionInputFailed;
    report.error = std::move(error);
    return report;
}

// The check of `input`, on several threads when `lines`, the text lines under it (null for a
// workbook), are large enough.
CheckReport Check(TreeDataConverter* converter, RecordSource* input, LineReader* lines, int inputFormat,
                  const ConversionRequest& request, std::size_t listLimit) {
    CheckReport report;
    if (lines != nullptr && converter->threads().Shares(*lines)) {
        ParallelConversion run(request, inputFormat, converter->definitions(), converter->threads(),
                               converter->cancelFlag());
        report.result = run.Check(lines, listLimit, &report, converter->progressObserver());
    } else {
        FailingLines failing(*converter, input, listLimit, &report);
        report.result = converter->ReadLines(input, request, &failing);
    }
    if (input->cancelled()) report.result = ConversionCancelled;
    if (input->failed()) {
        report.result = ConversionInputFailed;
        report.error = input->error();
    }
    return report;
}

// What the check found, in counts.
std::string CheckCountsText(const CheckReport& report) {
    if (report.failingLines == 0) {
        return report.recordsChecked == 1 ? std::string(LoadResourceString(kCheckOneConverts))
                                          : FormatResourceString(kCheckAllConvert, {std::to_string(report.recordsChecked)});
    }
    const std::string fail =
        FormatResourceString(kCheckSomeFail, {std::to_string(report.failingLines), RecordCountText(report.recordsChecked)});
    const std::size_t listed = report.listed.size();
    if (listed == static_cast<std::size_t>(report.failingLines)) return fail;
    if (listed == 0) return FormatResourceString(kCheckNoneListed, {fail});
    if (listed == 1) return FormatResourceString(kCheckFirstListed, {fail});
    return FormatResourceString(kCheckFirstManyListed, {fail, std::to_string(listed)});
}

}  // namespace

CheckReport CheckLines(TreeDataConverter* converter, LineReader* input, const ConversionRequest& request,
                       std::size_t listLimit) {
    LineCutter cutter(request);
    TextRecordSource lines(input, &cutter);
    return Check(converter, &lines, input, request.inputFormat, request, listLimit);
}

CheckReport CheckRecords(TreeDataConverter* converter, RecordSource* input, const ConversionRequest& request,
                         std::size_t listLimit) {
    return Check(converter, input, nullptr, request.inputFormat, request, listLimit);
}

CheckReport CheckWholeFile(TreeDataConverter* converter, const ConversionRequest& request, std::size_t listLimit) {
    if (request.inputFormat != Delimited && request.inputFormat != ColumnFormatted) {
        return InputFailure(std::string(LoadResourceString(kNoInputFormatDetail)));
    }
    InputRecords input;
    if (!input.Open(request, request.inputFormat, converter->cancelFlag())) return InputFailure(input.error());
    CheckReport report = Check(converter, input.source(), input.lines(), request.inputFormat, request, listLimit);
    report.sheetName = input.sheetName();
    if (report.result == ConversionInputFailed) report.error = request.inputFileName + ": " + report.error;
    return report;
}

ProcessMessage RunCheckCommand(const FormSettings& form, TreeDataConverter* converter, CheckReport* report,
                               std::size_t listLimit) {
    if (auto problem = CheckInputFile(form)) return *problem;
    const ConversionRequest request = BuildConversionRequest(form);
    if (auto problem = CheckPositions(request)) return *problem;

    *report = CheckWholeFile(converter, request, listLimit);
    ProcessMessage message;
    if (report->result == ConversionSucceeded) {
        message.text = CheckSummaryText(*report);
        message.title = std::string(LoadResourceString(kDoneTitle));
        message.icon = MessageIcon::Information;
    } else if (report->result == ConversionCancelled) {
        message.text = std::string(LoadResourceString(kCheckCancelledMessage));
        message.title = std::string(LoadResourceString(kAppTitleString));
        message.icon = MessageIcon::Information;
    } else {
        ConversionReport failure;
        failure.error = report->error;
        message = ConversionMessage(report->result, failure);
    }
    message.result = report->result;
    message.ran = true;
    return message;
}

std::string FailingLineMessage(const FailingLine& line) { return ErrorProcessingText(line.attribute); }

std::string CheckSummaryText(const CheckReport& report) {
    const std::string text = CheckCountsText(report);
    return report.sheetName.empty() ? text : FormatResourceString(kCheckOfSheet, {text, report.sheetName});
}

