#ifndef TALLYFORM_TEXT_STRINGTABLE_H
#define TALLYFORM_TEXT_STRINGTABLE_H

#include <initializer_list>
#include <string>
#include <string_view>

// Every text the programs show besides their templates, menus and data tables, by string id: the
// messages of the Process command and its checks, what a run wrote, the notes of a mapping proposed
// from a header line, the workbook reader's problems, the command-line converter's output and help,
// and the desktop program's own texts. A message is written here once and read by every program
// that shows it.
//
// %1 to %9 stand for the arguments of a text: FormatResourceString fills them in the core and the
// converter, QString::arg in the desktop program, where %L1 is a number in the user's locale.

enum StringId {
    kDocumentTemplateString = 128,     // seven parts separated by newlines
    kDamageDefinitionsPrompt = 32776,  // prompt, newline, short name
    kAppTitleString = 57344,
    kUntitledString = 57345,  // the title of a new document

    kNotAnIntegerMessage = 61700,
    kIntegerRangeMessage,  // %1 and %2 are the limits
    kInvalidSettingsFileMessage,
    kFileErrorTitle,
    kSaveBeforeExitQuestion,
    kSettingsNotSavedMessage,
    kErrorTitle,
    kProgressTitle,
    kHelpWindowTitle,
    kProductName,
    kProductVersion,  // the four-part form of kProgramVersion
    kOutOfMemoryMessage,
    kOutOfMemoryDetail,
    kUnexpectedFailureMessage,
    kProgressRecords,          // %L1 is the number of records
    kProgressRecordsAndShare,  // %L1 is the number of records, %2 the percentage of the input read
    kProgressCancelButton,
    kProgressCancelling,  // the Cancel button once pressed
    kProgramVersion,      // the version both programs print for --version
    kHelpFileMissing,     // %1 lists the places looked in, one a line
    kDesktopUsage,        // tallyform --help
    kNoHelpFile,          // %1 is the help file's name, %2 the folders looked in

    // The mapping preview window.
    kPreviewTitle = 61800,
    kPreviewRefreshButton,
    kPreviewCloseButton,
    kPreviewLineColumn,
    kPreviewFieldPosition,    // %1 is the field number
    kPreviewColumnsPosition,  // %1 and %2 are the begin and end columns
    kPreviewRecordTip,
    kPreviewLinesShown,  // %1 is the file's name, %2 and %3 the first and last line
    kPreviewNoLines,     // %1 is the file's name
    kPreviewAllConvert,
    kPreviewStopsAt,         // %1 is the line, %2 the message
    kPreviewFailingLineTip,  // %1 is the message, %2 the text of the failing attribute
    kPreviewNeedsRegularFile,
    kCheckWholeFileButton,  // the preview's button of the whole-file check
    kCheckProgressTitle,
    kCheckProgressRecords,          // %L1 is the number of records
    kCheckProgressRecordsAndShare,  // %L1 is the number of records, %2 the percentage of the input read

    // The whole-file check's list of failing lines and questionable values.
    kCheckListTitle = 61850,
    kCheckLineColumn,
    kCheckAttributeColumn,
    kCheckFieldTextColumn,
    kCheckMessageColumn,
    kCheckCopyButton,
    kCheckSaveListButton,
    kCheckCloseButton,
    kCheckListOf,                 // %1 is the file's name, %2 what the check found (CheckSummaryText)
    kCheckAttributeCounts,        // %1 lists the attribute entries
    kCheckListedAttributeCounts,  // %L1 lines are listed, %2 lists the attribute entries
    kCheckAttributeCount,         // %1 is an attribute's error name, %L2 its failing lines
    kCheckPastLimit,              // %L1 more fail than are listed
    kCheckLineShown,              // %1 is the line
    kCheckLineGone,               // %1 is the line
    kCheckListNotSaved,
    kCheckLevelColumn,
    kCheckErrorLevel,
    kCheckWarningLevel,
    kCheckErrorMessage,                  // %1 is the message Process gives, %2 the reason (FailingLine::reason)
    kCheckWarningAttributeCounts,        // %1 lists the attribute entries
    kCheckListedWarningAttributeCounts,  // %L1 warnings are listed, %2 lists the attribute entries
    kCheckWarningsPastLimit,             // %L1 questionable values are not listed
    kCheckShowLabel,
    kCheckShowAll,
    kCheckShowErrors,
    kCheckShowWarnings,

