/*
 * Shows the state of a run and turns the button, Esc and the close box into one cancel request.
 * ShowProgress may be called any number of times, also after that request, since cancelling
 * changes only the button.
 */
#include "app/ProgressDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ResourceText.h"

ProgressDialog::ProgressDialog(QWidget* owner, const QString& title, std::function<void()> cancel)
    : QDialog(owner),
      cancel_(std::move(cancel)),
      label_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      cancelButton_(new QPushButton(ResourceText(kProgressCancelButton), this)) {
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
    bar_->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 60);
    // Push buttons in a dialog are auto-default, so Enter could otherwise cancel the run.
    cancelButton_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetMinimumSize);  // the window grows with a longer line
    layout->addWidget(label_);
    layout->addWidget(bar_);
    layout->addLayout(buttons);
    connect(cancelButton_, &QPushButton::clicked, this, &ProgressDialog::Cancel);
}

void ProgressDialog::ShowProgress(const ProgressReport& progress) {
    label_->setText(progress.text);
    // Wide enough for every line shown so far: the window grows with the numbers, never shrinks
    // back and forth.
    label_->setMinimumWidth(qMax(label_->minimumWidth(), label_->sizeHint().width()));
    if (progress.percent < 0) {
        // An empty range puts the bar in its busy state; a known percentage needs 0 to 100 back
        // before its value is set.
        bar_->setRange(0, 0);
    } else {
        bar_->setRange(0, 100);
        bar_->setValue(progress.percent);
    }
    if (!isVisible()) show();
}

// The base version is left out because it would hide the window.
void ProgressDialog::reject() { Cancel(); }

void ProgressDialog::Cancel() {
    // A second request ends here, so the callback runs once.
    if (cancelled_) return;
    cancelled_ = true;
    cancelButton_->setEnabled(false);
    cancelButton_->setText(ResourceText(kProgressCancelling));
    cancel_();
}
