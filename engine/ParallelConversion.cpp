#include "engine/ParallelConversion.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "base/OperatingSystem.h"
#include "engine/FailureReason.h"
#include "engine/ReadLoop.h"
#include "engine/TextRecordSource.h"

namespace {

constexpr size_t kLineWidth = kTreeRecordWidth + 2;  // a record and its CR LF
constexpr int kThreadLimit = 64;
constexpr size_t kWindowLimit = 16;  // chunks read ahead of the one written next, at most
constexpr auto kCancelWait = std::chrono::milliseconds(20);

// Tells `progress` of every multiple of kProgressInterval from `before` (not included) to `after`.
void TellProgress(const ParallelConversion::ProgressObserver& progress, long before, long after,
                  std::uint64_t bytesRead, std::uint64_t bytesTotal) {
    if (!progress) return;
    // With an interval of 1000, going from 900 to 2100 tells of 1000 and 2000. Starting from
    // exactly 1000 the first is 2000, so no multiple is told twice.
    for (long records = (before / kProgressInterval + 1) * kProgressInterval; records <= after;
         records += kProgressInterval) {
        progress({records, bytesRead, bytesTotal});
    }
}

}  // namespace

// A jobs value of 0 or less stands for the number of usable cores; 100 jobs become 64.
int ConversionThreads::Threads() const { return std::clamp(jobs > 0 ? jobs : UsableCores(), 1, kThreadLimit); }

bool ConversionThreads::Shares(const LineReader& input) const {
    return Threads() > 1 && input.bytesTotal() >= threshold;
}

// A run of whole lines of the input, and what converting them gave.
struct ParallelConversion::Chunk {
    std::unique_ptr<char[]> text;
    size_t textSize = 0;
    long firstLine = 0;           // the 1-based number of its first line
    long recordsBefore = 0;       // records of the run before it
    std::uint64_t bytesRead = 0;  // of the input, once the chunk was cut

    std::unique_ptr<char[]> output;  // its records, each with CR LF (a conversion)
    size_t outputSize = 0;
    RunSummary summary{SIZE_MAX};
    long lines = 0;  // records written (a conversion), lines checked (a check)
    long failingLines = 0;
    std::vector<FailingLine> failures;  // the first failing lines, up to the run's list limit
    WarningTally questionable;          // its questionable values, listed up to the limit
    FieldWarning failedOn;              // a strict conversion's: the one its failing line failed on
    bool failedOnWarning = false;
    bool inputEnds = false;  // its failing line could not be read whole: the input failed there
    bool abandoned = false;  // stopped part way, as the run was ending
    bool outOfMemory = false;
    bool done = false;

    void Start(long lineBefore, long records, const ConversionThreads& threads, bool writeRecords) {
        if (!text) {
            text.reset(new char[threads.chunkBytes]);
            if (writeRecords)
                output.reset(new char[static_cast<size_t>(std::max(threads.chunkLines, 1L)) * kLineWidth]);
        }
        textSize = outputSize = 0;
        firstLine = lineBefore + 1;
        recordsBefore = records;
        summary.Clear();
        lines = failingLines = 0;
        failures.clear();
        questionable = WarningTally{};
        failedOnWarning = inputEnds = abandoned = outOfMemory = done = false;
    }
};

ParallelConversion::ParallelConversion(const ConversionRequest& request, int inputFormat,
                                       const CodeDefinitions& definitions, const ConversionThreads& threads,
                                       WorkerPool* workers, const std::atomic<bool>* cancel)
    : request_(request),
      inputFormat_(inputFormat),
      definitions_(definitions),
      threads_(threads),
      pool_(workers),
      cancel_(cancel),
      warnings_(request, inputFormat, definitions),
      cutter_(request, inputFormat),
      grouping_(DelimitedDialect::CommaTab) {}

ParallelConversion::~ParallelConversion() { StopWorkers(); }

bool ParallelConversion::Stopping() const {
    // Relaxed order is enough: the flags only ask for an early end and no other data is read on
    // the strength of them.
    return abandon_.load(std::memory_order_relaxed) || (cancel_ != nullptr && cancel_->load(std::memory_order_relaxed));
}

