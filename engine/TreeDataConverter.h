#ifndef TALLYFORM_ENGINE_TREEDATACONVERTER_H
#define TALLYFORM_ENGINE_TREEDATACONVERTER_H

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "base/LineReader.h"
#include "base/OperatingSystem.h"
#include "definitions/CodeDefinitions.h"
#include "engine/ConversionReport.h"
#include "engine/ConversionRequest.h"
#include "engine/ConversionResult.h"
#include "engine/LineCutter.h"
#include "engine/LineVisitor.h"
#include "engine/RecordConverter.h"
#include "engine/RecordSource.h"
#include "engine/OutputFile.h"
#include "engine/ParallelConversion.h"
#include "engine/RunSummary.h"
#include "settings/Responses.h"
#include "settings/SettingsFile.h"

// Converts inventory files into GRM tree-data files. Owned by the main form view (or the command-line
// converter) for the program's whole life; holds the tree counter of the current run, the one set of
// code definitions and the responses table that carries the form into settings files.
class TreeDataConverter {
public:
    // Runs one conversion of the request's files: reads the input as its format says (see
    // ReadDelimitedFile and ReadColumnFile), a workbook's first worksheet as a delimited file
    // (InputRecords); a workbook with the column format is refused (ConversionInputFailed).
    // Returns ConversionSucceeded, the attribute index of the first record that failed (records
    // before it are in the output file, nothing of it is), or one of the other results of
    // ConversionResult.h; report() tells more. The output file is replaced only by a run that
    // succeeds or ends at a failing record; after any other end it is exactly as it was. A request
    // without a format is refused (ConversionInputFailed).
    int Convert(const ConversionRequest& request);

    // Convert, whatever format the request names: ReadDelimitedFile cuts every line at its commas and
    // tabs by the field numbers, ReadColumnFile by the begin and end columns.
    int ReadDelimitedFile(const ConversionRequest& request);
    int ReadColumnFile(const ConversionRequest& request);

    // Runs a conversion from `input` into `output`, cut as the request's format says: converts and
    // writes every line after the header lines until the end or the first record that fails, and
    // then finishes the output; when the input fails or the run is cancelled, it discards the output
    // instead.
    int ConvertLines(LineReader* input, RecordSink* output, const ConversionRequest& request);

    // The read loop of every run, a conversion's, the preview's: starts the run's tree numbers,
    // skips the request's header lines, then takes each record of `input` (a text line or a
    // worksheet row, already cut), converts it (ConvertRecord) and hands it to `visitor`, until the
    // input ends, fails or is cancelled, the visitor ends it, or the cancel flag is set. Returns
    // ConversionCancelled when the flag ended it, else ConversionSucceeded: the visitor has seen
    // every failing line, and `input` tells whether it failed.
    int ReadLines(RecordSource* input, const ConversionRequest& request, LineVisitor* visitor);

    // Converts the texts of one record into record(). Returns ConversionSucceeded or the index of the
    // first attribute that fails; advances the tree counter for every record past the plot id.
    int ConvertRecord(const FieldTexts& fieldText, const ConversionRequest& request);

    // The 49 characters of the record last converted.
    std::string_view recordText() const { return records_.recordText(); }

    // Appends the record last converted as one GRM tree record line.
    void WriteTreeRecord(RecordSink* output) const;

    // Starts a new run's tree numbers (every run does this itself, in ReadLines).
    void ResetTreeCounter() { records_.StartTreeNumbers(0); }

    // Called every few thousand records of a run, on the thread the run runs on.
    void SetProgressObserver(std::function<void(const RunProgress&)> observer) { progress_ = std::move(observer); }
    const std::function<void(const RunProgress&)>& progressObserver() const { return progress_; }

    // Tells the progress observer, when `records` is one of the counts it hears of, how far a run
    // reading `input` has come. Every run that reports progress counts its records through here.
    void ReportProgress(long records, const RecordSource& input) const;

    // Makes every run watch `cancel` (null: none), often, also while it waits for input; once the flag
    // reads true the run ends with ConversionCancelled. The caller keeps the flag alive meanwhile and
    // may set it from any thread.
    void SetCancelFlag(const std::atomic<bool>* cancel) { cancel_ = cancel; }
    const std::atomic<bool>* cancelFlag() const { return cancel_; }

    // How a conversion run of a text file shares its work among threads (by default: every core,
    // for an input of 4 MB or more). The result is the same on any number of threads.
    void SetThreads(const ConversionThreads& threads) { threads_ = threads; }
    const ConversionThreads& threads() const { return threads_; }

    // Counts every record a run writes into `summary` (cleared at the start of each run), until it
    // is detached with null. The caller keeps it alive meanwhile.
    void SetSummary(RunSummary* summary) { summary_ = summary; }

    const TreeRecord& record() const { return records_.record(); }
    const ConversionReport& report() const { return report_; }

    CodeDefinitions& definitions() { return definitions_; }
    const CodeDefinitions& definitions() const { return definitions_; }
    Responses& responses() { return responses_; }

    // The settings file operations on this converter's definitions and responses.
    bool LoadSettings(const std::string& path, SettingsRefusal* why = nullptr) {
        return ::LoadSettings(path, &responses_, &definitions_, why);
    }
    SaveResult SaveSettings(const std::string& path) const { return ::SaveSettings(path, responses_, definitions_); }
    void Reset() { definitions_.Reset(); }

private:
    class RecordOutput;

    // Starts a run's report and summary afresh; every run does, once.
    void BeginRun();
    // Ends a run that never read its input with `result`, for the reason `error`.
    int Refuse(int result, std::string error);
    int RunFiles(const ConversionRequest& request, int inputFormat);
    // Converts the records of `input` into `output`; on several threads when `lines`, the text lines
    // under `input` (null for a workbook), are large enough. `cutter` is the one `input` cuts those
    // lines with (null for a workbook).
    int WriteRecords(RecordSource* input, LineReader* lines, LineCutter* cutter, int inputFormat, RecordSink* output,
                     const ConversionRequest& request);
    // The one-thread run of WriteRecords on text lines: what ReadLines does with the visitor of a
    // conversion, read straight from `lines`. Returns what that run returns before the output is
    // finished or discarded.
    template <typename Sink>
    int WriteTextRecords(LineReader* lines, LineCutter* cutter, Sink* output, const ConversionRequest& request);
    bool CancelRequested() const { return cancel_ != nullptr && cancel_->load(std::memory_order_relaxed); }

    CodeDefinitions definitions_;
    Responses responses_;
    RecordConverter records_;  // the tree numbers of the current run, and its record last converted
    ConversionReport report_;
    std::function<void(const RunProgress&)> progress_;
    RunSummary* summary_ = nullptr;
    ConversionThreads threads_;
    const std::atomic<bool>* cancel_ = nullptr;
};

#endif
