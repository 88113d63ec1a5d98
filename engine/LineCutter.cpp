#include "engine/LineCutter.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The characters of a field's text that an attribute can use.
std::string_view FirstCharacters(std::string_view text) { return text.substr(0, kFieldTextWidth); }

// A block of the line scanned at once for delimiters.
constexpr size_t kBlock = 16;

// One bit for each of the kBlock bytes at `p` that is a comma or a tab, bit k for byte k.
inline uint32_t DelimiterMask(const char* p) {
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')));
    return static_cast<uint32_t>(_mm_movemask_epi8(hits));
#else
    uint32_t mask = 0;
    for (size_t k = 0; k < kBlock; ++k) mask |= static_cast<uint32_t>(IsFieldDelimiter(p[k])) << k;
    return mask;
#endif
}

// Calls `take(offset)` for each comma or tab of `text`, in order, from offset `from` on, until it
// returns false. Returns false when `take` ended the scan, true when the text ran out first.
template <typename Take>
inline bool ForEachDelimiter(std::string_view text, size_t from, Take&& take) {
    const char* const data = text.data();
    const size_t size = text.size();
    size_t i = from;
    for (; i + kBlock <= size; i += kBlock) {
        for (uint32_t mask = DelimiterMask(data + i); mask != 0; mask &= mask - 1) {
            if (!take(i + static_cast<size_t>(std::countr_zero(mask)))) return false;
        }
    }
    if (i == size) return true;
    if (size >= kBlock) {
        // The last block overlaps the one before: its bytes before `i` were scanned already.
        const size_t base = size - kBlock;
        for (uint32_t mask = DelimiterMask(data + base) >> (i - base); mask != 0; mask &= mask - 1) {
            if (!take(i + static_cast<size_t>(std::countr_zero(mask)))) return false;
        }
        return true;
    }
    for (; i < size; ++i) {
        if (IsFieldDelimiter(data[i]) && !take(i)) return false;
    }
    return true;
}

// The offset of the first comma or tab of `text` from `from` on, or its size when there is none.
size_t FindDelimiter(std::string_view text, size_t from) {
    size_t found = text.size();
    ForEachDelimiter(text, from, [&](size_t at) {
        found = at;
        return false;
    });
    return found;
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
            if (stop > first) positions_.push_back({slot, first, stop});  // an empty range never gives a text
            lastStop_ = std::max(lastStop_, stop);
        }
    }
    if (delimited_) {
        std::stable_sort(positions_.begin(), positions_.end(),
                         [](const Position& a, const Position& b) { return a.first < b.first; });
        IndexFields();
    }
}

void LineCutter::IndexFields() {
    static_assert(kBlockFields >= kBlock);
    if (positions_.empty() || positions_.back().first > kMostIndexedFields) return;
    std::array<bool, kAttributeSlots> filled{};
    for (const Position& position : positions_) filled[position.slot] = true;
    const auto spare = std::find(filled.begin(), filled.end(), false);
    if (spare == filled.end()) return;  // every slot read: no spare, by positions
    spareSlot_ = static_cast<int>(spare - filled.begin());
    lastIndexedField_ = positions_.back().first;
    // Fields nothing reads, and those a block's scan passes after the last one read, go to the spare.
    slotOfField_.assign(static_cast<size_t>(lastIndexedField_) + 1 + kBlockFields, static_cast<uint8_t>(spareSlot_));
    std::vector<bool> read(slotOfField_.size(), false);
    for (const Position& position : positions_) {
        const auto field = static_cast<size_t>(position.first);
        if (read[field]) {  // a field read twice: by positions
            slotOfField_.clear();
            return;
        }
        read[field] = true;
        slotOfField_[field] = static_cast<uint8_t>(position.slot);
    }
}

namespace {

// Empties every text, one 16-byte store each (the compiler's own clearing of the array is a string
// store of single words, each counted).
template <size_t... slot>
void ClearTexts(FieldTexts* fields, std::index_sequence<slot...>) {
#if defined(__SSE2__)
    static_assert(sizeof(std::string_view) == 16);
    auto* const texts = reinterpret_cast<__m128i*>(fields->data());
    const __m128i empty = _mm_setzero_si128();
    (_mm_storeu_si128(texts + slot, empty), ...);
#else
    (((*fields)[slot] = std::string_view()), ...);
#endif
}

}  // namespace