int ParallelConversion::Convert(LineReader* input, RecordSink* output, RunSummary* summary,
                                const WarningCollection& warnings, ConversionReport* report,
                                const ProgressObserver& progress) {
    writeRecords_ = true;
    summarize_ = summary != nullptr;
    stopAtFailure_ = true;
    collectWarnings_ = warnings.tally != nullptr;
    strict_ = warnings.strict;
    listLimit_ = 1;
    warningListLimit_ = warnings.listLimit;
    return Run(input, [&](const Chunk& chunk) {
        output->Append(std::string_view(chunk.output.get(), chunk.outputSize));
        TellProgress(progress, report->recordsWritten, report->recordsWritten + chunk.lines, chunk.bytesRead,
                     input->bytesTotal());
        report->recordsWritten += chunk.lines;
        if (summary != nullptr) summary->Merge(chunk.summary);
        if (warnings.tally != nullptr) {
            for (const LineWarning& warning : chunk.questionable.listed)
                warnings.tally->List(warning, warnings.listLimit);
            warnings.tally->Count(chunk.questionable);
        }
        if (chunk.failures.empty()) return int{ConversionSucceeded};
        const FailingLine& failure = chunk.failures.front();
        report->failedLine = failure.lineNumber;
        report->failedText = failure.fieldText;
        if (chunk.failedOnWarning) report->failedWarning = NamedWarningText(chunk.failedOn);
        return failure.attribute;
    });
}

int ParallelConversion::Check(LineReader* input, std::size_t listLimit, CheckReport* report,
                              const ProgressObserver& progress, const CheckListObserver& onListed) {
    listLimit_ = listLimit;
    return Run(input, [&](const Chunk& chunk) {
        TellProgress(progress, report->recordsChecked, report->recordsChecked + chunk.lines, chunk.bytesRead,
                     input->bytesTotal());
        report->recordsChecked += chunk.lines;
        report->failingLines += chunk.failingLines;
        // The chunk's failing lines and questionable values, in line order (a line has one kind).
        const std::vector<LineWarning>& warnings = chunk.questionable.listed;
        std::size_t warning = 0;
        const auto listWarningsBefore = [&](long lineNumber) {
            for (; warning < warnings.size() && warnings[warning].lineNumber < lineNumber; ++warning) {
                report->questionable.List(warnings[warning], listLimit);
            }
            report->PassOnWarnings(onListed);
        };
        for (const FailingLine& line : chunk.failures) {
            listWarningsBefore(line.lineNumber);
            if (report->listedCount >= listLimit) continue;
            FailingLine listed = line;
            listed.reason = FailureReason(listed.attribute, listed.fieldText, request_, definitions_);
            report->List(std::move(listed), onListed);
        }
        listWarningsBefore(std::numeric_limits<long>::max());
        report->questionable.Count(chunk.questionable);
        return int{ConversionSucceeded};
    });
}

int ParallelConversion::Run(LineReader* input, const std::function<int(const Chunk&)>& take) {
    // Every thread cuts in the dialect of the input's first line.
    cutter_ = LineCutter(request_, inputFormat_, input);
    const DelimitedDialect dialect = cutter_.dialect();
    grouping_ = DelimitedRecords(dialect);
    TextRecordSource lines(input, &cutter_);
    SkipHeader(&lines, request_.headerLineCount);
    recordsRead_ = 0;

    const int threads = threads_.Threads();
    for (size_t i = 0, window = std::min(static_cast<size_t>(2 * threads), kWindowLimit); i < window; ++i) {
        window_.push_back(std::make_unique<Chunk>());
    }
    StartWorkers(threads, dialect);
    // Without a thread for the reading, it is done here, a chunk whenever the window has room.
    const bool readerRuns = pool_->Run(&tasks_, [this, input] { Read(input); });

    int result = ConversionSucceeded;
    for (;;) {
        if (!readerRuns && !inputOver_ && filled_ - taken_ < window_.size()) {
            ReadChunk(input);
            continue;
        }
        Chunk* next = nullptr;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            auto nextIsDone = [&] { return taken_ < filled_ && window_[taken_ % window_.size()]->done; };
            chunkDone_.wait_for(lock, kCancelWait, [&] { return nextIsDone() || (inputOver_ && taken_ == filled_); });
            if (nextIsDone()) {
                next = window_[taken_ % window_.size()].get();
            } else if (inputOver_ && taken_ == filled_) {
                break;
            }
        }
        if (cancel_ != nullptr && cancel_->load(std::memory_order_relaxed)) {
            result = ConversionCancelled;
            break;
        }
        if (next == nullptr) continue;
        if (next->outOfMemory) {
            std::lock_guard<std::mutex> lock(mutex_);
            outOfMemory_ = true;
            break;
        }
        result = next->abandoned ? ConversionCancelled : take(*next);
        if (next->inputEnds) result = ConversionSucceeded;  // the input's failure decides, below
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++taken_;
        }
        windowFree_.notify_one();
        if (result != ConversionSucceeded) break;
    }
    StopWorkers();
    if (outOfMemory_) throw std::bad_alloc();  // met on another thread, thrown here
    return ReadingResult(lines, result);
}

