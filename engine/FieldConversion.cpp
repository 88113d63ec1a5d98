#include "engine/FieldConversion.h"

#include <cstdint>

#include "base/NumberText.h"
#include "base/ShownText.h"
#include "engine/TreeRecordWriter.h"
#include "settings/FormSettings.h"

namespace {

using enum TreeAttribute;

constexpr double kInchesPerCentimeter = 0.3937;
constexpr double kAcresPerHectare = 2.4710538;
constexpr double kFeetPerMeter = 3.28;
constexpr double kFeetPerInch = 0.08333333333333333;
constexpr double kFeetPerTenthOfFoot = 0.1;

// The status of a tree whose status is not read: live.
constexpr int kLiveStatus = 1;

// The texts of one record and the request's include flags and options, as the steps read them;
// the numbers are parsed here, which notes whether every text was plain.
class RecordFields {
public:
    RecordFields(const FieldTexts& texts, const ConversionRequest& request) : texts_(texts), request_(request) {}

    std::string_view text(TreeAttribute attribute) const { return texts_[Slot(attribute)]; }
    bool included(TreeAttribute attribute) const { return request_.include[Slot(attribute)] != 0; }
    int option(TreeAttribute attribute) const { return request_.option[Slot(attribute)]; }

    int Integer(std::string_view text) { return ParseLeadingInteger(text, &note_); }
    int Integer(TreeAttribute attribute) { return Integer(text(attribute)); }
    double Decimal(std::string_view text) { return ParseDecimal(text, &note_); }
    double Decimal(TreeAttribute attribute) { return Decimal(text(attribute)); }
    // Whether every number text parsed so far was plain (ParseDecimal).
    bool plain() const { return note_.plain(); }

private:
    const FieldTexts& texts_;
    const ConversionRequest& request_;
    PlainNote note_;
};

// An integer value passes when it is at most its attribute's limit and fits its field.
int CheckInteger(int value, TreeAttribute attribute) {
    const AttributeInfo& info = Info(attribute);
    return value > info.upperLimit || !IntegerFits(value, info.width) ? Slot(attribute) : ConversionSucceeded;
}

// The plot id (1 when not read), the run's next tree number and the tree id (that number when not
// read).
int ConvertIdentifiers(RecordFields& in, TreeNumbers* treeNumbers, TreeRecord* r) {
    r->plotId = in.included(PlotId) ? in.Integer(PlotId) : 1;
    if (const int failed = CheckInteger(r->plotId, PlotId); failed != ConversionSucceeded) return failed;
    const int treeNumber = treeNumbers->Next();
    r->treeId = in.included(TreeId) ? in.Integer(TreeId) : treeNumber;
    return CheckInteger(r->treeId, TreeId);
}

// The trees `count` stands for, as TreeCountValue gives them for a text of that number.
double ScaledTreeCount(double count, int scale) {
    const bool perHectare = scale == ChoiceValue(TreeCountScale::TreesPerHectare);
    if (perHectare) count /= kAcresPerHectare;
    if (count == 0.0) count = 1.0;
    if (scale > 0 && !perHectare) count /= PowerOfTen(scale);
    return count;
}

// The trees the record stands for, read whether included or not: 0 (an empty text, a count not
// read) is one tree; the scale is a number of implied decimals, or says that the count is of trees
// per hectare, which is turned into trees per acre first. Stores the count, to be written
// once the record has passed (its text is long in the making, and the steps between go on
// meanwhile).
int ConvertTreeCount(RecordFields& in, double* trees) {
    const double count = ScaledTreeCount(in.Decimal(TreeCount), in.option(TreeCount));
    if (!(count >= 0.0 && count <= Info(TreeCount).upperLimit)) return Slot(TreeCount);
    *trees = count;
    return ConversionSucceeded;
}

// The status code, translated when the status definitions are in use; live when not read.
int ConvertStatus(RecordFields& in, const CodeDefinitions& definitions, TreeRecord* r) {
    if (in.included(StatusCode)) {
        std::string_view status = in.text(StatusCode);
        if (in.option(StatusCode) != 0) status = definitions.TranslateStatus(status);
        r->statusCode = in.Integer(status);
    } else {
        r->statusCode = kLiveStatus;
    }
    return CheckInteger(r->statusCode, StatusCode);
}

// The species code, translated when the species definitions are in use, at most its field's width
// and without a control byte, which would break or steer the record's line (a line break from a
// workbook cell, a carriage return, a NUL).
int ConvertSpecies(RecordFields& in, const CodeDefinitions& definitions, TreeRecord* r) {
    const std::string_view species = SpeciesCodeText(in.text(SpeciesCode), in.option(SpeciesCode), definitions);
    if (species.size() > static_cast<size_t>(Info(SpeciesCode).width)) return Slot(SpeciesCode);
    for (size_t i = 0; i < species.size(); ++i) {
        if (IsControlByte(species[i])) return Slot(SpeciesCode);
        r->speciesCode[i] = species[i];
    }
    r->speciesLength = static_cast<int>(species.size());
    return ConversionSucceeded;
}

// The DBH in inches: centimetres converted, every other entry of the list (and a value outside it)
// a number of implied decimals. From 100 inches on, or where one decimal would not fit, it is
// written in whole tenths.
int ConvertDbh(RecordFields& in, TreeRecord* r) {
    const int units = in.option(Dbh);
    double dbh = in.Decimal(Dbh);
    dbh = units == ChoiceValue(DbhUnit::Centimeters) ? dbh * kInchesPerCentimeter : dbh / PowerOfTen(units);
    r->dbh = dbh;
    if (!(dbh < Info(Dbh).upperLimit)) return Slot(Dbh);
    r->dbhInTenths = !DbhTakesOneDecimal(dbh);
    r->dbhTenths = r->dbhInTenths ? TruncateToInt(dbh * 10) : 0;
    if (r->dbhInTenths && !IntegerFits(r->dbhTenths, Info(Dbh).width)) return Slot(Dbh);
    return ConversionSucceeded;
}

// The diameter increment in whole tenths of an inch. A previous diameter is in the DBH's units.
int ConvertDbhIncrement(RecordFields& in, TreeRecord* r) {
    const double increment = in.Decimal(DbhIncrement);
    const int dbhUnits = in.option(Dbh);
    switch (static_cast<DbhIncrementUnit>(in.option(DbhIncrement))) {
        case DbhIncrementUnit::DecimalInches: r->dbhIncrement = TruncateToInt(increment * 10); break;
        case DbhIncrementUnit::PreviousDiameter:
            r->dbhIncrement = dbhUnits == ChoiceValue(DbhUnit::Centimeters)
                                  ? TruncateToInt(increment * kInchesPerCentimeter * 10)
                                  : TruncateToInt(increment * 10 / PowerOfTen(dbhUnits));
            break;
        case DbhIncrementUnit::Centimeters:
            r->dbhIncrement = TruncateToInt(increment * kInchesPerCentimeter * 10);
            break;
        default: r->dbhIncrement = TruncateToInt(increment); break;  // tenths, and values outside the list
    }
    return CheckInteger(r->dbhIncrement, DbhIncrement);
}

// A height in whole feet, from feet or metres.
int HeightFeet(RecordFields& in, TreeAttribute height, int heightUnits) {
    double value = in.Decimal(height);
    if (heightUnits == ChoiceValue(HeightUnit::Meters)) value *= kFeetPerMeter;
    return TruncateToInt(value);
}

// The total height and the height to break or topkill, both in the total height's units.
int ConvertHeights(RecordFields& in, TreeRecord* r) {
    const int units = in.option(Height);
    r->height = HeightFeet(in, Height, units);
    if (const int failed = CheckInteger(r->height, Height); failed != ConversionSucceeded) return failed;
    r->topkillHeight = HeightFeet(in, TopkillHeight, units);
    return CheckInteger(r->topkillHeight, TopkillHeight);
}

// The height increment in feet, with its decimals: below its limit and, unless exactly 0 (written
// blank), within its field at one decimal.
int ConvertHeightIncrement(RecordFields& in, TreeRecord* r) {
    double value = in.Decimal(HeightIncrement);
    switch (static_cast<HeightIncrementUnit>(in.option(HeightIncrement))) {
        case HeightIncrementUnit::TenthsOfFeet: value *= kFeetPerTenthOfFoot; break;
        case HeightIncrementUnit::Inches: value *= kFeetPerInch; break;
        case HeightIncrementUnit::Meters: value *= kFeetPerMeter; break;
        case HeightIncrementUnit::Centimeters: value = value * kInchesPerCentimeter * kFeetPerInch; break;
        default: break;  // feet, and values outside the list
    }
    r->heightIncrement = value;
    const AttributeInfo& info = Info(HeightIncrement);
    if (!(value < info.upperLimit) || (value != 0.0 && !OneDecimalFits(value, info.width))) {
        return Slot(HeightIncrement);
    }
    return ConversionSucceeded;
}

// The crown ratio class: as read, or from a percent, each ten percent a class (1 to 10 is class 1)
// up to the largest class, which a percent never passes.
int ConvertCrownRatio(RecordFields& in, TreeRecord* r) {
    const int crown = in.Integer(CrownRatio);
    const int largestClass = Info(CrownRatio).upperLimit;
    if (in.option(CrownRatio) == ChoiceValue(CrownRatioUnit::Percent)) {
        const int64_t percentClass = (static_cast<int64_t>(crown) + 9) / 10;
        r->crownRatio = percentClass >= largestClass ? largestClass : static_cast<int>(percentClass);
    } else {
        r->crownRatio = crown;
    }
    return CheckInteger(r->crownRatio, CrownRatio);
}

// One damage or severity code, as read.
template <TreeAttribute attribute>
int ConvertCode(RecordFields& in, int* code) {
    *code = in.Integer(attribute);
    return CheckInteger(*code, attribute);
}

// The three damage codes and their severities, as read.
int ConvertDamageCodes(RecordFields& in, TreeRecord* r) {
    int failed;
    if ((failed = ConvertCode<DamageCode1>(in, &r->damageCode1)) != ConversionSucceeded) return failed;
    if ((failed = ConvertCode<SeverityCode1>(in, &r->severityCode1)) != ConversionSucceeded) return failed;
    if ((failed = ConvertCode<DamageCode2>(in, &r->damageCode2)) != ConversionSucceeded) return failed;
    if ((failed = ConvertCode<SeverityCode2>(in, &r->severityCode2)) != ConversionSucceeded) return failed;
    if ((failed = ConvertCode<DamageCode3>(in, &r->damageCode3)) != ConversionSucceeded) return failed;
    return ConvertCode<SeverityCode3>(in, &r->severityCode3);
}

// The value class, translated when the value definitions are in use.
int ConvertValueClass(RecordFields& in, const CodeDefinitions& definitions, TreeRecord* r) {
    std::string_view value = in.text(ValueClass);
    if (in.option(ValueClass) != 0) value = definitions.TranslateValueClass(value);
    r->valueClass = in.Integer(value);
    const AttributeInfo& info = Info(ValueClass);
    if ((r->valueClass > info.upperLimit && r->valueClass != kUnstockableValueClass) ||
        !IntegerFits(r->valueClass, info.width)) {
        return Slot(ValueClass);
    }
    return ConversionSucceeded;
}

int ConvertPrescription(RecordFields& in, TreeRecord* r) {
    r->prescriptionCode = in.Integer(PrescriptionCode);
    return CheckInteger(r->prescriptionCode, PrescriptionCode);
}

}  // namespace

