#include "cli/ConvertCommand.h"

#include <string_view>

#include "engine/ProcessCommand.h"
#include "engine/TreeDataConverter.h"
#include "settings/FormSettings.h"
#include "settings/Responses.h"

namespace {

// A message without the blanks that pad it for a message box.
std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

int RunConvertCommand(const std::string& settingsPath, const std::string& input, const std::string& output,
                      std::ostream& out, std::ostream& err) {
    TreeDataConverter converter;
    if (!converter.LoadSettings(settingsPath)) {
        err << settingsPath << ": " << Trimmed("        Invalid settings file               ") << '\n';
        return kExitOtherFailure;
    }
    FormSettings form;
    CopyResponsesToForm(converter.responses(), &form);
    ApplyFormRoundTrip(&form);
    if (!PositionsInRange(form)) {
        err << settingsPath << ": Please enter an integer between " << kMinimumPosition << " and "
            << kMaximumPosition << ".\n";
        return kExitOtherFailure;
    }
    form.inputFileName = input;
    form.outputFileName = output;

    const ProcessMessage message = RunProcessCommand(form, &converter);
    if (message.ran && message.result == ConversionSucceeded) {
        const long records = converter.report().recordsWritten;
        out << Trimmed(message.text) << ": wrote " << records << (records == 1 ? " record" : " records") << " to "
            << output << '\n';
        return kExitConverted;
    }
    err << Trimmed(message.text) << '\n';
    if (!message.detail.empty()) err << message.detail << '\n';
    return message.ran && message.result >= 0 ? kExitRecordFailed : kExitOtherFailure;
}
