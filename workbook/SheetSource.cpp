#include "workbook/SheetSource.h"

bool SheetSource::NextFilledRow() {
    if (next_ < kept_) {
        ++next_;
        return true;
    }
    // Every kept row is read: the next block's rows take their places, the row being built first.
    if (kept_ > 0) {
        std::swap(rows_[0], rows_[kept_]);
        kept_ = next_ = 0;
    }
    while (kept_ == 0 && !ended_) ended_ = !ParseBlock();
    if (kept_ == 0) return false;
    next_ = 1;
    return true;
}

void SheetSource::BeginRow() { rows_[kept_].row.Clear(); }

void SheetSource::KeepRow(long number, long repeat) {
    FilledRow& row = rows_[kept_];
    row.number = number;
    row.repeat = repeat;
    ++kept_;
    if (kept_ == rows_.size()) rows_.emplace_back();
}
