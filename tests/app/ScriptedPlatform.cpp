#include "ScriptedPlatform.h"

namespace {

class ScriptedProgress : public ProgressIndicator {
public:
    explicit ScriptedProgress(ScriptedPlatform* platform) : platform_(platform) {}
    void Show(long recordsProcessed) override {
        platform_->progress.push_back(recordsProcessed);
        platform_->events << QStringLiteral("progress %1").arg(recordsProcessed);
    }

private:
    ScriptedPlatform* platform_;
};

}  // namespace

MessageAnswer ScriptedPlatform::ShowMessage(QWidget* owner, const MessageRequest& request) {
    messages.push_back(request);
    messageOwners.push_back(owner);
    events << QStringLiteral("message %1: %2").arg(request.title, request.text);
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

void ScriptedPlatform::EnterContextHelpMode() { events << QStringLiteral("context help"); }

std::unique_ptr<ProgressIndicator> ScriptedPlatform::CreateProgress(QWidget*, const QString&) {
    return std::make_unique<ScriptedProgress>(this);
}

void ScriptedPlatform::Clear() {
    events.clear();
    messages.clear();
    fileDialogs.clear();
    messageOwners.clear();
    helpTopics.clear();
    progress.clear();
}
