#include "engine/RunSummary.h"

#include <algorithm>
#include <initializer_list>

#include "definitions/VariantCatalogue.h"
#include "engine/NumberText.h"
#include "engine/TreeDataConverter.h"

namespace {

std::string OneDecimal(double value) {
    char text[330];
    return std::string(text, FormatOneDecimal(value, text));
}

std::string Shown(const std::string& code) { return code.empty() ? "(blank)" : code; }

std::string Count(long n, const char* one, const char* many) {
    return std::to_string(n).append(" ").append(n == 1 ? one : many);
}

}  // namespace

void RunSummary::Clear() { *this = RunSummary(); }

void RunSummary::Add(const TreeRecord& record) {
    if (records_ == 0 || record.dbh < smallestDbh_) smallestDbh_ = record.dbh;
    if (records_ == 0 || record.dbh > largestDbh_) largestDbh_ = record.dbh;
    ++records_;
    plots_.insert(record.plotId);
    const std::string_view code(record.speciesCode, record.speciesLength);
    auto found = species_.find(std::string(code));
    if (found != species_.end()) {
        ++found->second;
    } else if (species_.size() < kTalliedSpeciesLimit) {
        species_.emplace(std::string(code), 1);
    } else {
        ++untalliedRecords_;
    }
}

std::vector<std::pair<std::string, long>> RunSummary::SpeciesTally() const {
    std::vector<std::pair<std::string, long>> tally(species_.begin(), species_.end());
    std::sort(tally.begin(), tally.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    return tally;
}

std::vector<std::pair<std::string, long>> RunSummary::UnlistedSpecies(int variant) const {
    std::vector<std::pair<std::string, long>> unlisted;
    for (const auto& entry : SpeciesTally()) {
        bool listed = false;
        for (int row = 0; row < SpeciesCount(variant) && !listed; ++row) {
            listed = SpeciesCodeAt(variant, row) == entry.first;
        }
        if (!listed) unlisted.push_back(entry);
    }
    return unlisted;
}

std::string RunSummary::Text(int variant, const ConversionReport& report) const {
    std::string text;
    const auto line = [&text](std::initializer_list<std::string_view> parts) {
        for (const std::string_view part : parts) text.append(part);
        text.push_back('\n');
    };
    if (report.result >= 0 && report.failedLine > 0) {
        line({"Records written before line ", std::to_string(report.failedLine), ": ", std::to_string(records_)});
    } else {
        line({"Records written: ", std::to_string(records_)});
    }
    if (records_ == 0) return text;
    line({"Plots: ", std::to_string(plots())});
    std::string tally;
    for (const auto& [code, count] : SpeciesTally()) {
        tally.append(tally.empty() ? "" : ", ").append(Shown(code)).append(" ").append(std::to_string(count));
    }
    line({"Species: ", tally});
    if (untalliedRecords_ > 0) {
        line({"Species codes after the first ", std::to_string(kTalliedSpeciesLimit), " different ones: ",
              Count(untalliedRecords_, "record", "records"), ", not tallied by code"});
    }
    line({"DBH: ", OneDecimal(smallestDbh_), " to ", OneDecimal(largestDbh_), " inches"});
    for (const auto& [code, count] : UnlistedSpecies(variant)) {
        line({"Warning: species code ", Shown(code), " (", Count(count, "record", "records"),
              ") is not a species of the selected variant; GRM will not recognise it."});
    }
    return text;
}
