#ifndef TALLYFORM_ENGINE_RUNSUMMARY_H
#define TALLYFORM_ENGINE_RUNSUMMARY_H

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/TreeRecord.h"

struct ConversionReport;

// What a conversion run wrote: how many records and plots, which species codes how often, and the
// DBH range. Filled by the converter record by record while a caller has attached it; the caller
// owns it and reads it after the run. Species codes are tallied one by one up to
// kTalliedSpeciesLimit different codes (real inventories have a few dozen); records of further
// codes are only counted, so that the summary stays small whatever the input.
inline constexpr size_t kTalliedSpeciesLimit = 4096;

class RunSummary {
public:
    // Forgets everything of the previous run.
    void Clear();

    // Counts one written record.
    void Add(const TreeRecord& record);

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
    // every species code with its count, the DBH range and one warning for each code the variant
    // does not list.
    std::string Text(int variant, const ConversionReport& report) const;

    // The summary in a few lines, whatever the run wrote: the records, the plots, the most frequent
    // species codes with how many more there are, the DBH range, and one line that counts the codes
    // the variant does not list.
    std::string ShortText(int variant, const ConversionReport& report) const;

    // How many species codes the short summary names.
    static constexpr size_t kShortSpeciesCount = 5;

private:
    std::string Head(const ConversionReport& report) const;
    std::string UntalliedLine() const;
    std::string DbhLine() const;

    long records_ = 0;
    long untalliedRecords_ = 0;
    std::unordered_set<int> plots_;
    std::unordered_map<std::string, long> species_;
    double smallestDbh_ = 0.0;
    double largestDbh_ = 0.0;
};

// "1 record", "12 records".
std::string RecordCountText(long records);

#endif
