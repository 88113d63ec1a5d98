#ifndef TALLYFORM_ENGINE_DELIMITEDSYNTAX_H
#define TALLYFORM_ENGINE_DELIMITEDSYNTAX_H

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/LineReader.h"

// How the fields of a delimited input are written: which characters end a field, and quoting.
//
// A field whose first character is a double quote is quoted: it runs to the next lone quote, two
// quotes in a row inside it stand for one, and delimiters and line breaks inside it belong to it;
// whatever follows the closing quote up to the next delimiter is appended as it stands. A quote
// anywhere else is an ordinary character. A record is one line, or several when a quoted field holds
// a line break.

// Which characters end a field; decided once for a whole input by its first line (DetectDialect).
enum class DelimitedDialect {
    CommaTab,   // every comma and every tab ends a field
    Semicolon,  // every semicolon ends a field, and a comma in a number is its decimal point
};

inline constexpr char kQuote = '"';

constexpr bool IsFieldDelimiter(char c, DelimitedDialect dialect) {
    return dialect == DelimitedDialect::Semicolon ? c == ';' : c == ',' || c == '\t';
}

// For up to 64 bytes, bit k for byte k: given the bits of their quotes and whether the bytes before
// them ended inside quotes, those inside quotes if each quote opened or closed a quoted field, the
// opening quotes with them and the closing ones not. Two quotes in a row inside a field close and
// open it again, so that the bytes between its quotes are all inside; what reads the bytes so must
// itself tell a quote that opens nothing (one not at a field's start).
inline uint64_t BytesInsideQuotes(uint64_t quotes, bool inQuotes) {
    uint64_t inside = quotes;
    for (int shift = 1; shift < 64; shift *= 2) inside ^= inside << shift;
    return inQuotes ? ~inside : inside;
}

// The dialect of an input whose first line is `firstLine`: Semicolon when the line holds a
// semicolon, no tab, and fewer commas than semicolons, outside quoted fields; CommaTab otherwise.
DelimitedDialect DetectDialect(std::string_view firstLine);

// The dialect of the input that `reader`, which has read nothing yet, is about to read: of its first
// line, or of the first kDialectSample bytes of a longer one, however the reader reads.
inline constexpr size_t kDialectSample = 4096;
DelimitedDialect PeekDialect(LineReader* reader);

// Reads the fields of one record by the quoting rules, text by text as the record comes: the
// characters of a line (without its line end), a piece of a long line, the next line. Scan calls
// `text(std::string_view)` with the characters that belong to the field being read (quotes removed,
// two quotes as one) and `fieldEnd()` at each delimiter outside quotes; the caller ends the last
// field once the record is over. A record goes on after a line that ends inside quotes (inQuotes),
// the line break being a character of its field. Owned by the one who reads the record.
class FieldScanner {
public:
    explicit FieldScanner(DelimitedDialect dialect) : dialect_(dialect) {}

    // Starts a record, on the 1-based line `line`.
    void StartRecord(long line) {
        state_ = State::FieldStart;
        line_ = line;
    }
    // The next line of the record starts: its number.
    void StartLine(long line) { line_ = line; }

    template <typename Text, typename FieldEnd>
    void Scan(std::string_view chars, Text&& text, FieldEnd&& fieldEnd);

    // Whether a quoted field is open: a line that ends here does not end the record.
    bool inQuotes() const { return state_ == State::Quoted; }
    // The line where the quoted field open last opened.
    long quoteLine() const { return quoteLine_; }

private:
    enum class State { FieldStart, Plain, Quoted, QuoteInQuotes };
    DelimitedDialect dialect_;
    State state_ = State::FieldStart;
    long line_ = 0;
    long quoteLine_ = 0;
};

template <typename Text, typename FieldEnd>
void FieldScanner::Scan(std::string_view chars, Text&& text, FieldEnd&& fieldEnd) {
    const char* p = chars.data();
    const char* const end = p + chars.size();
    while (p < end) {
        switch (state_) {
            case State::FieldStart:
                if (*p == kQuote) {
                    state_ = State::Quoted;
                    quoteLine_ = line_;
                    ++p;
                    continue;
                }
                state_ = State::Plain;
                [[fallthrough]];
            case State::Plain: {
                const char* stop = p;
                while (stop < end && !IsFieldDelimiter(*stop, dialect_)) ++stop;
                if (stop > p) text(std::string_view(p, static_cast<size_t>(stop - p)));
                if (stop == end) return;
                fieldEnd();
                state_ = State::FieldStart;
                p = stop + 1;
                continue;
            }
            case State::Quoted: {
                const auto* quote = static_cast<const char*>(std::memchr(p, kQuote, static_cast<size_t>(end - p)));
                const char* stop = quote != nullptr ? quote : end;
                if (stop > p) text(std::string_view(p, static_cast<size_t>(stop - p)));
                if (quote == nullptr) return;
                state_ = State::QuoteInQuotes;
                p = quote + 1;
                continue;
            }
            case State::QuoteInQuotes:
                if (*p == kQuote) {  // two quotes: one of the field's characters
                    text(std::string_view(p, 1));
                    state_ = State::Quoted;
                    ++p;
                    continue;
                }
                state_ = State::Plain;  // after the closing quote, text as it stands
                continue;
        }
    }
}

// Every field of one record's text (several lines of it joined by line feeds, where quoted fields
// hold line breaks), in order, as the quoting rules read them. A record without a delimiter is one
// field; a quoted field still open at the end runs to it.
std::vector<std::string> SplitDelimitedFields(std::string_view record, DelimitedDialect dialect);

// The records of whole lines of a delimited input in the given dialect, for a reading that cuts it
// into chunks of whole records (LineReader::ReadWholeLines).
// The lines are scanned 64 bytes at a time for quotes, delimiters and line feeds; a record with a
// quote that opens nothing (BytesInsideQuotes) is read by a FieldScanner instead.
class DelimitedRecords final : public LineGrouping {
public:
    explicit DelimitedRecords(DelimitedDialect dialect) : dialect_(dialect) {}
    size_t WholeRecords(std::string_view lines, long* joinedLines) const override;

private:
    // Where the records found so far end, and the line feeds inside them that end no record.
    struct Ends {
        size_t whole;
        long joined;
    };
    // Moves `ends` past the records from ends->whole on that the quick scan can read; returns where
    // it stopped: the end of `lines`, or the start of a record it cannot read.
    size_t ScanQuickly(std::string_view lines, Ends* ends) const;
    // Moves `ends` past the one record at ends->whole, read by a FieldScanner; false when it does not
    // end in `lines`.
    bool ScanOneRecord(std::string_view lines, Ends* ends) const;

    DelimitedDialect dialect_;
};

#endif
