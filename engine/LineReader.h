#ifndef TALLYFORM_ENGINE_LINEREADER_H
#define TALLYFORM_ENGINE_LINEREADER_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

// Reads text one line at a time, from an open file in large blocks or from text in memory. Lines
// may be of any length. A line ends at a line feed; a carriage return that ends a line (before the
// line feed, or as the last byte of the input) is not part of it. A last line without a line end is
// still a line. The reader does not own the file.
class LineReader {
public:
    // Reads `file` in blocks of `blockSize` bytes; a line longer than a block grows the buffer.
    static constexpr size_t kDefaultBlockSize = 1 << 18;
    explicit LineReader(std::FILE* file, size_t blockSize = kDefaultBlockSize);
    explicit LineReader(std::string_view text);

    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Stores the next line in `line`, valid until the next call, and returns true; returns false at
    // the end of the input or when reading failed.
    bool ReadLine(std::string_view* line);

    // True when reading the file failed (as opposed to reaching its end).
    bool failed() const { return failed_; }
    // The system's error number of a failed read.
    int errorNumber() const { return errorNumber_; }

    // Number of lines read so far; the line last returned has this 1-based number.
    long lineNumber() const { return lineNumber_; }

    // Bytes of the input read so far, and its whole size (0 when unknown, as for a pipe).
    uint64_t bytesRead() const { return bytesRead_; }
    uint64_t bytesTotal() const { return bytesTotal_; }

private:
    bool Refill();

    std::FILE* file_ = nullptr;
    std::vector<char> buffer_;
    const char* begin_ = nullptr;  // unread bytes
    const char* end_ = nullptr;
    bool atEnd_ = false;
    bool failed_ = false;
    int errorNumber_ = 0;
    long lineNumber_ = 0;
    uint64_t bytesRead_ = 0;
    uint64_t bytesTotal_ = 0;
};

#endif
