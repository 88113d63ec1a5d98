#include "engine/LineCutter.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "base/ByteScan.h"
#include "text/StringTable.h"

namespace {

// The characters of a field's text that an attribute can use.
std::string_view FirstCharacters(std::string_view text) { return text.substr(0, kFieldTextWidth); }

// A block of the line scanned at once for delimiters.
constexpr size_t kBlock = byte_scan::kBlock;

// The delimiters and the quotes of the kBlock bytes at `p`: bit k for byte k.
struct BlockMasks {
    uint32_t delimiters;
    uint32_t quotes;
};

inline BlockMasks MasksAt(const char* p, char delimiter, char otherDelimiter) {
    const byte_scan::Masks masks = byte_scan::MatchMasks(p, delimiter, otherDelimiter, kQuote);
    return {masks.pair, masks.single};
}

// The masks of the bytes of `data` from `from` to `size` (at most kBlock of them): bit k for byte
// from + k. The last block of a line overlaps the one before, whose bytes were scanned already.
inline BlockMasks MasksFrom(const char* data, size_t from, size_t size, char delimiter, char otherDelimiter) {
    if (from + kBlock <= size) return MasksAt(data + from, delimiter, otherDelimiter);
    if (size >= kBlock) {
        const size_t base = size - kBlock;
        const BlockMasks masks = MasksAt(data + base, delimiter, otherDelimiter);
        return {masks.delimiters >> (from - base), masks.quotes >> (from - base)};
    }
    BlockMasks masks{0, 0};
    for (size_t k = from; k < size; ++k) {
        masks.delimiters |= static_cast<uint32_t>(data[k] == delimiter || data[k] == otherDelimiter) << (k - from);
        masks.quotes |= static_cast<uint32_t>(data[k] == kQuote) << (k - from);
    }
    return masks;
}

// The bytes the quoted cut scans at once, so that the quoting of a line is worked out a few times,
// not once for every block.
constexpr size_t kChunk = byte_scan::kWideBlock;

// The delimiters and the quotes of the bytes of `data` from `from` to `size` (at most kChunk of
// them): bit k for byte from + k.
struct ChunkMasks {
    uint64_t delimiters;
    uint64_t quotes;
};

inline ChunkMasks MasksOfChunk(const char* data, size_t from, size_t size, char delimiter, char otherDelimiter) {
    ChunkMasks masks{0, 0};
    if (from + kChunk <= size) {
        // A whole chunk, without a branch on the line's length.
        const byte_scan::WideMasks wide = byte_scan::MatchWideMasks(data + from, delimiter, otherDelimiter, kQuote);
        return {wide.pair, wide.single};
    }
    for (size_t k = 0; from + k < size; k += kBlock) {
        const BlockMasks block = MasksFrom(data, from + k, size, delimiter, otherDelimiter);
        masks.delimiters |= uint64_t{block.delimiters} << k;
        masks.quotes |= uint64_t{block.quotes} << k;
    }
    return masks;
}

// The attributes whose texts are codes, kept as they stand; every other one is a number.
constexpr bool IsCode(int slot) {
    return slot == Slot(TreeAttribute::SpeciesCode) || slot == Slot(TreeAttribute::StatusCode) ||
           slot == Slot(TreeAttribute::ValueClass);
}

}  // namespace

std::string UnclosedQuoteText(long line) { return FormatResourceString(kUnclosedQuoteDetail, {std::to_string(line)}); }

