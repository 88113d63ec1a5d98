// The metric inventory of tests/data/region-a.csv holds the same trees as the GRM records of
// region-a.tre. Converting it must give those records back, field by field as GRM reads them, within
// what the units' round trip loses.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestFiles.h"
#include "base/NumberText.h"
#include "base/TreeAttribute.h"
#include "cli/ConvertCommand.h"

namespace {

// A field's text in a GRM record.
std::string Field(const std::string& record, TreeAttribute attribute) {
    const AttributeInfo& info = Info(attribute);
    return record.substr(info.firstColumn - 1, info.width);
}

// A field as GRM reads a number: blanks are zero, and a field without a decimal point has `implied`
// decimals.
double Reading(const std::string& record, TreeAttribute attribute, int implied) {
    const std::string text = Field(record, attribute);
    const double value = ParseDecimal(text);
    return text.find('.') == std::string::npos ? value / PowerOfTen(implied) : value;
}

std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < bytes.size();) {
        const size_t end = bytes.find("\r\n", at);
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

TEST(RealDataTest, TheMetricInventoryGivesBackTheGrmRecords) {
    TempDir dir;
    std::ostringstream out, err;
    ASSERT_EQ(RunConvertCommand({TestData("region-a.fmt"), TestData("region-a.csv"), dir.File("a.grm")}, out, err),
              kExitConverted)
        << err.str();
    const std::vector<std::string> converted = Lines(ReadBytes(dir.File("a.grm")));
    const std::vector<std::string> expected = Lines(ReadBytes(TestData("region-a.tre")));
    ASSERT_EQ(converted.size(), expected.size());

    struct Numeric {
        TreeAttribute attribute;
        int implied;       // decimals GRM implies in a field without a point
        double tolerance;  // what truncating after a unit conversion may lose
    };
    const Numeric numeric[] = {
        {TreeAttribute::PlotId, 0, 0},
        {TreeAttribute::TreeId, 0, 0},
        {TreeAttribute::TreeCount, 0, 0},
        {TreeAttribute::StatusCode, 0, 0},
        {TreeAttribute::Dbh, 1, 0.05},
        {TreeAttribute::DbhIncrement, 1, 0.1},
        {TreeAttribute::Height, 0, 1},
        {TreeAttribute::TopkillHeight, 0, 1},
        {TreeAttribute::HeightIncrement, 1, 0.05},
        {TreeAttribute::CrownRatio, 0, 0},
        {TreeAttribute::DamageCode1, 0, 0},
        {TreeAttribute::SeverityCode1, 0, 0},
        {TreeAttribute::DamageCode2, 0, 0},
        {TreeAttribute::SeverityCode2, 0, 0},
        {TreeAttribute::DamageCode3, 0, 0},
        {TreeAttribute::SeverityCode3, 0, 0},
        {TreeAttribute::ValueClass, 0, 0},
        {TreeAttribute::PrescriptionCode, 0, 0},
    };
    for (size_t i = 0; i < converted.size(); ++i) {
        ASSERT_EQ(converted[i].size(), static_cast<size_t>(kTreeRecordWidth)) << "record " << i + 1;
        EXPECT_EQ(Field(converted[i], TreeAttribute::SpeciesCode), Field(expected[i], TreeAttribute::SpeciesCode))
            << "record " << i + 1;
        for (const Numeric& n : numeric) {
            const double got = Reading(converted[i], n.attribute, n.implied);
            const double want = Reading(expected[i], n.attribute, n.implied);
            EXPECT_LE(std::fabs(got - want), n.tolerance + 1e-9)
                << "record " << i + 1 << ", " << Info(n.attribute).errorName << ": " << got << " for " << want;
        }
    }
}

}  // namespace
