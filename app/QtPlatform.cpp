/*
 * Carries out the program's requests for messages, file names, help and progress with Qt widgets,
 * translating between the program's own request and answer types and Qt's. Message boxes and file
 * dialogs live only for one call. The help window is made on first use and kept, and a progress
 * window belongs to the indicator handed to the caller.
 */
#include "app/QtPlatform.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QWhatsThis>
#include <QWindow>

#include "app/ContextHelp.h"
#include "app/FittingMessageBox.h"
#include "app/HelpWindow.h"
#include "app/ProgressDialog.h"

namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Exclamation: return QMessageBox::Warning;
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::Stop: return QMessageBox::Critical;
        case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QStringList FilterTexts(const QList<FileFilter>& filters) {
    QStringList texts;
    for (const FileFilter& filter : filters) texts << QtFilterText(filter);
    return texts;
}

// Serves both opening and saving; a cancelled dialog gives no value rather than an empty name.
std::optional<QString> RunFileDialog(QWidget* owner, const FileDialogRequest& request, bool save) {
    QFileDialog dialog(owner, request.title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A name that does not exist yet is accepted when saving, and when opening unless the request
    // demands an existing file.
    dialog.setFileMode(save || !request.mustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt's option is the negative one, hence the inversion.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmReplace);
    const QStringList filters = FilterTexts(request.filters);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty()) dialog.selectNameFilter(filters.first());
    if (!request.defaultExtension.isEmpty()) dialog.setDefaultSuffix(request.defaultExtension);
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

// The progress window, made on the first Show.
class QtProgressIndicator : public ProgressIndicator {
public:
    QtProgressIndicator(QWidget* owner, const QString& title, std::function<void()> cancel)
        : owner_(owner), title_(title), cancel_(std::move(cancel)) {}

    void Show(const ProgressReport& progress) override {
        // The callback is copied, so the indicator keeps its own; later reports reuse the same
        // window.
        if (dialog_ == nullptr) dialog_ = std::make_unique<ProgressDialog>(owner_, title_, cancel_);
        dialog_->ShowProgress(progress);
    }

private:
    QWidget* owner_;
    QString title_;
    std::function<void()> cancel_;
    std::unique_ptr<ProgressDialog> dialog_;
};

}  // namespace

// With pattern "*.txt", the labels "Text" and "Text (*.txt)" both become "Text (*.txt)". With
// pattern "*.*", "All (*.*)" loses its ending and becomes "All (*)".
QString QtFilterText(const FileFilter& filter) {
    const QString pattern = filter.pattern == QLatin1String("*.*") ? QStringLiteral("*") : filter.pattern;
    QString label = filter.label;
    // Built from the pattern as given, not the replaced one, or a label ending in "(*.*)" would
    // not be recognised and would show both patterns.
    const QString suffix = QStringLiteral(" (") + filter.pattern + QLatin1Char(')');
    if (label.endsWith(suffix)) label.chop(suffix.size());
    return label + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

QtPlatform::QtPlatform() = default;

// The pointer clears itself if the window was destroyed earlier, and deleting null does nothing.
QtPlatform::~QtPlatform() { delete helpWindow_.data(); }

MessageAnswer QtPlatform::ShowMessage(QWidget* owner, const MessageRequest& request) {
    FittingMessageBox box(BoxIcon(request.icon), request.title, request.text, owner);
    if (!request.informativeText.isEmpty()) box.SetSecondaryText(request.informativeText);
    if (!request.detailedText.isEmpty()) box.setDetailedText(request.detailedText);
    // The topic travels with the box as a dynamic property, where code that has only the widget
    // can look it up.
    box.setProperty(kHelpTopicProperty, request.helpTopic);
    if (request.buttons == MessageButtons::YesNoCancel) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        // Esc and the close box thus answer Cancel, never No.
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    switch (box.exec()) {
        case QMessageBox::Yes: return MessageAnswer::Yes;
        case QMessageBox::No: return MessageAnswer::No;
        case QMessageBox::Cancel: return MessageAnswer::Cancel;
        default: break;
    }
    // Reached by the plain OK box, and by any result of the three-button box that is none of its
    // buttons, which counts as Cancel.
    return request.buttons == MessageButtons::YesNoCancel ? MessageAnswer::Cancel : MessageAnswer::Ok;
}

void QtPlatform::PlayExclamation() { QApplication::beep(); }

std::optional<QString> QtPlatform::GetOpenFileName(QWidget* owner, const FileDialogRequest& request) {
    return RunFileDialog(owner, request, false);
}

std::optional<QString> QtPlatform::GetSaveFileName(QWidget* owner, const FileDialogRequest& request) {
    return RunFileDialog(owner, request, true);
}

void QtPlatform::ShowHelp(QWidget*, const QString& topic) {
    if (helpWindow_ == nullptr) helpWindow_ = new HelpWindow(HelpFilePath(QCoreApplication::applicationDirPath()));
    // Help asked for in a modal dialog or message box belongs with it, so that it can be read,
    // scrolled and followed while the dialog waits for an answer.
    const QWidget* modal = QApplication::activeModalWidget();
    helpWindow_->winId();  // its window, to hang it on the dialog's
    // Set at every call: null unties the window from a dialog that an earlier call hung it on.
    helpWindow_->windowHandle()->setTransientParent(modal != nullptr ? modal->windowHandle() : nullptr);
    helpWindow_->ShowTopic(topic);
}

void QtPlatform::EnterContextHelpMode() { QWhatsThis::enterWhatsThisMode(); }

// Nothing appears until the first Show, so a run that reports no progress opens no window.
std::unique_ptr<ProgressIndicator> QtPlatform::CreateProgress(QWidget* owner, const QString& title,
                                                              std::function<void()> cancel) {
    return std::make_unique<QtProgressIndicator>(owner, title, std::move(cancel));
}