void LineCutter::Cut(std::string_view line, FieldTexts* fields) const {
    ClearTexts(fields, std::make_index_sequence<kAttributeSlots>());
    if (line.data() == nullptr) line = std::string_view("", 0);  // a field the line has is never null
    if (delimited_) {
        CutDelimited(line, fields);
    } else {
        CutColumns(line, fields);
    }
}

void LineCutter::CutDelimited(std::string_view line, FieldTexts* fields) const {
    if (slotOfField_.empty()) {
        CutDelimitedByPositions(line, fields);
        return;
    }
    const char* const data = line.data();
    const size_t size = line.size();
    const uint8_t* const slotOf = slotOfField_.data();
    const auto lastField = static_cast<size_t>(lastIndexedField_);
    std::string_view* const texts = fields->data();
    size_t field = 1;  // the field the scan is in
    size_t start = 0;  // where that field begins
    // Field `field` ends at `stop`: hands it to the attribute that reads it, if any.
    const auto endField = [&](size_t stop) {
        texts[slotOf[field]] = std::string_view(data + start, std::min(stop - start, kFieldTextWidth));
        start = stop + 1;
        ++field;
    };
    // Whole blocks, each to its last delimiter; the scan stops after the block that ends the last
    // field read.
    size_t i = 0;
    for (; i + kBlock <= size && field <= lastField; i += kBlock) {
        for (uint32_t mask = DelimiterMask(data + i); mask != 0; mask &= mask - 1) endField(i + static_cast<size_t>(std::countr_zero(mask)));
    }
    if (field <= lastField && i < size) {
        uint32_t mask = 0;
        if (size >= kBlock) {
            // The last block overlaps the one before: its bytes before `i` were scanned already.
            mask = DelimiterMask(data + size - kBlock) >> (i - (size - kBlock));
        } else {
            for (size_t k = i; k < size; ++k) mask |= static_cast<uint32_t>(IsFieldDelimiter(data[k])) << (k - i);
        }
        for (; mask != 0; mask &= mask - 1) endField(i + static_cast<size_t>(std::countr_zero(mask)));
    }
    if (field <= lastField) endField(size);
    texts[spareSlot_] = std::string_view();
}

void LineCutter::CutDelimitedByPositions(std::string_view line, FieldTexts* fields) const {
    auto next = positions_.begin();
    const auto last = positions_.end();
    if (next == last) return;
    const char* const data = line.data();
    long field = 1;        // the field the scan is in
    long wanted = next->first;
    size_t start = 0;      // where that field begins
    // Field `field` ends at `stop`: hands it to every attribute that reads it; false once none is left.
    const auto endField = [&](size_t stop) {
        if (field == wanted) {
            const std::string_view text(data + start, std::min(stop - start, kFieldTextWidth));
            do {
                (*fields)[next->slot] = text;
            } while (++next != last && next->first == field);
            if (next == last) return false;
            wanted = next->first;
        }
        ++field;
        start = stop + 1;
        return true;
    };
    if (ForEachDelimiter(line, 0, endField)) endField(line.size());
}

void LineCutter::CutRow(const SheetRow& row, FieldTexts* fields) const {
    fields->fill(std::string_view());
    for (const Position& position : positions_) {
        const std::string_view cell =
            position.first <= row.size() ? FirstCharacters(row.Cell(static_cast<int>(position.first))) : std::string_view();
        (*fields)[position.slot] = cell.data() != nullptr ? cell : std::string_view("", 0);
    }
}

void LineCutter::CutColumns(std::string_view line, FieldTexts* fields) const {
    const long size = static_cast<long>(line.size());
    if (size >= lastStop_) {
        // The line holds every column range whole, as nearly every line does.
        for (const Position& position : positions_) {
            (*fields)[position.slot] = std::string_view(line.data() + position.first,
                                                        static_cast<size_t>(position.stop - position.first));
        }
        return;
    }
    for (const Position& position : positions_) {
        if (position.first >= size) continue;
        (*fields)[position.slot] = std::string_view(line.data() + position.first,
                                                    static_cast<size_t>(std::min(position.stop, size) - position.first));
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
    for (auto position = positions_.begin(); position != positions_.end(); ++position) {
        // A delimited line had every field before the next one it would have filled.
        if (keptLength_[position->slot] > 0 || (delimited_ && position < nextField_)) {
            (*fields)[position->slot] = std::string_view(kept_[position->slot].data(), keptLength_[position->slot]);
        }
    }
}
