#ifndef TALLYFORM_RESOURCES_HELPTOPICS_H
#define TALLYFORM_RESOURCES_HELPTOPICS_H

#include <string_view>

#include "base/TreeAttribute.h"
#include "resources/DefinitionsIds.h"
#include "resources/ResourceIds.h"

// Which topic of the help file (an anchor of help/tallyform.html) belongs to each control of the
// main form, each command and each dialog (by its template). A control of an attribute row shows
// its row's topic, its attribute's help topic (kAttributes).

struct HelpTopicResource {
    int id;  // a control or a command
    std::string_view topic;
};

inline constexpr std::string_view kContentsTopic = "contents";
// The topics of the program's messages besides those of controls.
inline constexpr std::string_view kProcessTopic = "process";
inline constexpr std::string_view kCheckTopic = "whole-file-check";  // the check, its list and its Done box
inline constexpr std::string_view kSummaryTopic = "summary";  // the run summary of the final message
inline constexpr std::string_view kSettingsOpenTopic = "settings-open";
inline constexpr std::string_view kSettingsSaveTopic = "settings-save";
inline constexpr std::string_view kSettingsExitTopic = "settings-exit";

inline constexpr HelpTopicResource kHelpTopics[] = {
    {kInputFileNameEdit, "input-file"},
    {kBrowseInputButton, "input-file"},
    {kDelimitedRadio, "input-format"},
    {kColumnFormattedRadio, "input-format"},
    {kHasHeaderBox, "header-lines"},
    {kHeaderLineCountEdit, "header-lines"},
    {kOutputFileNameEdit, "output-file"},
    {kSaveAsOutputButton, "output-file"},
    {kProcessButton, kProcessTopic},
    {kLogoPicture, kContentsTopic},
    {kUseStatusBox, "status-definitions"},
    {kStatusDefinitionsButton, "status-definitions"},
    {kUseSpeciesBox, "species-definitions"},
    {kSpeciesDefinitionsButton, "species-definitions"},
    {kUseDamageBox, "damage-definitions"},
    {kDamageDefinitionsButton, "damage-definitions"},
    {kUseValueBox, "value-definitions"},
    {kValueDefinitionsButton, "value-definitions"},

    {kFileNewCommand, "settings-new"},
    {kFileOpenCommand, kSettingsOpenTopic},
    {kFileSaveCommand, kSettingsSaveTopic},
    {kFileSaveAsCommand, kSettingsSaveTopic},
    {kClearAllCommand, "settings-clear"},
    {kAppExitCommand, kSettingsExitTopic},
    {kSpeciesDefinitionsCommand, "species-definitions"},
    {kValueDefinitionsCommand, "value-definitions"},
    {kStatusDefinitionsCommand, "status-definitions"},
    {kHelpTopicsCommand, kContentsTopic},
    {kAppAboutCommand, "about"},

    {kPreviewButton, "preview"},
    {kPreviewCommand, "preview"},
    {kPreviewWindow, "preview"},
    {kPreviewCheckWholeFile, kCheckTopic},
    {kCheckWholeFileCommand, kCheckTopic},
    {kCheckListWindow, kCheckTopic},
    {kCheckListTable, kCheckTopic},
    {kCheckLineTable, "check-line"},
    {kCheckListCopy, "check-copy-save"},
    {kCheckListSave, "check-copy-save"},

    {kAboutBoxTemplate, "about"},
    {kSpeciesDefinitionsTemplate, "species-definitions"},
    {kStatusDefinitionsTemplate, "status-definitions"},
    {kValueDefinitionsTemplate, "value-definitions"},
    {kDamageDefinitionsTemplate, "damage-definitions"},
    {kDetectFieldsButton, "detect-fields"},
    {kDetectFieldsCommand, "detect-fields"},
    {kDetectFieldsDialog, "detect-fields"},
};

#endif
