#ifndef TALLYFORM_BASE_LINEREADER_H
#define TALLYFORM_BASE_LINEREADER_H

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ByteScan.h"
#include "base/ByteSource.h"
#include "base/TextDecoder.h"

// How whole lines group into records, where a record may take several lines (see ReadWholeLines).
class LineGrouping {
public:
    virtual ~LineGrouping() = default;
    // For `lines`, whole lines each with its line feed, the first of them starting a record: the
    // length of the records that end in it, from its start (0 when none does), and in `*joinedLines`
    // how many of their line feeds end no record.
    virtual size_t WholeRecords(std::string_view lines, long* joinedLines) const = 0;
};

// Reads text one line at a time, from a byte source in blocks or from text in memory, always
// through a TextDecoder (a byte-order mark is no part of the first line; UTF-16 reads as UTF-8).
// A line ends at a line feed; a carriage return that ends a line (before the line feed, or as the
// last byte of the input) is not part of it. A last line without a line end is still a line.
//
// Lines may be of any length, and the reader's memory stays one block whatever the input: a line
// that fits in a block is handed out whole, in place; a longer one comes in pieces of at most a
// block (NextPiece), so no line is ever held whole. Text in memory always gives whole lines. The
// reader does not own its source, which must outlive it.
class LineReader {
public:
    static constexpr size_t kDefaultBlockSize = 1 << 18;
    explicit LineReader(ByteSource* source, size_t blockSize = kDefaultBlockSize);
    explicit LineReader(std::string_view text);

    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Starts the next line, skipping what is left of the one before, and returns true; returns
    // false once the input has ended, failed or been cancelled and no line read before is left.
    // `*line` is the whole line when lineIsWhole(), otherwise its first piece. Valid until the
    // next call.
    bool ReadLine(std::string_view* line) {
        // Most lines end inside the bytes already read.
        if (!inPieces_ && begin_ < end_) [[likely]] {
            if (const char* feed = FindLineFeed(begin_, end_)) {
                *line = LineBefore(begin_, feed);
                begin_ = feed + 1;
                ++lineNumber_;
                return true;
            }
        }
        return ReadLineFurther(line);
    }

    // Hands out, in place, the next whole lines as they stand in the input, each with its line end
    // (a carriage return before the line feed stays): at most `byteLimit` bytes and `lineLimit`
    // lines, and only lines that ReadLine would hand out whole and that end in a line feed. Returns
    // false, having read nothing, when the next line is not such a line: one longer than the limit
    // or than a block, the input's last line without a line end, or none at all; ReadLine then
    // reads it. Valid until the next call.
    // With a `grouping`, only whole records of it are handed out (the next line starting a record),
    // and `*records` (when not null) is how many; without, every line is a record.
    bool ReadWholeLines(size_t byteLimit, long lineLimit, std::string_view* lines,
                        const LineGrouping* grouping = nullptr, long* records = nullptr);

    // The first line, or at least its first `atLeast` bytes, without reading it: ReadLine hands it
    // out next, and the blocks stay as they are. Only before anything was read; false when the input
    // has no line.
    bool PeekLine(size_t atLeast, std::string_view* line);

    // The first line feed from `begin` to `end`, or null: sixteen bytes at a time inline, as a line
    // is short and a call of memchr costs as much as its scan.
    static const char* FindLineFeed(const char* begin, const char* end) {
        return byte_scan::FindByte(begin, end, '\n');
    }

    // The line from `begin` to the line feed at `feed`, without a carriage return before the feed.
    static std::string_view LineBefore(const char* begin, const char* feed) {
        return std::string_view(begin,
                                static_cast<size_t>((feed > begin && feed[-1] == '\r' ? feed - 1 : feed) - begin));
    }

    // Whether the line last started came whole; when not, NextPiece gives the rest of it.
    bool lineIsWhole() const { return !inPieces_; }

    // Stores the next piece of a line that comes in pieces (the last may be empty) and returns
    // true; returns false once the line is complete, or when the input ended, failed or was
    // cancelled inside it.
    bool NextPiece(std::string_view* piece);

    // Reads what is left of a line that comes in pieces, to its end: afterwards failed() and
    // cancelled() tell whether the whole line could be read.
    void SkipRestOfLine() {
        for (std::string_view rest; inPieces_;) NextPiece(&rest);
    }

    // True when reading the input failed (as opposed to reaching its end), and why.
    bool failed() const { return failed_; }
    std::string error() const {
        if (!failure_.empty()) return failure_;
        return source_ != nullptr ? source_->error() : decoder_.error();
    }
    // Fails the reading for a reason of the reader's own user (what the text says), which error()
    // then gives; no line is read after it.
    void Fail(std::string reason) {
        failed_ = true;
        atEnd_ = true;
        begin_ = end_;
        inPieces_ = false;
        failure_ = std::move(reason);
    }
    // True when the source's cancel flag ended the reading.
    bool cancelled() const { return cancelled_; }

    // Number of lines started so far; the line last started has this 1-based number.
    long lineNumber() const { return lineNumber_; }

    // Bytes of the input read so far, and its whole size (0 when unknown, as for a pipe).
    uint64_t bytesRead() const;
    uint64_t bytesTotal() const;

private:
    // ReadLine, for a line that does not end inside the bytes already read (or after one in pieces).
    bool ReadLineFurther(std::string_view* line);
    bool Refill();
    bool EndedBadly() const { return failed_ || cancelled_; }

    MemorySource memory_{std::string_view()};  // text in memory, as a source for the decoder
    TextDecoder decoder_;
    ByteSource* source_ = nullptr;  // the decoder, in block mode; null for text read in place
    std::vector<char> buffer_;
    std::string decoded_;  // UTF-16 text in memory, decoded
    bool decodeFailed_ = false;
    const char* begin_ = nullptr;  // unread bytes
    const char* end_ = nullptr;
    bool atEnd_ = false;
    bool failed_ = false;
    bool cancelled_ = false;
    bool inPieces_ = false;
    std::string failure_;
    // The bytes PeekLine read ahead from the source, which Refill hands on first, and how the
    // source's reading ended meanwhile (Data when it did not).
    std::string peeked_;
    size_t peekedTaken_ = 0;
    ByteSource::Status peekEnd_ = ByteSource::Status::Data;
    long lineNumber_ = 0;
};

#endif
