#include "engine/MappingPreview.h"

#include <cstdio>

#include "engine/ProcessCommand.h"
#include "engine/ShownText.h"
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

    std::FILE* file = std::fopen(request.inputFileName.c_str(), "rb");
    if (file == nullptr) {
        preview.problem = "Input Data File not found.";
        return preview;
    }
    TreeDataConverter converter;
    converter.definitions() = definitions;
    const LineCutter cutter(request);
    LineReader reader(file);
    FieldTexts fields;
    std::string_view line;
    for (int skipped = 0; skipped < request.headerLineCount && reader.ReadLine(&line); ++skipped) {
    }
    while (static_cast<int>(preview.rows.size()) < lineLimit && reader.ReadLine(&line)) {
        PreviewRow row;
        row.lineNumber = reader.lineNumber();
        cutter.Cut(line, &fields);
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
    std::fclose(file);
    return preview;
}
