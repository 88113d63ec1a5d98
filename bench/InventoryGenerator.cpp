/*
 * Draws a repeatable random stand of trees and writes each one, as the same record, to a plain
 * CSV, a quoted CSV and a fixed-column text file. The two settings files are saved first, and a
 * failure there returns before an inventory file is opened. The order of the mapped attributes
 * ties everything together: it numbers the delimited fields, selects the column ranges and has to
 * match the arguments of the three record formats. Nothing checks that agreement, so a new field
 * has to be added in all of those places.
 */
#include "bench/InventoryGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <iterator>
#include <random>

#include "settings/FormSettings.h"
#include "settings/Responses.h"
#include "settings/SettingsFile.h"

namespace {

// The user's codes for the species rows of the default variant, and how common each species is.
// Column-formatted files carry the codes zero-padded to three digits, so each row lists both forms.
constexpr const char* kUserSpecies[] = {"119", "73", "202", "17", "263", "242", "108", "93", "19", "122", "746"};
// Entry k becomes the list of definitions row k and has to cover the code at the same place in
// kUserSpecies; a code missing here would be written to the files without a definition.
constexpr const char* kSpeciesLists[] = {"119", "73,073", "202",    "17,017", "263", "242",
                                         "108", "93,093", "19,019", "122",    "746"};
// Relative weights that need not add up to 100: they sum to 103, so species 202 is drawn with a
// chance of 35/103, about 34%.
constexpr double kSpeciesWeights[] = {3, 8, 35, 15, 5, 6, 10, 4, 3, 12, 2};

// One record in the units of the files: diameter and its increment in centimetres, height in
// metres, height increment under a title in feet.
struct Tree {
    int plot, tree;
    double count;
    char status;
    const char* species;
    double dbh, increment, height;
    double heightIncrement;
    int crown, damage, severity, value;
};

// All draws come from one engine, so a tree depends on how many were made before it; the index
// passed to Next sets only the plot and tree numbers.
class Forest {
public:
    explicit Forest(unsigned seed) : random_(seed) {}
    Tree Next(long index) {
        Tree t{};
        // Forty trees share a plot, and the numbers wrap after 9999 to stay within four columns:
        // index 399,960 is back in plot 1.
        t.plot = static_cast<int>(1 + index / 40 % 9999);
        t.tree = static_cast<int>(1 + index % 40);
        t.species = kUserSpecies[speciesPick_(random_)];
        t.dbh = std::uniform_real_distribution<double>(2.5, 90.0)(random_);  // centimetres
        // Trees under 12.7 cm count a flat 50; larger ones count 20 divided by their basal area in
        // square feet, taken from the diameter in inches. At 25.4 cm that is 20 / 0.5454 = 36.67.
        // The largest count, about 146.68 at 12.7 cm, just fills the seven characters of %7.3f.
        t.count = t.dbh < 12.7 ? 50.0 : 20.0 / (0.005454 * (t.dbh / 2.54) * (t.dbh / 2.54));
        // Each position is equally likely, so the repeated L makes most trees live; the upper
        // bound has to follow the length of the string.
        t.status = "LLLLLLLLLLLLLLLLLMD"[std::uniform_int_distribution<int>(0, 18)(random_)];
        t.increment = std::uniform_real_distribution<double>(0.0, 2.5)(random_);  // centimetres
        // Height follows from the diameter without a draw, from about 4.7 m at 2.5 cm to 43.4 m at
        // 90 cm.
        t.height = 1.4 + 45.0 * (1.0 - std::exp(-0.03 * t.dbh));                  // metres
        t.heightIncrement = std::uniform_real_distribution<double>(0.0, 3.0)(random_);
        t.crown = std::uniform_int_distribution<int>(10, 90)(random_);
        // One tree in ten is damaged; code and severity are set from the same draw so that they
        // are both zero or both filled.
        const bool damaged = std::uniform_int_distribution<int>(0, 9)(random_) == 0;
        t.damage = damaged ? 25 : 0;
        t.severity = damaged ? 2 : 0;
        t.value = std::uniform_int_distribution<int>(1, 3)(random_);
        return t;
    }

private:
    std::mt19937 random_;
    std::discrete_distribution<int> speciesPick_{std::begin(kSpeciesWeights), std::end(kSpeciesWeights)};
};

// Settings for the generated files: metric diameters and heights, crown ratio in percent.
FormSettings BaseSettings(int format) {
    FormSettings form;
    form.inputFormat = format;
    // Matches the single title line that GenerateInventory puts at the top of each file.
    form.hasHeader = 1;
    form.headerLineCount = 1;
    form.dbhUnits = 4;
    form.dbhIncrementUnits = 3;
    form.heightUnits = 1;
    form.crownRatioUnits = 1;
    form.useSpeciesDefinitions = 1;
    form.useStatusDefinitions = 1;
    return form;
}

// The order is that of the fields in a record; kColumns and the format strings below follow it.
constexpr TreeAttribute kMapped[] = {
    TreeAttribute::PlotId,       TreeAttribute::TreeId,      TreeAttribute::TreeCount,
    TreeAttribute::StatusCode,   TreeAttribute::SpeciesCode, TreeAttribute::Dbh,
    TreeAttribute::DbhIncrement, TreeAttribute::Height,      TreeAttribute::HeightIncrement,
    TreeAttribute::CrownRatio,   TreeAttribute::DamageCode1, TreeAttribute::SeverityCode1,
    TreeAttribute::ValueClass,
};
// Columns of the column-formatted file, one pair per mapped attribute.
constexpr int kColumns[][2] = {{1, 4},   {5, 7},   {8, 14},  {15, 15}, {16, 18}, {19, 23}, {24, 28},
                               {29, 33}, {34, 37}, {38, 40}, {41, 42}, {43, 43}, {44, 44}};

// Stores the form together with the code definitions, without which the L, M and D statuses and
// the species codes in the records could not be translated. `error` is written only on failure.
bool SaveFormSettings(const FormSettings& form, const std::string& path, std::string* error) {
    CodeDefinitions definitions;
    for (int row = 0; row < 11; ++row) definitions.SetSpeciesCodes(row, kSpeciesLists[row]);
    definitions.SetStatusCodes(StatusClass::Live, "L");
    definitions.SetStatusCodes(StatusClass::RecentMortality, "M");
    definitions.SetStatusCodes(StatusClass::OlderDead, "D");
    Responses responses;
    CopyFormToResponses(form, &responses);
    const SaveResult saved = WriteSettingsFile(path, responses, definitions);
    if (!saved.ok) *error = saved.error;
    return saved.ok;
}

}  // namespace

