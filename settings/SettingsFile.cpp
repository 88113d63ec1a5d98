#include "settings/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/LineReader.h"
#include "engine/NumberText.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

void AppendLine(std::string* text, std::string_view line) {
    text->append(line);
    text->append(kLineEnd);
}

// A settings integer: blanks or tabs, an optional sign, digits.
int SettingsInteger(std::string_view piece) { return ParseLeadingInteger(piece, " \t"); }

// The first `count` comma-separated pieces of a line; runs of commas count as one separator.
void ReadRow(std::string_view line, Responses* responses, int row) {
    int column = 0;
    size_t i = 0;
    while (column < kResponseColumns && i < line.size()) {
        if (line[i] == ',') {
            ++i;
            continue;
        }
        const size_t end = std::min(line.find(',', i), line.size());
        responses->SetResponse(SettingsInteger(line.substr(i, end - i)), column++, row);
        i = end;
    }
    for (; column < kResponseColumns; ++column) responses->SetResponse(0, column, row);
}

// Reads lines from a text; past its end every line reads as empty.
class SettingsLines {
public:
    explicit SettingsLines(std::string_view text) : reader_(text) {}
    std::string_view Next() {
        std::string_view line;
        return reader_.ReadLine(&line) ? line : std::string_view();
    }

private:
    LineReader reader_;
};

bool ReadWholeFile(const std::string& path, std::string* text) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    char block[1 << 16];
    size_t read;
    while ((read = std::fread(block, 1, sizeof block, file)) > 0) text->append(block, read);
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

SettingsContent ContentOf(const Responses& responses, const CodeDefinitions& definitions) {
    SettingsContent content;
    content.responses = responses;
    for (int k = 0; k < kStatusClassCount; ++k) content.statusCodes[k] = definitions.GetStatusCodes(StatusClass(k));
    for (int k = 0; k < kValueCategoryCount; ++k) content.valueCodes[k] = definitions.GetValueCodes(ValueCategory(k));
    content.variantIndex = definitions.GetVariantIndex();
    for (int row = 0; row < kSpeciesRowCount; ++row) content.speciesCodes[row] = definitions.GetSpeciesCodes(row);
    return content;
}

std::string Describe(const std::string& path, int errorNumber) {
    return path + ": " + std::strerror(errorNumber);
}

// The file a save replaces: the target of a symbolic link rather than the link itself.
std::string ReplacedFile(const std::string& path) {
    char resolved[PATH_MAX];
    struct stat info;
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && realpath(path.c_str(), resolved) != nullptr) {
        return resolved;
    }
    return path;
}

// New files get the usual permissions; a replaced file keeps its own.
mode_t ModeFor(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::string FormatSettingsText(const SettingsContent& content) {
    std::string text;
    AppendLine(&text, "responses");
    for (int row = 0; row < kResponseRows; ++row) {
        std::string line;
        for (int column = 0; column < kResponseColumns; ++column) {
            if (column > 0) line += ',';
            line += std::to_string(content.responses.GetResponse(column, row));
        }
        AppendLine(&text, line);
    }
    AppendLine(&text, "status codes");
    for (const std::string& list : content.statusCodes) AppendLine(&text, list);
    AppendLine(&text, "value classes");
    for (const std::string& list : content.valueCodes) AppendLine(&text, list);
    AppendLine(&text, "variant");
    AppendLine(&text, std::to_string(content.variantIndex));
    AppendLine(&text, "species codes");
    for (const std::string& list : content.speciesCodes) AppendLine(&text, list);
    return text;
}

bool ParseSettingsText(std::string_view text, SettingsContent* content) {
    SettingsLines lines(text);
    if (lines.Next() != "responses") return false;
    SettingsContent read;
    for (int row = 0; row < kResponseRows; ++row) ReadRow(lines.Next(), &read.responses, row);
    lines.Next();
    for (std::string& list : read.statusCodes) list = std::string(lines.Next());
    lines.Next();
    for (std::string& list : read.valueCodes) list = std::string(lines.Next());
    lines.Next();
    Responses variant;
    ReadRow(lines.Next(), &variant, 0);
    read.variantIndex = variant.GetResponse(0, 0);
    if (read.variantIndex < 0 || read.variantIndex >= kVariantCount) return false;
    lines.Next();
    for (std::string& list : read.speciesCodes) list = std::string(lines.Next());
    *content = std::move(read);
    return true;
}

namespace {

// Moves a complete temporary file to `target` only where no file, nor a link, has that name.
// Returns 0 or the system's error number (EEXIST where a file is).
int PutInPlaceOfNothing(const std::string& temporary, const std::string& target) {
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system that cannot rename without replacing: a hard link fails as well where a name is taken.
    if (link(temporary.c_str(), target.c_str()) != 0) return errno;
    unlink(temporary.c_str());
    return 0;
}

// Writes `text` into a temporary file beside `target` and puts it in its place: replacing a regular
// file there when `replace`, else only where no file is. A failure leaves no temporary file and
// the old file as it was.
SaveResult WriteInPlaceOf(const std::string& path, const std::string& target, const std::string& text, bool replace) {
    struct stat existing;
    if (stat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        return {false, path + ": not a regular file"};
    }
    std::string temporary = target + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return {false, Describe(path, errno)};

    int failure = 0;
    size_t written = 0;
    while (written < text.size() && failure == 0) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno != EINTR) failure = errno;
        if (n > 0) written += static_cast<size_t>(n);
    }
    if (failure == 0 && fchmod(fd, ModeFor(target)) != 0) failure = errno;
    if (failure == 0 && fsync(fd) != 0) failure = errno;
    if (close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0) failure = replace ? (rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno)
                                        : PutInPlaceOfNothing(temporary, target);
    if (failure != 0) {
        unlink(temporary.c_str());
        return {false, Describe(path, failure)};
    }
    return {};
}

}  // namespace

SaveResult WriteSettingsFile(const std::string& path, const Responses& responses,
                             const CodeDefinitions& definitions) {
    return WriteInPlaceOf(path, ReplacedFile(path), FormatSettingsText(ContentOf(responses, definitions)), true);
}

SaveResult CreateSettingsFile(const std::string& path, const Responses& responses,
                              const CodeDefinitions& definitions) {
    return WriteInPlaceOf(path, path, FormatSettingsText(ContentOf(responses, definitions)), false);
}

bool ReadSettingsFile(const std::string& path, Responses* responses, CodeDefinitions* definitions) {
    std::string text;
    SettingsContent content;
    if (!ReadWholeFile(path, &text) || !ParseSettingsText(text, &content)) return false;
    *responses = content.responses;
    for (int k = 0; k < kStatusClassCount; ++k) definitions->SetStatusCodes(StatusClass(k), content.statusCodes[k]);
    for (int k = 0; k < kValueCategoryCount; ++k) definitions->SetValueCodes(ValueCategory(k), content.valueCodes[k]);
    definitions->SetVariantIndex(content.variantIndex);
    for (int row = 0; row < kSpeciesRowCount; ++row) definitions->SetSpeciesCodes(row, content.speciesCodes[row]);
    return true;
}

bool LoadSettings(const std::string& path, Responses* responses, CodeDefinitions* definitions) {
    const bool accepted = ReadSettingsFile(path, responses, definitions);
    definitions->RebuildTables();
    return accepted;
}

SaveResult SaveSettings(const std::string& path, const Responses& responses, const CodeDefinitions& definitions) {
    return WriteSettingsFile(path, responses, definitions);
}
