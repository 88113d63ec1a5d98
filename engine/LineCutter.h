#ifndef TALLYFORM_ENGINE_LINECUTTER_H
#define TALLYFORM_ENGINE_LINECUTTER_H

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/LineReader.h"
#include "engine/ConversionRequest.h"
#include "workbook/SheetRow.h"

// The text of each attribute of one record, at most kFieldTextWidth characters, empty when the
// attribute was not read. The texts point into the line they were cut from, or into the cutter.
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
// Only the first kFieldTextWidth characters of a field or a column range are ever kept, so a line
// that comes in pieces is cut without being held: the cutter keeps those few characters itself.
// Owned by one run or one preview.
class LineCutter {
public:
    // Cuts lines as the request's format says, or as `inputFormat` says: Delimited, or by columns.
    explicit LineCutter(const ConversionRequest& request) : LineCutter(request, request.inputFormat) {}
    LineCutter(const ConversionRequest& request, int inputFormat);

    // Clears every slot of `fields` and fills those of the included attributes from `line`. A
    // delimited line that ends before an attribute's field leaves that slot null (data() is null),
    // while a field the line has, even an empty one, points into the line or the cutter: so a
    // line too short for the form is told by the slot of its highest field.
    void Cut(std::string_view line, FieldTexts* fields) const;

    // Clears every slot of `fields` and fills those of the included attributes from the cells of a
    // worksheet row, as Cut fills them from the fields of a delimited line (cell n is field n; a
    // cell's commas and tabs are its own text). Only for a cutter of the delimited format. A row
    // ends where its last cell with a value does, so a cell it lacks is an empty text, never null.
    void CutRow(const SheetRow& row, FieldTexts* fields) const;

    // Reads the next line from `reader` and cuts it as Cut would: in place when the line comes
    // whole, piece by piece when it is longer than the reader's block (the texts then point into
    // the cutter, valid until its next line). Reads no further into a long line than the texts
    // need. Returns false, with every slot cleared, when no line is left; the reader tells whether
    // the input ended, failed or was cancelled.
    bool CutNextLine(LineReader* reader, FieldTexts* fields) {
        std::string_view line;
        if (!reader->ReadLine(&line)) {
            fields->fill(std::string_view());
            return false;
        }
        if (reader->lineIsWhole()) {
            Cut(line, fields);
        } else {
            CutInPieces(reader, line, fields);
        }
        return true;
    }

private:
    struct Position {
        int slot;
        long first;  // field number; or the first column, 0-based
        long stop;   // one past the last column kept (at most kFieldTextWidth after `first`)
    };
    void CutDelimited(std::string_view line, FieldTexts* fields) const;
    void CutDelimitedByPositions(std::string_view line, FieldTexts* fields) const;
    // Fills slotOfField_ and spareSlot_ when the positions allow the indexed cut.
    void IndexFields();
    void CutColumns(std::string_view line, FieldTexts* fields) const;

    // Cuts the line that `reader` hands out in pieces, `first` being the first of them.
    void CutInPieces(LineReader* reader, std::string_view first, FieldTexts* fields);
    // A line in pieces: CutPiece for each piece in order; true once no later piece can matter.
    void StartPieces();
    bool CutPiece(std::string_view piece);
    void EndPieces(FieldTexts* fields);
    void EndKeptField();
    void Keep(int slot, std::string_view text);

    bool delimited_;
    std::vector<Position> positions_;  // included attributes; by field number when delimited
    // Delimited, when each field is read by one attribute at most, none beyond kMostIndexedFields
    // and some slot is filled by no position (the spare): for each field number from 1 to
    // kBlockFields past the last one read, the slot its text goes to, the spare for a field that
    // none reads (emptied after each cut). Empty when the cut goes by positions.
    static constexpr long kMostIndexedFields = 1024;
    static constexpr size_t kBlockFields = 16;  // the most fields one block of a scan can end
    std::vector<uint8_t> slotOfField_;
    int spareSlot_ = 0;
    long lastIndexedField_ = 0;

    // What a line in pieces has given so far.
    std::array<std::array<char, kFieldTextWidth>, kAttributeSlots> kept_{};
    std::array<size_t, kAttributeSlots> keptLength_{};
    std::vector<Position>::const_iterator nextField_;  // delimited: the next position to fill
    long field_ = 0;                                   // delimited: the field the pieces are in
    std::array<char, kFieldTextWidth> fieldStart_{};    // delimited: that field's first characters
    size_t fieldLength_ = 0;
    long column_ = 0;  // column formatted: the 0-based column of the next piece's first byte
    long lastStop_ = 0;  // column formatted: the end of the last column range
};

#endif
