#ifndef TALLYFORM_CLI_CHECKCOMMAND_H
#define TALLYFORM_CLI_CHECKCOMMAND_H

#include <cstddef>
#include <ostream>
#include <string>

#include "engine/WholeFileCheck.h"

// tallyform-convert --check: checks every line of `input` as the settings file describes it, as if
// the settings were opened on the main form, the input entered and the check run; writes nothing.
// Each listed failing line goes to `err` as it is found (none is kept), as compilers write their
// errors, so that editors jump to it (INPUT:LINE: error processing dbh: field text "1234.5". A DBH
// of 1234.5 inches is not below 1000 inches: check the DBH units.), at most `maxErrors` of them (0
// lists none and still counts every one), and beside them, in line order, each questionable value
// of a line that converts (INPUT:LINE: warning: dbh: "45..2" read as 45), as many; then the closing
// line: "N of M records would fail" to `err`, or "All M records convert" to `out`. Returns
// kExitConverted when every record converts,
// kExitRecordFailed when any fails, kExitOtherFailure for a refused settings file, a failed check of
// the form or an input that cannot be read. With `terminalProgress`, a long check shows its progress
// on `err`, as a conversion does. With `strict`, a questionable value fails as a record does: the
// check returns kExitRecordFailed when it finds any, its closing line going to `err`.
struct CheckOptions {
    std::string settingsPath, input;
    std::size_t maxErrors = kCheckListLimit;
    bool terminalProgress = false;
    int jobs = 0;  // threads, as ConvertOptions::jobs
    bool strict = false;
    std::string sheet{};  // as ConvertOptions::sheet
};
int RunConvertCheck(const CheckOptions& options, std::ostream& out, std::ostream& err);

// The line of one failing line: INPUT:LINE: message: field text "TEXT". REASON, the text shown
// safely.
std::string FailingLineText(const std::string& input, const FailingLine& line);
// The line of one questionable value: INPUT:LINE: warning: ATTRIBUTE: what is questionable.
std::string WarningLineText(const std::string& input, const LineWarning& line);

#endif
