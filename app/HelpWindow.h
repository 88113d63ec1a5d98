#ifndef TALLYFORM_APP_HELPWINDOW_H
#define TALLYFORM_APP_HELPWINDOW_H

#include <QWidget>

class QTextBrowser;

// The window that shows the program's help file, one topic at a time. Created by the platform when
// help is first asked for and kept, hidden or shown, until the program ends.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the window, raised, at the topic's anchor (the top of the file for an empty topic).
    void ShowTopic(const QString& topic);

    // The anchor shown last.
    QString topic() const { return topic_; }
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
    QString topic_;
};

// Where the help file is found.
inline constexpr char kHelpFileUrl[] = "qrc:/help/tallyform.html";

#endif
