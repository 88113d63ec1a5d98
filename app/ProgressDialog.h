#ifndef TALLYFORM_APP_PROGRESSDIALOG_H
#define TALLYFORM_APP_PROGRESSDIALOG_H

#include <QDialog>

#include <functional>

#include "app/Platform.h"

class QLabel;
class QProgressBar;
class QPushButton;

// The progress window of a long run: a line that says how far the run has come, a bar (moving to
// and fro while the amount of work is not known) and Cancel. Modal to the whole program, so that
// nothing else takes input while the run goes on. Esc and the close box press Cancel; the window
// stays, saying that the run is stopping, until its owner destroys it once the run has stopped.
// Created by the Qt platform's progress indication on its first Show.
class ProgressDialog : public QDialog {
    Q_OBJECT
public:
    ProgressDialog(QWidget* owner, const QString& title, std::function<void()> cancel);

    void ShowProgress(const ProgressReport& progress);

    QLabel* label() const { return label_; }
    QProgressBar* bar() const { return bar_; }
    QPushButton* cancelButton() const { return cancelButton_; }

public slots:
    // Esc and the close box.
    void reject() override;

private:
    void Cancel();

    std::function<void()> cancel_;
    QLabel* label_;
    QProgressBar* bar_;
    QPushButton* cancelButton_;
    bool cancelled_ = false;
};

#endif
