#ifndef TALLYFORM_RESOURCES_DEFINITIONSIDS_H
#define TALLYFORM_RESOURCES_DEFINITIONSIDS_H

#include <array>

#include "resources/ResourceIds.h"  // kOkButton and kCancelButton close these dialogs too

// The fixed numeric ids of the definitions dialogs: their templates and the controls that the
// dialogs address (the species rows are in SpeciesDefinitionsTemplate.h).

// Dialog templates.
inline constexpr int kSpeciesDefinitionsTemplate = 131;
inline constexpr int kStatusDefinitionsTemplate = 133;
inline constexpr int kValueDefinitionsTemplate = 140;

// Species definitions (template 131): the variant list and the species reference list.
inline constexpr int kVariantList = 1017;
inline constexpr int kSpeciesReferenceList = 1062;

// Tree status definitions (template 133): the list of each status class, in class order.
inline constexpr std::array<int, 3> kStatusListEdits = {1057, 1058, 1059};

// Tree value definitions (template 140): the list of each value class, in class order.
inline constexpr std::array<int, 4> kValueListEdits = {1065, 1066, 1067, 1068};

#endif
