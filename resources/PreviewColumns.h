#ifndef TALLYFORM_RESOURCES_PREVIEWCOLUMNS_H
#define TALLYFORM_RESOURCES_PREVIEWCOLUMNS_H

#include <array>
#include <string_view>

#include "base/TreeAttribute.h"

// The short titles of the mapping preview's attribute columns, in attribute order. The form's row
// labels are too long to stand over a column of short values; they are shown as the titles' tips.
inline constexpr std::array<std::string_view, kAttributeCount> kPreviewColumnTitles = {
    "Plot", "Tree", "Count", "Status", "Species", "DBH", "DBH incr.", "Height", "Topkill", "Ht incr.",
    "Crown", "Damage 1", "Sev. 1", "Damage 2", "Sev. 2", "Damage 3", "Sev. 3", "Value", "Rx",
};

#endif
