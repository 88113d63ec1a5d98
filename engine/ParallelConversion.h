#ifndef TALLYFORM_ENGINE_PARALLELCONVERSION_H
#define TALLYFORM_ENGINE_PARALLELCONVERSION_H

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "base/LineReader.h"
#include "definitions/CodeDefinitions.h"
#include "engine/CheckReport.h"
#include "engine/ConversionReport.h"
#include "engine/ConversionRequest.h"
#include "engine/DelimitedSyntax.h"
#include "engine/LineCutter.h"
#include "engine/OutputFile.h"
#include "engine/RecordConverter.h"
#include "engine/RunSummary.h"
#include "engine/WorkerPool.h"

// How a conversion run of text lines shares its work among threads.
struct ConversionThreads {
    int jobs = 0;                        // threads that convert; 0: one for each usable core
    std::uint64_t threshold = 4u << 20;  // an input of fewer bytes (or of unknown size) runs on one thread
    std::size_t chunkBytes = 1u << 20;   // the text of one chunk of lines, at most
    long chunkLines = 16384;             // the lines of one chunk, at most

    // The threads that `jobs` stands for, at least 1.
    int Threads() const;
    // Whether a run reading `input` shares its work.
    bool Shares(const LineReader& input) const;
};

// One run of text lines on several threads, a conversion or a check of the whole input, with the
// result of the same run on one thread. A reading thread reads the input and cuts it into chunks
// of whole records (never inside a quoted field); worker threads convert the chunks, each with its
// own cutter and tree numbers (which start where the records before the chunk leave them); the
// calling thread takes each chunk's records and failing lines in input order, and tells the
// progress. A record that does not come whole in a block is converted by the reading thread as it
// comes, as on one thread. Memory stays a fixed window of chunks. The reading and worker threads
// are borrowed from `workers` for the run and given back when it ends. Owned by one run; the
// definitions, the request, the pool and the cancel flag outlive it.
//
// In a check, a later chunk numbers its trees one further on for each line before it that failed
// on its plot id (one thread gives such a line no number), which changes no line's result: a tree
// number never fails and never makes GRM's end marker, and a check writes no record.
class ParallelConversion {
public:
    using ProgressObserver = std::function<void(const RunProgress&)>;

    ParallelConversion(const ConversionRequest& request, int inputFormat, const CodeDefinitions& definitions,
                       const ConversionThreads& threads, WorkerPool* workers, const std::atomic<bool>* cancel);
    ~ParallelConversion();
    ParallelConversion(const ParallelConversion&) = delete;
    ParallelConversion& operator=(const ParallelConversion&) = delete;

    // Skips the request's header lines of `input` and converts every line after them into
    // `output` until the end or the first line that fails, counting each record written into
    // `report` and `summary` (null: none) and telling `progress` (may be empty) at every
    // kProgressInterval records. Returns ConversionSucceeded, the attribute of the first line that
    // failed (report's failedLine and failedText say which; the records before it are written),
    // ConversionCancelled, or ConversionInputFailed when the input failed before any line failed.
    // Leaves finishing or discarding the output to the caller.
    // Looks for the questionable values of the records as `warnings` says, as a run on one thread
    // does.
    int Convert(LineReader* input, RecordSink* output, RunSummary* summary, const WarningCollection& warnings,
                ConversionReport* report, const ProgressObserver& progress);

    // Skips the request's header lines of `input` and checks every line after them, as
    // CheckRecords does: counts them and the failing ones into `report`, listing the first
    // `listLimit` failing lines (handing them to `onListed`, when given, in place of keeping them),
    // and tells `progress` at every kProgressInterval lines. Returns ConversionSucceeded once the
    // input was read to its end, else ConversionCancelled or ConversionInputFailed.
    int Check(LineReader* input, std::size_t listLimit, CheckReport* report, const ProgressObserver& progress,
              const CheckListObserver& onListed = {});

private:
    struct Chunk;
    class ChunkText;
    class ChunkLines;
    template <RecordText text>
    class ChunkVisitor;

    // The read loop of both: fills chunks, has them converted and hands each, in input order, to
    // `take`, which returns ConversionSucceeded to go on.
    int Run(LineReader* input, const std::function<int(const Chunk&)>& take);
    // The reading thread: fills each chunk of the window that is free, in turn, until the input
    // ends or the run stops.
    void Read(LineReader* input);
    // Fills the next chunk of the window, which is free, and counts it; false once the input is
    // over (or memory ran out).
    bool ReadChunk(LineReader* input);
    // Cuts the next lines of `input` into `chunk` and hands it to a worker, or converts the line
    // here when the next line does not come whole; false when no line is left.
    bool FillChunk(LineReader* input, Chunk* chunk);
    bool ConvertLineHere(LineReader* input, Chunk* chunk);
    void ConvertChunk(Chunk* chunk, LineCutter* cutter, RecordConverter* records) const;
    // What the line just converted into `records` gave: true to go on to the next line. Inline in
    // the read loops of this class's own file, where it runs for every record.
    [[gnu::always_inline]] inline bool Take(Chunk* chunk, const RecordConverter& records, const FieldTexts& fields,
                                            int result, long lineNumber) const;
    void Submit(Chunk* chunk);
    void Work(LineCutter* cutter);
    void StartWorkers(int count, DelimitedDialect dialect);
    // Tells every thread of the run to stop; StopWorkers also waits for the reading thread and the
    // workers to be done.
    void Stop();
    void StopWorkers();
    bool Stopping() const;

    const ConversionRequest& request_;
    const int inputFormat_;
    const CodeDefinitions& definitions_;
    const ConversionThreads threads_;
    WorkerPool* pool_;
    const std::atomic<bool>* cancel_;
    // What a chunk keeps: the records (a conversion) and the summary of them, the failing lines up
    // to the limit; a conversion stops at its first failing line.
    bool writeRecords_ = false;
    bool summarize_ = false;
    bool stopAtFailure_ = false;
    bool collectWarnings_ = false;  // a conversion's: counted into each chunk's tally
    bool strict_ = false;           // the first questionable value fails its line
    std::size_t listLimit_ = 1;
    std::size_t warningListLimit_ = 0;
    long headerLines_ = 0;
    long recordsRead_ = 0;  // records read into chunks (or converted here), header lines not counted

    WarningFinder warnings_;     // shared by every thread
    LineCutter cutter_;          // the calling thread's, for the header and records in pieces
    DelimitedRecords grouping_;  // how the input's lines group into records
    RecordConverter records_;

    std::vector<std::unique_ptr<LineCutter>> cutters_;  // one for each worker
    std::vector<std::unique_ptr<Chunk>> window_;
    std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable chunkDone_;
    std::condition_variable windowFree_;
    std::deque<Chunk*> queue_;  // chunks to convert, oldest first
    std::size_t filled_ = 0;    // chunks filled so far; chunk n is window_[n % size]
    std::size_t taken_ = 0;     // chunks taken so far, in order
    bool inputOver_ = false;    // no chunk is to come
    bool outOfMemory_ = false;
    bool stop_ = false;
    std::atomic<bool> abandon_{false};
    WorkerPool::Tasks tasks_;  // the reading thread's and the workers'
    int workers_ = 0;          // worker threads borrowed
};

#endif