void ParallelConversion::Read(LineReader* input) {
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            windowFree_.wait(lock, [&] { return stop_ || filled_ - taken_ < window_.size(); });
            if (stop_) return;
        }
        if (!ReadChunk(input)) return;
    }
}

bool ParallelConversion::ReadChunk(LineReader* input) {
    bool more = false;
    try {
        // The slot is chosen without the lock because filled_ is changed by the reading side
        // alone.
        more = FillChunk(input, window_[filled_ % window_.size()].get());
    } catch (const std::bad_alloc&) {
        std::lock_guard<std::mutex> lock(mutex_);
        // As more stays false, this also marks the input as over. Run still takes the chunks
        // already filled, then leaves its loop and throws.
        outOfMemory_ = true;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (more) {
            // Raised only after FillChunk has reset and filled the slot, so Run cannot mistake a
            // done flag left from its previous use for the new result.
            ++filled_;
        } else {
            inputOver_ = true;
        }
    }
    chunkDone_.notify_one();
    return more;
}

bool ParallelConversion::FillChunk(LineReader* input, Chunk* chunk) {
    chunk->Start(input->lineNumber(), recordsRead_, threads_, writeRecords_);
    long lines = 0;
    std::string_view piece;
    // Only whole records: a delimited record may take several lines.
    const LineGrouping* grouping = inputFormat_ == Delimited ? &grouping_ : nullptr;
    long records = 0;
    while (chunk->textSize < threads_.chunkBytes && lines < threads_.chunkLines &&
           input->ReadWholeLines(threads_.chunkBytes - chunk->textSize, threads_.chunkLines - lines, &piece, grouping,
                                 &records)) {
        std::memcpy(chunk->text.get() + chunk->textSize, piece.data(), piece.size());
        chunk->textSize += piece.size();
        lines = input->lineNumber() - (chunk->firstLine - 1);
        recordsRead_ += records;
    }
    chunk->bytesRead = input->bytesRead();
    if (chunk->textSize == 0) return ConvertLineHere(input, chunk);
    Submit(chunk);
    return true;
}

// The lines of a chunk, whole records of the input, as a cutter reads them: each whole, none
// failing to be read.
class ParallelConversion::ChunkText {
public:
    explicit ChunkText(const Chunk& chunk)
        : at_(chunk.text.get()), end_(at_ + chunk.textSize), lineNumber_(chunk.firstLine - 1) {}

    bool ReadLine(std::string_view* line) {
        if (at_ >= end_) return false;
        const char* feed = static_cast<const char*>(std::memchr(at_, '\n', end_ - at_));
        *line = LineReader::LineBefore(at_, feed);
        at_ = feed + 1;
        ++lineNumber_;
        return true;
    }
    static bool lineIsWhole() { return true; }
    static bool NextPiece(std::string_view*) { return false; }
    long lineNumber() const { return lineNumber_; }
    static bool failed() { return false; }
    static bool cancelled() { return false; }
    static void Fail(const std::string&) {}  // a chunk ends with its last record

private:
    const char* at_;
    const char* end_;
    long lineNumber_;
};

// The records of a chunk, as the read loop takes them.
class ParallelConversion::ChunkLines {
public:
    ChunkLines(const Chunk& chunk, LineCutter* cutter) : text_(chunk), cutter_(cutter) {}

    bool NextRecord(FieldTexts* fields) { return cutter_->CutNextRecord(&text_, fields); }
    void FinishRecord() { cutter_->FinishRecord(&text_); }
    long lineNumber() const { return cutter_->recordLine(); }
    bool failed() const { return false; }
    bool cancelled() const { return false; }

private:
    ChunkText text_;
    LineCutter* cutter_;
};

// The visitor of a chunk's lines: keeps what each gives in the chunk (Take); ends the reading where
// Take says so, or after the first line when the chunk is one line converted by the reading thread.
template <RecordText text>
class ParallelConversion::ChunkVisitor {
public:
    static constexpr RecordText kRecordText = text;

    ChunkVisitor(const ParallelConversion& run, Chunk* chunk, const RecordConverter& records, bool oneLine)
        : run_(run), chunk_(chunk), records_(records), oneLine_(oneLine) {}

    bool Take(const ConvertedLine& line) {
        if (!line.whole) {
            // Only a line converted here can be cut short by its input.
            if (!run_.stopAtFailure_) return false;
            chunk_->inputEnds = true;
        }
        ++taken_;
        return run_.Take(chunk_, records_, line.fields, line.result, line.lineNumber) && !oneLine_;
    }
    long taken() const { return taken_; }

private:
    const ParallelConversion& run_;
    Chunk* chunk_;
    const RecordConverter& records_;
    bool oneLine_;
    long taken_ = 0;
};

