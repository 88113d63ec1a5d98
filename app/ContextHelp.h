#ifndef TALLYFORM_APP_CONTEXTHELP_H
#define TALLYFORM_APP_CONTEXTHELP_H

#include <QObject>
#include <QString>

class Platform;
class QWidget;

// The property of a menu action that holds its command id.
inline constexpr char kCommandIdProperty[] = "commandId";
// The property of a window that holds its help topic, where the window has no id that leads to one
// (a message box).
inline constexpr char kHelpTopicProperty[] = "helpTopic";

// The help topic of control `control` of window `window` (its template's id or its own), or of the
// window as a whole for kWholeWindow; empty when it has none.
QString HelpTopicFor(int window, int control);

// The help topic of a command of the menus and accelerators; empty when it has none.
QString HelpTopicForCommand(int command);

// The help topic of a widget: that of the nearest control, the widget itself or one that holds it,
// that has one in its window, else that of the window; empty when none has.
QString HelpTopicForWidget(const QWidget* widget);

// Help in every window of the main window: the dialogs, the message boxes, the About box, the
// preview and the menus. F1 opens the topic of the focused control where it has one, else the
// window's own topic (in a menu, the highlighted item's); Shift+F1 enters context-help mode, in
// which the next click on a control or a menu item opens its topic instead of pressing it and ends
// the mode, as Esc does. The main window's own F1 and Shift+F1 are its accelerators. Installed on
// the application by the main window for its whole life.
class ContextHelp : public QObject {
    Q_OBJECT
public:
    ContextHelp(Platform* platform, QWidget* mainWindow);
    ~ContextHelp() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Platform* platform_;
    QWidget* mainWindow_;
};

#endif
