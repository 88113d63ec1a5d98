#include "engine/MappingPreview.h"

#include "base/OperatingSystem.h"
#include "base/ShownText.h"
#include "engine/InputRecords.h"
#include "engine/ProcessCommand.h"
#include "engine/TreeDataConverter.h"
#include "engine/WorkbookKind.h"
#include "resources/StringTable.h"

namespace {

// The preview's visitor: keeps the first lines as rows, each with its texts as shown and its record
// or the message Process would show, up to the limit.
class PreviewRows : public LineVisitor {
public:
    PreviewRows(std::vector<PreviewRow>* rows, int limit) : rows_(rows), limit_(limit) {}

    bool Take(const ConvertedLine& line) override {
        PreviewRow& row = rows_->emplace_back();
        row.lineNumber = line.lineNumber;
        for (int slot = 0; slot < kAttributeCount; ++slot) row.fieldTexts[slot] = ShownText(line.fields[slot]);
        if (line.result == ConversionSucceeded) {
            row.record = std::string(line.record);
        } else {
            row.failed = true;
            row.failedAttribute = line.result;
            row.message = ConversionMessage(line.result, ConversionReport{}).text;
        }
        return static_cast<int>(rows_->size()) < limit_;
    }

private:
    std::vector<PreviewRow>* rows_;
    int limit_;
};

}  // namespace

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
        preview.problem = LoadResourceString(kPreviewNeedsRegularFile);
        return preview;
    }
    InputRecords input;
    if (!input.Open(request, request.inputFormat)) {
        // A workbook that cannot be read says why; any other file was not there to open.
        preview.problem = IsWorkbookFile(request.inputFileName) ? input.error()
                                                                : std::string(LoadResourceString(kInputFileNotFoundMessage));
        return preview;
    }
    TreeDataConverter converter;
    converter.definitions() = definitions;
    PreviewRows rows(&preview.rows, lineLimit);
    converter.ReadLines(input.source(), request, &rows);
    if (input.source()->failed()) {
        preview.problem = LoadResourceString(kInputNotReadMessage);
        if (input.isWorkbook()) preview.problem += " " + input.source()->error();
    }
    return preview;
}
