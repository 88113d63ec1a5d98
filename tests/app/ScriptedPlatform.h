#ifndef TALLYFORM_TESTS_APP_SCRIPTEDPLATFORM_H
#define TALLYFORM_TESTS_APP_SCRIPTEDPLATFORM_H

#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

#include "app/Platform.h"

// A platform for tests: records every message box, sound, file dialog, help request and progress
// indication in the order they happen, and answers dialogs from queues the test fills. An empty
// queue answers a message box with its first button's meaning (OK, or Cancel for Yes/No/Cancel) and
// a file dialog with Cancel.
class ScriptedPlatform : public Platform {
public:
    MessageAnswer ShowMessage(QWidget* owner, const MessageRequest& request) override;
    void PlayExclamation() override;
    std::optional<QString> GetOpenFileName(QWidget* owner, const FileDialogRequest& request) override;
    std::optional<QString> GetSaveFileName(QWidget* owner, const FileDialogRequest& request) override;
    void ShowHelp(QWidget* owner, const QString& topic) override;
    void EnterContextHelpMode() override;
    std::unique_ptr<ProgressIndicator> CreateProgress(QWidget* owner, const QString& title,
                                                      std::function<void()> cancel) override;

    // Answers for the next message boxes and file dialogs; an empty file answer is Cancel.
    std::deque<MessageAnswer> messageAnswers;
    QStringList fileAnswers;
    // Called while a message box or a file dialog is "open", before it is answered, and whenever an
    // open progress indication shows a report.
    std::function<void(const MessageRequest&)> onMessage;
    std::function<void(const FileDialogRequest&)> onFileDialog;
    std::function<void(const ProgressReport&)> onProgress;

    // Whether EnterContextHelpMode enters Qt's own context-help mode too, for tests of that mode.
    bool realContextHelpMode = false;

    // Presses Cancel on the open progress indication; returns whether one was open.
    bool PressCancel();

    // What was shown, in order: "beep", "message <title>: <text>", "open <title>", "save <title>",
    // "help <topic>", "context help", "progress <title>" when a progress indication first shows,
    // "cancel" when Cancel is pressed on it, "progress closed" when it closes.
    QStringList events;
    std::vector<MessageRequest> messages;
    std::vector<FileDialogRequest> fileDialogs;
    std::vector<QWidget*> messageOwners;
    QStringList helpTopics;
    std::vector<ProgressReport> progress;  // every report shown

    void Clear();

private:
    friend class ScriptedProgress;
    std::optional<QString> NextFileAnswer();

    std::function<void()> cancelProgress_;  // the open indication's Cancel
};

#endif