LineCutter::LineCutter(const ConversionRequest& request, int inputFormat, DelimitedDialect dialect)
    : delimited_(inputFormat == Delimited),
      dialect_(dialect),
      delimiter_(dialect == DelimitedDialect::Semicolon ? ';' : ','),
      otherDelimiter_(dialect == DelimitedDialect::Semicolon ? ';' : '\t'),
      scanner_(dialect) {
    for (int slot = 0; slot < kAttributeSlots; ++slot) {
        if (request.include[slot] == 0) continue;
        number_[slot] = !IsCode(slot);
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
    quickCut_ = delimited_ && !slotOfField_.empty() && dialect_ != DelimitedDialect::Semicolon;
}

void LineCutter::IndexFields() {
    static_assert(kBlockFields >= kBlock && kBlockFields >= kChunk);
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

void LineCutter::Cut(std::string_view line, FieldTexts* fields) {
    recordLine_ = 0;
    if (CutWhole(line, fields)) return;
    StartRecord();
    TakePiece(line);
    EndRecord(fields);
}

bool LineCutter::CutWholeInGeneral(std::string_view line, FieldTexts* fields) {
    // The slots no position fills stay empty once emptied: every cut fills the others, and each
    // one a line lacks is emptied too (null). The cut by positions leaves those it does not reach.
    if (fields != emptiedFields_ || (delimited_ && slotOfField_.empty())) {
        byte_scan::ClearViews(fields);
        emptiedFields_ = fields;
        textOfField_.resize(slotOfField_.size());
        for (size_t field = 0; field < slotOfField_.size(); ++field)
            textOfField_[field] = &(*fields)[slotOfField_[field]];
    }
    if (line.data() == nullptr) line = std::string_view("", 0);  // a field the line has is never null
    if (!delimited_) {
        CutColumns(line, fields);
        return true;
    }
    if (!(slotOfField_.empty() ? CutDelimitedByPositions(line, fields) : CutDelimited(line, fields))) return false;
    if (dialect_ == DelimitedDialect::Semicolon) ReadDecimalCommas(fields);
    return true;
}

bool LineCutter::CutDelimited(std::string_view line, FieldTexts* fields) const {
    // Held here, so that the texts' stores cannot make the scan read them again for every block.
    const char delimiter = delimiter_, otherDelimiter = otherDelimiter_;
    const char* const data = line.data();
    const size_t size = line.size();
    std::string_view* const* const textOf = textOfField_.data();
    const auto lastField = static_cast<size_t>(lastIndexedField_);
    std::string_view* const texts = fields->data();
    size_t field = 1;  // the field the scan is in
    size_t start = 0;  // where that field begins
    // Nearly every line has no quote: block by block, each to its last delimiter, as long as the
    // blocks have none; the first block with a quote and those after it go through the quoted cut.
    size_t i = 0;
    // The fields that end at the delimiters of the block at i: each to the attribute that reads it.
    const auto endFields = [&](uint32_t delimiters) {
        for (; delimiters != 0; delimiters &= delimiters - 1) {
            const size_t stop = i + static_cast<size_t>(std::countr_zero(delimiters));
            *textOf[field] = std::string_view(data + start, std::min(stop - start, kFieldTextWidth));
            start = stop + 1;
            ++field;
        }
    };
    for (; field <= lastField && i + kBlock <= size; i += kBlock) {
        auto [delimiters, quotes] = MasksAt(data + i, delimiter, otherDelimiter);
        if (quotes != 0) [[unlikely]]
            return CutQuoted(line, fields, i, field, start);
        endFields(delimiters);
    }
    if (field <= lastField && i < size) {
        auto [delimiters, quotes] = MasksFrom(data, i, size, delimiter, otherDelimiter);
        if (quotes != 0) [[unlikely]]
            return CutQuoted(line, fields, i, field, start);
        endFields(delimiters);
        i += kBlock;
    }
    if (field <= lastField) {
        *textOf[field] = std::string_view(data + start, std::min(size - start, kFieldTextWidth));
        EmptyMissingFields(field, fields);
    }
    texts[spareSlot_] = std::string_view();
    // The fields after the last one read matter only when a quoted one there may hold a line break.
    return i >= size || !byte_scan::HoldsByte(line.substr(i), kQuote);
}

bool LineCutter::CutQuoted(std::string_view line, FieldTexts* fields, size_t i, size_t field, size_t start) const {
    const char delimiter = delimiter_, otherDelimiter = otherDelimiter_;
    const char* const data = line.data();
    const size_t size = line.size();
    std::string_view* const* const textOf = textOfField_.data();
    const auto lastField = static_cast<size_t>(lastIndexedField_);
    std::string_view* const texts = fields->data();
    // Field `field` ends at `stop`: hands it to the attribute that reads it, if any.
    const auto endField = [&](size_t stop) {
        *textOf[field] = std::string_view(data + start, std::min(stop - start, kFieldTextWidth));
        start = stop + 1;
        ++field;
    };
    // The same for a field that may be quoted (the scan checked its quotes): one that starts with a
    // quote closes right before its end, and its text is what stands between them. Told without a
    // branch, as quoted and unquoted fields take turns in many files.
    // (A field that ends at a delimiter has a first byte, the delimiter when it is empty.)
    const auto endMaybeQuoted = [&](size_t stop) {
        const size_t quoted = data[start] == kQuote ? 1 : 0;
        *textOf[field] = std::string_view(data + start + quoted, std::min(stop - start - 2 * quoted, kFieldTextWidth));
        start = stop + 1;
        ++field;
    };
    // Chunk by chunk, each to its last delimiter; the scan stops after the chunk that ends the last
    // field read. Bit k of a chunk's masks is byte i + k. A chunk with quotes, or one that a quoted
    // field reaches, takes only quoted fields that open at a field's start and close right before a
    // delimiter or the line's end; any other quoting goes the way of a record read as it comes.
    bool inQuotes = false;    // the chunk before ended inside a quoted field
    bool closedLast = false;  // or with the closing quote of one
    bool anyQuotes = false;
    // Cuts the fields that end in the `length` bytes at i, whose masks are given; false when the
    // quoting needs the record read as it comes.
    const auto cutChunk = [&](uint64_t delimiters, uint64_t quotes, size_t length) {
        if ((quotes | static_cast<uint64_t>(inQuotes | closedLast)) == 0) {
            for (; delimiters != 0; delimiters &= delimiters - 1)
                endField(i + static_cast<size_t>(std::countr_zero(delimiters)));
            return true;
        }
        anyQuotes = true;
        const uint64_t chunk = length == kChunk ? ~uint64_t{0} : (uint64_t{1} << length) - 1;
        const uint64_t last = uint64_t{1} << (length - 1);
        // The bytes inside quotes: an opening quote and those after it, up to the closing quote.
        const uint64_t inside = BytesInsideQuotes(quotes, inQuotes) & chunk;
        const uint64_t opening = quotes & inside, closing = quotes & ~inside;
        delimiters &= ~inside;
        const uint64_t fieldStarts = (delimiters << 1) | static_cast<uint64_t>(start == i);
        if (((opening & ~fieldStarts) | ((closing << 1) & chunk & ~delimiters)) != 0) return false;
        closedLast = (closing & last) != 0;
        if (closedLast && i + length < size && data[i + length] != delimiter && data[i + length] != otherDelimiter) {
            return false;  // text after a closing quote at the chunk's end
        }
        for (; delimiters != 0; delimiters &= delimiters - 1) {
            endMaybeQuoted(i + static_cast<size_t>(std::countr_zero(delimiters)));
        }
        inQuotes = (inside & last) != 0;
        return true;
    };
    while (field <= lastField && i < size) {
        const size_t length = std::min(kChunk, size - i);
        const auto [delimiters, quotes] = MasksOfChunk(data, i, size, delimiter, otherDelimiter);
        if (!cutChunk(delimiters, quotes, length)) return false;
        i += length;
    }
    quotedBefore_ = anyQuotes;
    // A quoted field that goes on past the chunk: to the line's end, making a record of several lines,
    // or beyond the last field read.
    if (inQuotes) return false;
    if (field <= lastField) {
        if (anyQuotes && start < size) {
            endMaybeQuoted(size);
        } else {
            endField(size);
        }
        EmptyMissingFields(field - 1, fields);
    }
    texts[spareSlot_] = std::string_view();
    // The fields after the last one read matter only when a quoted one there may hold a line break.
    return i >= size || !byte_scan::HoldsByte(line.substr(i), kQuote);
}

void LineCutter::EmptyMissingFields(size_t lastField, FieldTexts* fields) const {
    for (size_t field = lastField + 1; field <= static_cast<size_t>(lastIndexedField_); ++field)
        (*fields)[slotOfField_[field]] = std::string_view();
}

bool LineCutter::CutDelimitedByPositions(std::string_view line, FieldTexts* fields) const {
    const char delimiter = delimiter_, otherDelimiter = otherDelimiter_;
    auto next = positions_.begin();
    const auto last = positions_.end();
    if (byte_scan::HoldsByte(line, kQuote)) return false;
    if (next == last) return true;
    const char* const data = line.data();
    long field = 1;  // the field the scan is in
    long wanted = next->first;
    size_t start = 0;  // where that field begins
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && data[i] != delimiter && data[i] != otherDelimiter) continue;
        // Field `field` ends at `i`: handed to every attribute that reads it.
        if (field == wanted) {
            const std::string_view text(data + start, std::min(i - start, kFieldTextWidth));
            do {
                (*fields)[next->slot] = text;
            } while (++next != last && next->first == field);
            if (next == last) break;
            wanted = next->first;
        }
        ++field;
        start = i + 1;
    }
    return true;
}

