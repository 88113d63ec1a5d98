#include "engine/LineCutter.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

std::string_view FirstCharacters(std::string_view text) { return text.substr(0, kFieldTextWidth); }

// The high bit of every byte of `word` that is a comma or a tab, exactly (no carries between bytes).
uint64_t DelimiterBits(uint64_t word) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kLows = 0x7F7F7F7F7F7F7F7Full;
    const auto zeroBytes = [](uint64_t x) { return ~(((x & kLows) + kLows) | x | kLows); };
    return zeroBytes(word ^ (kOnes * ',')) | zeroBytes(word ^ (kOnes * '\t'));
}

}  // namespace

std::vector<std::string_view> SplitDelimitedFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (!IsFieldDelimiter(line[i])) continue;
        fields.push_back(line.substr(start, i - start));
        start = i + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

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
    const char* const data = line.data();
    const size_t size = line.size();
    auto next = positions_.begin();
    const auto last = positions_.end();
    int field = 1;
    size_t start = 0;
    // Field `field` ends at `stop`: hand it to every attribute that reads it.
    const auto endField = [&](size_t stop) {
        for (; next != last && next->first == field; ++next) {
            (*fields)[next->slot] = FirstCharacters(std::string_view(data + start, stop - start));
        }
        ++field;
        start = stop + 1;
    };
    size_t i = 0;
    for (; i + 8 <= size && next != last; i += 8) {
        uint64_t word;
        std::memcpy(&word, data + i, 8);
        for (uint64_t bits = DelimiterBits(word); bits != 0 && next != last; bits &= bits - 1) {
            endField(i + static_cast<size_t>(std::countr_zero(bits)) / 8);
        }
    }
    for (; i < size && next != last; ++i) {
        if (IsFieldDelimiter(data[i])) endField(i);
    }
    if (next != last) endField(size);
}

void LineCutter::CutColumns(std::string_view line, FieldTexts* fields) const {
    for (const Position& position : positions_) {
        const long first = std::max(position.first, 1) - 1L;
        const long last = position.last;  // one past the last column, 0-based
        if (first >= static_cast<long>(line.size()) || last <= first) continue;
        (*fields)[position.slot] = FirstCharacters(line.substr(first, last - first));
    }
}
