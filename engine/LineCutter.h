#ifndef TALLYFORM_ENGINE_LINECUTTER_H
#define TALLYFORM_ENGINE_LINECUTTER_H

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/LineReader.h"
#include "engine/ConversionRequest.h"
#include "engine/DelimitedSyntax.h"
#include "workbook/SheetRow.h"

// The text of each attribute of one record, at most kFieldTextWidth characters, empty when the
// attribute was not read. The texts point into the line they were cut from, or into the cutter.
inline constexpr size_t kFieldTextWidth = 10;
using FieldTexts = std::array<std::string_view, kAttributeSlots>;

// The message of an input that ends inside the quoted field that opened on `line`.
std::string UnclosedQuoteText(long line);

// Cuts input records into the texts of the included attributes, by the positions of one request.
// Delimited records: fields as DelimitedSyntax.h reads them, in the cutter's dialect (in the
// semicolon dialect a comma in a number's text is read as its decimal point); a record may take
// several lines. Column-formatted records: the characters of the attribute's columns that the line
// has; a record is a line, quotes being ordinary characters.
// Only the first kFieldTextWidth characters of a field or a column range are ever kept, so a record
// that comes in pieces is cut without being held: the cutter keeps those few characters itself.
// Owned by one run or one preview.
//
// The lines a record is read from are a LineReader or any class with its ReadLine, lineIsWhole,
// NextPiece, lineNumber, failed, cancelled and Fail.
class LineCutter {
public:
    // Cuts records as the request's format says, or as `inputFormat` says: Delimited, in `dialect`,
    // or by columns.
    explicit LineCutter(const ConversionRequest& request) : LineCutter(request, request.inputFormat) {}
    LineCutter(const ConversionRequest& request, int inputFormat,
               DelimitedDialect dialect = DelimitedDialect::CommaTab);
    // Cuts the records of `input`, which has read nothing yet, as `inputFormat` says, delimited ones
    // in the dialect of its first line (PeekDialect).
    LineCutter(const ConversionRequest& request, int inputFormat, LineReader* input)
        : LineCutter(request, inputFormat, inputFormat == Delimited ? PeekDialect(input) : DelimitedDialect::CommaTab) {
    }

    DelimitedDialect dialect() const { return dialect_; }
    bool readsSemicolons() const { return delimited_ && dialect_ == DelimitedDialect::Semicolon; }

    // Fills the slots of `fields` of the included attributes from `line`, a whole record (a quoted
    // field still open at its end runs to it), and leaves every other slot empty. A delimited record
    // that ends before an attribute's field leaves that slot null (data() is null), while a field
    // the record has, even an empty one, points into the line or the cutter: so a record too short
    // for the form is told by the slot of its highest field.
    // The other slots are emptied when the array is not the one the cutter filled last; they stay
    // empty as long as only the cutter writes the array.
    void Cut(std::string_view line, FieldTexts* fields);

    // Clears every slot of `fields` and fills those of the included attributes from the cells of a
    // worksheet row, as Cut fills them from the fields of a delimited line (cell n is field n; a
    // cell's delimiters and quotes are its own text). Only for a cutter of the delimited format. A
    // row ends where its last cell with a value does, so a cell it lacks is an empty text, never
    // null.
    void CutRow(const SheetRow& row, FieldTexts* fields) const;

    // Reads the next record from `lines` and cuts it as Cut does: in place when it is one line that
    // comes whole and needs no unquoting, otherwise piece by piece and line by line (the texts then
    // point into the cutter, valid until its next record). Reads no further into the record than
    // the texts need; FinishRecord, or the next record, reads the rest. Returns false, with every
    // slot cleared, when no record is left: `lines` tells whether the input ended, failed or was
    // cancelled. An input that ends inside a quoted field fails `lines` (UnclosedQuoteText).
    template <typename Lines>
    bool CutNextRecord(Lines* lines, FieldTexts* fields);

