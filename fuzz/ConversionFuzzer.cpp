// Fuzzes a whole conversion of an inventory held in memory under a fuzzed request and fuzzed code
// definitions: the cutting of delimited and column-formatted lines, ConvertRecord and the writing
// of every record. Checks that every record written is 49 characters (none a control byte) and a
// carriage return and line feed, that each field has the shape GRM reads, that no record holds GRM's end marker, that the
// run accounts for every line, and that a failed run wrote exactly what the lines before the failing
// one give on their own. The check of the whole input (CheckLines) lists as its first failing line
// the line where the conversion stops, with the same attribute and text, and lists none when the
// conversion completes. A conversion that collects questionable values writes the same and counts
// those the check counts; a strict one fails exactly at the first line the check lists, failing or
// questionable, with the records before it written. The run and the check shared among threads in
// chunks of a few bytes and lines give exactly what they give on one thread.
//
// The run and the check on threads borrow the threads the converter keeps across inputs; handing
// them chunks still costs more than the rest of an input: they are fuzzed on one input in
// kSharedRunShare, chosen by a hash of the input, so that the rest is fuzzed more often. Input: see
// FuzzedRun.h.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzedRun.h"
#include "base/LineReader.h"
#include "base/NumberText.h"
#include "base/ShownText.h"
#include "base/TextDecoder.h"
#include "engine/ConversionRequest.h"
#include "engine/OutputFile.h"
#include "engine/TreeDataConverter.h"
#include "engine/WholeFileCheck.h"