    // Detect Fields from Header: the proposal dialog, whose column titles the converter prints too.
    kDetectTitle = 61900,
    kDetectApplyButton,
    kDetectCancelButton,
    kDetectFieldColumn,
    kDetectNameColumn,
    kDetectAttributeColumn,
    kDetectUnitsColumn,
    kDetectNoteColumn,
    kDetectHeaderOf,  // %1 is the file's name, %2 how many columns name an attribute
    kDetectApplyHint,

    // The Process command: its checks, the message it ends with and the reasons it gives.
    kMissingInfoTitle = 62000,
    kDoneTitle,
    kInputFileNameRequiredMessage,
    kInputFileNotFoundMessage,
    kSelectInputFormatMessage,
    kOutputFileNameRequiredMessage,
    kZeroPositionMessage,
    kEndBeforeBeginMessage,
    kOutputIsInputMessage,
    kOutputIsSettingsFileMessage,
    kProcessingCompleteMessage,
    kErrorProcessingMessage,  // %1 is the failing attribute's error name
    kFailedLineDetail,        // %1 is the line, %2 the failing attribute's text, %3 the reason
                              // (kPlotIdLimitReason and those after it)
    kOutputNotWrittenMessage,
    kInputNotReadMessage,
    kProcessingCancelledMessage,
    kNoInputFormatDetail,
    kOutputIsInputDetail,
    kSettingsListsTooLargeDetail,  // %1 is the limit in MiB
    kSpreadsheetNeedsDelimited,
    kUnclosedQuoteDetail,  // %1 is the line where the quoted field opens
    kReadAsSemicolonSeparated,

    // The check of a whole input: how many of its records would fail, and how each is listed.
    kCheckSomeFail = 62050,  // %1 is the number failing, %2 the records checked (kRecordCount)
    kCheckAllConvert,        // %1 is the number of records checked
    kCheckOneConverts,
    kCheckFirstListed,      // %1 is kCheckSomeFail
    kCheckFirstManyListed,  // %1 is kCheckSomeFail, %2 the number listed
    kCheckNoneListed,       // %1 is kCheckSomeFail
    kCheckCancelledMessage,
    kCheckFailingLine,  // %1 is the input, %2 the line, %3 the message, %4 the field text,
                        // %5 the reason (kPlotIdLimitReason and those after it)

    // Why a record fails, and what to do: the rule broken, with the value. One text for each
    // attribute's limit, in attribute order (%1 is the converted value, %2 the limit, for the value
    // class %3 the unstockable class), then the rules every attribute keeps.
    kPlotIdLimitReason = 62070,
    kTreeIdLimitReason,
    kTreeCountLimitReason,
    kStatusCodeLimitReason,
    kSpeciesCodeLimitReason,  // %1 is the code, %2 its field's width
    kDbhLimitReason,
    kDbhIncrementLimitReason,
    kHeightLimitReason,
    kTopkillHeightLimitReason,
    kHeightIncrementLimitReason,
    kCrownRatioLimitReason,
    kDamageCode1LimitReason,
    kSeverityCode1LimitReason,
    kDamageCode2LimitReason,
    kSeverityCode2LimitReason,
    kDamageCode3LimitReason,
    kSeverityCode3LimitReason,
    kValueClassLimitReason,
    kPrescriptionCodeLimitReason,
    kNegativeTreeCountReason,   // %1 is the count
    kTooLargeNumberReason,      // %1 is the error name, %2 the field text
    kFieldTooNarrowReason,      // %1 is the value as written, %2 the field's width, %3 the error name
    kEndMarkerReason,           // %1 is the error name, %2 the value as written
    kSpeciesCodeControlReason,  // %1 is the code as shown

