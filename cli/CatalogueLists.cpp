/*
 * Lays out the variants, and the species of one variant, as plain text tables, and finds the
 * variant a user names by index or code. Titles come from the string resources and set the column
 * widths, so a reworded title moves its column. The index printed in the variant table is one that
 * FindVariant accepts.
 */
#include "cli/CatalogueLists.h"

#include <algorithm>

#include "definitions/SpeciesReference.h"
#include "definitions/VariantCatalogue.h"
#include "text/StringTable.h"

namespace {

// Text wider than the column is kept whole; the min stops the unsigned subtraction from wrapping
// to a huge count.
std::string RightAligned(std::string text, size_t width) {
    return std::string(width - std::min(width, text.size()), ' ') + text;
}

// Fills on the right under the same rule; widths count bytes, not characters.
std::string Padded(std::string_view text, size_t width) {
    std::string padded(text);
    padded.append(width - std::min(width, padded.size()), ' ');
    return padded;
}

// Changes ASCII letters only, whatever the locale.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// Accepts the index exactly as printed, so "7" but not "07", or the two characters that start the
// label, in either case. Returns -1 when nothing matches, the empty text included.
int FindVariant(std::string_view text) {
    for (int variant = 0; variant < kVariantCount; ++variant) {
        const std::string_view code = VariantLabel(variant).substr(0, 2);
        if (text == std::to_string(variant)) return variant;
        if (text.size() == 2 && Upper(text[0]) == code[0] && Upper(text[1]) == code[1]) return variant;
    }
    return -1;
}

std::string VariantListText() {
    // Starts from the title, so the column fits it even when every label is shorter.
    size_t nameWidth = LoadResourceString(kListVariantName).size();
    for (int variant = 0; variant < kVariantCount; ++variant)
        nameWidth = std::max(nameWidth, VariantLabel(variant).size());
    const std::string_view index = LoadResourceString(kListVariantIndex);
    const std::string_view species = LoadResourceString(kListVariantSpecies);
    std::string text = std::string(index) + "  " + Padded(LoadResourceString(kListVariantName), nameWidth) + "  " +
                       std::string(species) + "\n";
    for (int variant = 0; variant < kVariantCount; ++variant) {
        std::string line = RightAligned(std::to_string(variant), index.size()) + "  " +
                           Padded(VariantLabel(variant), nameWidth) + "  " +
                           RightAligned(std::to_string(SpeciesCount(variant)), species.size());
        // Only the default variant gets this mark, after the last column, so the others need no
        // filler.
        if (variant == kDefaultVariantIndex) line += "  " + std::string(LoadResourceString(kListVariantDefault));
        text += line + "\n";
    }
    return text;
}

// `variant` has to be a valid index, so a -1 from FindVariant must be caught before this call.
std::string SpeciesListText(int variant) {
    const std::string_view row = LoadResourceString(kListSpeciesRow);
    const std::string_view code = LoadResourceString(kListSpeciesCode);
    std::string text = FormatResourceString(kListSpeciesHeading, {VariantLabel(variant)}) + "\n" + std::string(row) +
                       "  " + std::string(code) + "  " + std::string(LoadResourceString(kListSpeciesName)) + "\n";
    for (int at = 0; at < SpeciesCount(variant); ++at) {
        const std::string_view species = SpeciesCodeAt(variant, at);
        // A species without a common name would leave the column gap at the end of the line, so
        // trailing spaces are removed; the row number always stops that loop.
        std::string line = RightAligned(std::to_string(at), row.size()) + "  " + Padded(species, code.size()) + "  " +
                           std::string(SpeciesCommonName(species, IsEasternVariant(variant)));
        while (line.ends_with(' ')) line.pop_back();
        text += line + "\n";
    }
    return text;
}
