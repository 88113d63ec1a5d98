#include "engine/LineCutter.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

bool IsDelimiter(char c) { return c == ',' || c == '\t'; }

// The first comma or tab from `p` on, or `end`: eight bytes at a time while they last.
const char* NextDelimiter(const char* p, const char* end) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    constexpr uint64_t kCommas = kOnes * ',', kTabs = kOnes * '\t';
    for (; end - p >= 8; p += 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        const uint64_t commas = word ^ kCommas, tabs = word ^ kTabs;
        const uint64_t found = ((commas - kOnes) & ~commas & kHighs) | ((tabs - kOnes) & ~tabs & kHighs);
        if (found != 0) return p + std::countr_zero(found) / 8;
    }
    while (p != end && !IsDelimiter(*p)) ++p;
    return p;
}

std::string_view FirstCharacters(std::string_view text) { return text.substr(0, kFieldTextWidth); }
}  // namespace

LineCutter::LineCutter(const ConversionRequest& request) : delimited_(request.inputFormat == Delimited) {
    for (int slot = 0; slot < kAttributeSlots; ++slot) {
        if (request.include[slot] == 0) continue;
        if (delimited_) {
            if (request.fieldNumber[slot] >= 1) positions_.push_back({slot, request.fieldNumber[slot], 0});
        } else {
            positions_.push_back({slot, request.beginColumn[slot], request.endColumn[slot]});
        }
    }
    if (delimited_) {
        std::stable_sort(positions_.begin(), positions_.end(),
                         [](const Position& a, const Position& b) { return a.first < b.first; });
    }
}

void LineCutter::Cut(std::string_view line, FieldTexts* fields) const {
    fields->fill(std::string_view());
    if (delimited_) {
        CutDelimited(line, fields);
    } else {
        CutColumns(line, fields);
    }
}

void LineCutter::CutDelimited(std::string_view line, FieldTexts* fields) const {
    auto next = positions_.begin();
    const char* const end = line.data() + line.size();
    const char* start = line.data();
    for (int field = 1; next != positions_.end(); ++field) {
        const char* const stop = NextDelimiter(start, end);
        for (; next != positions_.end() && next->first == field; ++next) {
            (*fields)[next->slot] = FirstCharacters(std::string_view(start, stop - start));
        }
        if (stop == end) break;
        start = stop + 1;
    }
}

void LineCutter::CutColumns(std::string_view line, FieldTexts* fields) const {
    for (const Position& position : positions_) {
        const long first = std::max(position.first, 1) - 1L;
        const long last = position.last;  // one past the last column, 0-based
        if (first >= static_cast<long>(line.size()) || last <= first) continue;
        (*fields)[position.slot] = FirstCharacters(line.substr(first, last - first));
    }
}