    // What a run wrote: its summary.
    kRecordCountOne = 62100,    // %1 is the number
    kRecordCountMany,           // %1 is the number
    kSummaryRecordsWritten,     // %1 is the number
    kSummaryRecordsBeforeLine,  // %1 is the failing line, %2 the number
    kSummaryPlots,              // %1 is the number
    kSummarySpecies,            // %1 lists the species entries
    kSummarySpeciesEntry,       // %1 is a code, %2 its number of records
    kSummaryMoreSpecies,        // %1 lists the entries shown, %2 how many more there are
    kSummaryBlankCode,
    kSummaryUntallied,             // %1 is the tally's limit, %2 the records (kRecordCount)
    kSummaryDbh,                   // %1 and %2 are the smallest and the largest DBH
    kSummaryUnlistedSpecies,       // %1 is the code, %2 its records (kRecordCount)
    kSummaryUnlistedSpeciesCodes,  // %1 is the number of codes, %2 their records (kRecordCount)

    // Detect Fields from Header: the proposal and its notes.
    kLeftAloneText = 62200,
    kColumnWithoutName,
    kColumnNameUnknown,
    kColumnSameAttribute,   // %1 is the other column's field number
    kColumnKindTaken,       // %1 is the kind ("damage code")
    kColumnWithoutPartner,  // %1 is the column's attribute, %2 the one it goes with
    kCrownValuesNotClass,
    kTopkillUnitsOfHeight,  // %1 are the unit words of its name
    kUnitsFromName,
    kUnitsFromValues,
    kUnitsNotSaid,
    kUnitsNotOffered,
    kUnitsAsTotalHeight,
    kUnitsWordsNotOffered,  // %1 are the unit words, %2 kUnitsNotOffered
    kUnitsWithSource,       // %1 is the units list's entry, %2 where it comes from
    kNoUnitsEntry,
    kHeaderWithoutDelimiter,
    kInputFileEmpty,
    kHeaderLineEmpty,
    kMappedCountOne,       // %1 columns of %2 name an attribute, %2 being 1
    kMappedCountMany,      // %1 columns of %2 name an attribute
    kRequiredNotNamed,     // %1 names the required attributes no column names
    kRequiredNamesJoined,  // %1 and %2 are two of them

    // The workbook reader's problems.
    kWorkbookCannotOpen = 62300,
    kWorkbookDamaged,
    kWorkbookProtected,
    kWorkbookNotSpreadsheet,
    kWorkbookNoWorksheet,
    kWorkbookTooLarge,
    kWorkbookExpandsTooMuch,
    kWorkbookTooManyRows,
    kWorkbookOutOfMemory,
    kWorkbookTooManyTexts,          // %1 is the most different texts read
    kWorkbookUnknownSheet,          // %1 is the name asked for, %2 the sheets there are
    kWorkbookFormulaWithoutResult,  // %1 is the cell ("D2")
    kWorkbookDeflateDamaged,
    kSummarySheetRead,  // %1 is the name of the worksheet read
    kCheckOfSheet,      // %1 is what the check found (kCheckAllConvert...), %2 the sheet

