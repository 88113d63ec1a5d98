#include "engine/MappingPreview.h"

#include "base/OperatingSystem.h"
#include "base/ShownText.h"
#include "engine/ProcessCommand.h"
#include "engine/TreeDataConverter.h"

MappingPreview PreviewMapping(const FormSettings& form, const CodeDefinitions& definitions, int lineLimit) {
    MappingPreview preview;
    if (auto problem = CheckInputFile(form)) {
        preview.problem = problem->text;
        return preview;
    }
    const ConversionRequest request = BuildConversionRequest(form);
    if (auto problem = CheckPositions(request)) {
        preview.problem = problem->text;
        return preview;
    }
    for (int slot = 0; slot < kAttributeCount; ++slot) {
        if (request.include[slot] != 0) preview.attributes.push_back(slot);
    }

    // A pipe or a device is read once, by Process: the preview must neither take its lines nor
    // wait for them.
    if (!IsRegularFile(request.inputFileName)) {
        preview.problem = kPreviewNeedsRegularFile;
        return preview;
    }
    InputFile file;
    if (!file.Open(request.inputFileName)) {
        preview.problem = "Input Data File not found.";
        return preview;
    }
    TreeDataConverter converter;
    converter.definitions() = definitions;
    LineCutter cutter(request);
    LineReader reader(&file);
    FieldTexts fields;
    std::string_view line;
    for (int skipped = 0; skipped < request.headerLineCount && reader.ReadLine(&line); ++skipped) {
    }
    while (static_cast<int>(preview.rows.size()) < lineLimit && cutter.CutNextLine(&reader, &fields)) {
        PreviewRow row;
        row.lineNumber = reader.lineNumber();
        for (int slot = 0; slot < kAttributeCount; ++slot) row.fieldTexts[slot] = ShownText(fields[slot]);
        const int result = converter.ConvertRecord(fields, request);
        if (result == ConversionSucceeded) {
            row.record = std::string(converter.recordText());
        } else {
            row.failed = true;
            row.failedAttribute = result;
            row.message = ConversionMessage(result, ConversionReport{}).text;
        }
        preview.rows.push_back(std::move(row));
    }
    if (reader.failed()) preview.problem = "Input Data File could not be read.";
    return preview;
}
