#include "engine/DelimitedSyntax.h"

#include <bit>
#include <cstdint>

#include "base/ByteScan.h"

DelimitedDialect DetectDialect(std::string_view firstLine) {
    // Quoted fields are found as a semicolon file would have them: the counts decide only between
    // commas and semicolons, and a quote after either opens a field in both readings.
    long commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false, fieldStart = true;
    for (size_t i = 0; i < firstLine.size(); ++i) {
        const char c = firstLine[i];
        if (quoted) {
            if (c == kQuote) {
                if (i + 1 < firstLine.size() && firstLine[i + 1] == kQuote) {
                    ++i;
                } else {
                    quoted = false;
                }
            }
            continue;
        }
        if (c == kQuote && fieldStart) {
            quoted = true;
            fieldStart = false;
            continue;
        }
        commas += c == ',';
        semicolons += c == ';';
        tabs += c == '\t';
        fieldStart = c == ',' || c == ';' || c == '\t';
    }
    return semicolons > 0 && tabs == 0 && commas < semicolons ? DelimitedDialect::Semicolon
                                                              : DelimitedDialect::CommaTab;
}

DelimitedDialect PeekDialect(LineReader* reader) {
    std::string_view first;
    return reader->PeekLine(kDialectSample, &first) ? DetectDialect(first.substr(0, kDialectSample))
                                                    : DelimitedDialect::CommaTab;
}

std::vector<std::string> SplitDelimitedFields(std::string_view record, DelimitedDialect dialect) {
    std::vector<std::string> fields(1);
    FieldScanner scanner(dialect);
    scanner.StartRecord(1);
    scanner.Scan(
        record, [&](std::string_view text) { fields.back().append(text); }, [&] { fields.emplace_back(); });
    return fields;
}

namespace {

// The bytes the quick grouping scans at once.
constexpr size_t kChunk = byte_scan::kWideBlock;

// The delimiters, quotes and line feeds of the kChunk bytes at `p`: bit k for byte k.
struct ChunkMasks {
    uint64_t delimiters;
    uint64_t quotes;
    uint64_t feeds;
};

ChunkMasks MasksAt(const char* p, char delimiter, char otherDelimiter) {
    const byte_scan::WideMasks masks = byte_scan::MatchWideMasks(p, delimiter, otherDelimiter, kQuote);
    return {masks.pair, masks.single, byte_scan::MatchWideMasks(p, '\n', '\n', '\n').single};
}

}  // namespace

size_t DelimitedRecords::WholeRecords(std::string_view lines, long* joinedLines) const {
    *joinedLines = 0;
    const auto* quote = static_cast<const char*>(std::memchr(lines.data(), kQuote, lines.size()));
    if (quote == nullptr) return lines.size();  // no quote: every line is a record
    // The lines before the first quote are records; the scan starts at the line that holds it.
    const char* at = lines.data();
    for (const char* p = quote; p > lines.data(); --p) {
        if (p[-1] == '\n') {
            at = p;
            break;
        }
    }
    Ends ends{static_cast<size_t>(at - lines.data()), 0};
    while (ScanQuickly(lines, &ends) < lines.size() && ScanOneRecord(lines, &ends)) {}
    *joinedLines = ends.joined;
    return ends.whole;
}

size_t DelimitedRecords::ScanQuickly(std::string_view lines, Ends* ends) const {
    const bool semicolons = dialect_ == DelimitedDialect::Semicolon;
    const char delimiter = semicolons ? ';' : ',', otherDelimiter = semicolons ? ';' : '\t';
    const char* const data = lines.data();
    const size_t size = lines.size();
    bool inQuotes = false;       // the chunk before ended inside a quoted field
    uint64_t marked = 1;         // bit 0: the chunk starts a record, or follows one of those marks
    long joined = ends->joined;  // the line feeds inside quotes so far
    char last[kChunk] = {};      // the last bytes, when fewer than kChunk: a zero byte is none of the three
    for (size_t at = ends->whole; at < size; at += kChunk) {
        const char* chunk = data + at;
        if (at + kChunk > size) chunk = static_cast<const char*>(std::memcpy(last, chunk, size - at));
        const ChunkMasks masks = MasksAt(chunk, delimiter, otherDelimiter);
        const uint64_t inside = BytesInsideQuotes(masks.quotes, inQuotes);
        // Of the quotes that the quotes alone take for opening ones, each must follow a delimiter or
        // a line feed (it starts a field) or a quote (the second of two in a row inside a field). One
        // after text opens nothing: the record that holds it is read by a FieldScanner.
        const uint64_t marks = masks.delimiters | masks.feeds | masks.quotes;
        const uint64_t astray = masks.quotes & inside & ~((marks << 1) | marked);
        const uint64_t before = astray != 0 ? (astray & (0 - astray)) - 1 : ~uint64_t{0};
        const uint64_t recordEnds = masks.feeds & ~inside & before;
        const uint64_t joinedFeeds = masks.feeds & inside & before;  // seldom any: counted only then
        if (recordEnds != 0) {
            const int lastEnd = 63 - std::countl_zero(recordEnds);
            ends->whole = at + static_cast<size_t>(lastEnd) + 1;
            ends->joined = joined;
            if (joinedFeeds != 0) ends->joined += std::popcount(joinedFeeds & ((uint64_t{1} << lastEnd) - 1));
        }
        if (astray != 0) return ends->whole;  // the start of the record that holds it
        if (joinedFeeds != 0) joined += std::popcount(joinedFeeds);
        inQuotes = (inside >> 63) != 0;
        marked = marks >> 63;
    }
    return size;
}

bool DelimitedRecords::ScanOneRecord(std::string_view lines, Ends* ends) const {
    const char* at = lines.data() + ends->whole;
    const char* const end = lines.data() + lines.size();
    FieldScanner scanner(dialect_);
    scanner.StartRecord(1);
    long joined = 0;
    while (at < end) {
        const auto* feed = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
        if (feed == nullptr) return false;  // not a whole line: handed out whole lines only
        scanner.Scan(
            LineReader::LineBefore(at, feed), [](std::string_view) {}, [] {});
        at = feed + 1;
        if (scanner.inQuotes()) {
            ++joined;
            continue;
        }
        ends->whole = static_cast<size_t>(at - lines.data());
        ends->joined += joined;
        return true;
    }
    return false;
}
