#ifndef TALLYFORM_APP_CONVERSIONPROGRESS_H
#define TALLYFORM_APP_CONVERSIONPROGRESS_H

#include <QElapsedTimer>

#include <memory>

#include "app/Platform.h"

class QWidget;
class TreeDataConverter;

// Watches one conversion run and, once it has taken longer than `delay` milliseconds, shows the
// platform's progress indication with the records processed. Lives on the stack of the Process
// command for the length of one run; its destruction ends the watching and closes the indication.
class ConversionProgress {
public:
    ConversionProgress(Platform* platform, QWidget* owner, TreeDataConverter* converter, int delay);
    ~ConversionProgress();

    ConversionProgress(const ConversionProgress&) = delete;
    ConversionProgress& operator=(const ConversionProgress&) = delete;

private:
    void OnRecords(long recordsProcessed);

    Platform* platform_;
    QWidget* owner_;
    TreeDataConverter* converter_;
    int delay_;
    QElapsedTimer clock_;
    std::unique_ptr<ProgressIndicator> indicator_;
};

#endif
