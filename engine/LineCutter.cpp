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

// The offset of the first comma or tab of `text` from `from` on, or its size when there is none.
size_t FindDelimiter(std::string_view text, size_t from) {
    size_t i = from;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (const uint64_t bits = DelimiterBits(word)) return i + static_cast<size_t>(std::countr_zero(bits)) / 8;
    }
    while (i < text.size() && !IsFieldDelimiter(text[i])) ++i;
    return i;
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

LineCutter::LineCutter(const ConversionRequest& request, int inputFormat) : delimited_(inputFormat == Delimited) {
    for (int slot = 0; slot < kAttributeSlots; ++slot) {
        if (request.include[slot] == 0) continue;
        if (delimited_) {
            if (request.fieldNumber[slot] >= 1) positions_.push_back({slot, request.fieldNumber[slot], 0});
        } else {
            // Columns are 1-based and inclusive; only the first kFieldTextWidth of them are kept.
            const long first = std::max(request.beginColumn[slot], 1) - 1L;
            const long stop = std::min<long>(request.endColumn[slot], first + static_cast<long>(kFieldTextWidth));
            positions_.push_back({slot, first, stop});
            lastStop_ = std::max(lastStop_, stop);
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
    long field = 1;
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

void LineCutter::CutRow(const SheetRow& row, FieldTexts* fields) const {
    fields->fill(std::string_view());
    for (const Position& position : positions_) {
        if (position.first <= row.size()) (*fields)[position.slot] = FirstCharacters(row.Cell(static_cast<int>(position.first)));
    }
}

void LineCutter::CutColumns(std::string_view line, FieldTexts* fields) const {
    const long size = static_cast<long>(line.size());
    for (const Position& position : positions_) {
        if (position.first >= size || position.stop <= position.first) continue;
        (*fields)[position.slot] = line.substr(position.first, std::min(position.stop, size) - position.first);
    }
}

void LineCutter::CutInPieces(LineReader* reader, std::string_view first, FieldTexts* fields) {
    StartPieces();
    std::string_view piece = first;
    for (bool more = true; more && !CutPiece(piece);) more = reader->NextPiece(&piece);
    EndPieces(fields);
}

void LineCutter::StartPieces() {
    keptLength_.fill(0);
    nextField_ = positions_.begin();
    field_ = 1;
    fieldLength_ = 0;
    column_ = 0;
}

void LineCutter::Keep(int slot, std::string_view text) {
    std::memcpy(kept_[slot].data() + keptLength_[slot], text.data(), text.size());
    keptLength_[slot] += text.size();
}

void LineCutter::EndKeptField() {
    for (; nextField_ != positions_.end() && nextField_->first == field_; ++nextField_) {
        keptLength_[nextField_->slot] = 0;
        Keep(nextField_->slot, std::string_view(fieldStart_.data(), fieldLength_));
    }
    ++field_;
    fieldLength_ = 0;
}

bool LineCutter::CutPiece(std::string_view piece) {
    if (delimited_) {
        for (size_t i = 0; nextField_ != positions_.end();) {
            const size_t delimiter = FindDelimiter(piece, i);
            const size_t taken = std::min(delimiter - i, kFieldTextWidth - fieldLength_);
            std::memcpy(fieldStart_.data() + fieldLength_, piece.data() + i, taken);
            fieldLength_ += taken;
            if (delimiter == piece.size()) break;
            EndKeptField();
            i = delimiter + 1;
        }
        return nextField_ == positions_.end();
    }
    const long pieceStop = column_ + static_cast<long>(piece.size());
    for (const Position& position : positions_) {
        const long from = std::max(position.first, column_), to = std::min(position.stop, pieceStop);
        if (from < to) Keep(position.slot, piece.substr(from - column_, to - from));
    }
    column_ = pieceStop;
    return column_ >= lastStop_;
}

void LineCutter::EndPieces(FieldTexts* fields) {
    if (delimited_ && nextField_ != positions_.end()) EndKeptField();
    fields->fill(std::string_view());
    for (const Position& position : positions_) {
        if (keptLength_[position.slot] > 0) {
            (*fields)[position.slot] = std::string_view(kept_[position.slot].data(), keptLength_[position.slot]);
        }
    }
}
