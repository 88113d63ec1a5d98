#ifndef TALLYFORM_RESOURCES_STRINGTABLE_H
#define TALLYFORM_RESOURCES_STRINGTABLE_H

#include <string_view>

// The texts the desktop program shows besides its templates and menus, by string id. The messages
// of the Process command come from the core, which the command-line converter shares.

enum StringId {
    kDocumentTemplateString = 128,    // seven parts separated by newlines
    kDamageDefinitionsPrompt = 32776, // prompt, newline, short name
    kAppTitleString = 57344,
    kUntitledString = 57345,          // the title of a new document

    kNotAnIntegerMessage = 61700,
    kIntegerRangeMessage,             // %1 and %2 are the limits
    kInvalidSettingsFileMessage,
    kFileErrorTitle,
    kSaveBeforeExitQuestion,
    kSettingsNotSavedMessage,
    kErrorTitle,
    kProgressTitle,
    kHelpWindowTitle,
    kProductName,
    kProductVersion,                  // the four-part form of kProgramVersion
    kOutOfMemoryMessage,
    kOutOfMemoryDetail,
    kUnexpectedFailureMessage,
    kProgressRecords,                 // %L1 is the number of records
    kProgressRecordsAndShare,         // %L1 is the number of records, %2 the percentage of the input read
    kProgressCancelButton,
    kProgressCancelling,              // the Cancel button once pressed
    kProgramVersion,                  // the version both programs print for --version

    // The mapping preview window.
    kPreviewTitle = 61800,
    kPreviewRefreshButton,
    kPreviewCloseButton,
    kPreviewLineColumn,
    kPreviewFieldPosition,            // %1 is the field number
    kPreviewColumnsPosition,          // %1 and %2 are the begin and end columns
    kPreviewRecordTip,
    kPreviewLinesShown,               // %1 is the file's name, %2 and %3 the first and last line
    kPreviewNoLines,                  // %1 is the file's name
    kPreviewAllConvert,
    kPreviewStopsAt,                  // %1 is the line, %2 the message
    kPreviewFailingLineTip,           // %1 is the message, %2 the text of the failing attribute

    // Detect Fields from Header: the proposal dialog.
    kDetectTitle = 61900,
    kDetectApplyButton,
    kDetectCancelButton,
    kDetectFieldColumn,
    kDetectNameColumn,
    kDetectAttributeColumn,
    kDetectUnitsColumn,
    kDetectNoteColumn,
    kDetectHeaderOf,                  // %1 is the file's name, %2 how many columns name an attribute
    kDetectApplyHint,
};

// The text of a string id; empty for an id the table does not hold.
std::string_view LoadResourceString(int id);

// The part of a newline-separated string (0-based); empty beyond its last part.
std::string_view StringPart(std::string_view text, int part);

#endif
