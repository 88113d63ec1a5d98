/*
 * Holds the texts the programs show in one constant table, keyed by number, and hands them out in
 * three ways. LoadResourceString searches the table and returns a view of the stored text with its
 * placeholders untouched; FormatResourceString starts from that view and builds a new string with
 * the arguments put in. StringPart never looks at the table: it cuts one line out of whatever text
 * it is given, so a caller passes it a text that packs several strings together. The table cannot
 * change and the functions keep no state between calls, so they can be called in any order and
 * from several threads at once.
 */
#include "text/StringTable.h"

namespace {

// One row of the table. It is an aggregate of an integer and a view, both usable in constant
// expressions, which is what lets the whole array be constexpr. A member that allocates, such as
// std::string, would put an end to that.
struct StringResource {
    // Holds a StringId enumerator, converted to int so that it compares directly with the int the
    // lookup takes. The ids are sparse, from 128 through 57344 to the 62700s, so they serve as
    // keys and cannot be used as indexes into the array.
    int id;
    // Points at a string literal, which lives as long as the program, so the view can be handed
    // out without copying. Placeholders such as %1 and %L1 are stored raw here; filling them in is
    // left to FormatResourceString or, in the desktop program, to QString::arg.
    std::string_view text;
};

// Rows may stand in any order, because the lookup compares ids one by one: kProgressRecords
// (61714) comes right after kProgressTitle (61707) here, ahead of kHelpWindowTitle (61708). An id
// added to StringId needs a row of its own; without one the program still compiles and the lookup
// gives an empty text. Long texts are adjacent literals that the compiler joins, so a line break
// shows only where \n is written and a space at a join must be inside one of the quotes.
// TALLYFORM_VERSION has to be a string literal for the same reason: kProductVersion joins ".0" to
// it.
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
    {kHelpFileMissing,
     "The help file is missing. Tallyform looks for it here:\n%1\n\nReinstalling Tallyform puts it back."},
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
    {kCheckAttributeCounts, "Errors by attribute: %1"},
    {kCheckListedAttributeCounts, "Errors by attribute, among the %L1 listed: %2"},
    {kCheckAttributeCount, "%1: %L2"},
    {kCheckPastLimit, "%L1 more fail and are not listed."},
    {kCheckLineShown, "Line %1, as the form cuts it:"},
    {kCheckLineGone, "Line %1 is no longer a record line of the file: it has changed since the check."},
    {kCheckListNotSaved, "The list could not be saved."},
    {kCheckLevelColumn, "Level"},
    {kCheckErrorLevel, "Error"},
    {kCheckWarningLevel, "Warning"},
    {kCheckErrorMessage, "%1. %2"},
    {kCheckWarningAttributeCounts, "Warnings by attribute: %1"},
    {kCheckListedWarningAttributeCounts, "Warnings by attribute, among the %L1 listed: %2"},
    {kCheckWarningsPastLimit, "Questionable values not listed: %L1."},
    {kCheckShowLabel, "Sho&w:"},
    {kCheckShowAll, "Errors and warnings"},
    {kCheckShowErrors, "Errors only"},
    {kCheckShowWarnings, "Warnings only"},

