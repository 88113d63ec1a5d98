#include "engine/RunSummary.h"

#include <algorithm>
#include <initializer_list>

#include "base/NumberText.h"
#include "base/ShownText.h"
#include "definitions/VariantCatalogue.h"
#include "engine/TreeDataConverter.h"

namespace {

std::string OneDecimal(double value) {
    char text[kOneDecimalTextSize];
    return std::string(text, FormatOneDecimal(value, text));
}

std::string Shown(const std::string& code) { return code.empty() ? "(blank)" : ShownText(code); }

std::string Count(long n, const char* one, const char* many) {
    return std::to_string(n).append(" ").append(n == 1 ? one : many);
}

void AppendLine(std::string* text, std::initializer_list<std::string_view> parts) {
    for (const std::string_view part : parts) text->append(part);
    text->push_back('\n');
}

// "Species: DF 12, PP 10": the first `shown` entries of the tally, and how many more there are.
std::string SpeciesLine(const std::vector<std::pair<std::string, long>>& tally, size_t shown) {
    std::string line = "Species: ";
    for (size_t at = 0; at < tally.size() && at < shown; ++at) {
        line.append(at == 0 ? "" : ", ").append(Shown(tally[at].first)).append(" ").append(std::to_string(tally[at].second));
    }
    if (tally.size() > shown) line.append(" and ").append(std::to_string(tally.size() - shown)).append(" more");
    return line;
}

std::string UnlistedWarning(const std::string& code, long records) {
    return "Warning: species code " + Shown(code) + " (" + Count(records, "record", "records") +
           ") is not a species of the selected variant; GRM will not recognise it.";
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

// What both summaries start with: the records and, when there are any, the plots.
std::string RunSummary::Head(const ConversionReport& report) const {
    std::string text;
    if (report.result >= 0 && report.failedLine > 0) {
        AppendLine(&text, {"Records written before line ", std::to_string(report.failedLine), ": ", std::to_string(records_)});
    } else {
        AppendLine(&text, {"Records written: ", std::to_string(records_)});
    }
    if (records_ > 0) AppendLine(&text, {"Plots: ", std::to_string(plots())});
    return text;
}

std::string RunSummary::UntalliedLine() const {
    return "Species codes after the first " + std::to_string(kTalliedSpeciesLimit) + " different ones: " +
           Count(untalliedRecords_, "record", "records") + ", not tallied by code";
}

std::string RunSummary::DbhLine() const {
    return "DBH: " + OneDecimal(smallestDbh_) + " to " + OneDecimal(largestDbh_) + " inches";
}

std::string RunSummary::Text(int variant, const ConversionReport& report) const {
    std::string text = Head(report);
    if (records_ == 0) return text;
    const std::vector<std::pair<std::string, long>> tally = SpeciesTally();
    AppendLine(&text, {SpeciesLine(tally, tally.size())});
    if (untalliedRecords_ > 0) AppendLine(&text, {UntalliedLine()});
    AppendLine(&text, {DbhLine()});
    for (const auto& [code, count] : UnlistedSpecies(variant)) AppendLine(&text, {UnlistedWarning(code, count)});
    return text;
}

std::string RunSummary::ShortText(int variant, const ConversionReport& report) const {
    std::string text = Head(report);
    if (records_ == 0) return text;
    AppendLine(&text, {SpeciesLine(SpeciesTally(), kShortSpeciesCount)});
    AppendLine(&text, {DbhLine()});
    const std::vector<std::pair<std::string, long>> unlisted = UnlistedSpecies(variant);
    if (unlisted.size() == 1) {
        AppendLine(&text, {UnlistedWarning(unlisted.front().first, unlisted.front().second)});
    } else if (!unlisted.empty()) {
        long records = 0;
        for (const auto& entry : unlisted) records += entry.second;
        AppendLine(&text, {"Warning: ", std::to_string(unlisted.size()), " species codes (",
                           Count(records, "record", "records"),
                           ") are not species of the selected variant; GRM will not recognise them."});
    }
    return text;
}
