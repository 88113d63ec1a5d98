#ifndef TALLYFORM_BASE_TEXTDECODER_H
#define TALLYFORM_BASE_TEXTDECODER_H

#include <cstdint>
#include <string>
#include <vector>

#include "base/ByteSource.h"

// The text of an input as its lines are read, decided by how the input starts:
// - a UTF-8 byte-order mark (EF BB BF) is dropped, so it is no part of the first line;
// - a UTF-16 mark (FF FE little-endian, FE FF big-endian) makes the rest UTF-16, which is handed on
//   as UTF-8, so the input reads exactly as the same text saved as UTF-8 (the mark dropped);
// - any other input is handed on byte for byte.
// UTF-16 that cannot be decoded, a lone surrogate or a last code unit cut short (an odd number of
// bytes), ends the input as a failure that names the byte, after the text before it: such a file
// is damaged, and no replacement character is made up for it.
// Owned by the line reader; reads from a source that outlives it.
class TextDecoder : public ByteSource {
public:
    explicit TextDecoder(ByteSource* source) : source_(source) {}
    TextDecoder(const TextDecoder&) = delete;
    TextDecoder& operator=(const TextDecoder&) = delete;

    Status Read(char* buffer, size_t size, size_t* count) override;
    std::string error() const override { return error_.empty() ? source_->error() : error_; }
    uint64_t bytesRead() const override { return source_->bytesRead(); }
    uint64_t bytesTotal() const override { return source_->bytesTotal(); }

private:
    enum class Encoding { Unknown, Bytes, Utf16Little, Utf16Big };

    Status FindMark();
    Status ReadUtf16(char* buffer, size_t size, size_t* count);
    Status Decode();  // fills decoded_ from the source
    Status Fail(const char* what, uint64_t at);

    ByteSource* source_;
    Encoding encoding_ = Encoding::Unknown;
    char head_[3] = {};  // the first bytes, read while looking for a mark, not yet handed on
    size_t headSize_ = 0;
    size_t headAt_ = 0;

    // UTF-16 only: undecoded bytes (at most an odd byte and a high surrogate carry over), and the
    // decoded text not yet handed on.
    std::vector<char> raw_;
    size_t rawSize_ = 0;
    uint64_t rawOffset_ = 0;  // the input's byte offset of raw_[0]
    std::vector<char> decoded_;
    size_t decodedBegin_ = 0;
    size_t decodedEnd_ = 0;
    Status pending_ = Status::Data;  // how the input ended, once decoded_ is handed on
    std::string error_;
};

#endif
