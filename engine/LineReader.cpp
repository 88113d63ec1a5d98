/*
 * Hands out lines as views into one stretch of memory, where begin_ and end_ bound the bytes not
 * yet returned. ReadLine searches them for a line feed and calls Refill for more until one turns
 * up or the input ends. Text in memory takes the same path with atEnd_ set from the start.
 */
#include "engine/LineReader.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

LineReader::LineReader(std::FILE* file, size_t blockSize) : file_(file), buffer_(blockSize > 0 ? blockSize : 1) {
    begin_ = end_ = buffer_.data();
    struct stat info;
    if (fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode)) bytesTotal_ = static_cast<uint64_t>(info.st_size);
}

LineReader::LineReader(std::string_view text)
    : begin_(text.data()), end_(text.data() + text.size()), bytesRead_(text.size()), bytesTotal_(text.size()) {
    atEnd_ = true;
}

bool LineReader::Refill() {
    if (atEnd_ || file_ == nullptr) return false;
    const size_t pending = static_cast<size_t>(end_ - begin_);
    // The unread bytes move to the front before the buffer may grow: growing moves the buffer.
    if (pending > 0 && begin_ != buffer_.data()) std::memmove(buffer_.data(), begin_, pending);
    // A buffer still full here holds one unfinished line; without the doubling, fread would be
    // asked for 0 bytes and its 0 taken for the end of the input.
    if (pending == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    const size_t read = std::fread(buffer_.data() + pending, 1, buffer_.size() - pending, file_);
    begin_ = buffer_.data();
    end_ = begin_ + pending + read;
    bytesRead_ += read;
    if (read == 0) {
        atEnd_ = true;
        failed_ = std::ferror(file_) != 0;
        if (failed_) errorNumber_ = errno;
        return false;
    }
    return true;
}

bool LineReader::ReadLine(std::string_view* line) {
    size_t searched = 0;
    for (;;) {
        const char* from = begin_ + searched;
        const char* feed = from < end_ ? static_cast<const char*>(std::memchr(from, '\n', end_ - from)) : nullptr;
        if (feed != nullptr) {
            const char* lineEnd = (feed > begin_ && feed[-1] == '\r') ? feed - 1 : feed;
            *line = std::string_view(begin_, lineEnd - begin_);
            begin_ = feed + 1;
            ++lineNumber_;
            return true;
        }
        // Kept as an offset because Refill may move the bytes: after 5 bytes without a feed, the
        // next search starts at begin_ + 5.
        searched = static_cast<size_t>(end_ - begin_);
        if (!Refill()) break;
    }
    // After a read error the unfinished line is withheld, not returned as a last line.
    if (failed_ || begin_ == end_) return false;
    const char* lineEnd = end_[-1] == '\r' ? end_ - 1 : end_;
    *line = std::string_view(begin_, lineEnd - begin_);
    begin_ = end_;
    ++lineNumber_;
    return true;
}
