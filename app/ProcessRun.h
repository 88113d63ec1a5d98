#ifndef TALLYFORM_APP_PROCESSRUN_H
#define TALLYFORM_APP_PROCESSRUN_H

#include <QObject>

#include <atomic>
#include <exception>
#include <functional>
#include <string>
#include <thread>

#include "engine/ProcessCommand.h"
#include "settings/FormSettings.h"

class RunSummary;

// One command on the form's values (Process: its checks and its conversion, or the whole-file
// check) run on a worker thread, so that the program stays responsive and the run can be cancelled,
// also while it waits on an input that never comes.
// From Start until the end, only the worker touches the converter; progress and the end reach the
// thread that started the run through queued calls, as the signals below. Created by the main form
// view for one run, on its stack; destroying it cancels a run that still goes on and waits for its
// end.
class ProcessRun : public QObject {
    Q_OBJECT
public:
    // What a run does: RunProcessCommand, or the whole-file check, or what a test puts in their place.
    using Command = std::function<ProcessMessage(const FormSettings& form, TreeDataConverter* converter,
                                                 const std::string& settingsPath)>;

    // A run of `command` on a copy of the form's values, on `converter`, counting what it writes into
    // `summary` (null: not counted); `settingsPath` is the open settings file, which the output must
    // not name.
    ProcessRun(Command command, const FormSettings& form, TreeDataConverter* converter, RunSummary* summary,
               std::string settingsPath);
    ~ProcessRun() override;

    ProcessRun(const ProcessRun&) = delete;
    ProcessRun& operator=(const ProcessRun&) = delete;

    // Starts the worker.
    void Start();
    // Asks the run to stop soon. A run that is cancelled keeps the previous output as it was.
    void Cancel();
    bool cancelRequested() const { return cancel_.load(); }

    // Whether the run has ended (once `finished` was emitted).
    bool ended() const { return ended_; }
    // Once ended: the message the command ended with, or the exception that stopped it (null when
    // it ended normally).
    const ProcessMessage& message() const { return message_; }
    const std::exception_ptr& failure() const { return failure_; }

signals:
    // How far the run has come; a report the starting thread has not taken yet is not followed by
    // another, so a slow window is never flooded.
    void progressed(const RunProgress& progress);
    void finished();

private:
    void Work();
    void OnProgress(const RunProgress& progress);
    void OnEnded();
    void Join();
    void ReleaseConverter();

    Command command_;
    FormSettings form_;
    TreeDataConverter* converter_;
    RunSummary* summary_;
    std::string settingsPath_;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> progressPending_{false};
    bool ended_ = false;
    ProcessMessage message_;
    std::exception_ptr failure_;
};

#endif
