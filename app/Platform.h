#ifndef TALLYFORM_APP_PLATFORM_H
#define TALLYFORM_APP_PLATFORM_H

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "engine/ProcessCommand.h"

class QWidget;

// The buttons a message box offers.
enum class MessageButtons { Ok, YesNoCancel };

// The button that closed a message box.
enum class MessageAnswer { Ok, Yes, No, Cancel };

// One modal message box: the text, a secondary text below it (may be empty), the caption, the icon,
// the buttons, details the user may open below it (may be empty), and the help topic F1 opens in it
// (empty for the help's contents). The box fits its screen: details hold what the secondary text
// sums up, and a secondary text too long for the box is cut short in it and found whole in its
// details.
struct MessageRequest {
    QString text = {};
    QString informativeText = {};
    QString title = {};
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    QString detailedText = {};
    QString helpTopic = {};
};

// One entry of a file dialog's type list: the label shown and the pattern it selects ("*.fmt").
struct FileFilter {
    QString label;
    QString pattern;
};

// A file-open or file-save dialog. The first filter starts selected.
struct FileDialogRequest {
    QString title;
    QList<FileFilter> filters;
    QString defaultExtension;     // without the dot; added to a typed name that has none
    QString fileName;             // the name the dialog starts with; empty for none
    bool mustExist = false;       // only an existing file may be chosen
    bool confirmReplace = false;  // ask before an existing file is chosen for saving
};

// How far a run has come: the records processed, the share of the input read in percent (-1 when
// the input's size is not known) and the line of text that says both.
struct ProgressReport {
    long records = 0;
    int percent = -1;
    QString text;
};

// A modal indication that long work is under way, with a Cancel button that Esc presses too;
// nothing else of the program takes input while it is shown. Closed when the object is destroyed.
class ProgressIndicator {
public:
    virtual ~ProgressIndicator() = default;

    // Shows the indication, if it is not shown yet, with the progress so far.
    virtual void Show(const ProgressReport& progress) = 0;
};

// What the program asks of the desktop: message boxes, the warning sound, the file dialogs, the
// help window and the progress indication. The application creates one and hands it to the windows
// that need it; tests hand them a scripted one.
class Platform {
public:
    virtual ~Platform() = default;

    // Shows a modal message box owned by `owner` and returns the button that closed it.
    virtual MessageAnswer ShowMessage(QWidget* owner, const MessageRequest& request) = 0;

    // Plays the exclamation sound.
    virtual void PlayExclamation() = 0;

    // Runs a file-open or file-save dialog; returns the chosen file's full path, or nothing when the
    // user cancels.
    virtual std::optional<QString> GetOpenFileName(QWidget* owner, const FileDialogRequest& request) = 0;
    virtual std::optional<QString> GetSaveFileName(QWidget* owner, const FileDialogRequest& request) = 0;

    // Opens the help file at a topic (an anchor of the help file; empty for its contents).
    virtual void ShowHelp(QWidget* owner, const QString& topic) = 0;

    // Enters the mode in which the next click on a control asks for that control's help.
    virtual void EnterContextHelpMode() = 0;

    // Starts a progress indication for long work owned by `owner`; it is shown by its first Show.
    // Cancel (the button, Esc) calls `cancel` once and shows that the work is stopping; the work
    // ends the indication when it has stopped.
    virtual std::unique_ptr<ProgressIndicator> CreateProgress(QWidget* owner, const QString& title,
                                                              std::function<void()> cancel) = 0;
};

#endif
