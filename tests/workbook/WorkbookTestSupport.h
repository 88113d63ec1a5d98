#ifndef TALLYFORM_TESTS_ENGINE_WORKBOOKTESTSUPPORT_H
#define TALLYFORM_TESTS_ENGINE_WORKBOOKTESTSUPPORT_H

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "workbook/WorkbookLimits.h"
#include "workbook/WorkbookReader.h"

// The rows of a workbook as the reader gives them, each row the texts of its cells, and the
// problem it ended with (None when it read to the end).
struct ReadResult {
    std::vector<std::vector<std::string>> rows;
    WorkbookProblem problem = WorkbookProblem::None;
};

inline ReadResult CollectRows(WorkbookReader* reader, bool opened) {
    ReadResult result;
    if (opened) {
        while (reader->ReadRow()) {
            std::vector<std::string> cells;
            for (int column = 1; column <= reader->row().size(); ++column) {
                cells.emplace_back(reader->row().Cell(column));
            }
            result.rows.push_back(std::move(cells));
        }
    }
    result.problem = reader->problem();
    return result;
}

// The choice of the tests that compare whole texts: the first visible sheet, shared texts kept as
// wide as a reader may ask.
inline WorkbookChoice WideTexts(std::string sheet = {}) { return {std::move(sheet), kWorkbookWideTextWidth}; }

inline ReadResult ReadWorkbookBytes(std::string_view bytes, const WorkbookChoice& choice = WideTexts()) {
    WorkbookReader reader;
    const bool opened = reader.OpenBytes(bytes, choice);
    return CollectRows(&reader, opened);
}

inline ReadResult ReadWorkbookFile(const std::string& path, const WorkbookChoice& choice = WideTexts()) {
    WorkbookReader reader;
    const bool opened = reader.Open(path, choice);
    return CollectRows(&reader, opened);
}

using Rows = std::vector<std::vector<std::string>>;

#endif