double TreeCountValue(std::string_view text, int scale) { return ScaledTreeCount(ParseDecimal(text), scale); }

std::string_view SpeciesCodeText(std::string_view text, int useDefinitions, const CodeDefinitions& definitions) {
    return useDefinitions != 0 ? definitions.TranslateSpecies(text) : text;
}

int ConvertFields(const FieldTexts& texts, const ConversionRequest& request, const CodeDefinitions& definitions,
                  TreeNumbers* treeNumbers, TreeRecord* record) {
    RecordFields in(texts, request);
    int failed;
    if ((failed = ConvertIdentifiers(in, treeNumbers, record)) != ConversionSucceeded) return failed;
    double count = 0.0;
    if ((failed = ConvertTreeCount(in, &count)) != ConversionSucceeded) return failed;
    if ((failed = ConvertStatus(in, definitions, record)) != ConversionSucceeded) return failed;
    if ((failed = ConvertSpecies(in, definitions, record)) != ConversionSucceeded) return failed;
    if ((failed = ConvertDbh(in, record)) != ConversionSucceeded) return failed;
    if ((failed = ConvertDbhIncrement(in, record)) != ConversionSucceeded) return failed;
    if ((failed = ConvertHeights(in, record)) != ConversionSucceeded) return failed;
    if ((failed = ConvertHeightIncrement(in, record)) != ConversionSucceeded) return failed;
    if ((failed = ConvertCrownRatio(in, record)) != ConversionSucceeded) return failed;
    if ((failed = ConvertDamageCodes(in, record)) != ConversionSucceeded) return failed;
    if ((failed = ConvertValueClass(in, definitions, record)) != ConversionSucceeded) return failed;
    if ((failed = ConvertPrescription(in, record)) != ConversionSucceeded) return failed;
    FormatTreeCount(count, record->treeCountText);
    record->textsPlain = in.plain();
    return ConversionSucceeded;
}
