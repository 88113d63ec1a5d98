// Fuzzes the conversion of an inventory file into an output file, as the converter runs it: the
// file-type test, TreeDataConverter::Convert with its one-thread loop over the file, the output file
// that replaces the old one, and the check of the whole file. The files live in a scratch folder.
// A text file converts to exactly the records, report and result of the same text converted in
// memory, and its whole-file check finds what the check in memory finds; an output file that a run
// does not deliver is exactly as it was (bit 5 of the first byte: there was one), and one it
// delivers holds only well-formed records. A file whose first bytes are a workbook signature is
// read as a workbook, never with the column format. On one input in kSharedRunShare, chosen by a
// hash of the input, the conversion and the check of the file on two threads give the same.
//
// Input: see FuzzedRun.h.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzedRun.h"
#include "fuzz/ScratchFolder.h"
#include "engine/ConversionResult.h"
#include "engine/TreeDataConverter.h"
#include "engine/WholeFileCheck.h"
#include "workbook/WorkbookKind.h"

namespace {

constexpr std::string_view kOldOutput = "the output of an earlier run\r\n";

// A zip archive's local file header or a compound file's signature, as the file's first bytes.
bool StartsAsWorkbook(std::string_view bytes) {
    return bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4) ||
           bytes.substr(0, 8) == std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
}

struct FileOutcome {
    int result;
    ConversionReport report;
    bool exists;
    std::string output;
};

// Puts the old output in place (when the run has one), converts and reads what the output is then.
FileOutcome ConvertFile(const ScratchFolder& scratch, TreeDataConverter& converter, const FuzzedRun& run,
                        bool oldOutput) {
    std::filesystem::remove(run.request.outputFileName);
    if (oldOutput) scratch.Write("out.grm", kOldOutput);
    FileOutcome outcome;
    outcome.result = converter.Convert(run.request);
    outcome.report = converter.report();
    outcome.output = scratch.Read("out.grm", &outcome.exists);
    return outcome;
}

bool Delivered(int result) { return result == ConversionSucceeded || result >= 0; }

void CheckOutput(const FileOutcome& file, bool oldOutput) {
    FUZZ_REQUIRE(file.report.result == file.result);
    if (!Delivered(file.result)) {
        FUZZ_REQUIRE(file.exists == oldOutput);
        if (oldOutput) FUZZ_REQUIRE(file.output == kOldOutput);
        FUZZ_REQUIRE(file.result != ConversionInputFailed || !file.report.error.empty());
        return;
    }
    FUZZ_REQUIRE(file.exists);
    FUZZ_REQUIRE(file.output.size() % kLineWidth == 0);
    FUZZ_REQUIRE(static_cast<long>(file.output.size() / kLineWidth) == file.report.recordsWritten);
    for (size_t at = 0; at < file.output.size(); at += kLineWidth) {
        CheckRecord(std::string_view(file.output).substr(at, kLineWidth));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedRun run = Decode(data, size);
    const ScratchFolder& scratch = ScratchFolder::Fresh();
    run.request.inputFileName = scratch.Write("inventory.txt", run.text);
    run.request.outputFileName = scratch.Path("out.grm");
    const bool oldOutput = run.targetChoice;
    const bool workbook = StartsAsWorkbook(run.text);
    FUZZ_REQUIRE(IsWorkbookFile(run.request.inputFileName) == workbook);

    static TreeDataConverter converter;
    Prepare(run, OneThread(), &converter);
    const FileOutcome file = ConvertFile(scratch, converter, run, oldOutput);
    CheckOutput(file, oldOutput);
    const CheckReport check = CheckWholeFile(&converter, run.request);
    const int format = run.request.inputFormat;
    if (format != Delimited && format != ColumnFormatted) {
        FUZZ_REQUIRE(file.result == ConversionInputFailed && check.result == ConversionInputFailed);
        return 0;
    }
    if (workbook) {
        if (format == ColumnFormatted) FUZZ_REQUIRE(file.result == ConversionInputFailed);
        return 0;
    }

    const Outcome memory = Run(run, run.text, false);
    FUZZ_REQUIRE(file.result == memory.result);
    FUZZ_REQUIRE(file.report.recordsWritten == memory.report.recordsWritten);
    FUZZ_REQUIRE(file.report.failedLine == memory.report.failedLine);
    FUZZ_REQUIRE(file.report.failedText == memory.report.failedText);
    if (Delivered(file.result)) FUZZ_REQUIRE(file.output == memory.output);
    static TreeDataConverter inMemory;
    Prepare(run, OneThread(), &inMemory);
    CheckReport memoryCheck = CheckOn(inMemory, run, run.text, false);
    CheckReport fileCheck = check;
    // An input failure names the file it read.
    if (!fileCheck.error.empty()) {
        FUZZ_REQUIRE(fileCheck.error.find(memoryCheck.error) != std::string::npos);
        fileCheck.error = memoryCheck.error;
    }
    FUZZ_REQUIRE(SameCheck(fileCheck, memoryCheck));

    if (!SharesRun(data, size)) return 0;
    ConversionThreads threads;
    threads.jobs = 2;
    threads.threshold = 0;
    threads.chunkBytes = 1 + size % 97;
    threads.chunkLines = 1 + static_cast<long>(size % 5);
    converter.SetThreads(threads);
    const FileOutcome shared = ConvertFile(scratch, converter, run, oldOutput);
    FUZZ_REQUIRE(shared.result == file.result && shared.exists == file.exists && shared.output == file.output);
    FUZZ_REQUIRE(shared.report.failedLine == file.report.failedLine);
    FUZZ_REQUIRE(SameCheck(CheckWholeFile(&converter, run.request), check));
    return 0;
}
