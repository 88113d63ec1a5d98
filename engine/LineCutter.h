#ifndef TALLYFORM_ENGINE_LINECUTTER_H
#define TALLYFORM_ENGINE_LINECUTTER_H

#include <array>
#include <string_view>
#include <vector>

#include "engine/ConversionRequest.h"

// The text of each attribute of one record, at most kFieldTextWidth characters, empty when the
// attribute was not read. The texts point into the line they were cut from.
inline constexpr size_t kFieldTextWidth = 10;
using FieldTexts = std::array<std::string_view, kAttributeSlots>;

// Whether a character ends a field of a delimited line: every comma and every tab does.
constexpr bool IsFieldDelimiter(char c) { return c == ',' || c == '\t'; }

// Every field of a delimited line, whole and in order, pointing into the line: a line without a
// delimiter is one field, and two delimiters in a row make an empty field.
std::vector<std::string_view> SplitDelimitedFields(std::string_view line);

// Cuts input lines into the texts of the included attributes, by the positions of one request.
// Delimited lines: every comma and every tab ends a field; blanks and quotes are ordinary text.
// Column-formatted lines: the characters of the attribute's columns that the line has.
class LineCutter {
public:
    explicit LineCutter(const ConversionRequest& request);

    // Clears every slot of `fields` and fills those of the included attributes from `line`.
    void Cut(std::string_view line, FieldTexts* fields) const;

private:
    struct Position {
        int slot;
        int first;  // field number, or first column
        int last;   // last column
    };
    void CutDelimited(std::string_view line, FieldTexts* fields) const;
    void CutColumns(std::string_view line, FieldTexts* fields) const;

    bool delimited_;
    std::vector<Position> positions_;  // included attributes; by field number when delimited
};

#endif
