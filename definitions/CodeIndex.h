#ifndef TALLYFORM_DEFINITIONS_CODEINDEX_H
#define TALLYFORM_DEFINITIONS_CODEINDEX_H

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// Finds, for a code, the first row or class whose token table lists it, byte for byte (no case
// folding, no trimming). Rebuilt with the token tables and only read between rebuilds, so any
// number of threads may look codes up at once. Looked up once per record and attribute: a code of
// up to eight characters is one 64-bit key, found in an open-addressing table without a string
// comparison; a longer one is checked against its stored token.
class CodeIndex {
public:
    CodeIndex();  // empty

    // Forgets every token.
    void Clear();
    // Records `token` for `owner` unless an earlier owner already has it.
    void Add(std::string_view token, int owner);
    // The first owner of `code`, or -1.
    int Find(std::string_view code) const {
        // Most codes are a single character or empty: one entry of a direct table.
        if (code.size() <= 1) return code.empty() ? emptyOwner_ : byteOwner_[static_cast<unsigned char>(code[0])];
        if (code.size() > kShortLength) return FindLong(code);
        if (slots_.empty()) return -1;
        const uint64_t key = ShortKey(code);
        const uint32_t length = static_cast<uint32_t>(code.size());
        for (size_t i = Home(key, length);; i = (i + 1) & mask_) {
            const Entry& entry = slots_[i];
            if (entry.owner < 0) return -1;
            if (entry.key == key && entry.length == length) return entry.owner;
        }
    }

private:
    // A token's length as the table keeps it: its own up to kShortLength, kLongLength beyond.
    static constexpr size_t kShortLength = 8;
    static constexpr uint32_t kLongLength = 9;

    struct Entry {
        uint64_t key = 0;
        uint32_t length = 0;
        int32_t owner = -1;  // -1 marks an empty slot
    };

    static uint32_t Load4(const char* p) {
        uint32_t word;
        std::memcpy(&word, p, sizeof word);
        return word;
    }
    // A key that tells apart any two texts of the same length up to kShortLength: the bytes
    // themselves, read without passing the text's end.
    static uint64_t ShortKey(std::string_view text) {
        const char* p = text.data();
        const size_t n = text.size();
        if (n >= 4) return Load4(p) | static_cast<uint64_t>(Load4(p + n - 4)) << 32;
        if (n == 0) return 0;
        return static_cast<unsigned char>(p[0]) | static_cast<uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
               static_cast<uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16;
    }
    // The key of any text: ShortKey, or a hash of a longer one.
    static uint64_t Key(std::string_view text) { return text.size() > kShortLength ? LongKey(text) : ShortKey(text); }
    static uint64_t LongKey(std::string_view text);
    size_t Home(uint64_t key, uint32_t length) const {
        return static_cast<size_t>(((key ^ length) * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    int FindLong(std::string_view code) const;
    void Grow();

    std::vector<Entry> slots_;             // a power of two of them, at most half in use
    std::vector<std::string> longTokens_;  // beside slots_: the token of a long entry, else empty
    size_t mask_ = 0;                      // slots_.size() - 1
    int shift_ = 63;                       // 64 - log2(slots_.size())
    size_t used_ = 0;
    int emptyOwner_ = -1;             // the owner of the empty token
    std::array<int, 256> byteOwner_;  // the owner of each one-character token
};

#endif