    {kDetectTitle, "Detect Fields from Header"},
    {kDetectApplyButton, "&Apply"},
    {kDetectCancelButton, "Cancel"},
    {kDetectFieldColumn, "Field"},
    {kDetectNameColumn, "Column"},
    {kDetectAttributeColumn, "Attribute"},
    {kDetectUnitsColumn, "Units"},
    {kDetectNoteColumn, "Note"},
    {kDetectHeaderOf, "The first line of %1: %2"},
    {kDetectApplyHint,
     "Apply puts this on the form, as a comma/tab delimited file with one header line; "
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
    {kFailedLineDetail, "Line %1 of the input, field text \"%2\". %3"},
    {kOutputNotWrittenMessage, "Output Data File could not be written."},
    {kInputNotReadMessage, "Input Data File could not be read."},
    {kProcessingCancelledMessage, "Processing cancelled."},
    {kNoInputFormatDetail, "no input format was chosen"},
    {kOutputIsInputDetail, "the output file is the input file"},
    {kSettingsListsTooLargeDetail,
     "the code lists hold more than %1 MiB of text together, more than a settings file can hold"},
    {kSpreadsheetNeedsDelimited, "A spreadsheet can be read only as a Comma/Tab Delimited File."},
    {kUnclosedQuoteDetail,
     "line %1: a quoted field starts there and no closing quote follows before the end of the file"},
    {kReadAsSemicolonSeparated, "Read as semicolon-separated, with decimal commas"},

    {kCheckSomeFail, "%1 of %2 would fail"},
    {kCheckAllConvert, "All %1 records convert"},
    {kCheckOneConverts, "The 1 record converts"},
    {kCheckFirstListed, "%1 (the first is listed)"},
    {kCheckFirstManyListed, "%1 (the first %2 are listed)"},
    {kCheckNoneListed, "%1 (none are listed)"},
    {kCheckCancelledMessage, "Check cancelled."},
    {kCheckFailingLine, "%1:%2: %3: field text \"%4\". %5"},

    {kPlotIdLimitReason, "A plot id of %1 is more than %2: number the plots from 1 to %2."},
    {kTreeIdLimitReason,
     "A tree id of %1 is more than %2: number the trees of a plot from 1 to %2, or leave the tree id out."},
    {kTreeCountLimitReason, "A tree count of %1 trees is more than %2: check the tree count's scale."},
    {kStatusCodeLimitReason, "A status code of %1 is more than %2: give it a GRM status in Status Definitions."},
    {kSpeciesCodeLimitReason,
     "The species code \"%1\" is longer than %2 characters: give it a GRM code in Species Definitions."},
    {kDbhLimitReason, "A DBH of %1 inches is not below %2 inches: check the DBH units."},
    {kDbhIncrementLimitReason,
     "A diameter increment of %1 tenths of an inch is more than %2: check the diameter increment units."},
    {kHeightLimitReason, "A height of %1 feet is more than %2 feet: check the height units."},
    {kTopkillHeightLimitReason, "A topkill height of %1 feet is more than %2 feet: check the height units."},
    {kHeightIncrementLimitReason,
     "A height increment of %1 feet is not below %2 feet: check the height increment units."},
    {kCrownRatioLimitReason,
     "A crown ratio class of %1 is more than %2: choose Percent if the crown ratios are percents."},
    {kDamageCode1LimitReason, "A damage code 1 of %1 is more than %2: give GRM damage codes of at most two digits."},
    {kSeverityCode1LimitReason,
     "A severity code 1 of %1 is more than %2: give GRM severity codes of at most two digits."},
    {kDamageCode2LimitReason, "A damage code 2 of %1 is more than %2: give GRM damage codes of at most two digits."},
    {kSeverityCode2LimitReason,
     "A severity code 2 of %1 is more than %2: give GRM severity codes of at most two digits."},
    {kDamageCode3LimitReason, "A damage code 3 of %1 is more than %2: give GRM damage codes of at most two digits."},
    {kSeverityCode3LimitReason,
     "A severity code 3 of %1 is more than %2: give GRM severity codes of at most two digits."},
    {kValueClassLimitReason,
     "A value class of %1 is none of 0 to %2 or %3: give it a GRM value class in Value Definitions."},
    {kPrescriptionCodeLimitReason,
     "A prescription code of %1 is more than %2: give GRM prescription codes of one digit."},
    {kNegativeTreeCountReason, "A tree count of %1 trees is below 0: check the tree count's sign."},
    {kTooLargeNumberReason, "The %1 \"%2\" is too large a number to convert: check the %1."},
    {kFieldTooNarrowReason, "The value %1 takes more than the %2 columns of the %3 in a GRM record: check the %3."},
    {kEndMarkerReason,
     "The %1 of %2 would start \"-999\" in the GRM record, which GRM reads as the end of its tree data: "
     "check the sign of the %1."},
    {kSpeciesCodeControlReason,
     "The species code \"%1\" holds a control character: remove it from the input, or translate the code in "
     "Species Definitions."},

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
    {kWorkbookTooLarge,
     "The spreadsheet is too large to read: its contents expand to more than 50 times the size of its file "
     "(a file may always expand to 512 MB, and none beyond 16 GB)."},
    {kWorkbookExpandsTooMuch,
     "The spreadsheet is not read: its contents expand to more than 200 times their packed size, as only a "
     "damaged or malicious file does."},
    {kWorkbookTooManyRows, "The worksheet has more than 1,048,576 rows."},
    {kWorkbookOutOfMemory, "There is not enough memory to read the spreadsheet."},
    {kWorkbookTooManyTexts, "The spreadsheet holds more than %1 different texts, more than can be read."},
    {kWorkbookUnknownSheet, "The spreadsheet has no sheet named \"%1\". Its sheets are: %2."},
    {kWorkbookFormulaWithoutResult,
     "The workbook's cell %1 holds a formula without a stored result. Open and save it in a spreadsheet "
     "program, then convert again."},
    {kWorkbookDeflateDamaged, "the compressed data is damaged"},
    {kSummarySheetRead, "Sheet read: %1"},
    {kCheckOfSheet, "%1 (sheet \"%2\")"},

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
     "       %1 --detect INPUT NEW_SETTINGS\n"
     "       %1 --list-variants | --list-species VARIANT\n"},
    {kConvertDescription,
     "Converts a tree-inventory file into a GRM tree-data file (49 characters a record), as the\n"
     "settings file (*.fmt) saved by Tallyform describes the input. Delimited fields may be quoted\n"
     "(\"a,b\", \"say \"\"hi\"\"\", line breaks inside); a first line with more semicolons than commas\n"
     "and no tab is read as semicolon-separated, a comma in a number being its decimal point. With\n"
     "--detect, writes a new settings file for a delimited inventory from the column names of its\n"
     "first line."},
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
     "ATTRIBUTE: field text \"TEXT\". REASON (the rule it breaks and what to do), and\n"
     "each questionable value as INPUT:LINE: warning: ATTRIBUTE: WHAT, in line order; then\n"
     "\"N of M records would fail\" (standard error) or \"All M records convert\" (standard\n"
     "output), with \"; K warnings on J lines\" when there are any; M counts the records,\n"
     "not the header lines"},
    {kConvertMaxErrorsOption,
     "With --check: name at most N failing lines (a whole number from 0 to 1000000000;\n"
     "default 1000; 0 names none); every one is counted"},
    {kConvertJobsOption,
     "Convert on N threads (a whole number from 1 to 64; default: one for each core it may\n"
     "use, at most 64); an input of less than 4 MB is converted on one. The output is the\n"
     "same on any number"},
    {kConvertListVariantsOption,
     "Print the GRM variants (index, name, number of species; the default marked) and exit"},
    {kConvertListSpeciesOption,
     "Print the species rows of VARIANT (its index or code): row, GRM code and common\n"
     "name, and exit"},
    {kUsageFailure, "tallyform-convert: %1\nRun \"tallyform-convert --help\" to see what it takes."},
    {kUsageUnknownOption, "%1 is not an option of tallyform-convert."},
    {kUsageExtraArgument, "\"%1\" is one argument too many."},
    {kUsageMissingArgument, "%1 is missing: give it after the options."},
    {kUsageNotTogether, "%1 and %2 cannot be given together."},
    {kUsageTakesNothingElse, "%1 takes no other option or argument."},
    {kUsageMaxErrorsNeedsCheck, "--max-errors is given only with --check."},
    {kUsageWholeNumber, "%1 takes a whole number from %2 to %3."},
    {kUsageNeedsValue, "%1: the value is missing."},
    {kUsageNoSuchVariant,
     "--list-species takes a variant, by its index or its code: \"%1\" is neither (see --list-variants)."},
    {kListVariantIndex, "Index"},
    {kListVariantName, "Variant"},
    {kListVariantSpecies, "Species"},
    {kListVariantDefault, "(default)"},
    {kListSpeciesHeading, "Species rows of %1:"},
    {kListSpeciesRow, "Row"},
    {kListSpeciesCode, "Code"},
    {kListSpeciesName, "Common name"},
    {kNoSuchSettingsFile, "no such settings file"},
    {kSettingsNotRead, "the settings file could not be read: %1"},
    {kSettingsRefusedAtLine, "Invalid settings file: line %1 %2."},
    {kSettingsLineNotKeyword, "does not read \"responses\", as the first line of every settings file does"},
    {kSettingsLineNoVariant, "names no variant: it holds the variant's index, 0 to 20"},
    {kSettingsLineListsTooLarge, "takes the code lists past %1 MiB"},
    {kColumnPastLastField, "past field %1, the last a settings file can name"},
    {kDesktopUnknownOption, "%1 is not an option of tallyform."},
    {kDesktopRefused, "tallyform: %1\nRun \"tallyform --help\" to see what it takes."},
    {kDesktopNoDisplay,
     "tallyform: there is no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
     "Run it on a desktop, or convert from the shell with tallyform-convert."},
    {kConvertSheetOption,
     "Of a workbook INPUT (.xlsx, .ods), read the worksheet NAME (an unknown name lists the\n"
     "sheets there are); without it, the first visible worksheet, hidden ones passed over.\n"
     "A cell gives its stored value; a percentage the number shown (55 for 55 %), a whole\n"
     "number formatted with zeros alone (000) its zeros (093). A formula saved without its\n"
     "result fails, naming the cell. A workbook is read up to 1,048,576 rows, 16,777,216\n"
     "different texts, and contents of 50 times its file's size (512 MB to 16 GB)"},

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

