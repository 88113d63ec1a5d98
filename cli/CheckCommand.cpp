/*
 * Loads a settings file into a form, runs the whole-file check on it and turns the outcome into
 * lines of text and an exit status. Two callbacks write what the check finds while it runs; the
 * counts it leaves in the report then decide the status once the run is over.
 */
#include "cli/CheckCommand.h"

#include "base/ShownText.h"
#include "cli/TerminalProgress.h"
#include "cli/ConvertCommand.h"
#include "text/StringTable.h"

std::string FailingLineText(const std::string& input, const FailingLine& line) {
    return FormatResourceString(kCheckFailingLine, {ShownText(input), std::to_string(line.lineNumber),
                                                    FailingLineMessage(line), ShownText(line.fieldText), line.reason});
}

std::string WarningLineText(const std::string& input, const LineWarning& line) {
    return FormatResourceString(kCheckWarningLine, {input, std::to_string(line.lineNumber),
                                                    WarningAttributeName(line.warning), WarningText(line.warning)});
}

int RunConvertCheck(const CheckOptions& options, std::ostream& out, std::ostream& err) {
    TreeDataConverter converter;
    FormSettings form;
    if (!LoadFormFromSettings(options.settingsPath, &converter, &form, err)) return kExitOtherFailure;
    form.inputFileName = options.input;
    form.sheetName = options.sheet;
    form.outputFileName.clear();
    UseJobs(&converter, options.jobs);

    CheckReport report;
    ProcessMessage message;
    {
        // Each failing line and questionable value is written as it is found, in line order, so
        // that listing every line of a large file keeps none of them.
        TerminalProgress progress(&converter, err, options.terminalProgress);
        CheckListObserver listed;
        listed.failing = [&](const FailingLine& line) {
            // The progress display shares `err` with the listing, so it is cleared first to keep
            // the two from mixing on one line.
            progress.Clear();
            err << FailingLineText(options.input, line) << '\n';
        };
        listed.warning = [&](const LineWarning& line) {
            progress.Clear();
            err << WarningLineText(options.input, line) << '\n';
        };
        message = RunCheckCommand(form, &converter, &report, options.maxErrors, listed);
    }
    // Lines that would fail are counted in the report and leave the result at ConversionSucceeded,
    // so this branch is for a check that could not be carried through.
    if (!message.ran || message.result != ConversionSucceeded) {
        PrintFailure(message, err);
        return kExitOtherFailure;
    }
    // With no failing line and 3 warnings the status is kExitConverted, but kExitRecordFailed
    // under `strict`.
    if (report.failingLines == 0 && !(options.strict && report.questionable.warnings > 0)) {
        out << message.text << '\n';
        return kExitConverted;
    }
    err << message.text << '\n';
    return kExitRecordFailed;
}
