#include "cli/ConvertCommand.h"

#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "cli/TerminalProgress.h"
#include "engine/ProcessCommand.h"
#include "engine/TreeDataConverter.h"
#include "text/StringTable.h"
#include "settings/FormSettings.h"
#include "settings/Responses.h"

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool LoadFormFromSettings(const std::string& settingsPath, TreeDataConverter* converter, FormSettings* form,
                          std::ostream& err) {
    if (!converter->LoadSettings(settingsPath)) {
        err << settingsPath << ": " << Trimmed(LoadResourceString(kInvalidSettingsFileMessage)) << '\n';
        return false;
    }
    CopyResponsesToForm(converter->responses(), form);
    ApplyFormRoundTrip(form);
    if (!PositionsInRange(*form)) {
        err << settingsPath << ": "
            << FormatResourceString(kIntegerRangeMessage,
                                    {std::to_string(kMinimumPosition), std::to_string(kMaximumPosition)})
            << '\n';
        return false;
    }
    return true;
}

void PrintFailure(const ProcessMessage& message, std::ostream& err) {
    err << Trimmed(message.text) << '\n';
    if (!message.detail.empty()) err << message.detail << '\n';
}

void UseJobs(TreeDataConverter* converter, int jobs) {
    ConversionThreads threads = converter->threads();
    threads.jobs = jobs;
    converter->SetThreads(threads);
}

namespace {

// The command; `*delivered` becomes true once the run has put its output in place.
int Convert(const ConvertOptions& options, std::ostream& out, std::ostream& err, bool* delivered) {
    const std::string& settingsPath = options.settingsPath;
    const std::string& output = options.output;
    TreeDataConverter converter;
    FormSettings form;
    if (!LoadFormFromSettings(settingsPath, &converter, &form, err)) return kExitOtherFailure;
    form.inputFileName = options.input;
    form.sheetName = options.sheet;
    form.outputFileName = output;

    UseJobs(&converter, options.jobs);
    RunSummary summary;
    if (options.summary) converter.SetSummary(&summary);
    ProcessMessage message;
    {
        TerminalProgress progress(&converter, err, options.terminalProgress);
        message = RunProcessCommand(form, &converter, settingsPath);
    }
    const bool converted = message.ran && message.result == ConversionSucceeded;
    *delivered = WroteOrFailedOnARecord(message);
    if (converted) {
        const long records = converter.report().recordsWritten;
        out << FormatResourceString(kConvertWrote, {Trimmed(message.text), RecordCountText(records), output}) << '\n';
    } else {
        PrintFailure(message, err);
    }
    if (options.summary && WroteOrFailedOnARecord(message)) {
        out << summary.Text(converter.definitions().GetVariantIndex(), converter.report());
    }
    if (converted) return kExitConverted;
    return WroteOrFailedOnARecord(message) ? kExitRecordFailed : kExitOtherFailure;
}

}  // namespace

int RunConvertCommand(const ConvertOptions& options, std::ostream& out, std::ostream& err) {
    bool delivered = false;
    std::string what;
    try {
        return Convert(options, out, err, &delivered);
    } catch (const std::bad_alloc&) {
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
