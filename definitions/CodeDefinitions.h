#ifndef TALLYFORM_DEFINITIONS_CODEDEFINITIONS_H
#define TALLYFORM_DEFINITIONS_CODEDEFINITIONS_H

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/CodeIndex.h"
#include "definitions/VariantCatalogue.h"

enum class StatusClass { Live, RecentMortality, OlderDead };
enum class ValueCategory { Desirable, Acceptable, Undesirable, Unstockable };

inline constexpr int kStatusClassCount = 3;
inline constexpr int kValueCategoryCount = 4;
inline constexpr int kSpeciesTokenSlots = 10;
inline constexpr int kClassTokenSlots = 20;
// What every token slot of a species row beyond the variant's species count holds.
inline constexpr std::string_view kInactiveRowFiller = "~junk~";

// Whether a token of the tables is a code a lookup can match. An empty token (an unfilled slot, an
// empty item of a list) and the filler are none, so an empty field never takes a definition's code.
inline bool IsCode(std::string_view token) { return !token.empty() && token != kInactiveRowFiller; }

// Splits a code list at its commas into exactly `slots` tokens: missing ones are empty, items beyond
// the count are dropped. Nothing is trimmed or case-folded.
std::vector<std::string> SplitCodeList(std::string_view list, int slots);

// The user's translation lists for species, tree status and tree value codes, the selected GRM
// variant, and the token tables built from them. Owned by the engine object for the program's whole
// life. Setters only store; RebuildTables makes the lookups follow what was stored.
class CodeDefinitions {
public:
    CodeDefinitions();  // the reset state, tables built

    // Variant 12, every list empty, tables rebuilt.
    void Reset();

    int GetVariantIndex() const { return variantIndex_; }
    void SetVariantIndex(int variant) { variantIndex_ = variant; }
    std::string GetSpeciesCodes(int row) const { return speciesCodes_[row]; }
    void SetSpeciesCodes(int row, std::string list) { speciesCodes_[row] = std::move(list); }
    std::string GetStatusCodes(StatusClass status) const { return statusCodes_[Index(status)]; }
    void SetStatusCodes(StatusClass status, std::string list) { statusCodes_[Index(status)] = std::move(list); }
    std::string GetValueCodes(ValueCategory value) const { return valueCodes_[Index(value)]; }
    void SetValueCodes(ValueCategory value, std::string list) { valueCodes_[Index(value)] = std::move(list); }

    // Splits every list into its token table; rows at or beyond the variant's species count hold
    // the filler in every slot.
    void RebuildTables();

    // Each returns the GRM code of the first definition that lists `code` exactly (lowest row or
    // class first, then lowest slot), or `code` itself when none does, as for every text that is no
    // code (IsCode): the empty text and the filler come back unchanged.
    std::string_view TranslateSpecies(std::string_view code) const {
        const int row = speciesIndex_.Find(code);
        if (row < 0) return code;
        // The variant may have changed since the rebuild; the row codes are those of the rebuild's.
        return variantIndex_ == rowCodesVariant_ ? rowCodes_[row] : SpeciesCodeAt(variantIndex_, row);
    }
    std::string_view TranslateStatus(std::string_view code) const {
        const int status = statusIndex_.Find(code);
        return status < 0 ? code : kStatusGrmCodes[status];
    }
    std::string_view TranslateValueClass(std::string_view code) const {
        const int value = valueIndex_.Find(code);
        return value < 0 ? code : kValueGrmCodes[value];
    }

    // The token tables, as the lookups see them.
    const std::string& SpeciesToken(int row, int slot) const { return speciesTokens_[row][slot]; }
    const std::string& StatusToken(StatusClass status, int slot) const { return statusTokens_[Index(status)][slot]; }
    const std::string& ValueToken(ValueCategory value, int slot) const { return valueTokens_[Index(value)][slot]; }

private:
    template <typename E>
    static int Index(E e) {
        return static_cast<int>(e);
    }

    // The GRM code of each status class and value category.
    static constexpr std::string_view kStatusGrmCodes[kStatusClassCount] = {"1", "7", "9"};
    static constexpr std::string_view kValueGrmCodes[kValueCategoryCount] = {"1", "2", "3", "8"};

    int variantIndex_ = kDefaultVariantIndex;
    std::array<std::string, kSpeciesRowCount> speciesCodes_;
    std::array<std::string, kStatusClassCount> statusCodes_;
    std::array<std::string, kValueCategoryCount> valueCodes_;

    std::array<std::array<std::string, kSpeciesTokenSlots>, kSpeciesRowCount> speciesTokens_;
    std::array<std::array<std::string, kClassTokenSlots>, kStatusClassCount> statusTokens_;
    std::array<std::array<std::string, kClassTokenSlots>, kValueCategoryCount> valueTokens_;
    CodeIndex speciesIndex_, statusIndex_, valueIndex_;  // token to its first row or class
    // The GRM code of each species row in the variant of the last rebuild.
    int rowCodesVariant_ = -1;
    std::array<std::string_view, kSpeciesRowCount> rowCodes_{};
};

#endif