    // The command-line converter.
    kConvertWrote = 62400,  // %1 is the message, %2 the records (kRecordCount), %3 the output
    kConvertFailure,        // %1 is what went wrong, %2 what became of the output
    kConvertOutputComplete,
    kConvertOutputKept,
    kOutOfMemoryReason,
    kDetectNoSettingsName,
    kDetectSettingsExist,  // %1 is the settings file's name
    kDetectNotWritten,     // %1 is the reason, %2 the settings file's name
    kDetectNothingWritten,
    kDetectWrote,  // %1 is the settings file's name, %2 kMappedCount
    kDetectCodesPassThrough,
    kConvertUsage,  // %1 is the program's name
    kConvertDescription,
    kConvertExitStatus,
    kConvertHelpOption,
    kConvertVersionOption,
    kConvertSettingsArgument,
    kConvertInputArgument,
    kConvertOutputArgument,
    kConvertSummaryOption,
    kConvertDetectOption,
    kConvertCheckOption,
    kConvertMaxErrorsOption,
    kConvertJobsOption,
    kConvertListVariantsOption,
    kConvertListSpeciesOption,
    kUsageFailure,           // %1 is what is wrong with the command line
    kUsageUnknownOption,     // %1 is the option as given
    kUsageExtraArgument,     // %1 is the argument
    kUsageMissingArgument,   // %1 is the argument's name
    kUsageNotTogether,       // %1 and %2 are options
    kUsageTakesNothingElse,  // %1 is the option
    kUsageMaxErrorsNeedsCheck,
    kUsageWholeNumber,    // %1 is the option, %2 and %3 the limits
    kUsageNeedsValue,     // %1 is the option with its value's name
    kUsageNoSuchVariant,  // %1 is the text given
    kListVariantIndex,
    kListVariantName,
    kListVariantSpecies,
    kListVariantDefault,
    kListSpeciesHeading,  // %1 is the variant's name
    kListSpeciesRow,
    kListSpeciesCode,
    kListSpeciesName,
    kNoSuchSettingsFile,
    kSettingsNotRead,        // %1 is the system's reason
    kSettingsRefusedAtLine,  // %1 is the line, %2 why (kSettingsLine...)
    kSettingsLineNotKeyword,
    kSettingsLineNoVariant,
    kSettingsLineListsTooLarge,  // %1 is the limit in MiB
    kColumnPastLastField,        // %1 is the last field a settings file can name
    kDesktopUnknownOption,       // %1 is the option as given
    kDesktopRefused,             // %1 is what is wrong with the command line
    kDesktopNoDisplay,
    kConvertSheetOption,

    // Questionable values of records that convert, as the check lists them.
    kWarningReadAs = 62700,  // %1 is the field text, %2 the number read
    kWarningNotANumber,      // %1 is the field text
    kWarningEmpty,
    kWarningNegative,           // %1 is the field text
    kWarningTooLarge,           // %1 is the field text, %2 the value after units
    kCheckWarningLine,          // %1 is the input, %2 the line, %3 the attribute's error name, %4 the warning
    kCheckWarnings,             // %1 is the check's summary line, %2 the warnings on their lines
    kWarningUnknownStatus,      // %1 is the field text
    kWarningUnknownValueClass,  // %1 is the field text
    kWarningFewerFields,        // %1 is the highest field number the form reads
    kWarningFieldsName,         // the attribute name of a line's own warning
    kWarningCount,              // %1 is the number of warnings (more than one)
    kOneWarning,
    kQuestionableCount,  // %1 is the number of questionable values (more than one)
    kOneQuestionable,
    kCountOnLines,      // %1 is a count of values, %2 the lines (more than one)
    kCountOnOneLine,    // %1 is a count of values
    kConvertWarnings,   // %1 is the questionable values on their lines
    kConvertNoRecords,  // %1 is the header lines ("2 header lines")
    kHeaderLineCount,   // %1 is the number of header lines (not one)
    kOneHeaderLine,
    kFailedWarningDetail,  // %1 is the line, %2 the warning with its attribute's name
    kConvertStrictOption,
    kDoneWarnings,        // %1 is the questionable values on their lines
    kDoneWarningsListed,  // %1 is how many are listed below
};

// The text of a string id; empty for an id the table does not hold.
std::string_view LoadResourceString(int id);

// The text of a string id with each of %1 to %9 (and %L1 to %L9) replaced by the argument of that
// number; a placeholder without its argument, and every other percent sign, stay as they are.
std::string FormatResourceString(int id, std::initializer_list<std::string_view> arguments);

// The part of a newline-separated string (0-based); empty beyond its last part.
std::string_view StringPart(std::string_view text, int part);

#endif
