#include "engine/TreeDataConverter.h"

#include <cstdint>
#include <cstring>

#include "base/NumberText.h"
#include "base/OperatingSystem.h"
#include "engine/TreeRecordWriter.h"

namespace {

constexpr double kInchesPerCentimeter = 0.3937;
constexpr double kFeetPerMeter = 3.28;
constexpr double kFeetPerInch = 0.08333333333333333;
constexpr long kProgressInterval = 16384;
constexpr unsigned long kCancelInterval = 256;  // lines between two looks at the cancel flag

inline bool Fits(int value, TreeAttribute attribute) { return IntegerFits(value, Info(attribute).width); }

// The integer of an attribute with an upper limit and its field's width; -1 when it passes.
inline int CheckInteger(int value, int limit, TreeAttribute attribute) {
    return (value > limit || !Fits(value, attribute)) ? Slot(attribute) : ConversionSucceeded;
}

int HeightFeet(double value, int heightUnits) {
    if (heightUnits == 1) value *= kFeetPerMeter;
    return TruncateToInt(value);
}

}  // namespace

int TreeDataConverter::Convert(const ConversionRequest& request) {
    treeCounter_ = 0;
    switch (request.inputFormat) {
        case Delimited: return ReadDelimitedFile(request);
        case ColumnFormatted: return ReadColumnFile(request);
        default:
            report_ = ConversionReport{};
            report_.result = ConversionInputFailed;
            report_.error = "no input format was chosen";
            return report_.result;
    }
}

int TreeDataConverter::ReadDelimitedFile(const ConversionRequest& request) { return RunFiles(request); }

int TreeDataConverter::ReadColumnFile(const ConversionRequest& request) { return RunFiles(request); }

int TreeDataConverter::RunFiles(const ConversionRequest& request) {
    report_ = ConversionReport{};
    if (summary_ != nullptr) summary_->Clear();
    const auto fail = [this](int result, const std::string& path, const std::string& error) {
        report_.result = result;
        report_.error = path + ": " + error;
        return result;
    };
    if (SameFile(request.inputFileName, request.outputFileName)) {
        return fail(ConversionSameFile, request.outputFileName, "the output file is the input file");
    }
    InputFile input;
    if (!input.Open(request.inputFileName, cancel_)) {
        return fail(ConversionInputFailed, request.inputFileName, input.error());
    }
    OutputFile output;
    if (!output.Open(request.outputFileName, cancel_)) {
        if (output.cancelled()) return fail(ConversionCancelled, request.outputFileName, output.error());
        return fail(ConversionOutputFailed, request.outputFileName, output.error());
    }
    LineReader reader(&input);
    const int result = ConvertLines(&reader, &output, request);
    if (result == ConversionInputFailed) report_.error = request.inputFileName + ": " + reader.error();
    if (result == ConversionOutputFailed) report_.error = request.outputFileName + ": " + report_.error;
    return result;
}

int TreeDataConverter::ConvertLines(LineReader* input, RecordSink* output, const ConversionRequest& request) {
    report_ = ConversionReport{};
    treeCounter_ = 0;
    if (summary_ != nullptr) summary_->Clear();
    LineCutter cutter(request);
    FieldTexts fields;
    std::string_view line;
    for (int skipped = 0; skipped < request.headerLineCount && input->ReadLine(&line); ++skipped) {
    }
    int result = ConversionSucceeded;
    for (unsigned long lines = 0;; ++lines) {
        if (lines % kCancelInterval == 0 && CancelRequested()) {
            result = ConversionCancelled;
            break;
        }
        if (!cutter.CutNextLine(input, &fields)) break;
        const int failed = ConvertRecord(fields, request);
        if (failed != ConversionSucceeded) {
            result = failed;
            report_.failedLine = input->lineNumber();
            report_.failedText = std::string(fields[failed]);
            // The failing line counts only if it can be read to its end, as every other line.
            input->SkipRestOfLine();
            break;
        }
        WriteTreeRecord(output);
        if (summary_ != nullptr) summary_->Add(record_);
        if (++report_.recordsWritten % kProgressInterval == 0 && progress_) {
            progress_({report_.recordsWritten, input->bytesRead(), input->bytesTotal()});
        }
    }
    // Only a run that read its input to the end, or up to a failing record, replaces the output.
    if (input->cancelled()) result = ConversionCancelled;
    if (input->failed()) result = ConversionInputFailed;
    if (result == ConversionCancelled || result == ConversionInputFailed) {
        output->Discard();
        report_.result = result;
        return result;
    }
    if (!output->Finish()) {
        result = ConversionOutputFailed;
        report_.error = output->error();
    }
    report_.result = result;
    return result;
}

