#ifndef TALLYFORM_APP_QTPLATFORM_H
#define TALLYFORM_APP_QTPLATFORM_H

#include <QPointer>

#include "app/HelpWindow.h"

#include "app/Platform.h"

// The platform on Qt Widgets: QMessageBox, QApplication::beep, QFileDialog, the program's own help
// window and its progress window. Created by main for the program's whole life.
class QtPlatform : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    MessageAnswer ShowMessage(QWidget* owner, const MessageRequest& request) override;
    void PlayExclamation() override;
    std::optional<QString> GetOpenFileName(QWidget* owner, const FileDialogRequest& request) override;
    std::optional<QString> GetSaveFileName(QWidget* owner, const FileDialogRequest& request) override;
    void ShowHelp(QWidget* owner, const QString& topic) override;
    void EnterContextHelpMode() override;
    std::unique_ptr<ProgressIndicator> CreateProgress(QWidget* owner, const QString& title,
                                                      std::function<void()> cancel) override;

    // The help window once help was opened; null before.
    HelpWindow* helpWindow() const { return helpWindow_; }

private:
    QPointer<HelpWindow> helpWindow_;
};

// The filter text of a file dialog entry: the label, with the pattern in parentheses unless the
// label ends with it. "*.*" matches every file, with or without an extension.
QString QtFilterText(const FileFilter& filter);

#endif
