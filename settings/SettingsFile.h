#ifndef TALLYFORM_SETTINGS_SETTINGSFILE_H
#define TALLYFORM_SETTINGS_SETTINGSFILE_H

#include <array>
#include <string>
#include <string_view>

#include "definitions/CodeDefinitions.h"
#include "settings/Responses.h"

// The settings file (*.fmt): the responses table, the status and value lists, the variant and the
// 118 species lists, one item a line, each line ended by a carriage return and a line feed.

// What a save did; on failure `error` says why and the previous file is as it was.
struct SaveResult {
    bool ok = true;
    std::string error;
};

// Everything a settings file holds.
struct SettingsContent {
    Responses responses;
    std::array<std::string, kStatusClassCount> statusCodes;
    std::array<std::string, kValueCategoryCount> valueCodes;
    int variantIndex = 0;
    std::array<std::string, kSpeciesRowCount> speciesCodes;
};

// What a settings file of these responses and definitions holds.
SettingsContent SettingsContentOf(const Responses& responses, const CodeDefinitions& definitions);

// The file's text for the given content.
std::string FormatSettingsText(const SettingsContent& content);

// The code lists of a settings file hold at most this many bytes together: the reader rejects a
// file whose lists hold more, and a save of more is refused, so that reading any file, whatever
// its size or content, takes little memory.
inline constexpr size_t kSettingsListsLimit = size_t{1} << 20;

// Why a settings file was refused: the line where reading stopped (0 when the file was not there
// or could not be opened) and the reason, in words that follow "line N" ("does not read
// \"responses\""), or the system's reason when it could not be opened; `missing` when no file has
// the name.
struct SettingsRefusal {
    int line = 0;
    std::string reason;
    bool missing = false;
};

// Reads a settings file's text (a UTF-8 byte-order mark at its start is no part of line 1; UTF-16
// reads as its UTF-8 text). Returns false, leaving `content` as it was, unless the first line is
// exactly "responses", the variant is one of the catalogue's and the lists keep to the limit; a
// text that ends early reads its missing values as 0 and its missing lists as empty. Lines after
// the 151st are not read, and no line but a list's is held.
bool ParseSettingsText(std::string_view text, SettingsContent* content, SettingsRefusal* why = nullptr);

// Writes the responses, the lists and the variant to `path`, through a temporary file beside it that
// replaces it only once complete (see ReplacementFile). A path that is neither missing nor a regular
// file is refused.
SaveResult WriteSettingsFile(const std::string& path, const Responses& responses, const CodeDefinitions& definitions);

// Writes a new settings file at `path` as WriteSettingsFile does, but only where no file has that
// name: an existing file, or a link, is never replaced, and the failure says "File exists".
SaveResult CreateSettingsFile(const std::string& path, const Responses& responses, const CodeDefinitions& definitions);

// Reads `path`, as ParseSettingsText reads a text, line by line up to line 151, and, only when it is
// accepted, stores its responses, lists and variant. Returns whether it was accepted; a rejected or
// unreadable file changes nothing, and `*why` (when given) says why it was refused.
bool ReadSettingsFile(const std::string& path, Responses* responses, CodeDefinitions* definitions,
                      SettingsRefusal* why = nullptr);

// ReadSettingsFile followed, in either case, by rebuilding the token tables.
bool LoadSettings(const std::string& path, Responses* responses, CodeDefinitions* definitions,
                  SettingsRefusal* why = nullptr);

// WriteSettingsFile under the name the document commands use.
SaveResult SaveSettings(const std::string& path, const Responses& responses, const CodeDefinitions& definitions);

#endif
