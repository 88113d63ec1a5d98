// Benchmarks of whole conversions, file to file, of generated inventories, and of the check of the
// same files, which must run at least as fast. Each runs on one thread (jobs:1) and on every core
// (jobs:0), timed by the clock on the wall. The delimited inventory also converts with every field
// quoted (ConvertQuoted), which must stay within a quarter of its plain twin's time.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/InventoryGenerator.h"
#include "base/ByteScan.h"
#include "engine/DelimitedSyntax.h"
#include "engine/ProcessCommand.h"
#include "engine/TreeDataConverter.h"
#include "engine/WholeFileCheck.h"
#include "settings/Responses.h"

namespace {

constexpr long kRecords = 1000000;

const GeneratedInventory& Inventory() {
    // The static runs the generator once, on the first call, and every benchmark then shares the
    // same files. That call comes before a benchmark's timed loop, so generating is not measured.
    static const GeneratedInventory files = [] {
        const std::string folder = (std::filesystem::temp_directory_path() / "tallyform-bench").string();
        std::filesystem::create_directories(folder);
        GeneratedInventory generated;
        std::string error;
        if (!GenerateInventory(folder, kRecords, &generated, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            // Without the files no benchmark here can run, so the whole program ends instead of
            // one benchmark being skipped.
            std::exit(1);
        }
        return generated;
    }();
    return files;
}

// Runs `converter` on the benchmark's threads: its argument, 0 for every core.
void UseJobs(const benchmark::State& state, TreeDataConverter* converter) {
    // Changes a copy of the converter's own settings, so that everything in them other than jobs
    // stays as it was.
    ConversionThreads threads = converter->threads();
    threads.jobs = static_cast<int>(state.range(0));
    converter->SetThreads(threads);
}

// The form of a settings file, loaded into `converter`, with `input` entered; false when the
// settings are rejected.
bool LoadForm(const std::string& settings, const std::string& input, TreeDataConverter* converter, FormSettings* form) {
    if (!converter->LoadSettings(settings)) return false;
    CopyResponsesToForm(converter->responses(), form);
    form->inputFileName = input;
    return true;
}

void Convert(benchmark::State& state, const std::string& settings, const std::string& input,
             bool collectWarnings = false) {
    TreeDataConverter converter;
    WarningTally warnings;
    if (collectWarnings) converter.SetWarnings({&warnings});
    FormSettings form;
    if (!LoadForm(settings, input, &converter, &form)) {
        state.SkipWithError("settings file rejected");
        return;
    }
    form.outputFileName = input + ".grm";
    UseJobs(state, &converter);
    for (auto _ : state) {
        const ProcessMessage message = RunProcessCommand(form, &converter);
        if (message.result != ConversionSucceeded) state.SkipWithError(message.text.c_str());
    }
    state.counters["warnings"] = static_cast<double>(warnings.warnings);  // every run has it, for the CSV report
    state.SetItemsProcessed(state.iterations() * converter.report().recordsWritten);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(input)));
}

// The check of the whole file: read and converted as by Convert, nothing written.
void Check(benchmark::State& state, const std::string& settings, const std::string& input) {
    TreeDataConverter converter;
    FormSettings form;
    if (!LoadForm(settings, input, &converter, &form)) {
        state.SkipWithError("settings file rejected");
        return;
    }
    CheckReport report;
    UseJobs(state, &converter);
    for (auto _ : state) {
        const ProcessMessage message = RunCheckCommand(form, &converter, &report);
        if (message.result != ConversionSucceeded || report.failingLines != 0)
            state.SkipWithError(message.text.c_str());
    }
    state.SetItemsProcessed(state.iterations() * report.recordsChecked);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(input)));
}

// Counts what it is given and keeps nothing: the conversion alone, without the file system.
class CountingSink : public RecordSink {
public:
    void Append(std::string_view bytes) override { bytes_ += bytes.size(); }
    // With a sink that reports no failure, an unsuccessful result in the benchmark comes from
    // reading or converting, not from output.
    bool Finish() override { return true; }
    void Discard() override {}
    std::string error() const override { return {}; }

private:
    size_t bytes_ = 0;
};

// The bytes of a file.
std::string FileText(const std::string& path) {
    std::string text;
    // Binary mode keeps every byte, line ends included. A file that cannot be opened gives an
    // empty text, which a caller cannot tell from an empty file.
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char block[1 << 16];
        // The last block is usually short, so only the n bytes read are appended; a count of 0, at
        // the end or on a read error, stops the loop.
        for (size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) text.append(block, n);
        std::fclose(file);
    }
    return text;
}