void LineCutter::ReadDecimalCommas(FieldTexts* fields) {
    for (const Position& position : positions_) {
        const std::string_view text = (*fields)[position.slot];
        const size_t comma = text.find(',');
        if (!number_[position.slot] || comma == std::string_view::npos) continue;
        char* copy = decimal_[position.slot].data();
        std::memcpy(copy, text.data(), text.size());
        copy[comma] = '.';
        (*fields)[position.slot] = std::string_view(copy, text.size());
    }
}

void LineCutter::CutRow(const SheetRow& row, FieldTexts* fields) const {
    fields->fill(std::string_view());
    for (const Position& position : positions_) {
        const std::string_view cell = position.first <= row.size()
                                          ? FirstCharacters(row.Cell(static_cast<int>(position.first)))
                                          : std::string_view();
        (*fields)[position.slot] = cell.data() != nullptr ? cell : std::string_view("", 0);
    }
}

void LineCutter::CutColumns(std::string_view line, FieldTexts* fields) const {
    const long size = static_cast<long>(line.size());
    if (size >= lastStop_) {
        // The line holds every column range whole, as nearly every line does.
        for (const Position& position : positions_) {
            (*fields)[position.slot] =
                std::string_view(line.data() + position.first, static_cast<size_t>(position.stop - position.first));
        }
        return;
    }
    for (const Position& position : positions_) {
        (*fields)[position.slot] =
            position.first >= size
                ? std::string_view()
                : std::string_view(line.data() + position.first,
                                   static_cast<size_t>(std::min(position.stop, size) - position.first));
    }
}

