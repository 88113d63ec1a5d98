#ifndef TALLYFORM_MAPPING_HEADERMAPPING_H
#define TALLYFORM_MAPPING_HEADERMAPPING_H

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/TreeAttribute.h"
#include "engine/ProcessCommand.h"
#include "settings/FormSettings.h"

// A proposed description of a delimited inventory file, made from the column names of its first
// line: which attribute each column holds and, where the name or the values say it, in which
// units. The converter writes a new settings file from it and the desktop program shows it before
// putting it on the form; neither the proposal nor its making changes anything.

// Where the units of a column come from.
enum class UnitsSource {
    None,           // the attribute has no units or scale to choose
    Name,           // the column's name says them ("dbh_cm", "Ht (ft)", "crown %")
    Values,         // the values of the first lines leave no doubt (a crown ratio above 9 is a percent)
    NotSaid,        // neither says: the form's choice stays, to be checked
    NotOffered,     // the name says units that the list does not offer: the form's choice stays
    AsTotalHeight,  // a topkill height is read in the total height's units
};

// One column of the header line and what the proposal makes of it.
struct ColumnProposal {
    int fieldNumber = 0;  // 1-based
    std::string name;     // as the header writes it, without surrounding blanks and quotes
    int attribute = -1;   // the slot of the attribute it gives, or -1 for a column left alone
    int choice = -1;      // the entry of the attribute's units list it sets, or -1 for none
    UnitsSource unitsSource = UnitsSource::None;
    std::string unitWords;  // the unit words of the name, as it writes them
    std::string note;       // why the column is left alone, or what to check
};

struct HeaderMapping {
    std::optional<ProcessMessage> problem;  // why nothing could be proposed; then no columns
    std::vector<ColumnProposal> columns;    // every column of the header line, in order
    std::string notice;                     // a remark on the header line as a whole, or empty

    // The column that gives an attribute; null when none does.
    const ColumnProposal* ColumnFor(TreeAttribute attribute) const;
    int MappedCount() const;
    // Whether columns give both the species code and the DBH, without which nothing converts.
    bool FindsRequiredAttributes() const;
};

// Lines after the header whose values are consulted for units.
inline constexpr int kHeaderSampleLines = 25;

// The proposal for a delimited file whose first line is `header` and whose next lines are `sample`.
// The header is cut as a conversion cuts a record, in the dialect of the header (DelimitedSyntax.h).
// A name matches an attribute's name without regard to case, blanks, punctuation and unit words; a column
// whose name matches none is left alone, and no column gives two attributes nor two columns one.
HeaderMapping ProposeHeaderMapping(std::string_view header, std::span<const std::string> sample);
// The same on lines already cut into their fields: a header whose fields are `header` (a
// worksheet's first row: its cells), then `sample`; a header of one field gets no notice.
HeaderMapping ProposeHeaderMapping(std::span<const std::string> header,
                                   std::span<const std::vector<std::string>> sample);

// Reads the first line of the form's input file and the lines after it (of a workbook, the first
// row's cells as the column names and the rows after it), and proposes. A file that
// cannot be read, or whose first line is empty, gives the problem instead.
HeaderMapping DetectHeaderMapping(const FormSettings& form);

// Puts the proposal on a form: comma/tab delimited with one header line; each attribute that a
// column gives included at its field and every other one not read (species and DBH stay included);
// the units the names and values said. The units nothing said, the code translations, the file
// names and the column positions stay as they were.
void ApplyHeaderMapping(const HeaderMapping& mapping, FormSettings* form);

// The texts of a proposal, for the converter's report and the desktop program's list (a column left
// alone shows kLeftAloneText).
// The units a column's attribute is read in on the proposed form, with where they come from
// ("Centimeters (from the name)"); empty for attributes without units.
std::string UnitsText(const ColumnProposal& column, const FormSettings& proposed);
// "9 of 10 columns name an attribute."
std::string MappedCountText(const HeaderMapping& mapping);
// Which of the species code and the DBH no column names; empty when columns name both.
std::string MissingRequiredText(const HeaderMapping& mapping);

#endif
