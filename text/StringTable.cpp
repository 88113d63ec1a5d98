#include "text/StringTable.h"

namespace {

struct StringResource {
    int id;
    std::string_view text;
};

constexpr StringResource kStrings[] = {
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
    {kHelpFileMissing, "The help file is missing. Tallyform looks for it here:\n%1\n\nReinstalling Tallyform puts it back."},
    {kDesktopUsage,
     "Usage: tallyform [SETTINGS]\n"
     "Describe a tree-inventory file on one form and convert it into a GRM tree-data file.\n"
     "\n"
     "  SETTINGS      a settings file (*.fmt) to open at start, as File, Open Settings would\n"
     "  --help        print this help and exit\n"
     "  --version     print the version and exit\n"
     "  --help-file   print the path of the help file the program opens, and exit\n"
     "\n"
     "tallyform-convert converts from the command line; see tallyform-convert --help.\n"},
    {kNoHelpFile, "tallyform: no help file (%1) in %2"},

    {kPreviewTitle, "Mapping Preview"},
    {kPreviewRefreshButton, "&Refresh"},
    {kPreviewCloseButton, "C&lose"},
    {kPreviewLineColumn, "Line"},
    {kPreviewFieldPosition, "field %1"},
    {kPreviewColumnsPosition, "columns %1-%2"},
    {kPreviewRecordTip, "The GRM tree record, columns 1 to 49"},
    {kPreviewLinesShown, "%1, lines %2 to %3, as Process converts them."},
    {kPreviewNoLines, "%1 holds no lines after its header lines."},
    {kPreviewAllConvert, "Every line shown converts."},
    {kPreviewStopsAt, "Process would stop at line %1: %2"},
    {kPreviewFailingLineTip, "Process would stop at this line: %1 (text \"%2\")"},
    {kPreviewNeedsRegularFile, "The preview reads only regular files: a pipe or a device is read once, by Process."},
    {kCheckWholeFileButton, "Check &Whole File"},
    {kCheckProgressTitle, "Checking"},
    {kCheckProgressRecords, "Records checked: %L1"},
    {kCheckProgressRecordsAndShare, "Records checked: %L1 (%2% of the input read)"},
    {kCheckListTitle, "Whole-File Check"},
    {kCheckLineColumn, "Line"},
    {kCheckAttributeColumn, "Attribute"},
    {kCheckFieldTextColumn, "Field text"},
    {kCheckMessageColumn, "Message"},
    {kCheckCopyButton, "&Copy"},
    {kCheckSaveListButton, "&Save List..."},
    {kCheckCloseButton, "C&lose"},
    {kCheckListOf, "%1: %2."},
    {kCheckAttributeCounts, "By attribute: %1"},
    {kCheckListedAttributeCounts, "By attribute, among the %L1 listed: %2"},
    {kCheckAttributeCount, "%1: %L2"},
    {kCheckPastLimit, "%L1 more fail and are not listed."},
    {kCheckLineShown, "Line %1, as the form cuts it:"},
    {kCheckLineGone, "Line %1 is no longer a record line of the file: it has changed since the check."},
    {kCheckListNotSaved, "The list could not be saved."},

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

    {kMissingInfoTitle, "Missing Info"},
    {kDoneTitle, "Done"},
    {kInputFileNameRequiredMessage, "Input Data File Name required."},
    {kInputFileNotFoundMessage, "Input Data File not found."},
    {kSelectInputFormatMessage, "Select Input Data File format."},
    {kOutputFileNameRequiredMessage, "Output Data File Name required."},
    {kZeroPositionMessage, "Zero is not a legal field or column value."},
    {kEndBeforeBeginMessage, "End Column must be larger than Begin Column."},
    {kOutputIsInputMessage, "The Output File Name names the Input Data File. Choose another output file."},
    {kOutputIsSettingsFileMessage, "The Output File Name names the open settings file. Choose another output file."},
    {kProcessingCompleteMessage, "   Processing Complete                 "},
    {kErrorProcessingMessage, "error processing %1"},
    {kFailedLineDetail, "Line %1 of the input, field text \"%2\"."},
    {kOutputNotWrittenMessage, "Output Data File could not be written."},
    {kInputNotReadMessage, "Input Data File could not be read."},
    {kProcessingCancelledMessage, "Processing cancelled."},
    {kNoInputFormatDetail, "no input format was chosen"},
    {kOutputIsInputDetail, "the output file is the input file"},
    {kSettingsListsTooLargeDetail,
     "the code lists hold more than %1 MiB of text together, more than a settings file can hold"},
    {kSettingsListsTooLargeAt, "line %1, in the %2"},
    {kSpreadsheetNeedsDelimited, "A spreadsheet can be read only as a Comma/Tab Delimited File."},

    {kCheckSomeFail, "%1 of %2 would fail"},
    {kCheckAllConvert, "All %1 records convert"},
    {kCheckOneConverts, "The 1 record converts"},
    {kCheckFirstListed, "%1 (the first is listed)"},
    {kCheckFirstManyListed, "%1 (the first %2 are listed)"},
    {kCheckNoneListed, "%1 (none are listed)"},
    {kCheckCancelledMessage, "Check cancelled."},
    {kCheckFailingLine, "%1:%2: %3: field text \"%4\""},

    {kRecordCountOne, "%1 record"},
    {kRecordCountMany, "%1 records"},
    {kSummaryRecordsWritten, "Records written: %1"},
    {kSummaryRecordsBeforeLine, "Records written before line %1: %2"},
    {kSummaryPlots, "Plots: %1"},
    {kSummarySpecies, "Species: %1"},
    {kSummarySpeciesEntry, "%1 %2"},
    {kSummaryMoreSpecies, "%1 and %2 more"},
    {kSummaryBlankCode, "(blank)"},
    {kSummaryUntallied, "Species codes after the first %1 different ones: %2, not tallied by code"},
    {kSummaryDbh, "DBH: %1 to %2 inches"},
    {kSummaryUnlistedSpecies,
     "Warning: species code %1 (%2) is not a species of the selected variant; GRM will not recognise it."},
    {kSummaryUnlistedSpeciesCodes,
     "Warning: %1 species codes (%2) are not species of the selected variant; GRM will not recognise them."},

    {kLeftAloneText, "left alone"},
    {kColumnWithoutName, "the column has no name"},
    {kColumnNameUnknown, "no attribute has this name"},
    {kColumnSameAttribute, "the same attribute as field %1"},
    {kColumnKindTaken, "%1s 1 to 3 are all taken"},
    {kColumnWithoutPartner, "%1 goes with %2, which no column names"},
    {kCrownValuesNotClass, "values above 9 in the first lines do not fit a class (0 - 9)"},
    {kTopkillUnitsOfHeight, "its name says %1, but topkill heights are read in the total height's units"},
    {kUnitsFromName, "from the name"},
    {kUnitsFromValues, "from the values"},
    {kUnitsNotSaid, "not said; check them"},
    {kUnitsNotOffered, "not a choice; check them"},
    {kUnitsAsTotalHeight, "as the total height"},
    {kUnitsWordsNotOffered, "%1 is %2"},
    {kUnitsWithSource, "%1 (%2)"},
    {kNoUnitsEntry, "no entry"},
    {kHeaderWithoutDelimiter,
     "The first line holds no comma or tab: only the column names of a comma/tab delimited file can be read."},
    {kInputFileEmpty, "The Input Data File is empty: it has no header line to read."},
    {kHeaderLineEmpty, "The first line of the Input Data File is empty: it names no columns."},
    {kMappedCountOne, "%1 of %2 column names an attribute."},
    {kMappedCountMany, "%1 of %2 columns name an attribute."},
    {kRequiredNotNamed, "No column names the %1, which every conversion reads."},
    {kRequiredNamesJoined, "%1 or the %2"},

    {kWorkbookCannotOpen, "The spreadsheet could not be opened."},
    {kWorkbookDamaged, "The spreadsheet is damaged and cannot be read."},
    {kWorkbookProtected,
     "The spreadsheet is protected by a password. Save a copy without the password and read that copy."},
    {kWorkbookNotSpreadsheet,
     "The file is neither an .xlsx nor an .ods spreadsheet. Save it as one of these, or as CSV."},
    {kWorkbookNoWorksheet, "The spreadsheet has no worksheet to read."},
    {kWorkbookTooLarge, "The spreadsheet is too large to read: its contents expand to more than 1 GB."},
    {kWorkbookExpandsTooMuch,
     "The spreadsheet is not read: its contents expand to more than 200 times their packed size, as only a "
     "damaged or malicious file does."},
    {kWorkbookTooManyRows, "The worksheet has more than 1,048,576 rows."},
    {kWorkbookOutOfMemory, "There is not enough memory to read the spreadsheet."},

    {kConvertWrote, "%1: wrote %2 to %3"},
    {kConvertFailure, "tallyform-convert: %1; %2"},
    {kConvertOutputComplete, "the output file is complete, what was to follow it is not"},
    {kConvertOutputKept, "the output file was left as it was"},
    {kOutOfMemoryReason, "out of memory"},
    {kDetectNoSettingsName, "NEW_SETTINGS is empty: name the settings file to write."},
    {kDetectSettingsExist,
     "%1: a file of this name exists. --detect writes a new settings file and replaces none; choose another name."},
    {kDetectNotWritten, "%1 %2 is not written."},
    {kDetectNothingWritten, "No settings file was written."},
    {kDetectWrote, "Wrote %1: comma/tab delimited, one header line. %2"},
    {kDetectCodesPassThrough,
     "Codes pass through as written: where GRM needs other species, status or value codes, define them in "
     "Tallyform."},
    // The texts of tallyform-convert --help. The manual page, packaging/tallyform-convert.1.in, says the
    // same things.
    {kConvertUsage,
     "Usage: %1 [OPTIONS] SETTINGS INPUT OUTPUT\n       %1 --check [--max-errors N] SETTINGS INPUT\n"
     "       %1 --detect INPUT NEW_SETTINGS\n"},
    {kConvertDescription,
     "Converts a tree-inventory file into a GRM tree-data file (49 characters a record), as the\n"
     "settings file (*.fmt) saved by Tallyform describes the input. With --detect, writes a new\n"
     "settings file for a comma/tab delimited inventory from the column names of its first line."},
    {kConvertExitStatus,
     "Exit status: 0 when every record was written; 1 when a record failed (the records before it\n"
     "are written; the failing line and field are named on standard error); 2 for anything else: usage,\n"
     "a rejected settings file, a failed check, a file that could not be read or written, memory\n"
     "running out. The output is replaced only by a run that read its input to the end or to a\n"
     "failing record; any other end leaves it as it was.\n"
     "With --strict, a questionable value fails as a record does, and an input with no records\n"
     "ends with 1.\n"
     "With --check: 0 when every record converts; 1 when any fails (with --strict: or has a\n"
     "questionable value); 2 as above.\n"
     "With --detect: 0 when the settings file was written; 2 when no column names the species code or\n"
     "the DBH (nothing is written), NEW_SETTINGS exists, or INPUT cannot be read."},
    {kConvertHelpOption, "Print this help and exit"},
    {kConvertVersionOption, "Print the version and exit"},
    {kConvertSettingsArgument, "Settings file (*.fmt) saved by Tallyform, describing the input"},
    {kConvertInputArgument, "Inventory file to convert"},
    {kConvertOutputArgument,
     "GRM tree-data file to write (created or replaced; not the input or the settings file);\n"
     "- writes to the standard output"},
    {kConvertSummaryOption,
     "After the run, print what was written: records, plots, species tally, DBH range, and\n"
     "species codes the selected variant does not list"},
    {kConvertDetectOption,
     "Take the arguments as INPUT NEW_SETTINGS: read the column names of INPUT's first line,\n"
     "print which attribute and units each gives, and write them to NEW_SETTINGS (a new file:\n"
     "none is replaced) as a comma/tab delimited file with one header line"},
    {kConvertCheckOption,
     "Take the arguments as SETTINGS INPUT: check every line of INPUT and write nothing.\n"
     "Each line that would fail is named on standard error as INPUT:LINE: error processing\n"
     "ATTRIBUTE: field text \"TEXT\", then \"N of M records would fail\" (standard error) or\n"
     "\"All M records convert\" (standard output); M counts the records, not the header lines"},
    {kConvertMaxErrorsOption,
     "With --check: name at most N failing lines (default 1000; 0 names none); every one\n"
     "is counted"},
    {kConvertMaxErrorsNegative, "N is a number of lines to name: 0 or more"},
    {kConvertJobsOption,
     "Convert on N threads (default: one for each core it may use, at most 64); an input\n"
     "of less than 4 MB is converted on one. The output is the same on any number"},
    {kConvertJobsTooFew, "N is a number of threads: 1 or more"},

    {kWarningReadAs, "\"%1\" read as %2"},
    {kWarningNotANumber, "\"%1\" is not a number"},
    {kWarningEmpty, "empty"},
    {kWarningNegative, "\"%1\" is negative"},
    {kWarningTooLarge, "\"%1\" gives %2, larger than any tree"},
    {kCheckWarningLine, "%1:%2: warning: %3: %4"},
    {kCheckWarnings, "%1; %2"},
    {kWarningUnknownStatus, "\"%1\" is not a status code of the definitions"},
    {kWarningUnknownValueClass, "\"%1\" is not a value code of the definitions"},
    {kWarningFewerFields, "the line has fewer fields than the %1 the form reads"},
    {kWarningFieldsName, "fields"},
    {kWarningCount, "%1 warnings"},
    {kOneWarning, "1 warning"},
    {kQuestionableCount, "%1 questionable values"},
    {kOneQuestionable, "1 questionable value"},
    {kCountOnLines, "%1 on %2 lines"},
    {kCountOnOneLine, "%1 on 1 line"},
    {kConvertWarnings, "Warning: %1; tallyform-convert --check lists them."},
    {kConvertNoRecords, "Warning: the input holds no records (%1)."},
    {kHeaderLineCount, "%1 header lines"},
    {kOneHeaderLine, "1 header line"},
    {kFailedWarningDetail, "Line %1 of the input, warning: %2."},
    {kConvertStrictOption,
     "Make the first questionable value fail as a record fails (exit status 1, the records\n"
     "before it written), and an input with no records fail too"},
    {kDoneWarnings, "Warning: %1; Check Whole File lists them."},
    {kDoneWarningsListed, "The first %1 of them (Check Whole File lists them all):"},
};

}  // namespace

std::string_view LoadResourceString(int id) {
    for (const StringResource& entry : kStrings) {
        if (entry.id == id) return entry.text;
    }
    return {};
}

std::string FormatResourceString(int id, std::initializer_list<std::string_view> arguments) {
    const std::string_view text = LoadResourceString(id);
    std::string formatted;
    formatted.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // %L1 (a number in the user's locale, for the desktop program) is filled in as %1 is.
        const size_t digit = i + 2 < text.size() && text[i] == '%' && text[i + 1] == 'L' ? i + 2 : i + 1;
        const size_t number =
            digit < text.size() && text[i] == '%' ? static_cast<size_t>(text[digit] - '0') : 0;
        if (number >= 1 && number <= 9 && number <= arguments.size()) {
            formatted.append(arguments.begin()[number - 1]);
            i = digit;
        } else {
            formatted.push_back(text[i]);
        }
    }
    return formatted;
}

std::string_view StringPart(std::string_view text, int part) {
    for (int index = 0; index < part; ++index) {
        const size_t newline = text.find('\n');
        if (newline == std::string_view::npos) return {};
        text.remove_prefix(newline + 1);
    }
    return text.substr(0, text.find('\n'));
}