void LineCutter::StartRecord() {
    keptLength_.fill(0);
    nextField_ = 0;
    field_ = 1;
    fieldLength_ = 0;
    column_ = 0;
    restPending_ = false;
    scanner_.StartRecord(recordLine_);
}

void LineCutter::Keep(int slot, std::string_view text) {
    std::memcpy(kept_[slot].data() + keptLength_[slot], text.data(), text.size());
    keptLength_[slot] += text.size();
}

void LineCutter::KeepFieldText(std::string_view text) {
    if (nextField_ == positions_.size() || positions_[nextField_].first != field_) return;
    const size_t taken = std::min(text.size(), kFieldTextWidth - fieldLength_);
    std::memcpy(fieldStart_.data() + fieldLength_, text.data(), taken);
    fieldLength_ += taken;
}

void LineCutter::EndKeptField() {
    for (; nextField_ < positions_.size() && positions_[nextField_].first == field_; ++nextField_) {
        keptLength_[positions_[nextField_].slot] = 0;
        Keep(positions_[nextField_].slot, std::string_view(fieldStart_.data(), fieldLength_));
    }
    ++field_;
    fieldLength_ = 0;
}

void LineCutter::TakePiece(std::string_view piece) {
    if (delimited_) {
        scanner_.Scan(
            piece, [this](std::string_view text) { KeepFieldText(text); }, [this] { EndKeptField(); });
        return;
    }
    const long pieceStop = column_ + static_cast<long>(piece.size());
    for (const Position& position : positions_) {
        const long from = std::max(position.first, column_), to = std::min(position.stop, pieceStop);
        if (from < to) Keep(position.slot, piece.substr(from - column_, to - from));
    }
    column_ = pieceStop;
}

void LineCutter::EndRecord(FieldTexts* fields) {
    if (delimited_ && nextField_ < positions_.size()) EndKeptField();
    fields->fill(std::string_view());
    for (auto position = positions_.begin(); position != positions_.end(); ++position) {
        // A delimited line had every field before the next one it would have filled.
        if (keptLength_[position->slot] > 0 ||
            (delimited_ && static_cast<size_t>(position - positions_.begin()) < nextField_)) {
            (*fields)[position->slot] = std::string_view(kept_[position->slot].data(), keptLength_[position->slot]);
        }
    }
    if (readsSemicolons()) ReadDecimalCommas(fields);
}
