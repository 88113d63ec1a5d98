/*
 * Follows a run from start to end and puts up an indication only if the run proves slow. The
 * constructor subscribes to the run's progress, so the latest figures are kept even while nothing
 * is shown. WaitForEnd then blocks in a local event loop, first for the delay and then behind the
 * indicator, and goes by the run's own ended() to know when to return.
 */
#include "app/ConversionProgress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "app/ProcessRun.h"
#include "app/ResourceText.h"

ConversionProgress::ConversionProgress(Platform* platform, QWidget* owner, ProcessRun* run, int delay,
                                       const ProgressTexts& texts)
    : platform_(platform), owner_(owner), run_(run), delay_(delay), texts_(texts) {
    connect(run_, &ProcessRun::progressed, this, &ConversionProgress::OnProgress);
}

ConversionProgress::~ConversionProgress() = default;

ProgressReport ConversionProgress::Report(const RunProgress& progress, const ProgressTexts& texts) {
    ProgressReport report;
    report.records = progress.records;
    // A negative share means it is not known; percent then keeps its default and the text gives
    // the records alone.
    if (progress.PercentRead() >= 0) {
        report.percent = progress.PercentRead();
        report.text = ResourceText(texts.recordsAndShare).arg(CountText(report.records)).arg(report.percent);
    } else {
        report.text = ResourceText(texts.records).arg(CountText(report.records));
    }
    return report;
}

void ConversionProgress::WaitForEnd() {
    QEventLoop loop;
    connect(run_, &ProcessRun::finished, &loop, &QEventLoop::quit);
    QTimer delay;
    delay.setSingleShot(true);
    connect(&delay, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (delay_ > 0 && !run_->ended()) {
        delay.start(delay_);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        delay.stop();
    }
    if (!run_->ended()) ShowIndicator();
    while (!run_->ended()) {
        // Both the end of the run and the timer quit with 0, so ended() decides whether to go on.
        // When the application quits, the running loop may return 0 as well; the next exec then
        // fails at once with -1 and leads to the cancel below.
        if (loop.exec() == 0) continue;
        // No event loop runs any more: the program is quitting. The run is cancelled and its end
        // awaited, since it still uses the converter.
        run_->Cancel();
        while (!run_->ended()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
        }
    }
}

void ConversionProgress::ShowIndicator() {
    indicator_ = platform_->CreateProgress(owner_, ResourceText(texts_.title), [this] { run_->Cancel(); });
    // Progress that came in during the delay is in latest_, so the indication opens with those
    // figures and need not wait for the next report.
    indicator_->Show(Report(latest_, texts_));
}

void ConversionProgress::OnProgress(const RunProgress& progress) {
    latest_ = progress;
    if (indicator_ != nullptr) indicator_->Show(Report(progress, texts_));
}
