#ifndef TALLYFORM_FUZZ_FUZZBYTES_H
#define TALLYFORM_FUZZ_FUZZBYTES_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Takes the values a fuzz target needs from the front of its input, so that a seed is a short
// binary head followed by readable text. Past the end every byte reads 0. Lives for one input.
class FuzzBytes {
public:
    FuzzBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

    // A small number (a byte below 0xF0 gives byte - 16, so -16 to 223), or, after a byte of 0xF0
    // or more, any 32-bit int from the next four bytes, little-endian.
    int Number() {
        const uint8_t first = Byte();
        if (first < 0xF0) return static_cast<int>(first) - 16;
        uint32_t value = 0;
        for (int k = 0; k < 4; ++k) value |= static_cast<uint32_t>(Byte()) << (8 * k);
        int result;
        std::memcpy(&result, &value, sizeof result);
        return result;
    }

    // The text up to the next line feed (not included; the feed is consumed), or to the end.
    std::string_view Line() {
        const std::string_view rest = Rest();
        const size_t feed = rest.find('\n');
        const size_t length = feed == std::string_view::npos ? rest.size() : feed;
        at_ += feed == std::string_view::npos ? length : length + 1;
        return rest.substr(0, length);
    }

    // Everything not yet taken; taking nothing.
    std::string_view Rest() const {
        return at_ < size_ ? std::string_view(reinterpret_cast<const char*>(data_) + at_, size_ - at_)
                           : std::string_view();
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

#endif
