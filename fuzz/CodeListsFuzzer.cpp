// Fuzzes the splitting of code lists and the three lookups. SplitCodeList must give exactly the
// asked number of tokens, the list's comma-separated items in order and empty ones after them; the
// token tables must be the split lists (the filler beyond the variant's species count); every lookup
// must agree with a plain scan of the tables in the first-match order, and leave a code that no
// definition lists unchanged, as well as the empty text and the filler, which are no codes.
//
// Input: a byte for the variant index (signed, so indexes outside the catalogue occur), a byte for a
// slot count (signed), then lines: three status lists, four value lists, then species lists by row;
// a line that begins with '?' is a code to look up instead of a list.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzBytes.h"
#include "fuzz/FuzzCheck.h"
#include "definitions/CodeDefinitions.h"
#include "definitions/VariantCatalogue.h"

namespace {

std::vector<std::string_view> AllItems(std::string_view list) {
    std::vector<std::string_view> items;
    size_t start = 0;
    for (size_t comma = list.find(','); comma != std::string_view::npos; comma = list.find(',', start)) {
        items.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    items.push_back(list.substr(start));
    return items;
}

void CheckSplit(std::string_view list, int slots) {
    const std::vector<std::string> tokens = SplitCodeList(list, slots);
    FUZZ_REQUIRE(static_cast<int>(tokens.size()) == (slots > 0 ? slots : 0));
    const std::vector<std::string_view> items = AllItems(list);
    for (size_t k = 0; k < tokens.size(); ++k) {
        FUZZ_REQUIRE(tokens[k] == (k < items.size() ? items[k] : std::string_view()));
    }
}

// The first-match rules as a plain scan of the tables; a text that is no code matches nothing.
std::string ScanSpecies(const CodeDefinitions& definitions, std::string_view code) {
    if (!IsCode(code)) return std::string(code);
    for (int row = 0; row < kSpeciesRowCount; ++row) {
        for (int slot = 0; slot < kSpeciesTokenSlots; ++slot) {
            if (definitions.SpeciesToken(row, slot) == code) {
                return std::string(SpeciesCodeAt(definitions.GetVariantIndex(), row));
            }
        }
    }
    return std::string(code);
}

std::string ScanStatus(const CodeDefinitions& definitions, std::string_view code) {
    static constexpr const char* kGrmCodes[] = {"1", "7", "9"};
    if (!IsCode(code)) return std::string(code);
    for (int k = 0; k < kStatusClassCount; ++k) {
        for (int slot = 0; slot < kClassTokenSlots; ++slot) {
            if (definitions.StatusToken(StatusClass(k), slot) == code) return kGrmCodes[k];
        }
    }
    return std::string(code);
}

std::string ScanValue(const CodeDefinitions& definitions, std::string_view code) {
    static constexpr const char* kGrmCodes[] = {"1", "2", "3", "8"};
    if (!IsCode(code)) return std::string(code);
    for (int k = 0; k < kValueCategoryCount; ++k) {
        for (int slot = 0; slot < kClassTokenSlots; ++slot) {
            if (definitions.ValueToken(ValueCategory(k), slot) == code) return kGrmCodes[k];
        }
    }
    return std::string(code);
}

void CheckLookups(const CodeDefinitions& definitions, const std::vector<std::string>& codes) {
    for (const std::string& code : std::set<std::string>(codes.begin(), codes.end())) {
        FUZZ_REQUIRE(definitions.TranslateSpecies(code) == ScanSpecies(definitions, code));
        FUZZ_REQUIRE(definitions.TranslateStatus(code) == ScanStatus(definitions, code));
        FUZZ_REQUIRE(definitions.TranslateValueClass(code) == ScanValue(definitions, code));
    }
}

void CheckTables(const CodeDefinitions& definitions) {
    const int activeRows = SpeciesCount(definitions.GetVariantIndex());
    for (int row = 0; row < kSpeciesRowCount; ++row) {
        const std::vector<std::string> tokens = SplitCodeList(definitions.GetSpeciesCodes(row), kSpeciesTokenSlots);
        for (int slot = 0; slot < kSpeciesTokenSlots; ++slot) {
            FUZZ_REQUIRE(definitions.SpeciesToken(row, slot) == (row < activeRows ? tokens[slot] : kInactiveRowFiller));
        }
    }
    for (int k = 0; k < kStatusClassCount; ++k) {
        const std::vector<std::string> tokens =
            SplitCodeList(definitions.GetStatusCodes(StatusClass(k)), kClassTokenSlots);
        for (int slot = 0; slot < kClassTokenSlots; ++slot) {
            FUZZ_REQUIRE(definitions.StatusToken(StatusClass(k), slot) == tokens[slot]);
        }
    }
    for (int k = 0; k < kValueCategoryCount; ++k) {
        const std::vector<std::string> tokens =
            SplitCodeList(definitions.GetValueCodes(ValueCategory(k)), kClassTokenSlots);
        for (int slot = 0; slot < kClassTokenSlots; ++slot) {
            FUZZ_REQUIRE(definitions.ValueToken(ValueCategory(k), slot) == tokens[slot]);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzBytes bytes(data, size);
    const int variant = static_cast<int8_t>(bytes.Byte());
    const int slots = static_cast<int8_t>(bytes.Byte());

    CodeDefinitions definitions;
    std::vector<std::string> codes = {"", std::string(kInactiveRowFiller)};
    int listsRead = 0;
    while (!bytes.Rest().empty()) {
        const std::string_view line = bytes.Line();
        if (!line.empty() && line[0] == '?') {
            codes.emplace_back(line.substr(1));
            continue;
        }
        for (int n : {slots, 0, 1, kSpeciesTokenSlots, kClassTokenSlots}) CheckSplit(line, n);
        codes.emplace_back(line);
        if (listsRead < kStatusClassCount) {
            definitions.SetStatusCodes(StatusClass(listsRead), std::string(line));
        } else if (listsRead < kStatusClassCount + kValueCategoryCount) {
            definitions.SetValueCodes(ValueCategory(listsRead - kStatusClassCount), std::string(line));
        } else if (listsRead < kStatusClassCount + kValueCategoryCount + kSpeciesRowCount) {
            definitions.SetSpeciesCodes(listsRead - kStatusClassCount - kValueCategoryCount, std::string(line));
        }
        ++listsRead;
    }
    definitions.SetVariantIndex(variant);

    // The setters only store: until the rebuild the tables are those of a reset, and the lookups
    // scan them.
    const CodeDefinitions reset;
    for (int row = 0; row < kSpeciesRowCount; ++row) {
        for (int slot = 0; slot < kSpeciesTokenSlots; ++slot) {
            FUZZ_REQUIRE(definitions.SpeciesToken(row, slot) == reset.SpeciesToken(row, slot));
        }
    }
    for (int slot = 0; slot < kClassTokenSlots; ++slot) {
        for (int k = 0; k < kStatusClassCount; ++k) {
            FUZZ_REQUIRE(definitions.StatusToken(StatusClass(k), slot) == reset.StatusToken(StatusClass(k), slot));
        }
        for (int k = 0; k < kValueCategoryCount; ++k) {
            FUZZ_REQUIRE(definitions.ValueToken(ValueCategory(k), slot) == reset.ValueToken(ValueCategory(k), slot));
        }
    }
    CheckLookups(definitions, codes);

    definitions.RebuildTables();
    CheckTables(definitions);
    for (int row = 0; row < kSpeciesRowCount; ++row) {
        for (int slot = 0; slot < kSpeciesTokenSlots; ++slot) codes.push_back(definitions.SpeciesToken(row, slot));
    }
    for (int k = 0; k < kStatusClassCount; ++k) {
        for (int slot = 0; slot < kClassTokenSlots; ++slot)
            codes.push_back(definitions.StatusToken(StatusClass(k), slot));
    }
    for (int k = 0; k < kValueCategoryCount; ++k) {
        for (int slot = 0; slot < kClassTokenSlots; ++slot)
            codes.push_back(definitions.ValueToken(ValueCategory(k), slot));
    }
    CheckLookups(definitions, codes);

    // After a reset every text comes back unchanged.
    definitions.Reset();
    CheckTables(definitions);
    for (const std::string& code : codes) {
        FUZZ_REQUIRE(definitions.TranslateSpecies(code) == code);
        FUZZ_REQUIRE(definitions.TranslateStatus(code) == code);
        FUZZ_REQUIRE(definitions.TranslateValueClass(code) == code);
    }
    return 0;
}
