/*
 * Finds the program's texts by id in one constant table and cuts newline-separated texts into
 * their parts. A lookup returns the stored text as it stands, so placeholders such as %1 are still
 * in it and the caller has to fill them. Both functions return views and copy nothing: a looked-up
 * text lasts as long as the program, a part only as long as the text it was cut from.
 */
#include "resources/StringTable.h"

#include <array>

namespace {

struct StringResource {
    int id;
    std::string_view text;
};

// The order of entries is free, as lookup compares ids. Keep the count exact: too small does not
// compile, while too large compiles and adds entries with id 0 and no text.
constexpr std::array<StringResource, 45> kStrings = {{
    {kDocumentTemplateString, "Tallyform\n\nFormat\n\n\nTallyform.Document\nFormat Document"},
    {kDamageDefinitionsPrompt, "Define input tree damage and severity codes\nDamage Codes"},
    {kAppTitleString, "Tallyform"},
    {kUntitledString, "Untitled"},
    {kNotAnIntegerMessage, "Please enter an integer."},
    {kIntegerRangeMessage, "Please enter an integer between %1 and %2."},
    {kInvalidSettingsFileMessage, "        Invalid settings file               "},
    {kFileErrorTitle, "File error"},
    {kSaveBeforeExitQuestion, "Save current settings and definitions?"},
    {kSettingsNotSavedMessage, "The settings file could not be saved."},
    {kErrorTitle, "Error"},
    {kProgressTitle, "Processing"},
    {kProgressRecords, "Records processed: %L1"},
    {kProgressRecordsAndShare, "Records processed: %L1 (%2% of the input read)"},
    {kProgressCancelButton, "Cancel"},
    {kProgressCancelling, "Cancelling..."},
    {kHelpWindowTitle, "Tallyform Help"},
    {kProductName, "Tallyform Application"},
    {kProductVersion, TALLYFORM_VERSION ".0"},
    {kProgramVersion, TALLYFORM_VERSION},
    {kOutOfMemoryMessage, "There was not enough memory to finish the command."},
    {kOutOfMemoryDetail, "The command was stopped. Close other programs and try again."},
    {kUnexpectedFailureMessage, "The command was stopped by an unexpected fault."},
    {kPreviewTitle, "Mapping Preview"},
    {kPreviewRefreshButton, "&Refresh"},
    {kPreviewCloseButton, "Close"},
    {kPreviewLineColumn, "Line"},
    {kPreviewFieldPosition, "field %1"},
    {kPreviewColumnsPosition, "columns %1-%2"},
    {kPreviewRecordTip, "The GRM tree record, columns 1 to 49"},
    {kPreviewLinesShown, "%1, lines %2 to %3, as Process converts them."},
    {kPreviewNoLines, "%1 holds no lines after its header lines."},
    {kPreviewAllConvert, "Every line shown converts."},
    {kPreviewStopsAt, "Process would stop at line %1: %2"},
    {kPreviewFailingLineTip, "Process would stop at this line: %1 (text \"%2\")"},
    {kDetectTitle, "Detect Fields from Header"},
    {kDetectApplyButton, "&Apply"},
    {kDetectCancelButton, "Cancel"},
    {kDetectFieldColumn, "Field"},
    {kDetectNameColumn, "Column"},
    {kDetectAttributeColumn, "Attribute"},
    {kDetectUnitsColumn, "Units"},
    {kDetectNoteColumn, "Note"},
    {kDetectHeaderOf, "The first line of %1: %2"},
    {kDetectApplyHint, "Apply puts this on the form, as a comma/tab delimited file with one header line; "
                       "the rows no column names are cleared, the code definitions stay. Cancel changes nothing."},
}};

}  // namespace

// Scans from the top, so of two entries with one id the first would win.
std::string_view LoadResourceString(int id) {
    for (const StringResource& entry : kStrings) {
        if (entry.id == id) return entry.text;
    }
    return {};
}

// Drops one leading part per pass, then cuts at the next newline. For "Tallyform\n\nFormat", part
// 1 is empty and part 2 is "Format".
std::string_view StringPart(std::string_view text, int part) {
    for (int index = 0; index < part; ++index) {
        const size_t newline = text.find('\n');
        if (newline == std::string_view::npos) return {};
        text.remove_prefix(newline + 1);
    }
    // In the last part find gives npos, and substr then keeps the whole rest.
    return text.substr(0, text.find('\n'));
}
