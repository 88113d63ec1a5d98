/*
 * Lays out, as constant data, the dialog for the value class codes: three boxes for the tree
 * classes and, in a group of its own, one for the code that marks a plot as unstockable. The four
 * boxes share the id array kValueListEdits, where indexes 0 to 2 are the tree classes and 3 is the
 * plot code.
 */
#include "resources/ValueDefinitionsTemplate.h"

#include "resources/DefinitionsIds.h"

namespace {

using enum ControlKind;

// Tab order OK, Cancel, Desirable, Acceptable, Undesirable, Unstockable.
constexpr ControlTemplate kControls[] = {
    {PushButton, kOkButton, "OK", {119, 194, 50, 14}, kDefaultButton},
    {PushButton, kCancelButton, "Cancel", {7, 194, 50, 14}},
    {Label,
     kStaticId,
     "Enter codes used to define desirable, acceptable, and undesirable trees.  Separate multiple codes with "
     "commas (no spaces).",
     {7, 7, 162, 27}},
    {GroupBox, kStaticId, "Tree Value Codes", {7, 36, 162, 74}},
    {Label, kStaticId, "Desirable", {13, 51, 58, 8}, kAlignRight},
    {Edit, kValueListEdits[0], "", {75, 48, 86, 14}},
    {Label, kStaticId, "Acceptable", {13, 72, 58, 8}, kAlignRight},
    {Edit, kValueListEdits[1], "", {75, 69, 86, 14}},
    {Label, kStaticId, "Undesirable", {13, 92, 58, 8}, kAlignRight},
    {Edit, kValueListEdits[2], "", {75, 89, 86, 14}},
    {GroupBox, kStaticId, "Plot Code", {7, 115, 162, 65}},
    {Label,
     kStaticId,
     "Tree records with the following value class code indicate that the plot is not stockable with trees "
     "(GRM default = 8):",
     {13, 126, 149, 26}},
    {Label, kStaticId, "Unstockable", {13, 162, 58, 8}, kAlignRight},
    {Edit, kValueListEdits[3], "", {75, 159, 86, 14}},
};

}  // namespace

// The size leaves 7 units right of the group boxes (7 + 162 = 169) and 7 below the buttons (194 +
// 14 = 208).
const DialogTemplate kValueDefinitions = {kValueDefinitionsTemplate, "Tree Value Definitions", {176, 215}, kControls};
