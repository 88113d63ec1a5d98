#ifndef TALLYFORM_WORKBOOK_SHEETROW_H
#define TALLYFORM_WORKBOOK_SHEETROW_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The part of `text` that fits after `length` bytes already kept: at most `limit` bytes in all,
// never ending inside a UTF-8 character.
std::string_view FitText(std::string_view text, size_t length, size_t limit);

// FitText for a cell: at most kWorkbookCellTextLimit bytes in all.
std::string_view FitCellText(std::string_view text, size_t length);

// The cells of one worksheet row: the text of each column from column A (column 1) up to the last
// cell that holds text; an empty row has no cells. A cell's text lives in the row, or in the
// workbook's shared-string table, which outlives every row. Only the cells a sheet names are
// stored, a repeated cell once, so a row takes memory in proportion to the XML it was read from
// and not to its columns. Owned by a sheet reader and rebuilt for each row, so the texts are valid
// until the row is built again.
class SheetRow {
public:
    // The number of cells, up to the last one that holds text.
    int size() const { return cells_.empty() ? 0 : cells_.back().column + cells_.back().count - 1; }
    bool empty() const { return cells_.empty(); }

    // The text of the cell in `column` (1 for column A); empty beyond size().
    std::string_view Cell(int column) const;

    // Building a row, cell by cell from left to right.
    void Clear();
    // Starts the cell in `column`, which lies right of every cell so far; cells between are empty.
    void BeginCell(int column);
    // Appends to the cell begun last, keeping at most kWorkbookCellTextLimit bytes (never part of a
    // UTF-8 character).
    void AppendText(std::string_view text);
    // The text of the cell begun last.
    std::string_view CurrentText() const;
    // Sets the cell in `column`, right of every cell so far, to a text that outlives the row.
    void SetKeptCell(int column, std::string_view text);
    // Gives the `count` columns after the cell begun last the same text.
    void RepeatCell(int count);
    // Ends the row: cells after the last one with text are dropped.
    void Finish();

private:
    // A cell, or a run of cells of the same text.
    struct StoredCell {
        const char* kept;  // the text outside the row, or null when it is in text_
        size_t offset;     // in text_
        size_t length;
        int column;  // of the first cell of the run
        int count;   // cells in the run
    };
    std::string_view TextOf(const StoredCell& cell) const {
        return cell.kept != nullptr ? std::string_view(cell.kept, cell.length)
                                    : std::string_view(text_.data() + cell.offset, cell.length);
    }

    std::vector<StoredCell> cells_;  // in column order
    std::string text_;
};

#endif
