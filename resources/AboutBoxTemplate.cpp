/*
 * Describes one small dialog purely as data. The control table feeds the dialog template at the
 * end, which views it through a span, so nothing here creates a widget.
 */
#include "resources/AboutBoxTemplate.h"

#include "resources/ResourceIds.h"

namespace {

using enum ControlKind;

// The credits hold six lines counting the blank one; at 8 units each, as the one-line version
// label has, they need 48 of the 51 units.
constexpr ControlTemplate kControls[] = {
    {Picture, kAboutIcon, ":/images/tallyform-icon.svg", {7, 7, 21, 20}},
    {Label, kAboutVersionText, "Tallyform Version 04.08.10", {46, 10, 119, 8}},
    {Label,
     kAboutCredits,
     "Written by the Tallyform team\n"
     "Tallyform Project\n"
     "Greenfield\n"
     "tallyform@example.org\n"
     "\n"
     "https://tallyform.example.org",
     {46, 26, 119, 51}},
    {PushButton, kOkButton, "OK", {182, 7, 50, 14}, kDefaultButton},
    {Label, kStaticId, "For help with this application select \"Help Topics\" from the Help menu.", {8, 80, 222, 17}},
};

}  // namespace

const DialogTemplate kAboutBox = {kAboutBoxTemplate, "About Tallyform", {239, 102}, kControls};
