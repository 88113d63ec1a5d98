#include "cli/CheckCommand.h"

#include "base/ShownText.h"
#include "cli/TerminalProgress.h"
#include "cli/ConvertCommand.h"
#include "text/StringTable.h"

std::string FailingLineText(const std::string& input, const FailingLine& line) {
    return FormatResourceString(kCheckFailingLine, {input, std::to_string(line.lineNumber), FailingLineMessage(line),
                                                    ShownText(line.fieldText)});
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
        TerminalProgress progress(&converter, err, options.terminalProgress);
        message = RunCheckCommand(form, &converter, &report, options.maxErrors);
    }
    if (!message.ran || message.result != ConversionSucceeded) {
        PrintFailure(message, err);
        return kExitOtherFailure;
    }
    for (const FailingLine& line : report.listed) err << FailingLineText(options.input, line) << '\n';
    if (report.failingLines == 0) {
        out << message.text << '\n';
        return kExitConverted;
    }
    err << message.text << '\n';
    return kExitRecordFailed;
}
