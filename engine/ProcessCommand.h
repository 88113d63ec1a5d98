#ifndef TALLYFORM_ENGINE_PROCESSCOMMAND_H
#define TALLYFORM_ENGINE_PROCESSCOMMAND_H

#include <optional>
#include <string>

#include "engine/ConversionRequest.h"
#include "engine/TreeDataConverter.h"
#include "settings/FormSettings.h"

// The icon of a message box.
enum class MessageIcon { None, Exclamation, Information, Stop };

// The one message a command ends with. The desktop form shows it in a message box after the warning
// sound; the command-line converter prints it.
struct ProcessMessage {
    std::string text;
    std::string title;
    MessageIcon icon = MessageIcon::None;
    std::string detail;   // secondary text: where a record failed, or why a file failed
    std::string file;     // the file the text is about, when it does not name it (the converter writes it first)
    std::string warning;  // what a run that succeeded should still tell: that it wrote no record
    int result = ConversionSucceeded;  // the conversion's result, when one ran
    bool ran = false;                  // whether the checks passed and a conversion ran
};

// The request for a run, built from the form's values slot by slot.
ConversionRequest BuildConversionRequest(const FormSettings& form);

// The checks of the input file: its name, that it can be read, that a format is chosen, and that a
// workbook is not to be read by columns. Returns the message of the first that fails.
std::optional<ProcessMessage> CheckInputFile(const FormSettings& form);

// The checks of a request's positions, attribute by attribute: no position 0 in a row that is read,
// and no begin column after its end column. Returns the message of the first that fails.
std::optional<ProcessMessage> CheckPositions(const ConversionRequest& request);

// The Process command on the form's values: checks the file names, the format (a workbook only as
// a delimited file) and the positions,
// refuses an output that names the input or the open settings file `settingsPath` (directly or
// through links; empty when no settings file is open), then runs the conversion on `converter`.
// Returns the message the command shows.
ProcessMessage RunProcessCommand(const FormSettings& form, TreeDataConverter* converter,
                                 const std::string& settingsPath = {});

// "error processing " and the error name of `attribute`: the message of a record that fails.
std::string ErrorProcessingText(int attribute);

// The message for a finished conversion with the given result.
ProcessMessage ConversionMessage(int result, const ConversionReport& report);

// The warning of a run that wrote no record, its input empty or only the `linesRead` lines, all
// header lines: "Warning: the input holds no records (2 header lines)."
std::string NoRecordsWarning(long linesRead);

// An "Error" message with the exclamation icon, of a text of the string table.
ProcessMessage ErrorMessage(int text);

// Whether the command ran a conversion that wrote its records or ended at a failing one: a run whose
// summary tells what was written.
bool WroteOrFailedOnARecord(const ProcessMessage& message);

#endif
