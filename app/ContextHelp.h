#ifndef TALLYFORM_APP_CONTEXTHELP_H
#define TALLYFORM_APP_CONTEXTHELP_H

#include <QObject>
#include <QString>

class Platform;
class QWidget;

// The property of a menu action that holds its command id.
inline constexpr char kCommandIdProperty[] = "commandId";

// The help topic of a control of the main form or of a command; empty when it has none.
QString HelpTopicForId(int id);

// The help topic of a widget: that of the nearest control, the widget itself or one that holds
// it, that has one; empty when none has.
QString HelpTopicForWidget(const QWidget* widget);

// Context help for the windows of the main window: in context-help mode a click on a control or a
// menu item opens that item's help topic, and F1 in an open menu opens the topic of the
// highlighted item. Installed on the application by the main window for its whole life.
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