// The delimited inventory converted from memory into memory.
void BM_ConvertDelimitedInMemory(benchmark::State& state) {
    TreeDataConverter converter;
    if (!converter.LoadSettings(Inventory().delimitedSettings)) {
        state.SkipWithError("settings file rejected");
        return;
    }
    FormSettings form;
    // No input or output name is entered here, because ConvertLines is given its reader and sink
    // directly.
    CopyResponsesToForm(converter.responses(), &form);
    const ConversionRequest request = BuildConversionRequest(form);
    // Read before the loop, so the disk has no part in the time; the text stays alive for the
    // readers of all iterations.
    const std::string text = FileText(Inventory().delimitedFile);
    UseJobs(state, &converter);
    for (auto _ : state) {
        // Reading moves a reader forward, so each iteration needs a new one to start at the first
        // line again.
        LineReader input(text);
        CountingSink output;
        if (converter.ConvertLines(&input, &output, request) != ConversionSucceeded) {
            state.SkipWithError("the conversion failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * converter.report().recordsWritten);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// The delimited inventory checked in memory: the conversion alone, without its writing.
void BM_CheckDelimitedInMemory(benchmark::State& state) {
    TreeDataConverter converter;
    FormSettings form;
    if (!LoadForm(Inventory().delimitedSettings, Inventory().delimitedFile, &converter, &form)) {
        state.SkipWithError("settings file rejected");
        return;
    }
    const ConversionRequest request = BuildConversionRequest(form);
    const std::string text = FileText(Inventory().delimitedFile);
    CheckReport report;
    UseJobs(state, &converter);
    for (auto _ : state) {
        LineReader input(text);
        // Each iteration replaces the whole report, so the counts used after the loop are those of
        // one pass, not a running sum.
        report = CheckLines(&converter, &input, request);
        if (report.result != ConversionSucceeded || report.failingLines != 0) state.SkipWithError("the check failed");
    }
    state.SetItemsProcessed(state.iterations() * report.recordsChecked);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_ConvertDelimited(benchmark::State& state) {
    Convert(state, Inventory().delimitedSettings, Inventory().delimitedFile);
}
void BM_ConvertQuoted(benchmark::State& state) {
    Convert(state, Inventory().delimitedSettings, Inventory().quotedFile);
}
void BM_ConvertColumns(benchmark::State& state) { Convert(state, Inventory().columnSettings, Inventory().columnFile); }
// The conversion as the converter runs it, its questionable values collected (argument 1) or not
// (0), timed by the CPU time of every thread, to weigh the collecting.
void BM_ConvertCollecting(benchmark::State& state) {
    const bool delimited = state.range(1) == 0;
    Convert(state, delimited ? Inventory().delimitedSettings : Inventory().columnSettings,
            delimited ? Inventory().delimitedFile : Inventory().columnFile, state.range(2) != 0);
}
void BM_CheckDelimited(benchmark::State& state) {
    Check(state, Inventory().delimitedSettings, Inventory().delimitedFile);
}
void BM_CheckColumns(benchmark::State& state) { Check(state, Inventory().columnSettings, Inventory().columnFile); }

// The fully quoted inventory grouped into records as the reading thread of a conversion on every
// core groups it, a window of whole lines at a time: the reading that no other thread shares.
void BM_GroupQuotedRecords(benchmark::State& state) {
    const std::string text = FileText(Inventory().quotedFile);
    const DelimitedRecords grouping(DelimitedDialect::CommaTab);
    constexpr size_t kWindow = LineReader::kDefaultBlockSize;
    long records = 0;
    for (auto _ : state) {
        records = 0;
        for (size_t at = 0; at < text.size();) {
            const std::string_view window = std::string_view(text).substr(at, kWindow);
            const size_t lines = window.rfind('\n') + 1;
            long joined = 0;
            const size_t whole = grouping.WholeRecords(window.substr(0, lines), &joined);
            records += byte_scan::CountByte(window.data(), window.data() + whole, '\n') - joined;
            at += whole;
        }
        benchmark::DoNotOptimize(records);
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

}  // namespace

// Every run on one thread and on every core (jobs 0), timed on the wall clock in milliseconds.
void OnOneThreadAndEveryCore(benchmark::internal::Benchmark* run) {
    run->ArgName("jobs")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
}

BENCHMARK(BM_ConvertDelimited)->Apply(OnOneThreadAndEveryCore);
BENCHMARK(BM_ConvertQuoted)->Apply(OnOneThreadAndEveryCore);
BENCHMARK(BM_ConvertColumns)->Apply(OnOneThreadAndEveryCore);
BENCHMARK(BM_ConvertCollecting)
    ->ArgNames({"jobs", "columns", "warnings"})
    ->ArgsProduct({{1, 0}, {0, 1}, {0, 1}})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_CheckDelimited)->Apply(OnOneThreadAndEveryCore);
BENCHMARK(BM_CheckColumns)->Apply(OnOneThreadAndEveryCore);
BENCHMARK(BM_ConvertDelimitedInMemory)->Apply(OnOneThreadAndEveryCore);
BENCHMARK(BM_CheckDelimitedInMemory)->Apply(OnOneThreadAndEveryCore);
BENCHMARK(BM_GroupQuotedRecords)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
