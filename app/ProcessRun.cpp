/*
 * Carries a command through a worker thread and back. Start lends the converter its summary,
 * cancel flag and observer, and Join takes them back once the thread is over. The worker fills
 * message_ or failure_ without a lock, which holds because OnEnded joins it before emitting
 * finished.
 */
#include "app/ProcessRun.h"

#include <QMetaObject>

#include "engine/RunSummary.h"

ProcessRun::ProcessRun(Command command, const FormSettings& form, TreeDataConverter* converter, RunSummary* summary,
                       std::string settingsPath)
    : command_(std::move(command)),
      form_(form),
      converter_(converter),
      summary_(summary),
      settingsPath_(std::move(settingsPath)) {}

ProcessRun::~ProcessRun() {
    // Cancel comes first, or Join would wait for a run nobody has asked to stop.
    Cancel();
    Join();
}

void ProcessRun::Start() {
    converter_->SetSummary(summary_);
    if (summary_ != nullptr) converter_->SetWarnings({summary_->warnings(), RunSummary::kListedWarnings});
    converter_->SetCancelFlag(&cancel_);
    converter_->SetProgressObserver([this](const RunProgress& progress) { OnProgress(progress); });
    try {
        worker_ = std::thread([this] { Work(); });
    } catch (...) {
        // No thread exists here, so Join would return early and leave the converter pointing into
        // this object.
        ReleaseConverter();
        throw;
    }
}

void ProcessRun::Cancel() { cancel_.store(true); }

void ProcessRun::Work() {
    try {
        message_ = command_(form_, converter_, settingsPath_);
    } catch (...) {
        // An exception leaving a thread's function would terminate the program.
        failure_ = std::current_exception();
    }
    QMetaObject::invokeMethod(
        this, [this] { OnEnded(); }, Qt::QueuedConnection);
}

// On the worker.
void ProcessRun::OnProgress(const RunProgress& progress) {
    // If reports 1, 2 and 3 arrive before the queued call runs, only 1 is delivered.
    if (progressPending_.exchange(true)) return;
    QMetaObject::invokeMethod(
        this,
        [this, progress] {
            progressPending_.store(false);
            if (!ended_) emit progressed(progress);
        },
        Qt::QueuedConnection);
}

void ProcessRun::OnEnded() {
    Join();
    ended_ = true;
    emit finished();
}

void ProcessRun::Join() {
    if (!worker_.joinable()) return;
    worker_.join();
    ReleaseConverter();
}

void ProcessRun::ReleaseConverter() {
    converter_->SetProgressObserver(nullptr);
    converter_->SetCancelFlag(nullptr);
    converter_->SetSummary(nullptr);
    converter_->SetWarnings({});
}
