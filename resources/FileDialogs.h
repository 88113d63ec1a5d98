/*
 * Constant descriptions of five file choosers, two that open an existing file and three that name
 * a file to write. Each constant fills the same structure, so one routine can serve them all.
 */
#ifndef TALLYFORM_RESOURCES_FILEDIALOGS_H
#define TALLYFORM_RESOURCES_FILEDIALOGS_H

#include <array>
#include <string_view>

// The file dialogs of the program: title, type filters (label and pattern, the first
// selected), default extension and options.

struct FilterResource {
    // An entry without a label ends the list early, but the input dialog fills all four, so a
    // reader must also stop at the array's end.
    std::string_view label;
    // One entry may hold several patterns separated by a blank, as the spreadsheet filter does.
    std::string_view pattern;
};

struct FileDialogResource {
    std::string_view title;
    std::array<FilterResource, 4> filters;  // unused entries have an empty label
    // Written without the dot: "fmt", where the pattern has "*.fmt".
    std::string_view defaultExtension;
    // True for the two opening dialogs and false for the three saving ones; confirmReplace is the
    // reverse.
    bool mustExist;
    bool confirmReplace;
};

inline constexpr FileDialogResource kOpenSettingsDialog = {
    "Open Format File", {{{"Tallyform (*.fmt)", "*.fmt"}, {"All Files (*.*)", "*.*"}}}, "", true, false};

inline constexpr FileDialogResource kSaveSettingsDialog = {
    "Settings File Name",
    {{{"Tallyform settings files (*.fmt)", "*.fmt"}, {"All Files (*.*)", "*.*"}}},
    "fmt",
    false,
    true};

inline constexpr FileDialogResource kInputFileDialog = {"Open Input Data File",
                                                        {{{"Comma delimited files (*.csv)", "*.csv"},
                                                          {"Text files (*.txt)", "*.txt"},
                                                          {"Spreadsheets (*.xlsx *.ods)", "*.xlsx *.ods"},
                                                          {"All Files (*.*)", "*.*"}}},
                                                        "",
                                                        true,
                                                        false};

inline constexpr FileDialogResource kOutputFileDialog = {
    "Output File Name", {{{"GRM tree data files (*.grm)", "*.grm"}, {"All Files (*.*)", "*.*"}}}, "grm", false, true};

inline constexpr FileDialogResource kCheckListFileDialog = {
    "Save List", {{{"Comma delimited files (*.csv)", "*.csv"}, {"All Files (*.*)", "*.*"}}}, "csv", false, true};

#endif
