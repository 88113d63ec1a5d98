#ifndef TALLYFORM_APP_CONVERSIONPROGRESS_H
#define TALLYFORM_APP_CONVERSIONPROGRESS_H

#include <QObject>

#include <memory>

#include "app/Platform.h"
#include "engine/TreeDataConverter.h"

#include "text/StringTable.h"

class ProcessRun;
class QWidget;

// What a progress indication says: its title, and its line of text with and without the share of
// the input read (string ids).
struct ProgressTexts {
    int title;
    int records;
    int recordsAndShare;
};
inline constexpr ProgressTexts kProcessProgressTexts = {kProgressTitle, kProgressRecords, kProgressRecordsAndShare};
inline constexpr ProgressTexts kCheckProgressTexts = {kCheckProgressTitle, kCheckProgressRecords,
                                                      kCheckProgressRecordsAndShare};

// Shows one run of a command (Process, or the whole-file check) while it goes on and waits for its end, keeping the program responsive.
// Until the run has taken `delay` milliseconds nothing is shown and the user's input waits, so a
// short run looks as it always did; then the platform's modal progress indication shows the records
// processed and, when the input's size is known, the share of it read, and its Cancel button (or
// Esc) cancels the run. Lives on the stack of the Process command for the length of one run; its
// destruction closes the indication.
class ConversionProgress : public QObject {
    Q_OBJECT
public:
    ConversionProgress(Platform* platform, QWidget* owner, ProcessRun* run, int delay,
                       const ProgressTexts& texts = kProcessProgressTexts);
    ~ConversionProgress() override;

    // Returns once the run has ended. When the program is told to quit meanwhile, cancels the run
    // and waits for its end.
    void WaitForEnd();

    // What the indication shows of a run's progress.
    static ProgressReport Report(const RunProgress& progress, const ProgressTexts& texts = kProcessProgressTexts);

private:
    void OnProgress(const RunProgress& progress);
    void ShowIndicator();

    Platform* platform_;
    QWidget* owner_;
    ProcessRun* run_;
    int delay_;
    ProgressTexts texts_;
    RunProgress latest_;
    std::unique_ptr<ProgressIndicator> indicator_;
};

#endif
