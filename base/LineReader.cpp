/*
 * Turns bytes from a source, or a text in memory, into lines by moving a window, `begin_` to
 * `end_`, over bytes that are handed out in place. In block mode Refill tops the window up through
 * the decoder, while the reading methods search it for line feeds and move `begin_` past what they
 * hand out. Text in memory leaves `source_` null and sets `atEnd_` at once, so the same loops run
 * without a block. A line longer than the block sets `inPieces_`, and its rest is taken or skipped
 * before another line starts.
 */
#include "base/LineReader.h"

#include <algorithm>
#include <cstring>

#include "base/ByteScan.h"

namespace {

// A block holds at least a carriage return kept back and one byte after it.
constexpr size_t kSmallestBlock = 2;

bool StartsUtf16(std::string_view text) { return text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF"; }

// The end of a piece of a line whose end is still to come: a carriage return at its end stays
// back, as it may be the one before the line feed.
const char* PieceEnd(const char* begin, const char* end) { return end > begin && end[-1] == '\r' ? end - 1 : end; }

// The line feeds from `begin` to `end`.
long CountLineFeeds(const char* begin, const char* end) { return byte_scan::CountByte(begin, end, '\n'); }

}  // namespace

// `source_` points at the reader's own decoder, and being non-null it marks block mode in the
// other methods. The window starts empty, so the first read goes to Refill.
LineReader::LineReader(ByteSource* source, size_t blockSize)
    : decoder_(source), source_(&decoder_), buffer_(std::max(blockSize, kSmallestBlock)) {
    begin_ = end_ = buffer_.data();
}

// Lines are views into the caller's text, which must outlive the reader, except for UTF-16, where
// they point into `decoded_`.
LineReader::LineReader(std::string_view text) : memory_(text), decoder_(&memory_) {
    if (StartsUtf16(text)) {
        // Decoded whole, once, so that text in memory still gives whole lines. Undecodable text
        // ends after the last whole line before the fault, as it would in blocks.
        char block[1 << 12];
        size_t n = 0;
        ByteSource::Status status;
        while ((status = decoder_.Read(block, sizeof block, &n)) == ByteSource::Status::Data) decoded_.append(block, n);
        if (status == ByteSource::Status::Failed) {
            // Kept apart from `failed_` until Refill finds the window used up, so the lines
            // decoded before the fault are still handed out first.
            decodeFailed_ = true;
            const size_t lastFeed = decoded_.rfind('\n');
            decoded_.resize(lastFeed == std::string::npos ? 0 : lastFeed + 1);
        }
        text = decoded_;
    } else if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    begin_ = text.data();
    end_ = text.data() + text.size();
    atEnd_ = true;
}

uint64_t LineReader::bytesRead() const {
    if (source_ != nullptr) return source_->bytesRead();
    const uint64_t left = static_cast<uint64_t>(end_ - begin_);
    // A skipped byte-order mark counts as read: 10 bytes with 7 left give 3. Decoded UTF-8 can be
    // longer than its UTF-16 input, so the difference is held at 0 instead of wrapping round.
    return memory_.bytesTotal() > left ? memory_.bytesTotal() - left : 0;
}

uint64_t LineReader::bytesTotal() const { return source_ != nullptr ? source_->bytesTotal() : memory_.bytesTotal(); }

// Needs room after the pending bytes, which callers ensure. Moving those bytes to the front
// overwrites views handed out earlier. On false the pending bytes stay in the window for the
// caller to judge.
bool LineReader::Refill() {
    if (atEnd_) {
        failed_ = failed_ || decodeFailed_;
        return false;
    }
    const size_t pending = static_cast<size_t>(end_ - begin_);
    if (pending > 0 && begin_ != buffer_.data()) std::memmove(buffer_.data(), begin_, pending);
    begin_ = buffer_.data();
    end_ = begin_ + pending;
    size_t read = 0;
    ByteSource::Status status;
    if (peekedTaken_ < peeked_.size()) {  // what PeekLine read ahead comes first
        // Peeked bytes may exceed the room: 4096 of them with an empty 1024-byte block take four
        // refills.
        read = std::min(peeked_.size() - peekedTaken_, buffer_.size() - pending);
        std::memcpy(buffer_.data() + pending, peeked_.data() + peekedTaken_, read);
        peekedTaken_ += read;
        status = ByteSource::Status::Data;
    } else if (peekEnd_ != ByteSource::Status::Data) {
        // The source already ended during the peek; its status is passed on after the peeked
        // bytes, without reading it again.
        status = peekEnd_;
    } else {
        status = source_->Read(buffer_.data() + pending, buffer_.size() - pending, &read);
    }
    if (status == ByteSource::Status::Data) {
        end_ += read;
        return true;
    }
    atEnd_ = true;
    failed_ = status == ByteSource::Status::Failed;
    cancelled_ = status == ByteSource::Status::Cancelled;
    return false;
}

bool LineReader::ReadLineFurther(std::string_view* line) {
    if (inPieces_) [[unlikely]]
        SkipRestOfLine();
    // An offset from `begin_`, not a pointer, since Refill moves the bytes; it saves searching the
    // same bytes again after a refill.
    size_t searched = 0;
    for (;;) {
        const char* from = begin_ + searched;
        const char* feed = from < end_ ? static_cast<const char*>(std::memchr(from, '\n', end_ - from)) : nullptr;
        if (feed != nullptr) {
            *line = LineBefore(begin_, feed);
            begin_ = feed + 1;
            ++lineNumber_;
            return true;
        }
        searched = static_cast<size_t>(end_ - begin_);
        // With a block of 4, "abcd" before its line feed comes here and leaves an empty last
        // piece, while "abc" and its feed fit whole.
        if (source_ != nullptr && searched == buffer_.size()) {
            // Longer than a block: the line goes on in pieces.
            const char* pieceEnd = PieceEnd(begin_, end_);
            *line = std::string_view(begin_, pieceEnd - begin_);
            begin_ = pieceEnd;
            inPieces_ = true;
            ++lineNumber_;
            return true;
        }
        if (!Refill()) break;
    }
    // After a failure or a cancel the remaining bytes may be a line cut short, so they are not
    // handed out as one.
    if (EndedBadly() || begin_ == end_) return false;
    const char* lineEnd = end_[-1] == '\r' ? end_ - 1 : end_;
    *line = std::string_view(begin_, lineEnd - begin_);
    begin_ = end_;
    ++lineNumber_;
    return true;
}

bool LineReader::ReadWholeLines(size_t byteLimit, long lineLimit, std::string_view* lines, const LineGrouping* grouping,
                                long* records) {
    if (inPieces_) [[unlikely]]
        SkipRestOfLine();
    if (lineLimit <= 0) return false;
    for (;;) {
        const size_t pending = static_cast<size_t>(end_ - begin_);
        const size_t searched = std::min(pending, byteLimit);
        // Searching backwards finds the longest run of whole lines within the byte limit in one
        // step.
        const char* lastFeed = searched > 0 ? static_cast<const char*>(memrchr(begin_, '\n', searched)) : nullptr;
        const char* end = lastFeed != nullptr ? lastFeed + 1 : begin_;
        long joined = 0;
        if (end > begin_ && grouping != nullptr)
            end = begin_ + grouping->WholeRecords(std::string_view(begin_, end - begin_), &joined);
        if (end > begin_) {
            long count = CountLineFeeds(begin_, end);
            if (count > lineLimit) {
                end = begin_;
                // memchr cannot give null here, as more than `lineLimit` feeds were counted in
                // this range.
                for (count = 0; count < lineLimit; ++count)
                    end = static_cast<const char*>(std::memchr(end, '\n', end_ - end)) + 1;
                if (grouping != nullptr) {
                    // The line limit may have cut a record, so the grouping is asked again. With
                    // two-line records and a limit of 3, two lines remain, `joined` is 1 and
                    // `*records` becomes 1.
                    end = begin_ + grouping->WholeRecords(std::string_view(begin_, end - begin_), &joined);
                    if (end == begin_) return false;  // the next record has more lines than the limit
                    count = CountLineFeeds(begin_, end);
                }
            }
            *lines = std::string_view(begin_, end - begin_);
            begin_ = end;
            lineNumber_ += count;
            if (records != nullptr) *records = count - joined;
            return true;
        }
        // No whole record: the next one is longer than the limit, than a block, or the last one.
        if (searched < pending || source_ == nullptr || pending == buffer_.size() || !Refill()) return false;
    }
}

bool LineReader::PeekLine(size_t atLeast, std::string_view* line) {
    if (source_ == nullptr) {  // text in memory: its lines are whole
        if (begin_ == end_) return false;
        const char* feed = FindLineFeed(begin_, end_);
        *line = feed != nullptr ? LineBefore(begin_, feed) : std::string_view(begin_, PieceEnd(begin_, end_) - begin_);
        return true;
    }
    // Once reading has begun, the peeked bytes would no longer be the start of the input.
    if (lineNumber_ > 0 || begin_ != end_ || peekedTaken_ > 0) return false;
    char block[1 << 12];
    // Stops at a line feed, at enough bytes or at the source's end. Bytes from an earlier peek
    // count, so a repeated call reads on only if it needs more.
    while (peekEnd_ == ByteSource::Status::Data && peeked_.find('\n') == std::string::npos &&
           peeked_.size() < atLeast) {
        size_t n = 0;
        peekEnd_ = source_->Read(block, sizeof block, &n);
        if (peekEnd_ == ByteSource::Status::Data) peeked_.append(block, n);
    }
    if (peeked_.empty()) return false;
    const size_t feed = peeked_.find('\n');
    *line = feed != std::string::npos
                ? LineBefore(peeked_.data(), peeked_.data() + feed)
                : std::string_view(peeked_.data(),
                                   PieceEnd(peeked_.data(), peeked_.data() + peeked_.size()) - peeked_.data());
    return true;
}

bool LineReader::NextPiece(std::string_view* piece) {
    while (inPieces_) {
        const char* feed = static_cast<const char*>(std::memchr(begin_, '\n', end_ - begin_));
        if (feed != nullptr) {
            *piece = LineBefore(begin_, feed);
            begin_ = feed + 1;
            inPieces_ = false;
            return true;
        }
        const char* pieceEnd = PieceEnd(begin_, end_);
        // False when the window is empty or holds just a carriage return. Refill then brings the
        // next byte: a line feed makes both the line end, anything else makes the return part of
        // the text.
        if (pieceEnd > begin_) {
            *piece = std::string_view(begin_, pieceEnd - begin_);
            begin_ = pieceEnd;
            return true;
        }
        if (!Refill()) {
            begin_ = end_;  // a carriage return kept back was the input's last byte
            inPieces_ = false;
        }
    }
    return false;
}
