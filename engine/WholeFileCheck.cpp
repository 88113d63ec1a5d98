/*
 * Runs a whole input through the converter, collects the lines that would fail, and words the
 * outcome for the user. RunCheckCommand starts from the form and goes through CheckWholeFile,
 * which opens the input; CheckLines and CheckRecords take a reader or record source from their
 * caller. These paths meet in Check, which chooses between a parallel run and the serial read loop
 * with FailingLines as its visitor. Either way one CheckReport is filled, and the summary
 * functions at the end work from that report alone.
 */
#include "engine/WholeFileCheck.h"

#include "base/OperatingSystem.h"
#include "engine/FailureReason.h"
#include "engine/InputRecords.h"
#include "engine/RunSummary.h"
#include "engine/TextRecordSource.h"
#include "text/StringTable.h"

namespace {

// The check's visitor: counts every line, and every failing one, keeps the first failing lines up
// to the limit and reports progress; it never ends the reading, so the loop goes on to the end of
// the input.
template <typename Source>
class FailingLines {
public:
    static constexpr RecordText kRecordText = RecordText::Judged;

    FailingLines(const TreeDataConverter& converter, const Source& input, const ConversionRequest& request,
                 int inputFormat, std::size_t listLimit, const CheckListObserver& onListed, CheckReport* report)
        : converter_(converter),
          input_(input),
          request_(request),
          warnings_(request, inputFormat, converter.definitions()),
          listLimit_(listLimit),
          onListed_(onListed),
          report_(report) {}

