/*
 * Sums up the records of a run and words the sums as lines of text. Add takes in one record and
 * Merge the summary of another part; both pass species codes to AddSpecies, which holds the tally
 * to speciesLimit_ codes. The tallied counts and untalliedRecords_ together stay equal to
 * records_. Text and ShortText begin with Head and end there when no record was added; otherwise
 * species, dbh range, unlisted codes and warnings follow. Counts are written by the caller's
 * CountFormat, line numbers as plain digits.
 */
#include "engine/RunSummary.h"

#include <algorithm>

#include "base/NumberText.h"
#include "base/ShownText.h"
#include "definitions/VariantCatalogue.h"
#include "engine/TreeDataConverter.h"
#include "text/StringTable.h"

namespace {

// The value returned by the formatter bounds the string, so the buffer's unused rest is left out.
std::string OneDecimal(double value) {
    char text[kOneDecimalTextSize];
    return std::string(text, FormatOneDecimal(value, text));
}

// An empty code would leave nothing to read before its count, so a text of the string table stands
// in for it.
std::string Shown(const std::string& code) {
    return code.empty() ? std::string(LoadResourceString(kSummaryBlankCode)) : ShownText(code);
}

void AppendLine(std::string* text, std::string_view line) {
    text->append(line);
    text->push_back('\n');
}

// "Species: DF 12, PP 10": the first `shown` entries of the tally, and how many more there are.
std::string SpeciesLine(const std::vector<std::pair<std::string, long>>& tally, size_t shown, CountFormat count) {
    std::string entries;
    for (size_t at = 0; at < tally.size() && at < shown; ++at) {
        if (at > 0) entries += ", ";
        entries += FormatResourceString(kSummarySpeciesEntry, {Shown(tally[at].first), count(tally[at].second)});
    }
    // With 8 codes and `shown` 5, the five entries are wrapped in a text that tells of 3 more.
    // Text passes the tally's own size and so never gets here.
    if (tally.size() > shown)
        entries = FormatResourceString(kSummaryMoreSpecies, {entries, count(static_cast<long>(tally.size() - shown))});
    return FormatResourceString(kSummarySpecies, {entries});
}

std::string UnlistedWarning(const std::string& code, long records, CountFormat count) {
    return FormatResourceString(kSummaryUnlistedSpecies, {Shown(code), RecordCountText(records, count)});
}

}  // namespace

std::string PlainCount(long count) { return std::to_string(count); }

// Only exactly 1 takes the singular; 0 is worded like the larger counts.
std::string RecordCountText(long records, CountFormat count) {
    return FormatResourceString(records == 1 ? kRecordCountOne : kRecordCountMany, {count(records)});
}

// The values and the lines choose singular or plural separately, since one line can hold several
// values: 3 values on 1 line joins the plural count with the one-line form.
std::string CountOnLinesText(long values, long lines, ValueNoun noun, CountFormat count) {
    const bool warnings = noun == ValueNoun::Warnings;
    const std::string counted =
        values == 1 ? std::string(LoadResourceString(warnings ? kOneWarning : kOneQuestionable))
                    : FormatResourceString(warnings ? kWarningCount : kQuestionableCount, {count(values)});
    return lines == 1 ? FormatResourceString(kCountOnOneLine, {counted})
                      : FormatResourceString(kCountOnLines, {counted, count(lines)});
}

std::string HeaderLineCountText(long lines, CountFormat count) {
    return lines == 1 ? std::string(LoadResourceString(kOneHeaderLine))
                      : FormatResourceString(kHeaderLineCount, {count(lines)});
}

// Assigning a fresh summary resets the members together; the species limit is handed on because it
// is a setting, not a sum.
void RunSummary::Clear() { *this = RunSummary(speciesLimit_); }

void RunSummary::Add(const TreeRecord& record) {
    // The first record sets both bounds whatever they held, so records_ must be raised only after
    // these two tests.
    if (records_ == 0 || record.dbh < smallestDbh_) smallestDbh_ = record.dbh;
    if (records_ == 0 || record.dbh > largestDbh_) largestDbh_ = record.dbh;
    ++records_;
    plots_.insert(record.plotId);
    AddSpecies(std::string_view(record.speciesCode, record.speciesLength), 1);
}

// Once the tally is full, a code already in it goes on counting, while records of a new code are
// only added to untalliedRecords_ and the code is not kept. With a limit of 2, the records DF, PP,
// GF, DF give DF 2, PP 1 and one untallied. speciesOrder_ gets a code exactly when species_ does.
void RunSummary::AddSpecies(std::string_view code, long records) {
    auto found = species_.find(std::string(code));
    if (found != species_.end()) {
        found->second += records;
    } else if (species_.size() < speciesLimit_) {
        species_.emplace(std::string(code), records);
        speciesOrder_.emplace_back(code);
    } else {
        untalliedRecords_ += records;
    }
}

// The part's sums are added to this summary and the part stays unchanged; warnings_ is not
// touched.
void RunSummary::Merge(const RunSummary& part) {
    // The dbh bounds of a part without records come from no tree and must not reach the
    // comparisons below.
    if (part.records_ == 0) return;
    if (records_ == 0 || part.smallestDbh_ < smallestDbh_) smallestDbh_ = part.smallestDbh_;
    if (records_ == 0 || part.largestDbh_ > largestDbh_) largestDbh_ = part.largestDbh_;
    records_ += part.records_;
    plots_.insert(part.plots_.begin(), part.plots_.end());
    // Following the order of first appearance gives the places still left in the tally to the
    // codes the part met earliest. The lookup with at() finds every code, since AddSpecies enters
    // it in both containers.
    for (const std::string& code : part.speciesOrder_) AddSpecies(code, part.species_.at(code));
    untalliedRecords_ += part.untalliedRecords_;
}

