/*
 * Stores tokens with their first owner: empty and one-byte tokens in direct entries, longer ones
 * in a hash table with linear probing. Add grows the table before it is more than half full, so
 * each probe meets an empty slot and ends. Single tokens are never removed, so no gap can cut a
 * probe short.
 */
#include "definitions/CodeIndex.h"

#include <bit>
#include <utility>

CodeIndex::CodeIndex() { byteOwner_.fill(-1); }

void CodeIndex::Clear() {
    emptyOwner_ = -1;
    byteOwner_.fill(-1);
    slots_.clear();
    longTokens_.clear();
    mask_ = 0;
    shift_ = 63;
    used_ = 0;
}

uint64_t CodeIndex::LongKey(std::string_view text) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

int CodeIndex::FindLong(std::string_view code) const {
    if (slots_.empty()) return -1;
    const uint64_t key = LongKey(code);
    for (size_t i = Home(key, kLongLength);; i = (i + 1) & mask_) {
        const Entry& entry = slots_[i];
        if (entry.owner < 0) return -1;
        // Two long texts can share a hash, so the stored token decides.
        if (entry.key == key && entry.length == kLongLength && longTokens_[i] == code) return entry.owner;
    }
}

void CodeIndex::Grow() {
    std::vector<Entry> old = std::move(slots_);
    std::vector<std::string> oldLong = std::move(longTokens_);
    const size_t size = old.empty() ? 64 : old.size() * 2;
    slots_.assign(size, Entry{});
    longTokens_.assign(size, std::string());
    mask_ = size - 1;
    // With 64 slots this is 64 - 6 = 58, so Home keeps the top 6 bits and yields 0 to 63.
    shift_ = 64 - std::countr_zero(size);
    for (size_t k = 0; k < old.size(); ++k) {
        if (old[k].owner < 0) continue;
        // Homes depend on shift_, so each entry is placed anew. The old tokens are distinct and
        // need no duplicate check.
        size_t i = Home(old[k].key, old[k].length);
        while (slots_[i].owner >= 0) i = (i + 1) & mask_;
        slots_[i] = old[k];
        longTokens_[i] = std::move(oldLong[k]);
    }
}

void CodeIndex::Add(std::string_view token, int owner) {
    if (owner < 0) return;
    if (token.size() <= 1) {
        int& first = token.empty() ? emptyOwner_ : byteOwner_[static_cast<unsigned char>(token[0])];
        if (first < 0) first = owner;
        return;
    }
    // Comes before the probe because growing moves the slots. The 33rd token in 64 slots gives 66
    // > 64 and doubles the table.
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    const uint64_t key = Key(token);
    const uint32_t length = static_cast<uint32_t>(token.size() > kLongLength ? kLongLength : token.size());
    size_t i = Home(key, length);
    for (; slots_[i].owner >= 0; i = (i + 1) & mask_) {
        const Entry& entry = slots_[i];
        if (entry.key == key && entry.length == length && (length < kLongLength || longTokens_[i] == token)) return;
    }
    slots_[i] = Entry{key, length, owner};
    if (length == kLongLength) longTokens_[i] = std::string(token);
    ++used_;
}
