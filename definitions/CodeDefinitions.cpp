#include "definitions/CodeDefinitions.h"

// "A,B,,C" in 3 slots gives "A", "B" and an empty token, and C is dropped; in 5 slots it gives
// "A", "B", empty, "C", empty.
std::vector<std::string> SplitCodeList(std::string_view list, int slots) {
    std::vector<std::string> tokens(slots > 0 ? slots : 0);
    int filled = 0;
    size_t start = 0;
    for (size_t i = 0; i < list.size() && filled < slots; ++i) {
        if (list[i] == ',') {
            tokens[filled++] = std::string(list.substr(start, i - start));
            start = i + 1;
        }
    }
    // Takes the text after the last comma, or the whole list when it has none.
    if (filled < slots) tokens[filled] = std::string(list.substr(start));
    return tokens;
}

CodeDefinitions::CodeDefinitions() { RebuildTables(); }

void CodeDefinitions::Reset() {
    variantIndex_ = kDefaultVariantIndex;
    for (auto& list : speciesCodes_) list.clear();
    for (auto& list : statusCodes_) list.clear();
    for (auto& list : valueCodes_) list.clear();
    RebuildTables();
}

void CodeDefinitions::RebuildTables() {
    const int activeRows = SpeciesCount(variantIndex_);
    rowCodesVariant_ = variantIndex_;
    for (int row = 0; row < kSpeciesRowCount; ++row) rowCodes_[row] = SpeciesCodeAt(variantIndex_, row);
    speciesIndex_.Clear();
    statusIndex_.Clear();
    valueIndex_.Clear();
    for (int row = 0; row < kSpeciesRowCount; ++row) {
        auto& slots = speciesTokens_[row];
        if (row < activeRows) {
            std::vector<std::string> tokens = SplitCodeList(speciesCodes_[row], kSpeciesTokenSlots);
            for (int slot = 0; slot < kSpeciesTokenSlots; ++slot) slots[slot] = std::move(tokens[slot]);
        } else {
            slots.fill(std::string(kInactiveRowFiller));
        }
        for (const std::string& token : slots) {
            if (IsCode(token)) speciesIndex_.Add(token, row);
        }
    }
    for (int k = 0; k < kStatusClassCount; ++k) {
        std::vector<std::string> tokens = SplitCodeList(statusCodes_[k], kClassTokenSlots);
        for (int slot = 0; slot < kClassTokenSlots; ++slot) {
            statusTokens_[k][slot] = std::move(tokens[slot]);
            if (IsCode(statusTokens_[k][slot])) statusIndex_.Add(statusTokens_[k][slot], k);
        }
    }
    for (int k = 0; k < kValueCategoryCount; ++k) {
        std::vector<std::string> tokens = SplitCodeList(valueCodes_[k], kClassTokenSlots);
        for (int slot = 0; slot < kClassTokenSlots; ++slot) {
            valueTokens_[k][slot] = std::move(tokens[slot]);
            if (IsCode(valueTokens_[k][slot])) valueIndex_.Add(valueTokens_[k][slot], k);
        }
    }
}
