#ifndef TALLYFORM_RESOURCES_HELPTOPICS_H
#define TALLYFORM_RESOURCES_HELPTOPICS_H

#include <string_view>

#include "base/TreeAttribute.h"
#include "resources/DefinitionsIds.h"
#include "resources/ResourceIds.h"

// Which topic of the help file (an anchor of help/tallyform.html) belongs to each control of each
// window, to each window as a whole and to each command. A control is known by the window it stands
// in and its id, since the dialogs number their controls as the main form does (the status
// dialog's Live box is 1057, as is the plot id's begin edit). A control of an attribute row shows
// its attribute's help topic (kAttributes), a box of a species row the species rows' topic.

struct HelpTopicResource {
    int window;   // a dialog template, a window of the program's own, or the menus (kMainFrameResource)
    int control;  // a control of that window, a command of the menus, or kWholeWindow
    std::string_view topic;
};

// The "control" that stands for a window as a whole: its topic is that of every control of the
// window without one of its own.
inline constexpr int kWholeWindow = 0;

inline constexpr std::string_view kContentsTopic = "contents";
// The topics of the program's messages besides those of controls.
inline constexpr std::string_view kProcessTopic = "process";
inline constexpr std::string_view kCheckTopic = "whole-file-check";  // the check, its list and its Done box
inline constexpr std::string_view kSummaryTopic = "summary";         // the run summary of the final message
inline constexpr std::string_view kSettingsOpenTopic = "settings-open";
inline constexpr std::string_view kSettingsSaveTopic = "settings-save";
inline constexpr std::string_view kSettingsExitTopic = "settings-exit";
// The topic of the boxes of every species row of the species definitions dialog.
inline constexpr std::string_view kSpeciesRowsTopic = "species-codes";

inline constexpr HelpTopicResource kHelpTopics[] = {
    {kMainFormTemplate, kInputFileNameEdit, "input-file"},
    {kMainFormTemplate, kBrowseInputButton, "input-file"},
    {kMainFormTemplate, kDetectFieldsButton, "detect-fields"},
    {kMainFormTemplate, kDelimitedRadio, "input-format"},
    {kMainFormTemplate, kColumnFormattedRadio, "input-format"},
    {kMainFormTemplate, kHasHeaderBox, "header-lines"},
    {kMainFormTemplate, kHeaderLineCountEdit, "header-lines"},
    {kMainFormTemplate, kOutputFileNameEdit, "output-file"},
    {kMainFormTemplate, kSaveAsOutputButton, "output-file"},
    {kMainFormTemplate, kProcessButton, kProcessTopic},
    {kMainFormTemplate, kPreviewButton, "preview"},
    {kMainFormTemplate, kLogoPicture, kContentsTopic},
    {kMainFormTemplate, kUseStatusBox, "status-definitions"},
    {kMainFormTemplate, kStatusDefinitionsButton, "status-definitions"},
    {kMainFormTemplate, kUseSpeciesBox, "species-definitions"},
    {kMainFormTemplate, kSpeciesDefinitionsButton, "species-definitions"},
    {kMainFormTemplate, kUseDamageBox, "damage-definitions"},
    {kMainFormTemplate, kDamageDefinitionsButton, "damage-definitions"},
    {kMainFormTemplate, kUseValueBox, "value-definitions"},
    {kMainFormTemplate, kValueDefinitionsButton, "value-definitions"},

    {kMainFrameResource, kFileNewCommand, "settings-new"},
    {kMainFrameResource, kFileOpenCommand, kSettingsOpenTopic},
    {kMainFrameResource, kFileSaveCommand, kSettingsSaveTopic},
    {kMainFrameResource, kFileSaveAsCommand, kSettingsSaveTopic},
    {kMainFrameResource, kClearAllCommand, "settings-clear"},
    {kMainFrameResource, kAppExitCommand, kSettingsExitTopic},
    {kMainFrameResource, kSpeciesDefinitionsCommand, "species-definitions"},
    {kMainFrameResource, kValueDefinitionsCommand, "value-definitions"},
    {kMainFrameResource, kStatusDefinitionsCommand, "status-definitions"},
    {kMainFrameResource, kHelpTopicsCommand, kContentsTopic},
    {kMainFrameResource, kAppAboutCommand, "about"},
    {kMainFrameResource, kPreviewCommand, "preview"},
    {kMainFrameResource, kCheckWholeFileCommand, kCheckTopic},
    {kMainFrameResource, kDetectFieldsCommand, "detect-fields"},

    {kAboutBoxTemplate, kWholeWindow, "about"},

    {kSpeciesDefinitionsTemplate, kWholeWindow, "species-definitions"},
    {kSpeciesDefinitionsTemplate, kVariantList, "species-variant"},
    {kSpeciesDefinitionsTemplate, kSpeciesReferenceList, "species-reference"},

    {kStatusDefinitionsTemplate, kWholeWindow, "status-definitions"},
    {kStatusDefinitionsTemplate, kStatusListEdits[0], "status-live"},
    {kStatusDefinitionsTemplate, kStatusListEdits[1], "status-recent-mortality"},
    {kStatusDefinitionsTemplate, kStatusListEdits[2], "status-older-dead"},

    {kValueDefinitionsTemplate, kWholeWindow, "value-definitions"},
    {kValueDefinitionsTemplate, kValueListEdits[0], "value-desirable"},
    {kValueDefinitionsTemplate, kValueListEdits[1], "value-acceptable"},
    {kValueDefinitionsTemplate, kValueListEdits[2], "value-undesirable"},
    {kValueDefinitionsTemplate, kValueListEdits[3], "value-unstockable"},

    {kDamageDefinitionsTemplate, kWholeWindow, "damage-definitions"},

    {kPreviewWindow, kWholeWindow, "preview"},
    {kPreviewWindow, kPreviewCheckWholeFile, kCheckTopic},

    {kCheckListWindow, kWholeWindow, kCheckTopic},
    {kCheckListWindow, kCheckListTable, kCheckTopic},
    {kCheckListWindow, kCheckLineTable, "check-line"},
    {kCheckListWindow, kCheckListCopy, "check-copy-save"},
    {kCheckListWindow, kCheckListSave, "check-copy-save"},
    {kCheckListWindow, kCheckListFilter, "check-levels"},

    {kDetectFieldsDialog, kWholeWindow, "detect-fields"},
};

#endif
