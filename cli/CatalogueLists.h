#ifndef TALLYFORM_CLI_CATALOGUELISTS_H
#define TALLYFORM_CLI_CATALOGUELISTS_H

#include <string>
#include <string_view>

// tallyform-convert --list-variants and --list-species: the variant catalogue as the species
// dialog shows it, for a shell user or a script that writes settings files.

// The variant a text names: its index ("12") or its two-letter code ("IP", in any case); -1 when
// it names none.
int FindVariant(std::string_view text);

// One line a variant: index, name and number of species, the default marked.
std::string VariantListText();

// One line a species row of `variant`: row (as the settings file counts it, from 0), GRM species
// code and common name.
std::string SpeciesListText(int variant);

#endif
