/*
 * Runs one conversion from a settings file and maps its outcome to an exit status. The settings
 * are loaded into the converter and copied to the form, the file names of the command line are put
 * over them, and the run gives back a message from which the reports and the status are derived.
 * An outer function catches exceptions and uses a flag set after the run to say what became of the
 * output. The helpers for loading, threads and failures also serve the other commands.
 */
#include "cli/ConvertCommand.h"

#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "base/OperatingSystem.h"
#include "base/ShownText.h"
#include "cli/TerminalProgress.h"
#include "engine/ProcessCommand.h"
#include "engine/TreeDataConverter.h"
#include "text/StringTable.h"
#include "settings/FormSettings.h"
#include "settings/Responses.h"

std::string_view Trimmed(std::string_view text) {
    // Strips spaces alone, not tabs or line ends. For "  Done. " `first` is 2 and the last
    // non-space is at 6, so the length is 6 - 2 + 1 = 5. The result points into the caller's text,
    // which must outlive it.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string SettingsRefusalText(const SettingsRefusal& refusal) {
    if (refusal.missing) return std::string(LoadResourceString(kNoSuchSettingsFile));
    if (refusal.line == 0) return FormatResourceString(kSettingsNotRead, {refusal.reason});
    return FormatResourceString(kSettingsRefusedAtLine, {std::to_string(refusal.line), refusal.reason});
}

bool LoadFormFromSettings(const std::string& settingsPath, TreeDataConverter* converter, FormSettings* form,
                          std::ostream& err) {
    SettingsRefusal refusal;
    if (!converter->LoadSettings(settingsPath, &refusal)) {
        err << ShownText(settingsPath) << ": " << SettingsRefusalText(refusal) << '\n';
        return false;
    }
    CopyResponsesToForm(converter->responses(), form);
    // The range check comes after this because it must see the positions as the round trip leaves
    // them, not as the file gave them.
    ApplyFormRoundTrip(form);
    if (!PositionsInRange(*form)) {
        err << ShownText(settingsPath) << ": "
            << FormatResourceString(kIntegerRangeMessage,
                                    {std::to_string(kMinimumPosition), std::to_string(kMaximumPosition)})
            << '\n';
        return false;
    }
    return true;
}

void PrintFailure(const ProcessMessage& message, std::ostream& err) {
    if (!message.file.empty()) err << ShownText(message.file) << ": ";
    err << Trimmed(message.text) << '\n';
    // The detail of a failed record shows its field text already; any other names a file, or says
    // why one failed, and may hold any name.
    const bool recordFailed = message.ran && message.result >= 0;
    if (!message.detail.empty()) err << (recordFailed ? message.detail : ShownText(message.detail)) << '\n';
}

void UseJobs(TreeDataConverter* converter, int jobs) {
    // Starts from the present thread settings so that their other members keep their values.
    ConversionThreads threads = converter->threads();
    threads.jobs = jobs;
    converter->SetThreads(threads);
}

namespace {

// OUTPUT "-" is the standard output, which the run writes through its name under /dev.
constexpr char kStandardOutputArgument[] = "-";
constexpr char kStandardOutputPath[] = "/dev/stdout";

// The command; `*delivered` becomes true once the run has put its output in place.
int Convert(const ConvertOptions& options, std::ostream& out, std::ostream& err, bool* delivered) {
    const std::string& settingsPath = options.settingsPath;
    const std::string& output = options.output;
    TreeDataConverter converter;
    FormSettings form;
    if (!LoadFormFromSettings(settingsPath, &converter, &form, err)) return kExitOtherFailure;
    form.inputFileName = options.input;
    form.sheetName = options.sheet;
    form.outputFileName = output == kStandardOutputArgument ? kStandardOutputPath : output;
    // Records that go to the standard output keep it to themselves: the reports go to `err`.
    std::ostream& report = SameFile(form.outputFileName, kStandardOutputPath) ? err : out;

    UseJobs(&converter, options.jobs);
    RunSummary summary;
    // The converter gets the address of a local, so `summary` has to stay alive through the run;
    // the same goes for `warnings`.
    if (options.summary) converter.SetSummary(&summary);
    WarningTally warnings;
    converter.SetWarnings({&warnings, 0, options.strict});
    ProcessMessage message;
    {
        TerminalProgress progress(&converter, err, options.terminalProgress);
        message = RunProcessCommand(form, &converter, settingsPath);
    }
    const bool converted = message.ran && message.result == ConversionSucceeded;
    *delivered = WroteOrFailedOnARecord(message);
    if (converted) {
        const long records = converter.report().recordsWritten;
        report << FormatResourceString(kConvertWrote,
                                       {Trimmed(message.text), RecordCountText(records), ShownText(output)})
               << '\n';
        // The place for what a successful run still has to say (an input without records).
        if (!message.warning.empty()) err << message.warning << '\n';
    } else {
        PrintFailure(message, err);
    }
    // A run stopped by a failing record is summarised too, since the records before it were
    // written.
    if (options.summary && WroteOrFailedOnARecord(message)) {
        report << summary.Text(converter.definitions().GetVariantIndex(), converter.report());
    }
    if (converted && warnings.warnings > 0) {
        err << FormatResourceString(kConvertWarnings, {CountOnLinesText(warnings.warnings, warnings.lines,
                                                                        ValueNoun::QuestionableValues)})
            << '\n';
    }
    // A run without records counts as converted, so under `strict` its warning has to be tested
    // before the plain success below.
    if (converted && !message.warning.empty() && options.strict) return kExitRecordFailed;
    if (converted) return kExitConverted;
    return WroteOrFailedOnARecord(message) ? kExitRecordFailed : kExitOtherFailure;
}

}  // namespace

int RunConvertCommand(const ConvertOptions& options, std::ostream& out, std::ostream& err) {
    // Declared outside the try block so that the message after the handlers can read it; an
    // exception thrown within the run itself leaves it false.
    bool delivered = false;
    std::string what;
    try {
        return Convert(options, out, err, &delivered);
    } catch (const std::bad_alloc&) {
        // std::bad_alloc derives from std::exception, so its handler must stand first or this text
        // would not be used.
        what = LoadResourceString(kOutOfMemoryReason);
    } catch (const std::exception& e) {
        what = e.what();
    }
    // Before the output was delivered, its temporary file went as the exception unwound.
    err << FormatResourceString(kConvertFailure,
                                {what, LoadResourceString(delivered ? kConvertOutputComplete : kConvertOutputKept)})
        << '\n';
    return kExitOtherFailure;
}