// Returns a view into the table's literals, not a copy, so the result stays valid for the whole
// run and the caller has nothing to free. The parameter is a plain int, so any number is accepted,
// including one that is no StringId; such a number simply matches no row.
std::string_view LoadResourceString(int id) {
    // A linear scan, since the rows are not sorted by id. A lookup costs at most one integer
    // comparison for each row, which suits messages, but a caller that needs the same text in a
    // tight loop does better to keep the returned view. Changing this to a binary search would
    // require sorting the table first.
    for (const StringResource& entry : kStrings) {
        // The first row with the id wins. If an id were entered twice, the later row would compile
        // but its text could not be reached through this function.
        if (entry.id == id) return entry.text;
    }
    // No row matched. The empty view has a null data() pointer, so callers should go by its size
    // and not hand data() to something that expects a C string. Nothing is thrown or logged, so a
    // missing row shows up as a blank text on the screen or in the output.
    return {};
}

// Copies the text from left to right and swaps each placeholder for its argument in a single pass.
// Placeholders may repeat or come in any order: kPlotIdLimitReason uses %2 twice, and both places
// get the second argument. The arguments are views that need to live only until the call returns,
// because the result is a string that owns its characters. Numbers must be turned into text by the
// caller, and %L1 gets no locale formatting here.
std::string FormatResourceString(int id, std::initializer_list<std::string_view> arguments) {
    // For an id without a row this is empty; the loop below then does not run and the result is an
    // empty string, whatever arguments were passed.
    const std::string_view text = LoadResourceString(id);
    std::string formatted;
    // A starting size only. The finished text can be longer, since an argument may be longer than
    // the placeholder it replaces, and the string then grows by itself.
    formatted.reserve(text.size());
    // The index i walks the stored text only, never the output, so text that came from an argument
    // is not scanned again. A file name or field text that contains "%2" is therefore shown as it
    // is, which repeated replacement over the growing result would not guarantee. The index named
    // digit is where the placeholder's number would stand: two places on for "%L" when a character
    // follows it, otherwise one place on. The bounds test comes first in that condition so that
    // text[i + 1] is read only when it exists.
    for (size_t i = 0; i < text.size(); ++i) {
        // %L1 (a number in the user's locale, for the desktop program) is filled in as %1 is.
        const size_t digit = i + 2 < text.size() && text[i] == '%' && text[i + 1] == 'L' ? i + 2 : i + 1;
        // Zero means that no placeholder starts here: either the character is not a percent sign
        // or the text ends before a digit. A character below '0' gives a negative difference,
        // which the cast to size_t turns into a huge number; the space after the second percent
        // sign in "%2% of the input read" gives 32 - 48 = -16 and so fails the limit of 9 below. A
        // character above '9' fails it too: an 'L' that ends the text gives 76 - 48 = 28.
        const size_t number = digit < text.size() && text[i] == '%' ? static_cast<size_t>(text[digit] - '0') : 0;
        // Only one digit is read, so "%12" would be argument 1 followed by the character 2, and a
        // text can take nine arguments at most. The last test keeps the access below inside the
        // list. With two arguments, a "%3" fails it and is copied through, so a caller that passes
        // too few arguments sees the bare placeholder in the message. Surplus arguments are
        // ignored.
        if (number >= 1 && number <= 9 && number <= arguments.size()) {
            // Placeholders count from 1 and the list from 0, hence the subtraction.
            // std::initializer_list has no subscript operator, so the element is reached through
            // the pointer that begin() returns.
            formatted.append(arguments.begin()[number - 1]);
            // Moves to the placeholder's digit, and the loop's own increment then steps past it.
            // In "columns %1-%2" with the arguments "3" and "7", the first percent sign is at 8
            // and its digit at 9; "3" is appended, i becomes 9, and the scan goes on at the hyphen
            // at 10. The second placeholder, at 11 and 12, is filled the same way, giving "columns
            // 3-7". Without this step the digit itself would be copied after the argument.
            i = digit;
        } else {
            // Copies just this one character. For a placeholder that could not be filled, that is
            // the percent sign alone; the L or the digit after it comes round in the next turns as
            // ordinary text, so the whole placeholder survives unchanged.
            formatted.push_back(text[i]);
        }
    }
    return formatted;
}

