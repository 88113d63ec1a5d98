// Fuzzes the settings file reader on any text. A text it accepts must write back and read again to
// the same values, and its values must carry through the form into a conversion request; a text it
// rejects must change nothing.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "definitions/CodeDefinitions.h"
#include "engine/ProcessCommand.h"
#include "settings/FormSettings.h"
#include "settings/Responses.h"
#include "settings/SettingsFile.h"

namespace {

// Content that no settings text reads as: every cell and list names its place.
SettingsContent Marked() {
    SettingsContent content;
    for (int row = 0; row < kResponseRows; ++row) {
        for (int column = 0; column < kResponseColumns; ++column) content.responses.SetResponse(-7000 - row * 10 - column, column, row);
    }
    for (int k = 0; k < kStatusClassCount; ++k) content.statusCodes[k] = "status " + std::to_string(k);
    for (int k = 0; k < kValueCategoryCount; ++k) content.valueCodes[k] = "value " + std::to_string(k);
    content.variantIndex = 3;
    for (int row = 0; row < kSpeciesRowCount; ++row) content.speciesCodes[row] = "row " + std::to_string(row);
    return content;
}

bool SameContent(const SettingsContent& a, const SettingsContent& b) {
    for (int row = 0; row < kResponseRows; ++row) {
        for (int column = 0; column < kResponseColumns; ++column) {
            if (a.responses.GetResponse(column, row) != b.responses.GetResponse(column, row)) return false;
        }
    }
    return a.statusCodes == b.statusCodes && a.valueCodes == b.valueCodes && a.variantIndex == b.variantIndex &&
           a.speciesCodes == b.speciesCodes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SettingsContent marked = Marked();
    SettingsContent content = marked;
    if (!ParseSettingsText(text, &content)) {
        FUZZ_REQUIRE(SameContent(content, marked));
        return 0;
    }
    FUZZ_REQUIRE(content.variantIndex >= 0 && content.variantIndex < kVariantCount);

    // Written back, it is 151 lines each ended by a carriage return and a line feed, and reads again
    // to the same values and the same text.
    const std::string written = FormatSettingsText(content);
    FUZZ_REQUIRE(written.size() >= 2 && written.substr(written.size() - 2) == "\r\n");
    long lines = 0;
    for (size_t at = written.find('\n'); at != std::string::npos; at = written.find('\n', at + 1)) {
        FUZZ_REQUIRE(at > 0 && written[at - 1] == '\r');
        ++lines;
    }
    FUZZ_REQUIRE(lines == 151);
    SettingsContent reread = marked;
    FUZZ_REQUIRE(ParseSettingsText(written, &reread));
    FUZZ_REQUIRE(SameContent(reread, content));
    FUZZ_REQUIRE(FormatSettingsText(reread) == written);

    // What opening the file does with the values: the lists become the lookups' tables, the table
    // becomes the form, and the form a request.
    CodeDefinitions definitions;
    for (int k = 0; k < kStatusClassCount; ++k) definitions.SetStatusCodes(StatusClass(k), content.statusCodes[k]);
    for (int k = 0; k < kValueCategoryCount; ++k) definitions.SetValueCodes(ValueCategory(k), content.valueCodes[k]);
    definitions.SetVariantIndex(content.variantIndex);
    for (int row = 0; row < kSpeciesRowCount; ++row) definitions.SetSpeciesCodes(row, content.speciesCodes[row]);
    definitions.RebuildTables();
    for (int row = 0; row < kSpeciesRowCount; ++row) {
        const std::string_view code = definitions.SpeciesToken(row, 0);
        const std::string_view translated = definitions.TranslateSpecies(code);
        FUZZ_REQUIRE(translated.size() <= 3 || translated == code);
    }
    FormSettings form;
    CopyResponsesToForm(content.responses, &form);
    ApplyFormRoundTrip(&form);
    for (int row = 0; row < kAttributeCount; ++row) {
        FUZZ_REQUIRE(form.rows[row].include == 0 || form.rows[row].include == 1);
    }
    FUZZ_REQUIRE(form.inputFormat >= NoInputFormat && form.inputFormat <= ColumnFormatted);
    if (PositionsInRange(form)) {
        const ConversionRequest request = BuildConversionRequest(form);
        FUZZ_REQUIRE(request.headerLineCount == (form.hasHeader != 0 ? form.headerLineCount : 0));
    }
    return 0;
}