std::vector<std::pair<std::string, long>> RunSummary::SpeciesTally() const {
    std::vector<std::pair<std::string, long>> tally(species_.begin(), species_.end());
    std::sort(tally.begin(), tally.end(), [](const auto& a, const auto& b) {
        // Larger counts come first and equal counts go by code, so PP 10, DF 12, GF 10 becomes DF,
        // GF, PP. As no code occurs twice, the order is fully settled and does not depend on how
        // the records came in.
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    return tally;
}

// Keeps the order of SpeciesTally, so the unlisted code with the most records comes first. Codes
// that found no place in the tally are not looked up.
std::vector<std::pair<std::string, long>> RunSummary::UnlistedSpecies(int variant) const {
    std::vector<std::pair<std::string, long>> unlisted;
    for (const auto& entry : SpeciesTally()) {
        bool listed = false;
        // Reads the variant's rows one by one until a code matches exactly; a code without a match
        // costs a pass over the whole list.
        for (int row = 0; row < SpeciesCount(variant) && !listed; ++row) {
            listed = SpeciesCodeAt(variant, row) == entry.first;
        }
        if (!listed) unlisted.push_back(entry);
    }
    return unlisted;
}

// What both summaries start with: the records and, when there are any, the plots.
std::string RunSummary::Head(const ConversionReport& report, CountFormat count) const {
    std::string text;
    if (!report.sheetName.empty()) AppendLine(&text, FormatResourceString(kSummarySheetRead, {report.sheetName}));
    // A result of 0 or more is the slot of a failing attribute. With a failed line known as well,
    // the count is worded as the records before that line instead of a plain total.
    if (report.result >= 0 && report.failedLine > 0) {
        AppendLine(&text, FormatResourceString(kSummaryRecordsBeforeLine,
                                               {std::to_string(report.failedLine), count(records_)}));
    } else {
        AppendLine(&text, FormatResourceString(kSummaryRecordsWritten, {count(records_)}));
    }
    if (records_ > 0) AppendLine(&text, FormatResourceString(kSummaryPlots, {count(static_cast<long>(plots()))}));
    if (report.semicolonSeparated) AppendLine(&text, std::string(LoadResourceString(kReadAsSemicolonSeparated)));
    return text;
}

std::string RunSummary::UntalliedLine(CountFormat count) const {
    return FormatResourceString(
        kSummaryUntallied, {count(static_cast<long>(kTalliedSpeciesLimit)), RecordCountText(untalliedRecords_, count)});
}

std::string RunSummary::DbhLine() const {
    return FormatResourceString(kSummaryDbh, {OneDecimal(smallestDbh_), OneDecimal(largestDbh_)});
}

std::string RunSummary::WarningsLine(CountFormat count) const {
    return FormatResourceString(
        kDoneWarnings, {CountOnLinesText(warnings_.warnings, warnings_.lines, ValueNoun::QuestionableValues, count)});
}

std::string RunSummary::Text(int variant, const ConversionReport& report, CountFormat count) const {
    std::string text = Head(report, count);
    // Without records there is no species to list, and the dbh bounds hold no measured value.
    if (records_ == 0) return text;
    const std::vector<std::pair<std::string, long>> tally = SpeciesTally();
    AppendLine(&text, SpeciesLine(tally, tally.size(), count));
    if (untalliedRecords_ > 0) AppendLine(&text, UntalliedLine(count));
    AppendLine(&text, DbhLine());
    for (const auto& [code, records] : UnlistedSpecies(variant))
        AppendLine(&text, UnlistedWarning(code, records, count));
    if (warnings_.warnings == 0) return text;
    AppendLine(&text, WarningsLine(count));
    // Tells how many warnings are listed apart from the total above, because the two counts are
    // kept separately and need not agree.
    AppendLine(&text, FormatResourceString(kDoneWarningsListed, {count(static_cast<long>(warnings_.listed.size()))}));
    for (const LineWarning& line : warnings_.listed) {
        AppendLine(&text, FormatResourceString(kFailedWarningDetail,
                                               {std::to_string(line.lineNumber), NamedWarningText(line.warning)}));
    }
    return text;
}

// Shortens Text: species past kShortSpeciesCount shrink to a number, the untallied line is left
// out, and warnings are counted but not listed.
std::string RunSummary::ShortText(int variant, const ConversionReport& report, CountFormat count) const {
    std::string text = Head(report, count);
    if (records_ == 0) return text;
    AppendLine(&text, SpeciesLine(SpeciesTally(), kShortSpeciesCount, count));
    AppendLine(&text, DbhLine());
    const std::vector<std::pair<std::string, long>> unlisted = UnlistedSpecies(variant);
    if (unlisted.size() == 1) {
        AppendLine(&text, UnlistedWarning(unlisted.front().first, unlisted.front().second, count));
    } else if (!unlisted.empty()) {
        // Several unlisted codes share one line that names none of them: 3 records of one code and
        // 2 of another give 2 codes and 5 records.
        long records = 0;
        for (const auto& entry : unlisted) records += entry.second;
        AppendLine(&text, FormatResourceString(kSummaryUnlistedSpeciesCodes, {count(static_cast<long>(unlisted.size())),
                                                                              RecordCountText(records, count)}));
    }
    if (warnings_.warnings > 0) AppendLine(&text, WarningsLine(count));
    return text;
}
