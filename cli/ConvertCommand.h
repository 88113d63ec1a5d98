#ifndef TALLYFORM_CLI_CONVERTCOMMAND_H
#define TALLYFORM_CLI_CONVERTCOMMAND_H

#include <ostream>
#include <string>
#include <string_view>

#include "engine/ProcessCommand.h"
#include "engine/TreeDataConverter.h"
#include "settings/FormSettings.h"

// Exit statuses of the command-line converter.
inline constexpr int kExitConverted = 0;     // every record was written
inline constexpr int kExitRecordFailed = 1;  // a record failed; the ones before it were written
inline constexpr int kExitOtherFailure = 2;  // usage, settings file, a check, or a file error

// Converts `input` into `output` as the settings file describes: as if the settings were opened on
// the main form, the file names entered and Process pressed. Writes the result to `out`, failures to
// `err`, and returns the exit status. With `summary`, a run that wrote or failed also reports what
// was written: records, plots, species tally, DBH range and species the variant does not list.
// Running out of memory, or any exception, ends it with a message and kExitOtherFailure: before
// the output was delivered the old output is left as it was, never torn.
// With `terminalProgress` (standard error is a terminal), a long run shows its progress on `err`.
// `jobs` is the number of threads a run may convert on (0: one for each core). An `output` of "-"
// is the standard output; an output that is not a regular file (the standard output, a pipe, a
// device) is written directly, never replaced. When the records go to the standard output, what
// would go to `out` goes to `err`.
// A run that wrote records with questionable values ends with one line on `err` that counts them;
// one that found no records after the header lines says so on `err`. With `strict`, the first
// questionable value fails its record (kExitRecordFailed, the records before it written, the detail
// naming it), and an input with no records ends with kExitRecordFailed.
struct ConvertOptions {
    std::string settingsPath, input, output;
    bool summary = false;
    bool strict = false;
    bool terminalProgress = false;
    int jobs = 0;
    std::string sheet{};  // of a workbook INPUT, the worksheet read; empty for the first visible one
};
int RunConvertCommand(const ConvertOptions& options, std::ostream& out, std::ostream& err);

// Why a settings file was refused, as the converter says it after the file's name: "no such
// settings file", or "Invalid settings file: line 32 names no variant: ...".
std::string SettingsRefusalText(const SettingsRefusal& refusal);

// Loads the settings file into `converter` and the form's values from it into `*form`, with the
// checks the form makes of them. Returns false after writing why to `err` when the settings are
// refused.
bool LoadFormFromSettings(const std::string& settingsPath, TreeDataConverter* converter, FormSettings* form,
                          std::ostream& err);

// Makes `converter` run on `jobs` threads (0: one for each core).
void UseJobs(TreeDataConverter* converter, int jobs);

// Writes a message that ends a command in failure, and its detail when it has one, to `err`.
void PrintFailure(const ProcessMessage& message, std::ostream& err);

// A message without the blanks that pad it for a message box.
std::string_view Trimmed(std::string_view text);

#endif
