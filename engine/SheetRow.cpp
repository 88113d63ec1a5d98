/*
 * Builds one worksheet row from left to right and hands out its cells as views. A cell is either a
 * stretch of the row's shared text buffer, held as an offset because appending can move the
 * buffer, or a pointer to text kept elsewhere, which must outlive the row's use. Columns must come
 * in ascending order, and text goes to the cell begun last.
 */
#include "engine/SheetRow.h"

#include "engine/WorkbookLimits.h"

std::string_view FitCellText(std::string_view text, size_t length) {
    const size_t room = length < kWorkbookCellTextLimit ? kWorkbookCellTextLimit - length : 0;
    if (text.size() <= room) return text;
    // With room for 5 bytes and a two-byte character at bytes 4 and 5, the cut moves back from 5
    // to 4.
    size_t cut = room;
    // Back off to the start of a UTF-8 character: continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut);
}

std::string_view SheetRow::Cell(int column) const {
    if (column < 1 || column > size()) return {};
    const StoredCell& cell = cells_[static_cast<size_t>(column - 1)];
    return cell.kept != nullptr ? std::string_view(cell.kept, cell.length)
                                : std::string_view(text_.data() + cell.offset, cell.length);
}

void SheetRow::Clear() {
    cells_.clear();
    text_.clear();
}

// With one cell stored, column 4 adds two empty cells, so the next one pushed is the fourth.
void SheetRow::PadTo(int column) {
    while (size() < column - 1) cells_.push_back({nullptr, text_.size(), 0});
}

void SheetRow::BeginCell(int column) {
    PadTo(column);
    cells_.push_back({nullptr, text_.size(), 0});
}

void SheetRow::AppendText(std::string_view text) {
    if (cells_.empty()) return;
    StoredCell& cell = cells_.back();
    text = FitCellText(text, cell.length);
    text_.append(text);
    cell.length += text.size();
}

std::string_view SheetRow::CurrentText() const {
    if (cells_.empty()) return {};
    return Cell(size());
}

void SheetRow::SetKeptCell(int column, std::string_view text) {
    PadTo(column);
    cells_.push_back({text.data(), 0, text.size()});
}

void SheetRow::RepeatCell(int count) {
    if (cells_.empty()) return;
    // Copied first, since push_back may move the cells; the repeats share the same text bytes.
    const StoredCell last = cells_.back();
    for (int k = 0; k < count; ++k) cells_.push_back(last);
}

void SheetRow::Finish() {
    while (!cells_.empty() && cells_.back().length == 0) cells_.pop_back();
}
