#include "engine/MappingPreview.h"

#include "base/OperatingSystem.h"
#include "base/ShownText.h"
#include "engine/InputRecords.h"
#include "engine/ProcessCommand.h"
#include "engine/TreeDataConverter.h"
#include "workbook/WorkbookKind.h"
#include "text/StringTable.h"

namespace {

// The preview's visitor: keeps the lines from `firstLine` on as rows, each with its texts as shown
// and its record or the message Process would show, up to the limit.
class PreviewRows final : public LineVisitor {
public:
    PreviewRows(std::vector<PreviewRow>* rows, long firstLine, int limit)
        : rows_(rows), firstLine_(firstLine), limit_(limit) {}

    bool Take(const ConvertedLine& line) override {
        if (line.lineNumber < firstLine_) return true;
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
    long firstLine_;
    int limit_;
};

// The preview of at most `lineLimit` body lines from `firstLine` on.
MappingPreview PreviewLines(const FormSettings& form, const CodeDefinitions& definitions, long firstLine,
                            int lineLimit) {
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
        preview.problem = IsWorkbookFile(request.inputFileName)
                              ? input.error()
                              : std::string(LoadResourceString(kInputFileNotFoundMessage));
        return preview;
    }
    TreeDataConverter converter;
    converter.definitions() = definitions;
    PreviewRows rows(&preview.rows, firstLine, lineLimit);
    converter.ReadLines(input.source(), request, &rows);
    if (input.source()->failed()) {
        preview.problem = LoadResourceString(kInputNotReadMessage);
        if (input.isWorkbook()) preview.problem.append(" ").append(input.source()->error());
    }
    return preview;
}

}  // namespace

MappingPreview PreviewMapping(const FormSettings& form, const CodeDefinitions& definitions, int lineLimit) {
    return PreviewLines(form, definitions, 1, lineLimit);
}

MappingPreview PreviewLineAt(const FormSettings& form, const CodeDefinitions& definitions, long lineNumber) {
    MappingPreview preview = PreviewLines(form, definitions, lineNumber, 1);
    // A header line is not read as a record: the first body line after it is not the one asked for.
    if (!preview.rows.empty() && preview.rows.front().lineNumber != lineNumber) preview.rows.clear();
    return preview;
}