    // A failing line whose `whole` is false is turned back before any counter moves, so it adds
    // nothing to the report at that point. A line that converts is taken whether or not it is
    // whole.
    bool Take(const ConvertedLine& line) {
        if (line.result != ConversionSucceeded) [[unlikely]] {
            if (!line.whole) return false;
            // Counted before the limit is looked at, so the total goes on past the last listed
            // line. FailuresText compares the two counts to tell whether some lines were left out.
            ++report_->failingLines;
            if (report_->listedCount < listLimit_) {
                // A failing result is also the index of the field that failed, so it serves as the
                // attribute and picks the text. The text is copied because the listed line goes on
                // to the report or the observer.
                FailingLine failing{line.lineNumber, line.result, std::string(line.fields[line.result])};
                failing.reason =
                    FailureReason(failing.attribute, failing.fieldText, request_, converter_.definitions());
                report_->List(std::move(failing), onListed_);
            }
        } else {
            // Only a line that converts is searched for questionable values; a failing line is
            // never counted under both headings. The observer is told only when this line added a
            // warning.
            if (report_->questionable.Add(line.lineNumber, line.fields, warnings_, converter_.record(), listLimit_) >
                0) {
                report_->PassOnWarnings(onListed_);
            }
        }
        // The count is raised first, so the progress reported includes this line.
        converter_.ReportProgress(++report_->recordsChecked, input_);
        return true;
    }

private:
    // The visitor refers to its caller's objects and owns none of them, so they must outlive it.
    // In Check it lives for a single ReadLines call.
    const TreeDataConverter& converter_;
    const Source& input_;
    const ConversionRequest& request_;
    WarningFinder warnings_;
    std::size_t listLimit_;
    const CheckListObserver& onListed_;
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
template <typename Source>
CheckReport Check(TreeDataConverter* converter, Source* input, LineReader* lines, int inputFormat,
                  const ConversionRequest& request, std::size_t listLimit, const CheckListObserver& onListed) {
    CheckReport report;
    // The parallel run reads `lines` itself and does its own cutting and converting, so `input` is
    // used for reading only in the serial branch.
    if (converter->SharesWork(lines)) {
        ParallelConversion run(request, inputFormat, converter->definitions(), converter->threads(),
                               converter->workers(), converter->cancelFlag());
        report.result = run.Check(lines, listLimit, &report, converter->progressObserver(), onListed);
    } else {
        FailingLines<Source> failing(*converter, *input, request, inputFormat, listLimit, onListed, &report);
        report.result = converter->ReadLines(input, request, &failing);
    }
    // The reason is asked of `input` after a parallel run too, since it stands on the same lines.
    if (report.result == ConversionInputFailed) report.error = input->error();
    return report;
}

}  // namespace

CheckReport CheckLines(TreeDataConverter* converter, LineReader* input, const ConversionRequest& request,
                       std::size_t listLimit) {
    LineCutter cutter(request, request.inputFormat, input);
    // The source keeps a pointer to the cutter, so the cutter is declared first and destroyed
    // last.
    TextRecordSource lines(input, &cutter);
    // With an empty observer the listed lines stay in the report for the caller.
    CheckReport report = Check(converter, &lines, input, request.inputFormat, request, listLimit, CheckListObserver{});
    report.semicolonSeparated = cutter.readsSemicolons();
    return report;
}

CheckReport CheckRecords(TreeDataConverter* converter, RecordSource* input, const ConversionRequest& request,
                         std::size_t listLimit) {
    return Check(converter, input, nullptr, request.inputFormat, request, listLimit, CheckListObserver{});
}

CheckReport CheckWholeFile(TreeDataConverter* converter, const ConversionRequest& request, std::size_t listLimit,
                           const CheckListObserver& onListed) {
    // Any other format is refused before the file is touched. A workbook also has to come with one
    // of these two formats.
    if (request.inputFormat != Delimited && request.inputFormat != ColumnFormatted) {
        return InputFailure(std::string(LoadResourceString(kNoInputFormatDetail)));
    }
    InputRecords input;
    // An error of opening is passed on as it stands; only a failure during the reading gets the
    // file name put before it below.
    if (!input.Open(request, request.inputFormat, converter->cancelFlag())) return InputFailure(input.error());
    // The lambda is generic so that Check is instantiated for the type of source that InputRecords
    // hands over.
    CheckReport report = input.WithSource([&](auto* source, LineReader* lines) {
        return Check(converter, source, lines, request.inputFormat, request, listLimit, onListed);
    });
    report.sheetName = input.sheetName();
    report.semicolonSeparated = input.readsSemicolons();
    if (report.result == ConversionInputFailed) report.error = request.inputFileName + ": " + report.error;
    return report;
}

ProcessMessage RunCheckCommand(const FormSettings& form, TreeDataConverter* converter, CheckReport* report,
                               std::size_t listLimit, const CheckListObserver& onListed, CountFormat count) {
    // The input is checked on the form itself, the positions on the request built from it, so the
    // request is built between the two.
    if (auto problem = CheckInputFile(form)) return *problem;
    const ConversionRequest request = BuildConversionRequest(form);
    if (auto problem = CheckPositions(request)) return *problem;

    *report = CheckWholeFile(converter, request, listLimit, onListed);
    ProcessMessage message;
    // Success means that the input was read to its end. Failing lines do not change the result;
    // they appear in the summary text.
    if (report->result == ConversionSucceeded) {
        message.text = CheckSummaryText(*report, count);
        message.title = std::string(LoadResourceString(kDoneTitle));
        message.icon = MessageIcon::Information;
    } else if (report->result == ConversionCancelled) {
        message.text = std::string(LoadResourceString(kCheckCancelledMessage));
        message.title = std::string(LoadResourceString(kAppTitleString));
        message.icon = MessageIcon::Information;
    } else {
        // ConversionMessage takes a conversion's report, so the error travels in one that is
        // otherwise empty, and the user reads the same wording as after a failed conversion.
        ConversionReport failure;
        failure.error = report->error;
        message = ConversionMessage(report->result, failure);
    }
    // Set after the branches because the last one replaces the whole message, which would lose
    // values set earlier.
    message.result = report->result;
    message.ran = true;
    return message;
}

std::string FailingLineMessage(const FailingLine& line) { return ErrorProcessingText(line.attribute); }

// Each step wraps the text built so far, so the order of the steps is the order of the phrases:
// failures, sheet, warnings. The semicolon note comes last, on a line of its own.
std::string CheckSummaryText(const CheckReport& report, CountFormat count) {
    std::string found = FailuresText(report, count);
    if (!report.sheetName.empty()) found = FormatResourceString(kCheckOfSheet, {found, report.sheetName});
    if (report.questionable.warnings != 0) {
        found = FormatResourceString(kCheckWarnings,
                                     {found, CountOnLinesText(report.questionable.warnings, report.questionable.lines,
                                                              ValueNoun::Warnings, count)});
    }
    if (report.semicolonSeparated) {
        found += '\n';
        found += LoadResourceString(kReadAsSemicolonSeparated);
    }
    return found;
}

std::string FailuresText(const CheckReport& report, CountFormat count) {
    if (report.failingLines == 0) {
        // Only a count of exactly one has its own text; an input without records takes the plural
        // one with a count of zero.
        return report.recordsChecked == 1 ? std::string(LoadResourceString(kCheckOneConverts))
                                          : FormatResourceString(kCheckAllConvert, {count(report.recordsChecked)});
    }
    const std::string fail = FormatResourceString(
        kCheckSomeFail, {count(report.failingLines), RecordCountText(report.recordsChecked, count)});
    const std::size_t listed = report.listedCount;
    // This test must come first: a single failing line that is listed also has listed == 1, and
    // would otherwise be described as the first of several. With 1500 failing lines and a limit of
    // 1000, the last case applies and names 1000; with a limit of 0, none are listed.
    if (listed == static_cast<std::size_t>(report.failingLines)) return fail;
    if (listed == 0) return FormatResourceString(kCheckNoneListed, {fail});
    if (listed == 1) return FormatResourceString(kCheckFirstListed, {fail});
    return FormatResourceString(kCheckFirstManyListed, {fail, count(static_cast<long>(listed))});
}
