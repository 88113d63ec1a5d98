#ifndef TALLYFORM_DEFINITIONS_SPECIESREFERENCE_H
#define TALLYFORM_DEFINITIONS_SPECIESREFERENCE_H

#include <string_view>

// The species reference list of the species dialog: a heading, then every GRM species code of the
// variants with its common name ("AB = American beech"), in alphabetical order of the codes. A code
// that names different species in eastern and western variants has one entry for each, marked
// "(east)" and "(west)". Constant data; showing it changes nothing.

inline constexpr int kSpeciesReferenceEntryCount = 228;  // the heading and 227 codes

// The entry at a position of the list, 0 (the heading) to 227; empty outside the list.
std::string_view SpeciesReferenceEntry(int index);

// The common name the list gives a GRM species code, as a variant of the east (`eastern`) or of the
// west reads it; empty for a code the list does not hold.
std::string_view SpeciesCommonName(std::string_view code, bool eastern);

#endif
