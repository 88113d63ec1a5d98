#ifndef TALLYFORM_BASE_BYTESOURCE_H
#define TALLYFORM_BASE_BYTESOURCE_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// A stream of input bytes, read front to back in blocks: an input file, a decoding layer over one,
// or text in memory. The line reader reads through one; whoever creates a source owns it.
class ByteSource {
public:
    enum class Status { Data, End, Failed, Cancelled };

    virtual ~ByteSource() = default;

    // Reads at most `size` (more than 0) bytes into `buffer`. Returns Data with `*count` above 0, or
    // why nothing came: the end of the input, a failure (error() says what) or a cancel.
    virtual Status Read(char* buffer, size_t size, size_t* count) = 0;

    // Why reading failed, once Read has returned Failed.
    virtual std::string error() const = 0;

    // Bytes read from the underlying input so far, and its whole size (0 when unknown, as for a pipe).
    virtual uint64_t bytesRead() const = 0;
    virtual uint64_t bytesTotal() const = 0;
};

// Text in memory as a source, handed out at most `blockLimit` bytes a read. The text must outlive it.
class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::string_view text, size_t blockLimit = SIZE_MAX)
        : text_(text), blockLimit_(std::max<size_t>(blockLimit, 1)) {}

    Status Read(char* buffer, size_t size, size_t* count) override {
        if (at_ == text_.size()) return Status::End;
        const size_t n = std::min({size, blockLimit_, text_.size() - at_});
        std::memcpy(buffer, text_.data() + at_, n);
        at_ += n;
        *count = n;
        return Status::Data;
    }
    std::string error() const override { return {}; }
    uint64_t bytesRead() const override { return at_; }
    uint64_t bytesTotal() const override { return text_.size(); }

private:
    std::string_view text_;
    size_t blockLimit_;
    size_t at_ = 0;
};

#endif
