#ifndef TALLYFORM_RESOURCES_MAINMENU_H
#define TALLYFORM_RESOURCES_MAINMENU_H

#include <array>
#include <span>
#include <string_view>

#include "resources/ResourceIds.h"

// The menu bar and the accelerator table of the main window (resource 128).

// One menu item: its text ("&" marks the access key, a tab comes before the shortcut shown) and
// its command; command 0 is a separator.
struct MenuItemResource {
    std::string_view text;
    int command;
};

struct MenuResource {
    std::string_view title;
    std::span<const MenuItemResource> items;
};

inline constexpr MenuItemResource kFileMenuItems[] = {
    {"&New\tCtrl+N", kFileNewCommand},
    {"", 0},
    {"&Open Settings...\tCtrl+O", kFileOpenCommand},
    {"&Save Settings\tCtrl+S", kFileSaveCommand},
    {"Save Settings &As...", kFileSaveAsCommand},
    {"", 0},
    {"E&xit", kAppExitCommand},
};

inline constexpr MenuItemResource kEditMenuItems[] = {
    {"&Clear Settings\tCtrl+Del", kClearAllCommand},
    {"", 0},
    {"Define &Species Codes", kSpeciesDefinitionsCommand},
    {"Define &Value Class Codes", kValueDefinitionsCommand},
    {"Define S&tatus Codes", kStatusDefinitionsCommand},
    {"", 0},
    {"&Preview Mapping", kPreviewCommand},
    {"Check &Whole File", kCheckWholeFileCommand},
    {"&Detect Fields from Header", kDetectFieldsCommand},
};

inline constexpr MenuItemResource kHelpMenuItems[] = {
    {"&Help Topics", kHelpTopicsCommand},
    {"", 0},
    {"&About Tallyform...", kAppAboutCommand},
};

inline constexpr std::array<MenuResource, 3> kMainMenu = {{
    {"&File", kFileMenuItems},
    {"&Edit", kEditMenuItems},
    {"&Help", kHelpMenuItems},
}};

// One accelerator: the keys, in the portable text form ("Ctrl+N"), and the command they issue.
struct AcceleratorResource {
    std::string_view keys;
    int command;
};

inline constexpr std::array<AcceleratorResource, 6> kAccelerators = {{
    {"Ctrl+N", kFileNewCommand},
    {"Ctrl+O", kFileOpenCommand},
    {"Ctrl+S", kFileSaveCommand},
    {"Ctrl+Del", kClearAllCommand},
    {"F1", kHelpCommand},
    {"Shift+F1", kContextHelpCommand},
}};

#endif
