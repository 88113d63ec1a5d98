#ifndef TALLYFORM_APP_ACCESSKEYS_H
#define TALLYFORM_APP_ACCESSKEYS_H

class QMenuBar;

// The one rule for access keys that two items of a window share: a menu of the menu bar owns its
// key throughout its window, so that Alt and the letter opens the menu at the first press wherever
// the focus is. A button of the window whose caption marks the same letter keeps its caption but
// gives up the key. Applied by the main window once its menus and its form are in place.
void GiveMenuBarItsAccessKeys(QMenuBar* menuBar);

#endif
