#ifndef TALLYFORM_ENGINE_RUNSUMMARY_H
#define TALLYFORM_ENGINE_RUNSUMMARY_H

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/FieldWarnings.h"
#include "engine/TreeRecord.h"

struct ConversionReport;

// How a summary writes a count: PlainCount writes its digits alone ("12345"), as the converter
// prints counts; the desktop program passes one that writes them as its progress window does, in
// the user's locale ("12,345"). Line numbers are written plain by every one.
using CountFormat = std::string (*)(long count);
std::string PlainCount(long count);

// What a conversion run wrote: how many records and plots, which species codes how often, and the
// DBH range. Filled by the converter record by record while a caller has attached it; the caller
// owns it and reads it after the run. Species codes are tallied one by one up to
// kTalliedSpeciesLimit different codes (real inventories have a few dozen); records of further
// codes are only counted, so that the summary stays small whatever the input.
inline constexpr size_t kTalliedSpeciesLimit = 4096;

class RunSummary {
public:
    // A summary that tallies at most `speciesLimit` different species codes one by one. A summary
    // of one part of a run, to be merged, tallies every code (SIZE_MAX).
    explicit RunSummary(size_t speciesLimit = kTalliedSpeciesLimit) : speciesLimit_(speciesLimit) {}

    // Forgets everything of the previous run.
    void Clear();

    // Counts one written record.
    void Add(const TreeRecord& record);

    // Counts the records of `part`, the summary of the records written next, as if each had been
    // added here in turn; exact when `part` tallies every code.
    void Merge(const RunSummary& part);

    long records() const { return records_; }
    // Records whose species code came after the first kTalliedSpeciesLimit different codes.
    long untalliedRecords() const { return untalliedRecords_; }
    size_t plots() const { return plots_.size(); }
    double smallestDbh() const { return smallestDbh_; }
    double largestDbh() const { return largestDbh_; }

    // Species codes with their record counts, most frequent first, then by code.
    std::vector<std::pair<std::string, long>> SpeciesTally() const;

    // The codes of SpeciesTally that the variant does not list, GRM not recognising them.
    std::vector<std::pair<std::string, long>> UnlistedSpecies(int variant) const;

    // The summary as lines of text, for the run that `report` describes: the records, the plots,
    // every species code with its count, the DBH range, one warning for each code the variant
    // does not list, and the questionable values counted, the first ones listed.
    std::string Text(int variant, const ConversionReport& report, CountFormat count = PlainCount) const;

    // The summary in a few lines, whatever the run wrote: the records, the plots, the most frequent
    // species codes with how many more there are, the DBH range, one line that counts the codes
    // the variant does not list, and one that counts the questionable values.
    std::string ShortText(int variant, const ConversionReport& report, CountFormat count = PlainCount) const;

    // How many species codes the short summary names.
    static constexpr size_t kShortSpeciesCount = 5;
    // How many questionable values the summary lists.
    static constexpr size_t kListedWarnings = 20;

    // The questionable values of the records written, for a run to count (a conversion is given
    // it with SetWarnings, listing kListedWarnings); cleared with the rest.
    WarningTally* warnings() { return &warnings_; }

private:
    std::string Head(const ConversionReport& report, CountFormat count) const;
    std::string UntalliedLine(CountFormat count) const;
    std::string DbhLine() const;
    std::string WarningsLine(CountFormat count) const;

    // Counts `records` more records of `code`, tallied when it is tallied already or there is
    // room for one more code.
    void AddSpecies(std::string_view code, long records);

    size_t speciesLimit_;
    long records_ = 0;
    long untalliedRecords_ = 0;
    std::unordered_set<int> plots_;
    std::unordered_map<std::string, long> species_;
    std::vector<std::string> speciesOrder_;  // the tallied codes in the order they first came
    double smallestDbh_ = 0.0;
    double largestDbh_ = 0.0;
    WarningTally warnings_;
};

// "1 record", "12 records".
std::string RecordCountText(long records, CountFormat count = PlainCount);

// What values on how many lines are counted: "3 warnings on 2 lines", "1 questionable value on 1 line".
enum class ValueNoun { Warnings, QuestionableValues };
std::string CountOnLinesText(long values, long lines, ValueNoun noun, CountFormat count = PlainCount);

// "1 header line", "0 header lines".
std::string HeaderLineCountText(long lines, CountFormat count = PlainCount);

#endif
