/*
 * Reads an input's column names, prints what they map to and saves the result as a new settings
 * file. The mapping is applied to a form first, and that form serves both the printed table and
 * the responses that are saved. A missing or taken settings name, a problem in detection and
 * required attributes left unfound each end the command before the save is tried.
 */
#include "cli/DetectCommand.h"

#include <algorithm>
#include <string_view>

#include "base/OperatingSystem.h"
#include "base/ShownText.h"
#include "cli/ConvertCommand.h"
#include "definitions/CodeDefinitions.h"
#include "mapping/HeaderMapping.h"
#include "text/StringTable.h"
#include "settings/Responses.h"
#include "settings/SettingsFile.h"

namespace {

std::string Padded(std::string_view text, size_t width) {
    // Text wider than `width` is returned whole, not cut.
    std::string padded(text);
    if (padded.size() < width) padded.append(width - padded.size(), ' ');
    return padded;
}

// The proposal as a table: field number, column name, attribute and units, and what to note.
void PrintColumns(const HeaderMapping& mapping, const FormSettings& proposed, std::ostream& out) {
    const std::string_view fieldTitle = LoadResourceString(kDetectFieldColumn);
    const std::string_view nameTitle = LoadResourceString(kDetectNameColumn);
    const std::string_view attributeTitle = LoadResourceString(kDetectAttributeColumn);
    size_t nameWidth = nameTitle.size(), labelWidth = attributeTitle.size();
    for (const ColumnProposal& column : mapping.columns) {
        // Measured on the shown form of the name, which is what gets printed and may differ in
        // length from the raw one.
        nameWidth = std::max(nameWidth, ShownText(column.name).size());
        // A negative attribute marks a column left alone; it has no label and must not index
        // kAttributes.
        if (column.attribute >= 0) labelWidth = std::max(labelWidth, kAttributes[column.attribute].formLabel.size());
    }
    out << fieldTitle << "  " << Padded(nameTitle, nameWidth) << "  " << Padded(attributeTitle, labelWidth) << "  "
        << LoadResourceString(kDetectUnitsColumn) << '\n';
    for (const ColumnProposal& column : mapping.columns) {
        std::string field = std::to_string(column.fieldNumber);
        // Aligns the numbers to the right: under a title of 5 characters, "12" gets 5 - 2 = 3
        // blanks. The min keeps a number longer than the title from making the unsigned difference
        // wrap.
        std::string line = Padded("", fieldTitle.size() - std::min(fieldTitle.size(), field.size())) + field + "  " +
                           Padded(ShownText(column.name), nameWidth) + "  ";
        if (column.attribute < 0) {
            line += std::string(LoadResourceString(kLeftAloneText)) + ": " + ShownText(column.note);
        } else {
            const std::string units = UnitsText(column, proposed);
            // The label is padded when units or a note follow it, so that they start in the same
            // column on each row.
            line += units.empty() && column.note.empty() ? std::string(kAttributes[column.attribute].formLabel)
                                                         : Padded(kAttributes[column.attribute].formLabel, labelWidth);
            if (!units.empty()) line += "  " + ShownText(units);
            // The note follows the units after a semicolon, or takes their place when there are
            // none.
            if (!column.note.empty()) line += (units.empty() ? "  " : "; ") + ShownText(column.note);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << '\n';
    }
    if (!mapping.notice.empty()) out << mapping.notice << '\n';
}

}  // namespace

int RunDetectCommand(const DetectOptions& options, std::ostream& out, std::ostream& err) {
    const std::string& path = options.newSettings;
    if (path.empty()) {
        err << LoadResourceString(kDetectNoSettingsName) << '\n';
        return kExitOtherFailure;
    }
    if (NameTaken(path)) {
        err << FormatResourceString(kDetectSettingsExist, {ShownText(path)}) << '\n';
        return kExitOtherFailure;
    }
    FormSettings form;
    form.inputFileName = options.input;
    const HeaderMapping mapping = DetectHeaderMapping(form);
    if (mapping.problem) {
        PrintFailure(*mapping.problem, err);
        return kExitOtherFailure;
    }
    // Must come before printing, since PrintColumns takes the units from the form.
    ApplyHeaderMapping(mapping, &form);
    PrintColumns(mapping, form, out);
    // Tested after the table is printed, so the user sees what was found even when nothing is
    // saved.
    if (!mapping.FindsRequiredAttributes()) {
        err << FormatResourceString(kDetectNotWritten, {MissingRequiredText(mapping), ShownText(path)}) << '\n';
        return kExitOtherFailure;
    }

    Responses responses;
    CopyFormToResponses(form, &responses);
    const SaveResult saved = CreateSettingsFile(path, responses, CodeDefinitions());
    if (!saved.ok) {
        err << ShownText(saved.error) << '\n' << LoadResourceString(kDetectNothingWritten) << '\n';
        return kExitOtherFailure;
    }
    out << FormatResourceString(kDetectWrote, {ShownText(path), MappedCountText(mapping)}) << '\n'
        << LoadResourceString(kDetectCodesPassThrough) << '\n';
    return kExitConverted;
}
