#include "workbook/SheetRow.h"

#include <algorithm>

#include "workbook/WorkbookLimits.h"

std::string_view FitCellText(std::string_view text, size_t length) {
    return FitText(text, length, kWorkbookCellTextLimit);
}

std::string_view FitText(std::string_view text, size_t length, size_t limit) {
    const size_t room = length < limit ? limit - length : 0;
    if (text.size() <= room) return text;
    size_t cut = room;
    // Back off to the start of a UTF-8 character: continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut);
}

std::string_view SheetRow::Cell(int column) const {
    if (column < 1 || column > size()) return {};
    // A row without gaps or repeats holds the cell of column k at k - 1.
    const size_t direct = static_cast<size_t>(column - 1);
    if (direct < cells_.size() && cells_[direct].column == column) return TextOf(cells_[direct]);
    // Otherwise the last run that starts at or before the column.
    const auto after = std::upper_bound(cells_.begin(), cells_.end(), column,
                                        [](int wanted, const StoredCell& cell) { return wanted < cell.column; });
    if (after == cells_.begin()) return {};
    const StoredCell& cell = *(after - 1);
    return column < cell.column + cell.count ? TextOf(cell) : std::string_view();
}

void SheetRow::Clear() {
    // A wide row gives its memory back, so that the rows kept from one block of a sheet take no more
    // than that block needs, whatever rows came before.
    constexpr size_t kKeptCells = 64;
    constexpr size_t kKeptText = 1024;
    if (cells_.capacity() > kKeptCells) {
        std::vector<StoredCell>().swap(cells_);
    } else {
        cells_.clear();
    }
    if (text_.capacity() > kKeptText) {
        std::string().swap(text_);
    } else {
        text_.clear();
    }
}

void SheetRow::BeginCell(int column) { cells_.push_back({nullptr, text_.size(), 0, column, 1}); }

void SheetRow::AppendText(std::string_view text) {
    if (cells_.empty()) return;
    StoredCell& cell = cells_.back();
    text = FitCellText(text, cell.length);
    text_.append(text);
    cell.length += text.size();
}

std::string_view SheetRow::CurrentText() const {
    if (cells_.empty()) return {};
    return TextOf(cells_.back());
}

void SheetRow::SetKeptCell(int column, std::string_view text) {
    cells_.push_back({text.data(), 0, text.size(), column, 1});
}

void SheetRow::RepeatCell(int count) {
    if (!cells_.empty() && count > 0) cells_.back().count += count;
}

void SheetRow::Finish() {
    while (!cells_.empty() && cells_.back().length == 0) cells_.pop_back();
}
