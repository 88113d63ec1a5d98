/*
 * Turns check-list rows into text through one joiner, JoinRows, which takes the separator, the
 * line end and a function that formats a cell; the tab text and the CSV differ only in those
 * arguments. Saving takes text that is already built, so callers format first and write
 * afterwards.
 */
#include "app/CheckListFile.h"

#include "base/OperatingSystem.h"

namespace {

std::string CsvCell(const std::string& cell) {
    // For example, 5" dbh, dead becomes "5"" dbh, dead", while 12 passes through unquoted.
    if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
    std::string quoted = "\"";
    for (char c : cell) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string JoinRows(const std::vector<CheckListRow>& rows, char separator, const char* lineEnd,
                     std::string (*cellText)(const std::string&)) {
    std::string text;
    for (const CheckListRow& row : rows) {
        for (size_t column = 0; column < row.size(); ++column) {
            if (column > 0) text += separator;
            text += cellText(row[column]);
        }
        text += lineEnd;
    }
    return text;
}

std::string AsItStands(const std::string& cell) { return cell; }

}  // namespace

std::string CheckListTabText(const std::vector<CheckListRow>& rows) { return JoinRows(rows, '\t', "\n", AsItStands); }

std::string CheckListCsv(const std::vector<CheckListRow>& rows) { return JoinRows(rows, ',', "\r\n", CsvCell); }

SaveResult SaveCheckListFile(const std::string& path, const std::string& text) {
    ReplacementFile file;
    // The chain stops at the first step that fails, so nothing is written after a failed Open and
    // nothing is committed after a failed Write.
    if (!file.Open(path, ReplacementFile::OtherFiles::Refuse) || !file.Write(text.data(), text.size()) ||
        !file.Commit(ReplacementFile::Flush::Durable)) {
        return {false, path + ": " + file.error()};
    }
    return {};
}
