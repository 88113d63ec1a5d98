/*
 * Stands in for the user and the desktop: each call is written down and answered at once, without
 * a window. Dialog calls first record the request, then run the test's hook, and only then take an
 * answer from the queue. A progress indication reports into the same platform object and lends it
 * its cancel callback while it is open, which is what PressCancel calls.
 */
#include "tests/app/ScriptedPlatform.h"

#include <QWhatsThis>

#include <utility>

class ScriptedProgress : public ProgressIndicator {
public:
    ScriptedProgress(ScriptedPlatform* platform, const QString& title, std::function<void()> cancel)
        : platform_(platform), title_(title), cancel_(std::move(cancel)) {}

    // An indication that never showed a report leaves no trace. The platform is held by plain
    // pointer and must outlive the indication.
    ~ScriptedProgress() override {
        if (!shown_) return;
        platform_->cancelProgress_ = nullptr;
        platform_->events << QStringLiteral("progress closed");
    }

    void Show(const ProgressReport& progress) override {
        if (!shown_) {
            shown_ = true;
            // Set at the first report only, so reports that come after PressCancel do not make
            // Cancel available again.
            platform_->cancelProgress_ = cancel_;
            platform_->events << QStringLiteral("progress %1").arg(title_);
        }
        platform_->progress.push_back(progress);
        if (platform_->onProgress) platform_->onProgress(progress);
    }

private:
    ScriptedPlatform* platform_;
    QString title_;
    std::function<void()> cancel_;
    bool shown_ = false;
};

MessageAnswer ScriptedPlatform::ShowMessage(QWidget* owner, const MessageRequest& request) {
    messages.push_back(request);
    messageOwners.push_back(owner);
    events << QStringLiteral("message %1: %2").arg(request.title, request.text);
    // Runs before the queue is read, so the hook can still add the answer for this very box.
    if (onMessage) onMessage(request);
    if (!messageAnswers.empty()) {
        const MessageAnswer answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }
    return request.buttons == MessageButtons::YesNoCancel ? MessageAnswer::Cancel : MessageAnswer::Ok;
}

std::optional<QString> ScriptedPlatform::NextFileAnswer() {
    if (fileAnswers.isEmpty()) return std::nullopt;
    const QString answer = fileAnswers.takeFirst();
    if (answer.isEmpty()) return std::nullopt;
    return answer;
}

void ScriptedPlatform::PlayExclamation() { events << QStringLiteral("beep"); }

std::optional<QString> ScriptedPlatform::GetOpenFileName(QWidget*, const FileDialogRequest& request) {
    fileDialogs.push_back(request);
    events << QStringLiteral("open %1").arg(request.title);
    if (onFileDialog) onFileDialog(request);
    return NextFileAnswer();
}

std::optional<QString> ScriptedPlatform::GetSaveFileName(QWidget*, const FileDialogRequest& request) {
    fileDialogs.push_back(request);
    events << QStringLiteral("save %1").arg(request.title);
    if (onFileDialog) onFileDialog(request);
    return NextFileAnswer();
}

void ScriptedPlatform::ShowHelp(QWidget*, const QString& topic) {
    helpTopics << topic;
    events << QStringLiteral("help %1").arg(topic);
}

void ScriptedPlatform::EnterContextHelpMode() {
    events << QStringLiteral("context help");
    // Off by default: Qt's mode is application-wide and would catch the next mouse click.
    if (realContextHelpMode) QWhatsThis::enterWhatsThisMode();
}

std::unique_ptr<ProgressIndicator> ScriptedPlatform::CreateProgress(QWidget*, const QString& title,
                                                                    std::function<void()> cancel) {
    return std::make_unique<ScriptedProgress>(this, title, std::move(cancel));
}

// The callback is taken out of the member before it is called, so a second press, even from within
// the callback, finds nothing and returns false.
bool ScriptedPlatform::PressCancel() {
    if (!cancelProgress_) return false;
    events << QStringLiteral("cancel");
    // Cancel is pressed once; the indication stays until the work has stopped.
    std::exchange(cancelProgress_, nullptr)();
    return true;
}

// Empties the records only. Queued answers, hooks, the context-help switch and the Cancel of an
// open indication stay as they are.
void ScriptedPlatform::Clear() {
    events.clear();
    messages.clear();
    fileDialogs.clear();
    messageOwners.clear();
    helpTopics.clear();
    progress.clear();
}
