/*
 * Collects the mnemonics of the menu bar's own entries, then clears the shortcut of each button in
 * that window that uses one of them.
 */
#include "app/AccessKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenuBar>

void GiveMenuBarItsAccessKeys(QMenuBar* menuBar) {
    QList<QKeySequence> menuKeys;
    for (const QAction* menu : menuBar->actions()) {
        const QKeySequence key = QKeySequence::mnemonic(menu->text());
        if (!key.isEmpty()) menuKeys << key;
    }
    QWidget* window = menuBar->window();
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // findChildren also reaches into child dialogs; their buttons have another window and keep
        // their keys.
        if (button->window() == window && menuKeys.contains(button->shortcut())) button->setShortcut(QKeySequence());
    }
}
