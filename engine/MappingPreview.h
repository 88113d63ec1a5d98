#ifndef TALLYFORM_ENGINE_MAPPINGPREVIEW_H
#define TALLYFORM_ENGINE_MAPPINGPREVIEW_H

#include <array>
#include <string>
#include <vector>

#include "base/TreeAttribute.h"
#include "definitions/CodeDefinitions.h"
#include "settings/FormSettings.h"

// What the form's mapping makes of one input line.
struct PreviewRow {
    long lineNumber = 0;                                  // 1-based, header lines counted
    std::array<std::string, kAttributeCount> fieldTexts;  // as cut and shown (ShownText), empty when not read
    bool failed = false;
    int failedAttribute = -1;
    std::string record;   // the 49 characters of the GRM record, when the line converts
    std::string message;  // the message Process would show, when it fails
};

// The first lines of an input file as the form maps them, for showing before a run. Uses the same
// cutting, conversion and writing as Process, never opens the output file, and reads only the lines
// it shows.
struct MappingPreview {
    std::string problem;          // why no lines can be shown (the message Process would show; for a pipe
                                  // or a device kPreviewNeedsRegularFile), or empty
    std::vector<int> attributes;  // the attributes whose texts are read, in attribute order
    std::vector<PreviewRow> rows;
};

inline constexpr int kPreviewLines = 25;

// The preview of at most `lineLimit` lines (at least 1) of the form's input file.
MappingPreview PreviewMapping(const FormSettings& form, const CodeDefinitions& definitions,
                              int lineLimit = kPreviewLines);

// The preview of the one line `lineNumber` (1-based, header lines counted) of the form's input file,
// read again through the same loop, with the tree numbers a run gives it: the lines before it are
// converted and dropped, and none after it is read. No row when the file has no such body line (a
// header line, or past the end).
MappingPreview PreviewLineAt(const FormSettings& form, const CodeDefinitions& definitions, long lineNumber);

#endif
