#include "definitions/CodeIndex.h"

void CodeIndex::Clear() {
    slots_.clear();
    used_ = 0;
}

uint64_t CodeIndex::Hash(std::string_view text) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

void CodeIndex::Grow() {
    std::vector<Entry> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Entry{});
    const size_t mask = slots_.size() - 1;
    for (Entry& entry : old) {
        if (entry.owner < 0) continue;
        size_t i = entry.hash & mask;
        while (slots_[i].owner >= 0) i = (i + 1) & mask;
        slots_[i] = std::move(entry);
    }
}

void CodeIndex::Add(std::string_view token, int owner) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    const uint64_t hash = Hash(token);
    const size_t mask = slots_.size() - 1;
    size_t i = hash & mask;
    for (; slots_[i].owner >= 0; i = (i + 1) & mask) {
        if (slots_[i].hash == hash && slots_[i].token == token) return;
    }
    slots_[i] = Entry{std::string(token), hash, owner};
    ++used_;
}

int CodeIndex::Find(std::string_view code) const {
    if (slots_.empty()) return -1;
    const uint64_t hash = Hash(code);
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask; slots_[i].owner >= 0; i = (i + 1) & mask) {
        if (slots_[i].hash == hash && slots_[i].token == code) return slots_[i].owner;
    }
    return -1;
}