    // Reads what is left of the record last cut, to its end; the texts stay valid. `lines` then
    // tells whether the whole record could be read.
    template <typename Lines>
    void FinishRecord(Lines* lines) {
        if (!restPending_) return;
        restPending_ = false;
        ReadOn(lines, false);
    }

    // Reads the next record without keeping it (a header line); false when none is left.
    template <typename Lines>
    bool SkipRecord(Lines* lines) {
        FieldTexts skipped;
        const bool read = CutNextRecord(lines, &skipped);
        FinishRecord(lines);
        return read;
    }

    // The 1-based line where the record last cut starts.
    long recordLine() const { return recordLine_; }

private:
    struct Position {
        int slot;
        long first;  // field number; or the first column, 0-based
        long stop;   // one past the last column kept (at most kFieldTextWidth after `first`)
    };
    // Cuts a whole line in place; false, having cut nothing, when its quoting needs the record read
    // as it comes.
    bool CutWhole(std::string_view line, FieldTexts* fields);
    bool CutWholeInGeneral(std::string_view line, FieldTexts* fields);
    // CutNextRecord of a record that is not one whole line cut in place, whose first line (or its
    // first piece) is `line`.
    template <typename Lines>
    bool CutRecordAsItComes(Lines* lines, std::string_view line, FieldTexts* fields);
    bool CutDelimited(std::string_view line, FieldTexts* fields) const;
    // CutDelimited on from `i`, the start of a block (the first with a quote, or the line's start
    // after a line with quotes), in field `field`, which starts at `start`.
    bool CutQuoted(std::string_view line, FieldTexts* fields, size_t i, size_t field, size_t start) const;
    bool CutDelimitedByPositions(std::string_view line, FieldTexts* fields) const;
    // Empties (null) the slots of the fields after `lastField`, which the line lacks.
    void EmptyMissingFields(size_t lastField, FieldTexts* fields) const;
    // Fills slotOfField_ and spareSlot_ when the positions allow the indexed cut.
    void IndexFields();
    void CutColumns(std::string_view line, FieldTexts* fields) const;
    // In the semicolon dialect: the texts of numbers with their comma read as a decimal point.
    void ReadDecimalCommas(FieldTexts* fields);

    // A record as it comes: StartRecord, TakePiece for each piece of its lines in order (a line
    // break between lines inside quotes by TakeLineBreak), then EndRecord.
    void StartRecord();
    void TakePiece(std::string_view piece);
    void TakeLineBreak() { KeepFieldText("\n"); }
    void EndRecord(FieldTexts* fields);
    void KeepFieldText(std::string_view text);
    void EndKeptField();
    void Keep(int slot, std::string_view text);
    bool AllCut() const { return delimited_ ? nextField_ == positions_.size() : column_ >= lastStop_; }
    bool InQuotes() const { return delimited_ && scanner_.inQuotes(); }
    // Reads the record on from where it stands to its end, or (`stopOnceCut`) only until the texts
    // are complete; false when the input ended inside a quoted field or failed between its lines.
    template <typename Lines>
    bool ReadOn(Lines* lines, bool stopOnceCut);

    bool delimited_;
    DelimitedDialect dialect_;
    char delimiter_, otherDelimiter_;  // the characters that end a field (the same one twice)
    std::vector<Position> positions_;  // included attributes; by field number when delimited
    // Delimited, when each field is read by one attribute at most, none beyond kMostIndexedFields
    // and some slot is filled by no position (the spare): for each field number from 1 to
    // kBlockFields past the last one read, the slot its text goes to, the spare for a field that
    // none reads (emptied after each cut). Empty when the cut goes by positions.
    static constexpr long kMostIndexedFields = 1024;
    static constexpr size_t kBlockFields = 64;  // the most fields one step of a scan can end
    std::vector<uint8_t> slotOfField_;
    std::vector<std::string_view*> textOfField_;  // for each field number, its slot in emptiedFields_
    int spareSlot_ = 0;
    long lastIndexedField_ = 0;
    std::array<bool, kAttributeSlots> number_{};  // the slots whose texts are numbers
    const FieldTexts* emptiedFields_ = nullptr;   // the texts CutWhole last emptied whole
    bool quickCut_ = false;                       // whole lines of those texts go straight to CutDelimited
    // Whether the line CutQuoted cut last had quotes: a file that quotes its fields nearly always
    // does so on every line, whose cut then starts in CutQuoted. Only a hint of the way to go.
    mutable bool quotedBefore_ = false;

