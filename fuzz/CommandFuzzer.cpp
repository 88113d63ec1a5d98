// Fuzzes the converter's commands as the program runs them, on files in a scratch folder: the
// settings file read from a file, --detect writing a new one, the conversion command with the
// Process command under it, and --check. The conversion command ends as the Process command run on
// the same settings ends (converted, failed on a record, or refused), delivering the same output
// file; --check passes exactly when the conversion converts, and when both name a failing record
// the check names first the line the conversion stopped at. A settings file --detect writes is one
// the converter accepts, with the form the proposal gives, and is never replaced by a second one.
//
// Input: one byte (bit 0: the settings come from --detect on the inventory), then the settings
// file's text up to the first line holding only a form feed, then the inventory's bytes; without
// such a line all of it is the inventory.
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "fuzz/ScratchFolder.h"
#include "cli/CheckCommand.h"
#include "cli/ConvertCommand.h"
#include "cli/DetectCommand.h"
#include "engine/ProcessCommand.h"
#include "engine/TreeDataConverter.h"
#include "mapping/HeaderMapping.h"
#include "settings/FormSettings.h"
#include "settings/Responses.h"

namespace {

constexpr std::string_view kSeparator = "\n\f\n";

bool SameBoundFields(const FormSettings& a, const FormSettings& b) {
    Responses x, y;
    CopyFormToResponses(a, &x);
    CopyFormToResponses(b, &y);
    for (int row = 0; row < kResponseRows; ++row) {
        for (int column = 0; column < kResponseColumns; ++column) {
            if (x.GetResponse(column, row) != y.GetResponse(column, row)) return false;
        }
    }
    return true;
}

// --detect on the inventory: writes the settings file exactly when it says so, one the converter
// takes with the proposal's form, and a second one under the same name is refused and changes
// nothing. Returns whether it wrote one.
bool Detect(const ScratchFolder& scratch, const std::string& inventory, const std::string& settings) {
    std::ostringstream out, err;
    const int status = RunDetectCommand({inventory, settings}, out, err);
    bool exists = false;
    const std::string written = scratch.Read("detected.fmt", &exists);
    FUZZ_REQUIRE(status == kExitConverted || status == kExitOtherFailure);
    FUZZ_REQUIRE((status == kExitConverted) == exists);
    FUZZ_REQUIRE(status == kExitConverted || !err.str().empty());
    if (!exists) return false;

    TreeDataConverter converter;
    FormSettings loaded;
    std::ostringstream loadErr;
    FUZZ_REQUIRE(LoadFormFromSettings(settings, &converter, &loaded, loadErr));
    FormSettings proposed;
    proposed.inputFileName = inventory;
    const HeaderMapping mapping = DetectHeaderMapping(proposed);
    FUZZ_REQUIRE(!mapping.problem && mapping.FindsRequiredAttributes());
    ApplyHeaderMapping(mapping, &proposed);
    FUZZ_REQUIRE(SameBoundFields(loaded, proposed));

    std::ostringstream againOut, againErr;
    FUZZ_REQUIRE(RunDetectCommand({inventory, settings}, againOut, againErr) == kExitOtherFailure);
    FUZZ_REQUIRE(scratch.Read("detected.fmt") == written);
    return true;
}

// The Process command on the settings as the form takes them, into `output`: the status the
// converter gives for its message.
int ProcessStatus(const std::string& settings, const std::string& inventory, const std::string& output) {
    TreeDataConverter converter;
    if (!converter.LoadSettings(settings)) return kExitOtherFailure;
    FormSettings form;
    CopyResponsesToForm(converter.responses(), &form);
    ApplyFormRoundTrip(&form);
    if (!PositionsInRange(form)) return kExitOtherFailure;
    form.inputFileName = inventory;
    form.outputFileName = output;
    const ProcessMessage message = RunProcessCommand(form, &converter, settings);
    if (message.ran && message.result == ConversionSucceeded) return kExitConverted;
    return WroteOrFailedOnARecord(message) ? kExitRecordFailed : kExitOtherFailure;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool detect = (data[0] & 1) != 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t separator = rest.find(kSeparator);
    const std::string_view settingsText =
        separator == std::string_view::npos ? std::string_view() : rest.substr(0, separator + 1);
    const std::string_view inventoryBytes =
        separator == std::string_view::npos ? rest : rest.substr(separator + kSeparator.size());

    const ScratchFolder& scratch = ScratchFolder::Fresh();
    const std::string inventory = scratch.Write("inventory.csv", inventoryBytes);
    std::string settings;
    if (detect) {
        settings = scratch.Path("detected.fmt");
        if (!Detect(scratch, inventory, settings)) return 0;
    } else {
        settings = scratch.Write("given.fmt", settingsText);
    }

    ConvertOptions convert;
    convert.settingsPath = settings;
    convert.input = inventory;
    convert.output = scratch.Path("out.grm");
    std::ostringstream out, err;
    const int status = RunConvertCommand(convert, out, err);
    const int processStatus = ProcessStatus(settings, inventory, scratch.Path("process.grm"));
    FUZZ_REQUIRE(status == processStatus);
    bool converted = false, processed = false;
    const std::string output = scratch.Read("out.grm", &converted);
    FUZZ_REQUIRE(output == scratch.Read("process.grm", &processed) && converted == processed);
    FUZZ_REQUIRE(converted == (status != kExitOtherFailure));
    FUZZ_REQUIRE(status == kExitConverted ? !out.str().empty() : !err.str().empty());

    CheckOptions check;
    check.settingsPath = settings;
    check.input = inventory;
    check.maxErrors = 3;
    std::ostringstream checkOut, checkErr;
    const int checkStatus = RunConvertCheck(check, checkOut, checkErr);
    FUZZ_REQUIRE((checkStatus == kExitConverted) == (status == kExitConverted));
    if (checkStatus == kExitRecordFailed) FUZZ_REQUIRE(status == kExitRecordFailed);
    if (checkStatus == kExitRecordFailed) {
        // The line the conversion stopped at is the first the check names.
        TreeDataConverter converter;
        FormSettings form;
        std::ostringstream ignored;
        FUZZ_REQUIRE(LoadFormFromSettings(settings, &converter, &form, ignored));
        form.inputFileName = inventory;
        form.outputFileName = scratch.Path("again.grm");
        const ProcessMessage message = RunProcessCommand(form, &converter, settings);
        FailingLine first;
        first.lineNumber = converter.report().failedLine;
        first.attribute = message.result;
        first.fieldText = converter.report().failedText;
        first.reason = converter.report().failedReason;
        // Warnings stand among the errors in line order; the first error is the conversion's.
        std::istringstream lines(checkErr.str());
        std::string line;
        while (std::getline(lines, line) && line.find(": warning: ") != std::string::npos) {}
        FUZZ_REQUIRE(line == FailingLineText(inventory, first));
    }
    return 0;
}