namespace {

// The check lists the line where the conversion stops first, with its attribute and text; lists
// none when the conversion completes (or fails its input first); and accounts for every line.
void CheckAgreesWithConversion(const Outcome& conversion, const CheckReport& check) {
    FUZZ_REQUIRE(check.failingLines >= static_cast<long>(check.listed.size()));
    FUZZ_REQUIRE(check.listed.size() <= kCheckListLimit);
    for (size_t i = 0; i < check.listed.size(); ++i) {
        const FailingLine& line = check.listed[i];
        FUZZ_REQUIRE(line.attribute >= 0 && line.attribute < kAttributeCount);
        FUZZ_REQUIRE(line.fieldText.size() <= kFieldTextWidth);
        if (i > 0) FUZZ_REQUIRE(line.lineNumber > check.listed[i - 1].lineNumber);
    }
    if (conversion.result >= 0) {
        FUZZ_REQUIRE(!check.listed.empty());
        const FailingLine& first = check.listed.front();
        FUZZ_REQUIRE(first.lineNumber == conversion.report.failedLine);
        FUZZ_REQUIRE(first.attribute == conversion.result);
        FUZZ_REQUIRE(first.fieldText == conversion.report.failedText);
        FUZZ_REQUIRE(check.recordsChecked > conversion.report.recordsWritten);
        return;
    }
    FUZZ_REQUIRE(check.listed.empty() && check.failingLines == 0);
    FUZZ_REQUIRE(check.result == conversion.result);
    if (conversion.result == ConversionSucceeded) {
        FUZZ_REQUIRE(check.recordsChecked == conversion.report.recordsWritten);
    }
}

// A conversion that collects questionable values converts every record as one that does not, and
// counts what the check counts; a strict one stops at the first line the check lists, with the
// warning's attribute and text when that line converts. Returns the strict run's outcome.
Outcome CheckWarningsAgree(TreeDataConverter& converter, const FuzzedRun& run, const Outcome& conversion,
                           const CheckReport& check) {
    WarningTally tally;
    const Outcome collecting = RunOn(converter, run, run.text, run.inBlocks, {&tally, kCheckListLimit, false});
    FUZZ_REQUIRE(collecting.result == conversion.result);
    FUZZ_REQUIRE(collecting.output == conversion.output);
    FUZZ_REQUIRE(collecting.report.failedLine == conversion.report.failedLine);
    FUZZ_REQUIRE(tally.warnings >= tally.lines);
    if (conversion.result == ConversionSucceeded) {
        FUZZ_REQUIRE(tally.warnings == check.questionable.warnings && tally.lines == check.questionable.lines);
        FUZZ_REQUIRE(tally.listed.size() == check.questionable.listed.size());
    }

    WarningTally strictTally;
    const Outcome strict = RunOn(converter, run, run.text, run.inBlocks, {&strictTally, 1, true});
    if (conversion.result != ConversionSucceeded && conversion.result < 0) return strict;
    FUZZ_REQUIRE(conversion.output.compare(0, strict.output.size(), strict.output) == 0);
    const long failing = check.listed.empty() ? 0 : check.listed.front().lineNumber;
    const LineWarning* warned = check.questionable.listed.empty() ? nullptr : &check.questionable.listed.front();
    if (warned != nullptr && (failing == 0 || warned->lineNumber < failing)) {
        FUZZ_REQUIRE(strict.result == warned->warning.attribute);
        FUZZ_REQUIRE(strict.report.failedLine == warned->lineNumber);
        FUZZ_REQUIRE(strict.report.failedText == warned->warning.fieldText);
        FUZZ_REQUIRE(!strict.report.failedWarning.empty());
    } else {
        FUZZ_REQUIRE(strict.result == conversion.result);
        FUZZ_REQUIRE(strict.output == conversion.output);
        FUZZ_REQUIRE(strict.report.failedLine == conversion.report.failedLine);
    }
    return strict;
}

// The run and the check shared among threads, in chunks of a few bytes and lines, give exactly what
// they give on one thread.
void CheckSharedRunAgrees(TreeDataConverter& converter, const FuzzedRun& run, const Outcome& conversion,
                          const Outcome& strict, const CheckReport& one, size_t chunkBytes, long chunkLines) {
    ConversionThreads threads;
    threads.jobs = 2;
    threads.threshold = 0;
    threads.chunkBytes = chunkBytes;
    threads.chunkLines = chunkLines;
    converter.SetThreads(threads);
    const Outcome shared = RunOn(converter, run, run.text, run.inBlocks);
    FUZZ_REQUIRE(shared.result == conversion.result);
    FUZZ_REQUIRE(shared.output == conversion.output);
    FUZZ_REQUIRE(shared.report.result == conversion.report.result);
    FUZZ_REQUIRE(shared.report.recordsWritten == conversion.report.recordsWritten);
    FUZZ_REQUIRE(shared.report.failedLine == conversion.report.failedLine);
    FUZZ_REQUIRE(shared.report.failedText == conversion.report.failedText);
    FUZZ_REQUIRE(shared.report.error == conversion.report.error);
    FUZZ_REQUIRE(shared.summary == conversion.summary);
    WarningTally tally;
    const Outcome sharedStrict = RunOn(converter, run, run.text, run.inBlocks, {&tally, 1, true});
    FUZZ_REQUIRE(sharedStrict.result == strict.result && sharedStrict.output == strict.output);
    FUZZ_REQUIRE(sharedStrict.report.failedLine == strict.report.failedLine);
    FUZZ_REQUIRE(sharedStrict.report.failedWarning == strict.report.failedWarning);

    FUZZ_REQUIRE(SameCheck(CheckOn(converter, run, run.text, run.inBlocks), one));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedRun run = Decode(data, size);
    static TreeDataConverter converter;
    Prepare(run, OneThread(), &converter);
    const Outcome outcome = RunOn(converter, run, run.text, run.inBlocks);
    const CheckReport check = CheckOn(converter, run, run.text, run.inBlocks);
    CheckAgreesWithConversion(outcome, check);
    const Outcome strict = CheckWarningsAgree(converter, run, outcome, check);
    if (SharesRun(data, size)) {
        CheckSharedRunAgrees(converter, run, outcome, strict, check, 1 + size % 97, 1 + static_cast<long>(size % 5));
    }
    std::string decoded;
    if (!DecodedText(run.text, &decoded)) {
        // Broken UTF-16: the run fails as an input failure and delivers nothing, unless a record on
        // a whole line before the fault fails first. Read either way, the same.
        const long wholeLines = static_cast<long>(std::count(decoded.begin(), decoded.end(), '\n'));
        FUZZ_REQUIRE(outcome.result == ConversionInputFailed ||
                     (outcome.result >= 0 && outcome.report.failedLine <= wholeLines));
        if (outcome.result == ConversionInputFailed) FUZZ_REQUIRE(outcome.output.empty());
        const Outcome other = Run(run, run.text, !run.inBlocks);
        FUZZ_REQUIRE(other.result == outcome.result && other.output == outcome.output);
        return 0;
    }
    // The lines are those of the decoded text: the checks below count them there.
    const std::string_view original = run.text;
    run.text = decoded;
    // Quoted fields may make records of several lines, and an input that ends inside quotes fails
    // (naming the line where they opened), delivering nothing.
    const bool quoted = run.request.inputFormat == Delimited && run.text.find('"') != std::string::npos;
    if (quoted && outcome.result == ConversionInputFailed) {
        FUZZ_REQUIRE(outcome.output.empty() && outcome.report.error.rfind("line ", 0) == 0);
        FUZZ_REQUIRE(Run(run, original, !run.inBlocks).report.error == outcome.report.error);
        return 0;
    }

    FUZZ_REQUIRE(outcome.result == ConversionSucceeded || (outcome.result >= 0 && outcome.result < kAttributeCount));
    FUZZ_REQUIRE(outcome.report.result == outcome.result);
    FUZZ_REQUIRE(outcome.output.size() % kLineWidth == 0);
    FUZZ_REQUIRE(static_cast<long>(outcome.output.size() / kLineWidth) == outcome.report.recordsWritten);
    for (size_t at = 0; at < outcome.output.size(); at += kLineWidth) {
        CheckRecord(std::string_view(outcome.output).substr(at, kLineWidth));
    }

    const long lines = CountLines(run.text);
    const long header = run.request.headerLineCount < 0 ? 0 : std::min<long>(run.request.headerLineCount, lines);
    if (outcome.result == ConversionSucceeded) {
        FUZZ_REQUIRE(quoted ? outcome.report.recordsWritten <= lines - header
                            : outcome.report.recordsWritten == lines - header);
        FUZZ_REQUIRE(outcome.report.failedLine == 0);
    } else {
        FUZZ_REQUIRE(outcome.report.failedLine > header && outcome.report.failedLine <= lines);
        FUZZ_REQUIRE(quoted ? outcome.report.recordsWritten <= outcome.report.failedLine - 1 - header
                            : outcome.report.recordsWritten == outcome.report.failedLine - 1 - header);
        FUZZ_REQUIRE(outcome.report.failedText.size() <= kFieldTextWidth);
        // The lines before the failing one convert on their own to exactly the records written
        // (unless the decoded text starts with a mark of its own, which a reader would decode).
        size_t failingLineStart = 0;
        for (long line = 1; line < outcome.report.failedLine; ++line) {
            failingLineStart = run.text.find('\n', failingLineStart) + 1;
        }
        if (!StartsWithMark(run.text)) {
            const Outcome before = Run(run, run.text.substr(0, failingLineStart), false);
            FUZZ_REQUIRE(before.result == ConversionSucceeded);
            FUZZ_REQUIRE(before.output == outcome.output);
        }
    }

    // A second run on another converter, read the other way, gives the same.
    const Outcome again = Run(run, original, !run.inBlocks);
    FUZZ_REQUIRE(again.result == outcome.result);
    FUZZ_REQUIRE(again.output == outcome.output);
    FUZZ_REQUIRE(again.report.failedLine == outcome.report.failedLine);
    return 0;
}
