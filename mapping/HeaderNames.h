#ifndef TALLYFORM_MAPPING_HEADERNAMES_H
#define TALLYFORM_MAPPING_HEADERNAMES_H

#include <optional>
#include <span>
#include <string_view>

#include "base/TreeAttribute.h"

// The names by which tree inventories head their columns, and the unit words those names carry:
// the data that Detect Fields from Header matches a header line against. Names are written here as
// inventories write them; matching ignores case, blanks and punctuation.

// The names of one attribute, the most telling first: where two columns name one attribute, the
// column whose name comes earlier here gives it.
struct AttributeNames {
    TreeAttribute attribute;  // for a numbered kind, the first of its three rows
    // Damage and severity codes come three of a kind: a digit 1 to 3 in the name picks the row, and
    // a name without one takes the first row of the kind still free.
    bool numbered;
    // The choice its units list takes whatever the name says (the previous diameter), or -1.
    int impliedChoice;
    std::span<const std::string_view> names;
};

// Every attribute's names; the order of the rows decides between two rows of one attribute.
std::span<const AttributeNames> HeaderNameTable();

// Words that end a name without changing what it names ("plot_id", "tree no", "spcd"), and words
// that may stand before a name ("tree species").
std::span<const std::string_view> NameSuffixWords();
std::span<const std::string_view> NamePrefixWords();

// What a unit word says: a measure, a scale of implied decimals, or both ("tenths in").
enum class UnitMeasure { None, Inches, Centimeters, Millimeters, Meters, Feet, Percent, Class };
enum class UnitScale { None, Tenths, Hundredths, Thousandths };

struct UnitWord {
    std::string_view word;
    UnitMeasure measure;
    UnitScale scale;
};

// The unit word `word` (lower case letters and digits), if it is one.
std::optional<UnitWord> FindUnitWord(std::string_view word);
// The unit words that may also be written joined to a name, without a separator ("dbhcm", "htft").
std::span<const UnitWord> JoinedUnitWords();

// The entry of an attribute's units list that a measure and a scale from its name stand for:
// "_cm" on a DBH is Centimeters, "tenths" on a height increment Tenths of feet. -1 when the list has
// no such entry (a DBH in millimetres) or the attribute has no units list.
int UnitChoiceFor(TreeAttribute attribute, UnitMeasure measure, UnitScale scale);

#endif
