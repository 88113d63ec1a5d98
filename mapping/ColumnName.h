#ifndef TALLYFORM_MAPPING_COLUMNNAME_H
#define TALLYFORM_MAPPING_COLUMNNAME_H

#include <string>
#include <string_view>

#include "mapping/HeaderNames.h"

// What one column name of a header line names, by the names table of HeaderNames.h.

// The name of a header field without the blanks and the quotes around it: `"DBH (in)" ` is
// DBH (in). Only for matching and showing names; a conversion reads values exactly as cut.
std::string_view TrimColumnName(std::string_view field);

struct NameMatch {
    const AttributeNames* names = nullptr;    // the table row it matches; null when it matches none
    int rank = 0;                             // the place of the matched name in the table: lower is more telling
    int number = 0;                           // for a numbered row, the digit 1 to 3 the name carries, or 0 for none
    UnitMeasure measure = UnitMeasure::None;  // what the name's unit words say
    UnitScale scale = UnitScale::None;
    std::string unitWords;  // those words as the name writes them ("cm", "%", "tenths in")
};

// Matches a column name against every name of the table, ignoring case, blanks and punctuation;
// unit words ("_cm", "(in)", "%"), words such as "id", "no" and "code" at its end and "tree" at its
// start are taken off when the name does not match with them. A name with a number in it matches
// only a numbered row ("damage 2", "sev1").
NameMatch MatchColumnName(std::string_view name);

#endif
