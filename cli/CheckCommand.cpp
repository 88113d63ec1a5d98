#include "cli/CheckCommand.h"

#include "base/ShownText.h"
#include "cli/TerminalProgress.h"
#include "cli/ConvertCommand.h"
#include "text/StringTable.h"

std::string FailingLineText(const std::string& input, const FailingLine& line) {
    return FormatResourceString(kCheckFailingLine, {input, std::to_string(line.lineNumber), FailingLineMessage(line),
                                                    ShownText(line.fieldText)});
}

std::string WarningLineText(const std::string& input, const LineWarning& line) {
    return FormatResourceString(kCheckWarningLine, {input, std::to_string(line.lineNumber),
                                                    kAttributes[line.warning.attribute].errorName,
                                                    WarningText(line.warning)});
}

int RunConvertCheck(const CheckOptions& options, std::ostream& out, std::ostream& err) {
    TreeDataConverter converter;
    FormSettings form;
    if (!LoadFormFromSettings(options.settingsPath, &converter, &form, err)) return kExitOtherFailure;
    form.inputFileName = options.input;
    form.outputFileName.clear();
    UseJobs(&converter, options.jobs);

    CheckReport report;
    ProcessMessage message;
    {
        TerminalProgress progress(&converter, err, options.terminalProgress);
        message = RunCheckCommand(form, &converter, &report, options.maxErrors);
    }
    if (!message.ran || message.result != ConversionSucceeded) {
        PrintFailure(message, err);
        return kExitOtherFailure;
    }
    // The failing lines and the warnings, in line order (a line either fails or has warnings).
    const std::vector<LineWarning>& warnings = report.questionable.listed;
    size_t warning = 0;
    for (const FailingLine& line : report.listed) {
        for (; warning < warnings.size() && warnings[warning].lineNumber < line.lineNumber; ++warning) {
            err << WarningLineText(options.input, warnings[warning]) << '\n';
        }
        err << FailingLineText(options.input, line) << '\n';
    }
    for (; warning < warnings.size(); ++warning) err << WarningLineText(options.input, warnings[warning]) << '\n';
    if (report.failingLines == 0) {
        out << message.text << '\n';
        return kExitConverted;
    }
    err << message.text << '\n';
    return kExitRecordFailed;
}
