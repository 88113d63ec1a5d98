#ifndef TALLYFORM_RESOURCES_RESOURCEIDS_H
#define TALLYFORM_RESOURCES_RESOURCEIDS_H

// The fixed numeric ids of the program's resources: dialog templates, the menu and accelerator
// table, strings, commands and the controls of the main form.

// Dialog templates.
inline constexpr int kAboutBoxTemplate = 100;
inline constexpr int kMainFormTemplate = 101;
inline constexpr int kDamageDefinitionsTemplate = 150;

// Menu, accelerators, icon and document template string.
inline constexpr int kMainFrameResource = 128;
inline constexpr int kLogoPicture = 149;

// Commands.
inline constexpr int kFileNewCommand = 57600;
inline constexpr int kFileOpenCommand = 57601;
inline constexpr int kFileSaveCommand = 57603;
inline constexpr int kFileSaveAsCommand = 57604;
inline constexpr int kClearAllCommand = 57633;
inline constexpr int kAppAboutCommand = 57664;
inline constexpr int kAppExitCommand = 57665;
inline constexpr int kHelpTopicsCommand = 57667;
inline constexpr int kContextHelpCommand = 57669;
inline constexpr int kHelpCommand = 57670;
inline constexpr int kHelpIndexCommand = 57671;
inline constexpr int kSpeciesDefinitionsCommand = 32773;
inline constexpr int kValueDefinitionsCommand = 32774;
inline constexpr int kStatusDefinitionsCommand = 32775;
inline constexpr int kDamageDefinitionsCommand = 32776;
inline constexpr int kPreviewCommand = 32800;
inline constexpr int kCheckWholeFileCommand = 32801;

// Buttons of every dialog.
inline constexpr int kOkButton = 1;
inline constexpr int kCancelButton = 2;

// Controls of the main form (template 101) besides the attribute rows (MainFormTemplate.h).
inline constexpr int kInputFileNameEdit = 1002;
inline constexpr int kBrowseInputButton = 1003;
inline constexpr int kDelimitedRadio = 1004;
inline constexpr int kColumnFormattedRadio = 1005;
inline constexpr int kHasHeaderBox = 1006;
inline constexpr int kProcessButton = 1007;
inline constexpr int kUseStatusBox = 1008;
inline constexpr int kStatusDefinitionsButton = 1009;
inline constexpr int kUseSpeciesBox = 1010;
inline constexpr int kSpeciesDefinitionsButton = 1011;
inline constexpr int kUseDamageBox = 1012;
inline constexpr int kDamageDefinitionsButton = 1013;
inline constexpr int kUseValueBox = 1014;
inline constexpr int kValueDefinitionsButton = 1015;
inline constexpr int kDbhUnitsList = 1016;
inline constexpr int kDbhIncrementUnitsList = 1017;
inline constexpr int kSaveAsOutputButton = 1018;
inline constexpr int kCrownRatioUnitsList = 1019;
inline constexpr int kTreeCountScaleList = 1020;
inline constexpr int kHeightUnitsList = 1021;
inline constexpr int kHeightIncrementUnitsList = 1022;
inline constexpr int kHeaderLineCountEdit = 1113;
inline constexpr int kOutputFileNameEdit = 1114;
inline constexpr int kPreviewButton = 1300;

// The mapping preview window, as a whole (for its help topic), and its button of the whole-file check.
inline constexpr int kPreviewWindow = 1310;
inline constexpr int kPreviewCheckWholeFile = 1301;

// The whole-file check's list: the window as a whole, the list, the line shown, Copy and Save List,
// and the filter of the levels shown.
inline constexpr int kCheckListWindow = 1320;
inline constexpr int kCheckListTable = 1321;
inline constexpr int kCheckLineTable = 1322;
inline constexpr int kCheckListCopy = 1323;
inline constexpr int kCheckListSave = 1324;
inline constexpr int kCheckListFilter = 1325;

// Detect Fields from Header: its command, its button beside Browse, and the proposal dialog as a
// whole (for its help topic).
inline constexpr int kDetectFieldsCommand = 32900;
inline constexpr int kDetectFieldsButton = 1400;
inline constexpr int kDetectFieldsDialog = 1410;

// Controls of the About box (template 100).
inline constexpr int kAboutIcon = 1200;
inline constexpr int kAboutVersionText = 1201;
inline constexpr int kAboutCredits = 1202;

#endif