// Finds a part by dropping the parts before it and then cutting at the next newline. Empty parts
// count: kDocumentTemplateString has "Tallyform" as part 0, an empty part 1, "Format" as part 2,
// two more empty parts, "Tallyform.Document" as part 5 and "Format Document" as part 6. The result
// is a view into the caller's text, so it is valid only as long as that text is, and it is not
// null-terminated: after "Tallyform" comes a newline, not an end of string.
std::string_view StringPart(std::string_view text, int part) {
    // Each turn drops one part together with its newline. For part 2 of kDocumentTemplateString,
    // the first turn removes the ten characters of "Tallyform" and its newline, the second removes
    // the lone newline of the empty part 1, and the text then starts at "Format". With part 0 or a
    // negative number the loop does not run, so a negative part gives the first part, as 0 does.
    for (int index = 0; index < part; ++index) {
        const size_t newline = text.find('\n');
        // The text has fewer parts than were asked for. This must be tested before the line below:
        // npos + 1 wraps round to 0, so nothing would be removed and the last part would be
        // returned for every number past the end. A caller that looks only at the length cannot
        // tell a missing part from one that is present but empty.
        if (newline == std::string_view::npos) return {};
        // Moves the start of the local view, which was passed by value; the caller's view and the
        // characters themselves are untouched. When the newline is the last character, this leaves
        // an empty text, so a string ending in a newline has an empty last part.
        text.remove_prefix(newline + 1);
    }
    // The last part has no newline after it, so find gives npos, and substr takes that as
    // everything up to the end. Starting at 0 is valid even for an empty text, so this cannot
    // throw std::out_of_range. For kDamageDefinitionsPrompt, part 1 comes out this way as "Damage
    // Codes".
    return text.substr(0, text.find('\n'));
}
