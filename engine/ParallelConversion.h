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
#include <thread>
#include <vector>

#include "base/LineReader.h"
#include "definitions/CodeDefinitions.h"
#include "engine/ConversionReport.h"
#include "engine/ConversionRequest.h"
#include "engine/LineCutter.h"
#include "engine/OutputFile.h"
#include "engine/RecordConverter.h"
#include "engine/RunSummary.h"

// How a conversion run of text lines shares its work among threads.
struct ConversionThreads {
    int jobs = 0;                            // threads that convert; 0: one for each usable core
    std::uint64_t threshold = 8u << 20;      // an input of fewer bytes (or of unknown size) runs on one thread
    std::size_t chunkBytes = 1u << 20;       // the text of one chunk of lines, at most
    long chunkLines = 16384;                 // the lines of one chunk, at most

    // The threads that `jobs` stands for, at least 1.
    int Threads() const;
    // Whether a run reading `input` shares its work.
    bool Shares(const LineReader& input) const;
};

// One conversion run of text lines on several threads, with the result of the same run on one
// thread. The calling thread reads the input and cuts it into chunks of whole lines; worker threads
// convert the chunks, each with its own cutter and tree numbers (which start where the records
// before the chunk leave them); the calling thread hands each chunk's records to the output in
// input order. A line that does not come whole in a block is converted by the calling thread in
// pieces, as on one thread. Memory stays a fixed window of chunks. Owned by one run; the
// definitions, the request and the cancel flag outlive it.
class ParallelConversion {
public:
    ParallelConversion(const ConversionRequest& request, int inputFormat, const CodeDefinitions& definitions,
                       const ConversionThreads& threads, const std::atomic<bool>* cancel);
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
    int Run(LineReader* input, RecordSink* output, RunSummary* summary, ConversionReport* report,
            const std::function<void(const RunProgress&)>& progress);

private:
    struct Chunk;

    // Cuts the next lines of `input` into `chunk` and hands it to a worker, or converts the line
    // here when the next line does not come whole; false when no line is left.
    bool FillChunk(LineReader* input, Chunk* chunk);
    bool ConvertLineHere(LineReader* input, Chunk* chunk);
    void ConvertChunk(Chunk* chunk, const LineCutter& cutter, RecordConverter* records) const;
    // Hands the records of a converted chunk on; the chunk's own result.
    int Merge(const Chunk& chunk, std::uint64_t bytesTotal, RecordSink* output, RunSummary* summary,
              ConversionReport* report, const std::function<void(const RunProgress&)>& progress) const;
    bool IsDone(const Chunk& chunk);
    void Submit(Chunk* chunk);
    void Work(const LineCutter* cutter);
    void StartWorkers(int count);
    void StopWorkers();
    bool Stopping() const;

    const ConversionRequest& request_;
    const int inputFormat_;
    const CodeDefinitions& definitions_;
    const ConversionThreads threads_;
    const std::atomic<bool>* cancel_;
    bool summarize_ = false;
    long headerLines_ = 0;

    LineCutter cutter_;         // the calling thread's, for lines in pieces
    RecordConverter records_;

    std::vector<std::unique_ptr<LineCutter>> cutters_;  // one for each worker
    std::vector<std::unique_ptr<Chunk>> window_;
    std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable chunkDone_;
    std::deque<Chunk*> queue_;  // chunks to convert, oldest first
    bool stop_ = false;
    std::atomic<bool> abandon_{false};
    std::vector<std::thread> workers_;
};

#endif
