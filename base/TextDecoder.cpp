/*
 * Looks at the first three bytes of an input for a byte-order mark, then either hands the source's
 * bytes straight on or turns UTF-16 into UTF-8 a block at a time. The first Read has FindMark
 * settle encoding_, and later calls go by it. For UTF-16, Decode fills decoded_ from raw_ and
 * ReadUtf16 deals it out in pieces that fit the caller's buffer, holding an end or a failure in
 * pending_ until the decoded text is gone.
 */
#include "base/TextDecoder.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kRawBlock = 1 << 16;

// Appends `codePoint` as UTF-8.
char* PutUtf8(uint32_t codePoint, char* out) {
    if (codePoint < 0x80) {
        *out++ = static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        *out++ = static_cast<char>(0xC0 | (codePoint >> 6));
        *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (codePoint >> 12));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (codePoint >> 18));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return out;
}

bool IsHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

ByteSource::Status TextDecoder::Read(char* buffer, size_t size, size_t* count) {
    if (encoding_ == Encoding::Unknown) {
        const Status found = FindMark();
        // A failed or cancelled search leaves encoding_ Unknown and the bytes so far in head_, so
        // another Read takes the search up where it stopped.
        if (found != Status::Data) return found;
    }
    if (encoding_ != Encoding::Bytes) return ReadUtf16(buffer, size, count);
    // The search took these bytes from the source, so they must go out before its next ones; after
    // a UTF-8 mark headAt_ is already 3 and none are left.
    if (headAt_ < headSize_) {
        const size_t n = std::min(size, headSize_ - headAt_);
        std::memcpy(buffer, head_ + headAt_, n);
        headAt_ += n;
        *count = n;
        return Status::Data;
    }
    return source_->Read(buffer, size, count);
}

ByteSource::Status TextDecoder::FindMark() {
    // One read may give fewer than three bytes, so reading goes on until head_ is full or the
    // input ends.
    while (headSize_ < sizeof head_) {
        size_t n = 0;
        const Status status = source_->Read(head_ + headSize_, sizeof head_ - headSize_, &n);
        if (status == Status::End) break;
        if (status != Status::Data) return status;
        headSize_ += n;
    }
    const auto starts = [this](std::string_view mark) {
        return headSize_ >= mark.size() && std::memcmp(head_, mark.data(), mark.size()) == 0;
    };
    encoding_ = Encoding::Bytes;
    if (starts("\xEF\xBB\xBF")) {
        headAt_ = 3;
    } else if (starts("\xFF\xFE") || starts("\xFE\xFF")) {
        encoding_ = head_[0] == '\xFF' ? Encoding::Utf16Little : Encoding::Utf16Big;
        raw_.resize(kRawBlock);
        decoded_.resize(kRawBlock / 2 * 3);  // a code unit gives at most three bytes
        // The third byte already belongs to the text: FF FE 41 leaves 41 in raw_ as the first half
        // of a code unit.
        rawSize_ = headSize_ - 2;
        std::memcpy(raw_.data(), head_ + 2, rawSize_);
        rawOffset_ = 2;
    }
    return Status::Data;
}

ByteSource::Status TextDecoder::ReadUtf16(char* buffer, size_t size, size_t* count) {
    // A block can decode to nothing, as when only half a code unit has arrived, so this repeats
    // until there is text or an end to report.
    while (decodedBegin_ == decodedEnd_) {
        if (pending_ != Status::Data) return pending_;
        decodedBegin_ = decodedEnd_ = 0;
        pending_ = Decode();
    }
    const size_t n = std::min(size, decodedEnd_ - decodedBegin_);
    std::memcpy(buffer, decoded_.data() + decodedBegin_, n);
    decodedBegin_ += n;
    *count = n;
    return Status::Data;
}

ByteSource::Status TextDecoder::Fail(const char* what, uint64_t at) {
    error_ = std::string("not valid UTF-16: ") + what + " at byte " + std::to_string(at + 1);
    return Status::Failed;
}

ByteSource::Status TextDecoder::Decode() {
    size_t n = 0;
    // At most three bytes carry over from the last block, so there is always room to read more.
    const Status status = source_->Read(raw_.data() + rawSize_, raw_.size() - rawSize_, &n);
    if (status == Status::Failed || status == Status::Cancelled) return status;
    rawSize_ += n;
    const bool little = encoding_ == Encoding::Utf16Little;
    const auto unitAt = [&](size_t i) {
        const auto first = static_cast<unsigned char>(raw_[i]), second = static_cast<unsigned char>(raw_[i + 1]);
        return little ? first | uint32_t{second} << 8 : uint32_t{first} << 8 | second;
    };
    // The text before an undecodable unit is handed on before the failure.
    char* out = decoded_.data();
    Status result = Status::Data;
    size_t i = 0;
    for (; i + 2 <= rawSize_ && result == Status::Data; i += 2) {
        const uint32_t unit = unitAt(i);
        if (IsLowSurrogate(unit)) {
            result = Fail("a lone low surrogate", rawOffset_ + i);
        } else if (!IsHighSurrogate(unit)) {
            out = PutUtf8(unit, out);
        } else if (i + 4 > rawSize_) {
            // Leaves i at the high surrogate, so that it is carried over whole.
            break;  // its low surrogate is still to come
        } else if (const uint32_t low = unitAt(i + 2); !IsLowSurrogate(low)) {
            result = Fail("a lone high surrogate", rawOffset_ + i);
        } else {
            // For example, D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the extra step
            // skips the low surrogate.
            out = PutUtf8(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), out);
            i += 2;
        }
    }
    decodedEnd_ = static_cast<size_t>(out - decoded_.data());
    if (result != Status::Data) return result;
    // Moves the undecoded rest to the front for the next read to append to; rawOffset_ grows by
    // the same i, which keeps the byte numbers in messages right.
    std::memmove(raw_.data(), raw_.data() + i, rawSize_ - i);
    rawSize_ -= i;
    rawOffset_ += i;
    if (status != Status::End) return Status::Data;
    // An odd rest means half a code unit: after FF FE 41, rawOffset_ is 2 and rawSize_ 1, so the
    // message names byte 3.
    if (rawSize_ == 1 || rawSize_ == 3) return Fail("the last code unit is cut short", rawOffset_ + rawSize_ - 1);
    if (rawSize_ == 2) return Fail("a lone high surrogate", rawOffset_);
    return Status::End;
}
