#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestForms.h"
#include "engine/FieldWarnings.h"
#include "engine/ProcessCommand.h"
#include "engine/TreeDataConverter.h"

namespace {

using enum TreeAttribute;

// Converts one line, cut by the form's cutter, whose one read attribute besides the required ones
// has `text` (the species code DF and the DBH 10 unless the attribute is one of them), and gives
// its warnings as "attribute: warning" lines.
std::vector<std::string> WarningsOf(TreeAttribute attribute, const std::string& text, int option = 0) {
    const std::initializer_list<TreeAttribute> read = {PlotId, SpeciesCode, Dbh, Height, CrownRatio};
    FormSettings form = DelimitedForm("in.csv", "out.grm", read);
    if (attribute == CrownRatio) form.crownRatioUnits = option;
    ConversionRequest request = BuildConversionRequest(form);
    std::string line;
    for (const TreeAttribute field : read) {
        if (!line.empty() || field != PlotId) line += ',';
        line += field == attribute     ? text
                : field == PlotId      ? "1"
                : field == SpeciesCode ? "DF"
                : field == Dbh         ? "10"
                                       : "";
    }
    FieldTexts fields{};
    LineCutter(request).Cut(line, &fields);
    TreeDataConverter converter;
    EXPECT_EQ(converter.ConvertRecord(fields, request), ConversionSucceeded) << text;
    std::vector<FieldWarning> found;
    FindWarnings(fields, request, converter.definitions(), converter.record(), &found);
    std::vector<std::string> lines;
    for (const FieldWarning& warning : found) {
        lines.push_back(std::string(kAttributes[warning.attribute].errorName) + ": " + WarningText(warning));
    }
    return lines;
}

TEST(FieldWarningsTest, EachQuestionableTextIsNamedAndOrdinaryOnesAreSilent) {
    struct Case {
        TreeAttribute attribute;
        std::string text;
        std::vector<std::string> warnings;
        int option = 0;  // the crown ratio's units
    };
    const std::vector<Case> cases = {
        // Silent: numbers with nothing after them but blanks or a fraction of zeros, and the
        // missing markers of attributes that may be missing.
        {Dbh, "45.0", {}},
        {Dbh, "45.", {}},
        {Dbh, " 45 ", {}},
        {Dbh, "4.5e1", {}},
        {Height, "", {}},
        {Height, "NA", {}},
        {Height, "n/a", {}},
        {Height, "Null", {}},
        {Height, ".", {}},
        {Height, "-", {}},
        {Height, "  ", {}},
        {PlotId, "45.0", {}},
        {PlotId, "45.", {}},
        {PlotId, "7\r", {}},
        {CrownRatio, "100", {}, 1},
        {Dbh, "-0", {}},
        // Questionable.
        {Height, "2O.5", {"height: \"2O.5\" read as 2"}},
        {Dbh, "45..2", {"dbh: \"45..2\" read as 45"}},
        {PlotId, "1a", {"plot id: \"1a\" read as 1"}},
        {PlotId, "4.5", {"plot id: \"4.5\" read as 4"}},
        {Dbh, "", {"dbh: empty"}},
        {Dbh, "NA", {"dbh: empty"}},
        {SpeciesCode, "", {"species code: empty"}},
        {Dbh, "abc", {"dbh: \"abc\" is not a number"}},
        {Height, "x", {"height: \"x\" is not a number"}},
        {Dbh, "-30", {"dbh: \"-30\" is negative"}},
        {Height, "-5.0", {"height: \"-5.0\" is negative"}},
        {Height, "-5x", {"height: \"-5x\" read as -5", "height: \"-5x\" is negative"}},
        {CrownRatio, "150", {"crown ratio: \"150\" gives 150, larger than any tree"}, 1},
        {CrownRatio, "9", {}, 0},
        {Dbh, "400", {"dbh: \"400\" gives 400, larger than any tree"}},
        {Dbh, "399.9", {}},
        {Height, "400", {"height: \"400\" gives 400, larger than any tree"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WarningsOf(c.attribute, c.text, c.option), c.warnings)
            << kAttributes[Slot(c.attribute)].errorName << " \"" << c.text << "\"";
    }
}

// The warnings of one line of a delimited file, read by a form with status translation (its
// definitions: L is live) and the value class not translated.
std::vector<std::string> LineWarnings(const std::string& line) {
    FormSettings form = DelimitedForm("in.csv", "out.grm", {PlotId, StatusCode, SpeciesCode, Dbh, ValueClass});
    form.useStatusDefinitions = 1;
    ConversionRequest request = BuildConversionRequest(form);
    TreeDataConverter converter;
    converter.definitions().SetStatusCodes(StatusClass::Live, "L");
    converter.definitions().RebuildTables();
    FieldTexts fields{};
    LineCutter(request).Cut(line, &fields);
    EXPECT_EQ(converter.ConvertRecord(fields, request), ConversionSucceeded) << line;
    std::vector<FieldWarning> found;
    FindWarnings(fields, request, converter.definitions(), converter.record(), &found);
    std::vector<std::string> lines;
    for (const FieldWarning& warning : found) lines.push_back(NamedWarningText(warning));
    return lines;
}

TEST(FieldWarningsTest, CodesAreJudgedAfterTranslationAndAShortLineWarnsOnce) {
    const struct {
        const char* line;
        std::vector<std::string> warnings;
    } cases[] = {
        {"1,L,DF,10,1", {}},
        {"1,7,DF,10,1", {}},  // a GRM code no definition lists
        {"1,,DF,10,1", {}},
        {"1,lvie,DF,10,1", {"status code: \"lvie\" is not a status code of the definitions"}},
        {"1,L,DF,10,x", {"value class: \"x\" is not a number"}},
        {"1,L,DF,10", {"fields: the line has fewer fields than the 5 the form reads"}},
        {"1,L,DF", {"fields: the line has fewer fields than the 5 the form reads", "dbh: empty"}},
        {"1,L,DF,10,", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(LineWarnings(c.line), c.warnings) << c.line;
}

}  // namespace
