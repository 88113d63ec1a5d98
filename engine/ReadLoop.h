#ifndef TALLYFORM_ENGINE_READLOOP_H
#define TALLYFORM_ENGINE_READLOOP_H

#include <atomic>
#include <string_view>

#include "definitions/CodeDefinitions.h"
#include "engine/ConversionRequest.h"
#include "engine/ConversionResult.h"
#include "engine/LineCutter.h"
#include "engine/LineVisitor.h"
#include "engine/RecordConverter.h"

// The read loop of every run: a conversion's and a check's, on one thread or in each chunk of a
// run on several, the preview's. It is a template over
//   - a record source, with the members of RecordSource (NextRecord, FinishRecord, lineNumber,
//     failed, cancelled): a concrete source (TextRecordSource, WorkbookRecordSource, the lines of
//     a chunk) is read without a virtual call, and a RecordSource through its interface;
//   - a visitor, with bool Take(const ConvertedLine&) (see LineVisitor), called for each line in
//     input order; false ends the reading after that line. A visitor that never reads a line's
//     record (a check's) says so with `static constexpr RecordText kRecordText = RecordText::Judged`:
//     its lines' records are then empty, and a record's text is written only where it must be
//     judged;
//   - a stop test, asked every kStopInterval lines (the run's cancel flag, or a run's own end).

// Lines between two looks at a run's cancel flag, or at whatever else can end it early.
inline constexpr unsigned long kStopInterval = 256;

// The header lines of a run's input, which are never records: skips up to `count` of them.
template <typename Source>
void SkipHeader(Source* input, int count) {
    for (int skipped = 0; skipped < count && input->SkipRecord(); ++skipped) {}
}

// What a reading that ended with `result` gives once its input has had its say: a reading that
// went to its end (or that its visitor ended) fails when the input failed, and is cancelled when
// the input's cancel flag ended it; an input that failed beyond a result already made changes
// nothing.
template <typename Input>
int ReadingResult(const Input& input, int result) {
    if (result != ConversionSucceeded) return result;
    if (input.failed()) return ConversionInputFailed;
    if (input.cancelled()) return ConversionCancelled;
    return ConversionSucceeded;
}

// How the read loop converts records for a visitor of class `Visitor`.
template <typename Visitor>
constexpr RecordText RecordTextFor() {
    if constexpr (requires { Visitor::kRecordText; }) {
        return Visitor::kRecordText;
    } else {
        return RecordText::Written;
    }
}

// Converts each record of `input` into `records` and hands it to `visitor`, until the input ends
// or fails, the visitor ends the reading, or `stop` returns true. A failing line is read to its end
// before the visitor sees it (its texts stay valid); one that cannot be read whole fails the input:
// the visitor sees it as the last line, not whole. Returns ConversionCancelled when `stop` ended
// it, else ReadingResult of ConversionSucceeded.
template <typename Source, typename Visitor, typename Stop>
int ReadRecords(Source* input, RecordConverter* records, const ConversionRequest& request,
                const CodeDefinitions& definitions, Visitor* visitor, const Stop& stop) {
    FieldTexts fields;
    for (unsigned long read = 0;; ++read) {
        if (read % kStopInterval == 0 && stop()) [[unlikely]]
            return ConversionCancelled;
        if (!input->NextRecord(&fields)) break;
        constexpr RecordText text = RecordTextFor<Visitor>();
        const int result = records->template Convert<text>(fields, request, definitions);
        if (result != ConversionSucceeded) [[unlikely]] {
            input->FinishRecord();
            const bool whole = !input->failed() && !input->cancelled();
            if (!visitor->Take({input->lineNumber(), fields, result, std::string_view(), whole}) || !whole) break;
            continue;
        }
        const std::string_view record = text == RecordText::Written ? records->recordText() : std::string_view();
        if (!visitor->Take({input->lineNumber(), fields, result, record, true})) break;
    }
    return ReadingResult(*input, ConversionSucceeded);
}

// The stop test of a run that watches `cancel` (null: nothing).
class CancelFlag {
public:
    explicit CancelFlag(const std::atomic<bool>* cancel) : cancel_(cancel) {}
    bool operator()() const { return cancel_ != nullptr && cancel_->load(std::memory_order_relaxed); }

private:
    const std::atomic<bool>* cancel_;
};

#endif
