#ifndef TALLYFORM_FUZZ_FUZZEDRUN_H
#define TALLYFORM_FUZZ_FUZZEDRUN_H

// A conversion run taken from a fuzz input, and the ways the conversion fuzzers run and check it.
//
// Input: one byte choosing the format and the reader (bit 0: column formatted; bit 1: read from a
// source in blocks, lines longer than a block in pieces; bits 2-4: the block size, 2^n bytes; bit 5:
// the target's own choice; bit 7: a raw format number follows), the header line count, then for
// each of the 20 slots an include byte (bit 0) and the field number, begin column, end column and
// option (FuzzBytes::Number); then one line of code definitions split at '|' (variant, three status
// lists, four value lists, species lists by row); the rest is the inventory text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/LineReader.h"
#include "engine/CheckReport.h"
#include "engine/ConversionReport.h"
#include "engine/ConversionRequest.h"
#include "engine/TreeDataConverter.h"
#include "engine/WholeFileCheck.h"

// A record line as written: the record and a carriage return and a line feed.
inline constexpr size_t kLineWidth = kTreeRecordWidth + 2;

struct FuzzedRun {
    ConversionRequest request;
    bool inBlocks = false;
    bool targetChoice = false;  // bit 5 of the first byte, for the target to use
    size_t blockSize = 1;
    std::string_view definitions;
    std::string_view text;
};

FuzzedRun Decode(const uint8_t* data, size_t size);

// Sets every list of the definitions from "variant|live|recent|older|desirable|acceptable|
// undesirable|unstockable|species row 0|species row 1|..." (a list the line lacks: empty), and
// builds their tables.
void LoadDefinitions(std::string_view line, CodeDefinitions* definitions);

// Lines as the reader counts them: every line feed ends one, and text after the last one is one more.
long CountLines(std::string_view text);

// Checks one record line: its width and line end, no end marker, and the shape of every field.
void CheckRecord(std::string_view line);

struct Outcome {
    int result;
    ConversionReport report;
    std::string output;
    std::string summary;
};

ConversionThreads OneThread();

// Gives a converter the run's code definitions and sets it to `threads`. The fuzzers keep their
// converters across inputs, as the programs keep theirs across runs: every run starts afresh.
void Prepare(const FuzzedRun& run, const ConversionThreads& threads, TreeDataConverter* converter);

// Converts `text` on `converter`, on the threads it is set to, looking for questionable values as
// `warnings` says.
Outcome RunOn(TreeDataConverter& converter, const FuzzedRun& run, std::string_view text, bool inBlocks,
              const WarningCollection& warnings = {});

// Converts `text` on a converter of its own (not one the caller has), on one thread.
Outcome Run(const FuzzedRun& run, std::string_view text, bool inBlocks);

// Checks the whole of `text` on `converter`.
CheckReport CheckOn(TreeDataConverter& converter, const FuzzedRun& run, std::string_view text, bool inBlocks);

// Whether the text starts with a byte-order mark.
bool StartsWithMark(std::string_view text);

// The text as the reader decodes it (a byte-order mark dropped, UTF-16 as UTF-8); false when it
// cannot be decoded.
bool DecodedText(std::string_view text, std::string* decoded);

// The conversion fuzzers share runs among threads on one input in kSharedRunShare, since handing
// chunks to the threads (kept by the converter across inputs) costs more than the rest of an input:
// on those whose FNV-1a hash of the bytes says so, so that a replay chooses as the fuzzing did.
inline constexpr uint32_t kSharedRunShare = 12;
bool SharesRun(const uint8_t* data, size_t size);

// Whether two checks found the same: counts, error and every listed line.
bool SameCheck(const CheckReport& a, const CheckReport& b);

#endif
