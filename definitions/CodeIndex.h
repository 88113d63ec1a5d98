#ifndef TALLYFORM_DEFINITIONS_CODEINDEX_H
#define TALLYFORM_DEFINITIONS_CODEINDEX_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Finds, for a code, the first row or class whose token table lists it. Rebuilt with the token
// tables; looked up once per record and attribute, so it is a small open-addressing table.
class CodeIndex {
public:
    // Forgets every token.
    void Clear();
    // Records `token` for `owner` unless an earlier owner already has it.
    void Add(std::string_view token, int owner);
    // The first owner of `code`, or -1.
    int Find(std::string_view code) const;

private:
    struct Entry {
        std::string token;
        uint64_t hash = 0;
        int owner = -1;  // -1 marks an empty slot
    };
    static uint64_t Hash(std::string_view text);
    void Grow();

    std::vector<Entry> slots_;
    size_t used_ = 0;
};

#endif