// The paths in `files` are filled in before anything is written, so they are set even when the
// result is false. The folder has to exist, since fopen creates no directories.
bool GenerateInventory(const std::string& folder, long records, GeneratedInventory* files, std::string* error) {
    files->delimitedFile = folder + "/inventory.csv";
    files->delimitedSettings = folder + "/inventory.fmt";
    files->quotedFile = folder + "/inventory-quoted.csv";
    files->columnFile = folder + "/inventory.txt";
    files->columnSettings = folder + "/inventory-columns.fmt";

    FormSettings delimited = BaseSettings(Delimited);
    FormSettings columns = BaseSettings(ColumnFormatted);
    for (int k = 0; k < static_cast<int>(std::size(kMapped)); ++k) {
        // Fields count from 1: the species, k = 4, is field 5 of a delimited record and columns 16
        // to 18 of a formatted one.
        delimited.row(kMapped[k]) = AttributeRow{1, k + 1, 0, 0};
        columns.row(kMapped[k]) = AttributeRow{1, 0, kColumns[k][0], kColumns[k][1]};
    }
    if (!SaveFormSettings(delimited, files->delimitedSettings, error) ||
        !SaveFormSettings(columns, files->columnSettings, error)) {
        return false;
    }

    // Binary mode keeps each line end a single byte, so the files have the same size on every
    // platform.
    std::FILE* csv = std::fopen(files->delimitedFile.c_str(), "wb");
    std::FILE* txt = std::fopen(files->columnFile.c_str(), "wb");
    std::FILE* quoted = std::fopen(files->quotedFile.c_str(), "wb");
    // When one file cannot be opened, those that were are closed before returning.
    if (csv == nullptr || txt == nullptr || quoted == nullptr) {
        *error = "cannot create the inventory files in " + folder;
        if (csv) std::fclose(csv);
        if (txt) std::fclose(txt);
        if (quoted) std::fclose(quoted);
        return false;
    }
    std::fputs("plot,tree,tpa,status,species,dbh_cm,dincr_cm,height_m,htincr_ft,crown_pct,damage,severity,value\n",
               csv);
    std::fputs("PLOTTREEEXPANSSPPDBH  DINC HT   HINCCR DMSV\n", txt);
    std::fputs(
        "\"plot\",\"tree\",\"tpa\",\"status\",\"species\",\"dbh_cm\",\"dincr_cm\",\"height_m\",\"htincr_ft\","
        "\"crown_pct\",\"damage\",\"severity\",\"value\"\n",
        quoted);
    // The fixed seed repeats the same trees on each run, and a shorter inventory holds the first
    // records of a longer one.
    Forest forest(20261222);
    for (long i = 0; i < records; ++i) {
        const Tree t = forest.Next(i);
        std::fprintf(csv, "%d,%d,%.3f,%c,%s,%.1f,%.2f,%.1f,%.1f,%d,%d,%d,%d\n", t.plot, t.tree, t.count, t.status,
                     t.species, t.dbh, t.increment, t.height, t.heightIncrement, t.crown, t.damage, t.severity,
                     t.value);
        std::fprintf(
            quoted,
            "\"%d\",\"%d\",\"%.3f\",\"%c\",\"%s\",\"%.1f\",\"%.2f\",\"%.1f\",\"%.1f\",\"%d\",\"%d\",\"%d\",\"%d\"\n",
            t.plot, t.tree, t.count, t.status, t.species, t.dbh, t.increment, t.height, t.heightIncrement, t.crown,
            t.damage, t.severity, t.value);
        // There are no separators, so the widths have to add up to the ranges in kColumns, 44
        // characters in all; a value wider than its field would shift the rest of the line. %03d
        // turns species 73 into 073, the second form in its list.
        std::fprintf(txt, "%4d%3d%7.3f%c%03d%5.1f%5.2f%5.1f%4.1f%3d%2d%1d%1d\n", t.plot, t.tree, t.count, t.status,
                     std::atoi(t.species), t.dbh, t.increment, t.height, t.heightIncrement, t.crown, t.damage,
                     t.severity, t.value);
    }
    const bool ok = std::fclose(csv) == 0 && std::fclose(txt) == 0 && std::fclose(quoted) == 0;
    if (!ok) *error = "cannot write the inventory files in " + folder;
    return ok;
}
