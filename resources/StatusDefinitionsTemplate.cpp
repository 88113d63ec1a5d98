/*
 * Lays out, as constant data, the dialog where the user types the codes for live, recent mortality
 * and older dead trees. Each box takes its id from kStatusListEdits, indexes 0 to 2 in that order.
 */
#include "resources/StatusDefinitionsTemplate.h"

#include "resources/DefinitionsIds.h"

namespace {

using enum ControlKind;

// Tab order OK, Live, Recent Mortality, Older Dead; Cancel is no tab stop (the dialog sees to that).
constexpr ControlTemplate kControls[] = {
    {PushButton, kOkButton, "OK", {110, 120, 50, 14}, kDefaultButton},
    {Label,
     kStaticId,
     "Enter codes used to define live, recent mortality and older dead trees.  Separate multiple codes with "
     "commas (no spaces).  The time period for recent mortality is defined in the GRM Stand List File.",
     {7, 7, 153, 43}},
    {Label, kStaticId, "Live", {4, 54, 59, 8}, kAlignRight},
    {Edit, kStatusListEdits[0], "", {74, 51, 86, 14}},
    {Label, kStaticId, "Recent Mortality", {4, 76, 59, 8}, kAlignRight},
    {Edit, kStatusListEdits[1], "", {74, 73, 86, 14}},
    {Label, kStaticId, "Older Dead", {4, 97, 59, 8}, kAlignRight},
    {Edit, kStatusListEdits[2], "", {74, 94, 86, 14}},
    {PushButton, kCancelButton, "Cancel", {7, 120, 50, 14}},
};

}  // namespace

// The width leaves 7 units right of the edit boxes (74 + 86 = 160) and the height 7 below the
// buttons (120 + 14 = 134).
const DialogTemplate kStatusDefinitions = {
    kStatusDefinitionsTemplate, "Tree Status Definitions", {167, 141}, kControls};