    // What a record read as it comes has given so far.
    FieldScanner scanner_;
    long recordLine_ = 0;
    bool midLine_ = false;      // the line being read comes in pieces and has more
    bool restPending_ = false;  // the record last cut has more to read
    std::array<std::array<char, kFieldTextWidth>, kAttributeSlots> kept_{};
    std::array<size_t, kAttributeSlots> keptLength_{};
    size_t nextField_ = 0;                            // delimited: the next position to fill
    long field_ = 0;                                  // delimited: the field being read
    std::array<char, kFieldTextWidth> fieldStart_{};  // delimited: that field's first characters
    size_t fieldLength_ = 0;
    long column_ = 0;    // column formatted: the 0-based column of the next piece's first byte
    long lastStop_ = 0;  // column formatted: the end of the last column range
    std::array<std::array<char, kFieldTextWidth>, kAttributeSlots> decimal_{};  // ReadDecimalCommas
};

// Inline up to the cut of a whole line: nearly every record is one.
template <typename Lines>
[[gnu::always_inline]] inline bool LineCutter::CutNextRecord(Lines* lines, FieldTexts* fields) {
    if (restPending_) [[unlikely]]
        FinishRecord(lines);
    std::string_view line;
    if (!lines->ReadLine(&line)) {
        fields->fill(std::string_view());
        return false;
    }
    recordLine_ = lines->lineNumber();
    if (lines->lineIsWhole() && CutWhole(line, fields)) [[likely]]
        return true;
    return CutRecordAsItComes(lines, line, fields);
}

inline bool LineCutter::CutWhole(std::string_view line, FieldTexts* fields) {
    if (fields == emptiedFields_ && line.data() != nullptr) [[likely]] {
        if (quickCut_) return quotedBefore_ ? CutQuoted(line, fields, 0, 1, 0) : CutDelimited(line, fields);
        if (!delimited_) {
            CutColumns(line, fields);
            return true;
        }
    }
    return CutWholeInGeneral(line, fields);
}

template <typename Lines>
bool LineCutter::CutRecordAsItComes(Lines* lines, std::string_view line, FieldTexts* fields) {
    StartRecord();
    midLine_ = !lines->lineIsWhole();
    TakePiece(line);
    if (!ReadOn(lines, true)) {
        fields->fill(std::string_view());
        return false;
    }
    EndRecord(fields);
    return true;
}

template <typename Lines>
bool LineCutter::ReadOn(Lines* lines, bool stopOnceCut) {
    std::string_view piece;
    for (;;) {
        if (stopOnceCut && AllCut()) {
            restPending_ = midLine_ || InQuotes();
            return true;
        }
        if (midLine_) {
            if (lines->NextPiece(&piece)) {
                TakePiece(piece);
                continue;
            }
            midLine_ = false;
            if (lines->failed() || lines->cancelled()) return true;  // the texts as far as they came
        }
        if (!InQuotes()) return true;
        if (!lines->ReadLine(&piece)) {
            if (!lines->failed() && !lines->cancelled()) lines->Fail(UnclosedQuoteText(scanner_.quoteLine()));
            return false;
        }
        scanner_.StartLine(lines->lineNumber());
        midLine_ = !lines->lineIsWhole();
        TakeLineBreak();
        TakePiece(piece);
    }
}

#endif