int TreeDataConverter::ConvertRecord(const FieldTexts& fieldText, const ConversionRequest& request) {
    const auto text = [&](TreeAttribute attribute) { return fieldText[Slot(attribute)]; };
    const auto included = [&](TreeAttribute attribute) { return request.include[Slot(attribute)] != 0; };
    const auto option = [&](TreeAttribute attribute) { return request.option[Slot(attribute)]; };
    TreeRecord& r = record_;
    int failed;

    r.plotId = included(TreeAttribute::PlotId) ? ParseLeadingInteger(text(TreeAttribute::PlotId)) : 1;
    if ((failed = CheckInteger(r.plotId, 9999, TreeAttribute::PlotId)) >= 0) return failed;

    if (++treeCounter_ > 999) treeCounter_ = 1;
    r.treeId = included(TreeAttribute::TreeId) ? ParseLeadingInteger(text(TreeAttribute::TreeId)) : treeCounter_;
    if ((failed = CheckInteger(r.treeId, 999, TreeAttribute::TreeId)) >= 0) return failed;

    double count = ParseDecimal(text(TreeAttribute::TreeCount));
    if (count == 0.0) count = 1.0;
    count /= PowerOfTen(option(TreeAttribute::TreeCount));
    if (!(count >= 0.0 && count <= 999999.0)) return Slot(TreeAttribute::TreeCount);
    FormatTreeCount(count, r.treeCountText);

    if (included(TreeAttribute::StatusCode)) {
        std::string_view status = text(TreeAttribute::StatusCode);
        if (option(TreeAttribute::StatusCode) != 0) status = definitions_.TranslateStatus(status);
        r.statusCode = ParseLeadingInteger(status);
    } else {
        r.statusCode = 1;
    }
    if ((failed = CheckInteger(r.statusCode, 9, TreeAttribute::StatusCode)) >= 0) return failed;

    std::string_view species = text(TreeAttribute::SpeciesCode);
    if (option(TreeAttribute::SpeciesCode) != 0) species = definitions_.TranslateSpecies(species);
    if (species.size() > static_cast<size_t>(Info(TreeAttribute::SpeciesCode).width)) {
        return Slot(TreeAttribute::SpeciesCode);
    }
    for (size_t i = 0; i < species.size(); ++i) r.speciesCode[i] = species[i];
    r.speciesLength = static_cast<int>(species.size());

    const int dbhUnits = option(TreeAttribute::Dbh);
    double dbh = ParseDecimal(text(TreeAttribute::Dbh));
    dbh = dbhUnits == 4 ? dbh * kInchesPerCentimeter : dbh / PowerOfTen(dbhUnits);
    if (!(dbh < 1000.0)) return Slot(TreeAttribute::Dbh);
    r.dbh = dbh;
    r.dbhInTenths = !DbhTakesOneDecimal(dbh);
    r.dbhTenths = r.dbhInTenths ? TruncateToInt(dbh * 10) : 0;
    if (r.dbhInTenths && !Fits(r.dbhTenths, TreeAttribute::Dbh)) return Slot(TreeAttribute::Dbh);

    const double increment = ParseDecimal(text(TreeAttribute::DbhIncrement));
    switch (option(TreeAttribute::DbhIncrement)) {
        case 1: r.dbhIncrement = TruncateToInt(increment * 10); break;
        case 2:
            r.dbhIncrement = dbhUnits == 4 ? TruncateToInt(increment * kInchesPerCentimeter * 10)
                                           : TruncateToInt(increment * 10 / PowerOfTen(dbhUnits));
            break;
        case 3: r.dbhIncrement = TruncateToInt(increment * kInchesPerCentimeter * 10); break;
        default: r.dbhIncrement = TruncateToInt(increment); break;
    }
    if ((failed = CheckInteger(r.dbhIncrement, 999, TreeAttribute::DbhIncrement)) >= 0) return failed;

    const int heightUnits = option(TreeAttribute::Height);
    r.height = HeightFeet(ParseDecimal(text(TreeAttribute::Height)), heightUnits);
    if ((failed = CheckInteger(r.height, 999, TreeAttribute::Height)) >= 0) return failed;
    r.topkillHeight = HeightFeet(ParseDecimal(text(TreeAttribute::TopkillHeight)), heightUnits);
    if ((failed = CheckInteger(r.topkillHeight, 999, TreeAttribute::TopkillHeight)) >= 0) return failed;

    double heightIncrement = ParseDecimal(text(TreeAttribute::HeightIncrement));
    switch (option(TreeAttribute::HeightIncrement)) {
        case 1: heightIncrement *= 0.1; break;
        case 2: heightIncrement *= kFeetPerInch; break;
        case 3: heightIncrement *= kFeetPerMeter; break;
        case 4: heightIncrement = heightIncrement * kInchesPerCentimeter * kFeetPerInch; break;
        default: break;
    }
    r.heightIncrement = heightIncrement;
    if (!(heightIncrement < 100.0) ||
        (heightIncrement != 0.0 && !OneDecimalFits(heightIncrement, Info(TreeAttribute::HeightIncrement).width))) {
        return Slot(TreeAttribute::HeightIncrement);
    }

    const int crown = ParseLeadingInteger(text(TreeAttribute::CrownRatio));
    if (option(TreeAttribute::CrownRatio) == 1) {
        const int64_t percentClass = (static_cast<int64_t>(crown) + 9) / 10;
        r.crownRatio = percentClass >= 9 ? 9 : static_cast<int>(percentClass);
    } else {
        r.crownRatio = crown;
    }
    if ((failed = CheckInteger(r.crownRatio, 9, TreeAttribute::CrownRatio)) >= 0) return failed;

    int* const damage[] = {&r.damageCode1, &r.severityCode1, &r.damageCode2,
                           &r.severityCode2, &r.damageCode3, &r.severityCode3};
    for (int k = 0; k < 6; ++k) {
        const auto attribute = static_cast<TreeAttribute>(Slot(TreeAttribute::DamageCode1) + k);
        *damage[k] = ParseLeadingInteger(text(attribute));
        if ((failed = CheckInteger(*damage[k], 99, attribute)) >= 0) return failed;
    }

    std::string_view value = text(TreeAttribute::ValueClass);
    if (option(TreeAttribute::ValueClass) != 0) value = definitions_.TranslateValueClass(value);
    r.valueClass = ParseLeadingInteger(value);
    if ((r.valueClass >= 4 && r.valueClass != 8) || !Fits(r.valueClass, TreeAttribute::ValueClass)) {
        return Slot(TreeAttribute::ValueClass);
    }

    r.prescriptionCode = ParseLeadingInteger(text(TreeAttribute::PrescriptionCode));
    if ((failed = CheckInteger(r.prescriptionCode, 9, TreeAttribute::PrescriptionCode)) >= 0) return failed;

    FormatTreeRecord(r, recordText_);
    if (const int column = EndMarkerColumn(std::string_view(recordText_, kTreeRecordWidth))) {
        return Slot(AttributeAtColumn(column));
    }
    return ConversionSucceeded;
}

void TreeDataConverter::WriteTreeRecord(RecordSink* output) const {
    char line[kTreeRecordWidth + 2];
    std::memcpy(line, recordText_, kTreeRecordWidth);
    line[kTreeRecordWidth] = '\r';
    line[kTreeRecordWidth + 1] = '\n';
    output->Append(std::string_view(line, sizeof line));
}
