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
#include "engine/FieldWarnings.h"
#include "engine/LineCutter.h"
#include "engine/LineVisitor.h"
#include "engine/RecordConverter.h"
#include "engine/RecordSource.h"
#include "engine/OutputFile.h"
#include "engine/ParallelConversion.h"
#include "engine/ReadLoop.h"
#include "engine/RunSummary.h"
#include "engine/WorkerPool.h"
#include "settings/Responses.h"
#include "settings/SettingsFile.h"

// Converts inventory files into GRM tree-data files. Owned by the main form view (or the command-line
// converter) for the program's whole life; holds the tree counter of the current run, the one set of
// code definitions and the responses table that carries the form into settings files.
class TreeDataConverter {
public:
    // Runs one conversion of the request's files: reads the input as its format says (see
    // ReadDelimitedFile and ReadColumnFile), a workbook's first visible worksheet (or the one the request names) as a delimited file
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

    // The read loop of every run, a conversion's, a check's, the preview's: starts the run's tree
    // numbers, skips the request's header lines, then takes each record of `input` (a text line or
    // a worksheet row, already cut, from a RecordSource or a concrete source of its kind), converts
    // it and hands it to `visitor` (a LineVisitor, or any class with its Take), as ReadRecords does,
    // watching the cancel flag. Returns ConversionCancelled when the flag or the input's own cancel
    // ended it, ConversionInputFailed when the input failed, else ConversionSucceeded: the visitor
    // has seen every line read.
    template <typename Source, typename Visitor>
    int ReadLines(Source* input, const ConversionRequest& request, Visitor* visitor) {
        records_.StartTreeNumbers(0);
        SkipHeader(input, request.headerLineCount);
        return ReadRecords(input, &records_, request, definitions_, visitor, CancelFlag(cancel_));
    }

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
    // reading `input` (a record source, or text lines) has come. Every run that reports progress
    // counts its records through here.
    template <typename Input>
    void ReportProgress(long records, const Input& input) const {
        if (records % kProgressInterval == 0 && progress_) [[unlikely]] {
            progress_({records, input.bytesRead(), input.bytesTotal()});
        }
    }

    // Makes every run watch `cancel` (null: none), often, also while it waits for input; once the flag
    // reads true the run ends with ConversionCancelled. The caller keeps the flag alive meanwhile and
    // may set it from any thread.
    void SetCancelFlag(const std::atomic<bool>* cancel) { cancel_ = cancel; }
    const std::atomic<bool>* cancelFlag() const { return cancel_; }

    // How a conversion run of a text file shares its work among threads (by default: every core,
    // for an input of 4 MB or more). The result is the same on any number of threads.
    void SetThreads(const ConversionThreads& threads) { threads_ = threads; }
    const ConversionThreads& threads() const { return threads_; }
    // The threads that runs sharing their work borrow, kept from one run to the next.
    WorkerPool* workers() { return &workers_; }
    // Whether a run of `lines` (null: not text, a workbook) shares its work among threads.
    bool SharesWork(const LineReader* lines) const { return lines != nullptr && threads_.Shares(*lines); }

    // Counts every record a run writes into `summary` (cleared at the start of each run), until it
    // is detached with null. The caller keeps it alive meanwhile.
    void SetSummary(RunSummary* summary) { summary_ = summary; }

    // Makes every conversion run look for the questionable values of the records it converts, as
    // `warnings` says (a null tally: none).
    void SetWarnings(const WarningCollection& warnings) { warnings_ = warnings; }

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
    template <typename Sink, typename Source>
    class RecordOutput;

    // Starts a run's report and summary afresh; every run does, once.
    void BeginRun();
    // Ends a run that never read its input with `result`, for the reason `error`.
    int Refuse(int result, std::string error);
    int RunFiles(const ConversionRequest& request, int inputFormat);
    // Converts the records of `input` into `output`, then finishes the output, or discards it when
    // the input failed or the run was cancelled; on several threads when `lines`, the text lines
    // under `input` (null for a workbook), are large enough. Built for each kind of source and
    // sink, so that the one-thread loop calls neither through an interface.
    template <typename Sink, typename Source>
    int WriteRecords(Source* input, LineReader* lines, int inputFormat, Sink* output, const ConversionRequest& request);

    CodeDefinitions definitions_;
    Responses responses_;
    RecordConverter records_;  // the tree numbers of the current run, and its record last converted
    ConversionReport report_;
    std::function<void(const RunProgress&)> progress_;
    RunSummary* summary_ = nullptr;
    WarningCollection warnings_;
    ConversionThreads threads_;
    const std::atomic<bool>* cancel_ = nullptr;
    WorkerPool workers_;  // last: its threads are joined before the rest goes
};

#endif
