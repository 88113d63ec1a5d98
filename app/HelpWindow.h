#ifndef TALLYFORM_APP_HELPWINDOW_H
#define TALLYFORM_APP_HELPWINDOW_H

#include <QStringList>
#include <QWidget>

class QTextBrowser;

// The window that shows the program's help file, one topic at a time, the topic's heading at the top
// of the window (the last topic too); Esc and Ctrl+W close it. Created by the platform when help is
// first asked for and kept, hidden or shown, until the program ends.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // Shows `helpFile` (a path from HelpFilePath; empty when there is none).
    explicit HelpWindow(const QString& helpFile, QWidget* parent = nullptr);

    // Shows the window, raised, at the topic's anchor (the top of the file for an empty topic).
    // Without a help file the window says that the file is missing and where it belongs.
    void ShowTopic(const QString& topic);

    // The anchor shown last.
    QString topic() const { return topic_; }
    QTextBrowser* browser() const { return browser_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Room below the end of the file, a window high, so that any topic can be scrolled to the top.
    void KeepRoomBelowTheEnd();

    QString helpFile_;
    QTextBrowser* browser_;
    QString topic_;
};

// The help file, relative to the program's data folder.
inline constexpr char kHelpFileName[] = "help/tallyform.html";

// The data folders of a program in `programFolder`, in the order it looks in them: ../share/tallyform
// from there for an installed program, then share/tallyform in it for a program in the build folder.
QStringList DataFolders(const QString& programFolder);

// The path of the help file of a program in `programFolder`: in the first data folder that holds
// it, or an empty string when none does.
QString HelpFilePath(const QString& programFolder);

#endif
