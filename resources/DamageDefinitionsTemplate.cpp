/*
 * A dialog frame as data: two buttons along the bottom edge, with no other control above them.
 */
#include "resources/DamageDefinitionsTemplate.h"

#include "resources/ResourceIds.h"

namespace {

using enum ControlKind;

constexpr ControlTemplate kControls[] = {
    {PushButton, kCancelButton, "Cancel", {190, 181, 50, 14}},
    {PushButton, kOkButton, "OK", {253, 181, 50, 14}, kDefaultButton},
};

}  // namespace

// The trailing true sets sizingBorder, making this window resizable.
const DialogTemplate kDamageDefinitions = {
    kDamageDefinitionsTemplate, "Tree Damage Definitions", {310, 202}, kControls, true};