bool ParallelConversion::ConvertLineHere(LineReader* input, Chunk* chunk) {
    // The line is read from the input as on one thread: a failing line that cannot be read whole
    // ends the input here.
    TextRecordSource line(input, &cutter_);
    records_.StartTreeNumbers(chunk->recordsBefore);
    ChunkVisitor<RecordText::Written> visitor(*this, chunk, records_, true);
    ReadRecords(&line, &records_, request_, definitions_, &visitor, [] { return false; });
    // A line that converted but could not be read whole, failing a strict run on a questionable
    // value, fails the input, as on one thread.
    if (chunk->failedOnWarning && (line.failed() || line.cancelled())) chunk->inputEnds = true;
    line.FinishRecord();  // the next chunk starts with the next record
    if (visitor.taken() == 0) return false;
    ++recordsRead_;
    chunk->bytesRead = input->bytesRead();
    std::lock_guard<std::mutex> lock(mutex_);
    chunk->done = true;
    return true;
}

inline bool ParallelConversion::Take(Chunk* chunk, const RecordConverter& records, const FieldTexts& fields, int result,
                                     long lineNumber) const {
    if (result != ConversionSucceeded) {
        ++chunk->failingLines;
        if (chunk->failures.size() < listLimit_)
            chunk->failures.push_back({lineNumber, result, std::string(fields[result])});
        if (stopAtFailure_) return false;
    } else if (writeRecords_) {
        if (collectWarnings_ &&
            chunk->questionable.Add(lineNumber, fields, warnings_, records.record(), warningListLimit_) > 0 && strict_)
            [[unlikely]] {
            chunk->failedOn = chunk->questionable.lastFound().front();
            chunk->failedOnWarning = true;
            ++chunk->failingLines;
            chunk->failures.push_back({lineNumber, chunk->failedOn.attribute, chunk->failedOn.fieldText});
            return false;
        }
        std::memcpy(chunk->output.get() + chunk->outputSize, records.recordLine().data(), kLineWidth);
        chunk->outputSize += kLineWidth;
        if (summarize_) chunk->summary.Add(records.record());
    } else {
        chunk->questionable.Add(lineNumber, fields, warnings_, records.record(), listLimit_);
    }
    ++chunk->lines;
    return true;
}

void ParallelConversion::ConvertChunk(Chunk* chunk, LineCutter* cutter, RecordConverter* records) const {
    records->StartTreeNumbers(chunk->recordsBefore);
    ChunkLines lines(*chunk, cutter);
    // A check writes no record: its visitor says so.
    const auto read = [&](auto visitor) {
        return ReadRecords(&lines, records, request_, definitions_, &visitor, [this] { return Stopping(); });
    };
    const int result = writeRecords_ ? read(ChunkVisitor<RecordText::Written>(*this, chunk, *records, false))
                                     : read(ChunkVisitor<RecordText::Judged>(*this, chunk, *records, false));
    if (result == ConversionCancelled) chunk->abandoned = true;
}

void ParallelConversion::Submit(Chunk* chunk) {
    if (workers_ == 0) {
        // No thread could be had: the work is done here, in order.
        ConvertChunk(chunk, &cutter_, &records_);
        std::lock_guard<std::mutex> lock(mutex_);
        chunk->done = true;
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(chunk);
    }
    workReady_.notify_one();
}

void ParallelConversion::Work(LineCutter* cutter) {
    RecordConverter records;
    for (;;) {
        Chunk* chunk = nullptr;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            workReady_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            chunk = queue_.front();
            queue_.pop_front();
        }
        try {
            ConvertChunk(chunk, cutter, &records);
        } catch (const std::bad_alloc&) {
            chunk->outOfMemory = true;  // the run ends; thrown again on its own thread
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            chunk->done = true;
        }
        chunkDone_.notify_one();
    }
}

void ParallelConversion::StartWorkers(int count, DelimitedDialect dialect) {
    for (int i = 0; i < count; ++i) cutters_.push_back(std::make_unique<LineCutter>(request_, inputFormat_, dialect));
    for (int i = 0; i < count; ++i) {
        LineCutter* cutter = cutters_[i].get();
        if (!pool_->Run(&tasks_, [this, cutter] { Work(cutter); })) break;  // the threads had so far do the work
        ++workers_;
    }
}

void ParallelConversion::Stop() {
    // A worker in the middle of a chunk looks at this flag without the mutex, whereas stop_ wakes
    // those that wait.
    abandon_.store(true, std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so that a thread between testing its condition and going to sleep
        // cannot miss the notification.
        stop_ = true;
    }
    workReady_.notify_all();
    windowFree_.notify_all();
}

void ParallelConversion::StopWorkers() {
    Stop();
    pool_->Wait(&tasks_);
}
