#ifndef TALLYFORM_APP_CHECKLISTFILE_H
#define TALLYFORM_APP_CHECKLISTFILE_H

#include <array>
#include <string>
#include <vector>

#include "app/CheckResultsModel.h"
#include "settings/SettingsFile.h"

// The whole-file check's list as text: tab-separated rows for the clipboard, and a CSV file of a
// title row and one row per result for Save List.

using CheckListRow = CheckResultsModel::Cells;

// The rows with their cells separated by tabs, each row ended by a line feed.
std::string CheckListTabText(const std::vector<CheckListRow>& rows);

// The rows as CSV: cells separated by commas, rows ended by CR LF; a cell that holds a comma, a
// quote or a line end is quoted, its quotes doubled.
std::string CheckListCsv(const std::vector<CheckListRow>& rows);

// Writes `text` to `path` through a ReplacementFile: an existing file is replaced only once the
// whole text is on disk, and is left as it was when the writing fails.
SaveResult SaveCheckListFile(const std::string& path, const std::string& text);

#endif
