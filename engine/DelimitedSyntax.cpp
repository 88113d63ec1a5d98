#include "engine/DelimitedSyntax.h"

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
    const char* const end = lines.data() + lines.size();
    FieldScanner scanner(dialect_);
    scanner.StartRecord(1);
    size_t wholeEnd = static_cast<size_t>(at - lines.data());
    long joined = 0;
    while (at < end) {
        const auto* feed = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
        if (feed == nullptr) break;  // not a whole line: handed out whole lines only
        scanner.Scan(
            LineReader::LineBefore(at, feed), [](std::string_view) {}, [] {});
        at = feed + 1;
        if (scanner.inQuotes()) {
            ++joined;
            continue;
        }
        wholeEnd = static_cast<size_t>(at - lines.data());
        *joinedLines = joined;
        scanner.StartRecord(1);
    }
    return wholeEnd;
}
