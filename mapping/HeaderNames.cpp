/*
 * Holds the vocabulary by which header columns are recognised, as constant tables with small
 * lookups over them. One table lists the names of each attribute, two more the words that may be
 * dropped from the ends of a name, another the unit words, and the last turns an attribute with a
 * measure and a scale into an entry of that attribute's units list. The name matcher takes its
 * words from here; the measure and scale it finds come back through UnitChoiceFor when the
 * proposal chooses units. The tables are compile-time constants, so the spans handed out stay
 * valid for the whole run.
 */
#include "mapping/HeaderNames.h"

#include <array>

#include "settings/FormSettings.h"

namespace {

using enum TreeAttribute;
using std::string_view;

// The order within a list counts, here and in the lists below: a name further to the front has the
// lower rank, and AssignNamed gives the attribute to the column of lowest rank. With the header
// "stand,plot" the first column takes the plot at first, then "plot" displaces it and "stand" is
// left alone.
constexpr string_view kPlotNames[] = {"plot", "plt", "point", "stand", "stnd", Info(PlotId).formLabel};
// "tree" by itself is the identifier, while the plural "trees" is a count and stands in the next
// list.
constexpr string_view kTreeNames[] = {"tree", "tree tag", "tag", "tr", Info(TreeId).formLabel};
// Ignoring punctuation turns "trees/acre" into the two words run together, which still lacks the
// "per" of "trees per acre", so both spellings are needed.
constexpr string_view kTreeCountNames[] = {"tpa",
                                           "trees/acre",
                                           "trees per acre",
                                           "tree count",
                                           "count",
                                           "trees",
                                           "num trees",
                                           "n trees",
                                           "number of trees",
                                           "tpa unadj",
                                           "expansion factor",
                                           "expansion",
                                           "exp factor",
                                           "expf",
                                           "expfac",
                                           "tree factor",
                                           "tf",
                                           "tally",
                                           "frequency",
                                           "freq"};
constexpr string_view kStatusNames[] = {
    "status",       "stat",      "tree status", "history", "hist",
    "tree history", "live/dead", "live dead",   "alive",   Info(StatusCode).formLabel};
// A named constant lets the list below take "spec" as a view of its first four letters, worked out
// at compile time with no second literal.
constexpr string_view kSpecies = "species";
// The word, and the word cut to four letters, as some inventories shorten it.
constexpr string_view kSpeciesNames[] = {kSpecies, "spp",  "sp",  kSpecies.substr(0, 4),
                                         "specie", "spcd", "spc", Info(SpeciesCode).formLabel};
constexpr string_view kDbhNames[] = {"dbh",
                                     "diameter",
                                     "diam",
                                     "dia",
                                     "dbhob",
                                     "diameter at breast height",
                                     "breast height diameter",
                                     Info(Dbh).formLabel};
// Growth words such as "inc" and "growth" are not among the suffix words, so each pairing with a
// diameter word is spelled out here. As suffix words they would reduce "dbh inc" to "dbh" and turn
// an increment into the diameter itself.
constexpr string_view kDbhIncrementNames[] = {"dbh increment",
                                              "dbh incr",
                                              "dbh inc",
                                              "diameter increment",
                                              "diameter incr",
                                              "diam incr",
                                              "diam inc",
                                              "dia inc",
                                              "dincr",
                                              "dinc",
                                              "diameter growth",
                                              "diam growth",
                                              "dbh growth",
                                              "dg",
                                              "ddbh",
                                              Info(DbhIncrement).formLabel};
// These give the same attribute as the list above but also settle its units entry, hence a list
// and a table row of their own. A previous diameter and an increment in one header compete for a
// single slot, so only one of the two columns is kept.
constexpr string_view kPreviousDiameterNames[] = {"previous dbh", "prev dbh",     "past dbh", "prior dbh",
                                                  "old dbh",      "dbh previous", "dbh prev", "previous diameter",
                                                  "prev diam",    "past diameter"};
constexpr string_view kHeightNames[] = {"height", "ht",     "total height", "total ht",    "tot ht",
                                        "tht",    "ht tot", "hgt",          "tree height", Info(Height).formLabel};
// "actual height" belongs here and not with the total heights, so a file with both "total height"
// and "actual height" fills both attributes.
constexpr string_view kTopkillNames[] = {"topkill",
                                         "topkill height",
                                         "top kill",
                                         "topkill ht",
                                         "tk ht",
                                         "height to break",
                                         "height to topkill",
                                         "ht to break",
                                         "broken top",
                                         "broken top height",
                                         "broken height",
                                         "break height",
                                         "ht broken",
                                         "ht brk",
                                         "ht break",
                                         "dead top",
                                         "actual height",
                                         "actual ht",
                                         Info(TopkillHeight).formLabel};
constexpr string_view kHeightIncrementNames[] = {"height increment",
                                                 "height incr",
                                                 "height inc",
                                                 "ht increment",
                                                 "ht incr",
                                                 "ht inc",
                                                 "hinc",
                                                 "hincr",
                                                 "height growth",
                                                 "ht growth",
                                                 "htg",
                                                 "hg",
                                                 "dht",
                                                 Info(HeightIncrement).formLabel};
// Units are not part of these names: "crown pct" is matched as "crown" with the measure Percent,
// and "crown class" as "crown" with the measure Class.
constexpr string_view kCrownNames[] = {"crown ratio", "crown",
                                       "cr",          "crown rat",
                                       "crwn",        "crwn ratio",
                                       "cratio",      "live crown ratio",
                                       "lcr",         Info(CrownRatio).formLabel};
// Names of a numbered kind are listed without their number, which NameMatch carries apart: "damage
// 2" meets "damage" with number 2, plain "damage" meets it with number 0 and gets the first free
// row later.
constexpr string_view kDamageNames[] = {"damage", "dmg", "dam", "damage agent", "dmg agent", "agent", "Damage Code"};
constexpr string_view kSeverityNames[] = {"severity",     "sev",     "damage severity", "damage sev",
                                          "dmg severity", "dmg sev", "dam sev",         "Severity Code"};
// "value class" ends in a unit word, but unit words come off only when the full name matches
// nothing, so it is found here whole.
constexpr string_view kValueNames[] = {
    "value class", "value",    "tree value", "quality",    "quality class",           "tree quality",
    "tree class",  "treeclcd", "grade",      "tree grade", Info(ValueClass).formLabel};
constexpr string_view kPrescriptionNames[] = {"prescription", "rx",  "presc", "prescr",
                                              "treatment",    "trt", "treat", Info(PrescriptionCode).formLabel};

// Negative because entries of a units list count from 0: ChooseUnits takes 0 or more as a real
// choice.
constexpr int kNoImpliedChoice = -1;

// Rows must keep the attribute order that the assertion below checks. A numbered kind has one row,
// under its first attribute; NumberedSlot finds the others, so "damage 2" lands two slots after
// DamageCode1. An implied choice is looked at before any unit words: "prev dbh cm" is proposed as
// PreviousDiameter, not as Centimeters.
constexpr AttributeNames kHeaderNames[] = {
    {PlotId, false, kNoImpliedChoice, kPlotNames},
    {TreeId, false, kNoImpliedChoice, kTreeNames},
    {TreeCount, false, kNoImpliedChoice, kTreeCountNames},
    {StatusCode, false, kNoImpliedChoice, kStatusNames},
    {SpeciesCode, false, kNoImpliedChoice, kSpeciesNames},
    {Dbh, false, kNoImpliedChoice, kDbhNames},
    {DbhIncrement, false, kNoImpliedChoice, kDbhIncrementNames},
    {DbhIncrement, false, static_cast<int>(DbhIncrementUnit::PreviousDiameter), kPreviousDiameterNames},
    {Height, false, kNoImpliedChoice, kHeightNames},
    {TopkillHeight, false, kNoImpliedChoice, kTopkillNames},
    {HeightIncrement, false, kNoImpliedChoice, kHeightIncrementNames},
    {CrownRatio, false, kNoImpliedChoice, kCrownNames},
    {DamageCode1, true, kNoImpliedChoice, kDamageNames},
    {SeverityCode1, true, kNoImpliedChoice, kSeverityNames},
    {ValueClass, false, kNoImpliedChoice, kValueNames},
    {PrescriptionCode, false, kNoImpliedChoice, kPrescriptionNames},
};
// A diameter increment has two rows: its own names and those of a previous diameter.
static_assert(RowsFollowAttributeOrder(kHeaderNames, 2));

// With these taken off, "plot no" and "status_cd" come down to "plot" and "status", so the lists
// above need not repeat each name with each ending.
constexpr string_view kSuffixWords[] = {"id", "no", "nr", "nbr", "num", "number", "code", "cd"};
// Lets "tree dbh" match as "dbh". Names in which the word matters, such as "tree count", are
// listed whole and match before it is dropped.
constexpr string_view kPrefixWords[] = {"tree"};

using M = UnitMeasure;
using S = UnitScale;

// The words that may be joined to a name come first.
constexpr UnitWord kUnitWords[] = {
    {"cm", M::Centimeters, S::None},
    {"mm", M::Millimeters, S::None},
    {"ft", M::Feet, S::None},
    {"in", M::Inches, S::None},
    {"pct", M::Percent, S::None},
    {"feet", M::Feet, S::None},
    {"inches", M::Inches, S::None},
    {"percent", M::Percent, S::None},
    {"class", M::Class, S::None},
    {"tenths", M::None, S::Tenths},

    {"m", M::Meters, S::None},
    {"meter", M::Meters, S::None},
    {"meters", M::Meters, S::None},
    {"metre", M::Meters, S::None},
    {"metres", M::Meters, S::None},
    {"inch", M::Inches, S::None},
    {"foot", M::Feet, S::None},
    {"cms", M::Centimeters, S::None},
    {"centimeter", M::Centimeters, S::None},
    {"centimeters", M::Centimeters, S::None},
    {"centimetre", M::Centimeters, S::None},
    {"centimetres", M::Centimeters, S::None},
    {"millimeter", M::Millimeters, S::None},
    {"millimeters", M::Millimeters, S::None},
    {"millimetre", M::Millimeters, S::None},
    {"millimetres", M::Millimeters, S::None},
    {"perc", M::Percent, S::None},
    {"cls", M::Class, S::None},
    {"tenth", M::None, S::Tenths},
    {"10ths", M::None, S::Tenths},
    {"hundredths", M::None, S::Hundredths},
    {"hundredth", M::None, S::Hundredths},
    {"100ths", M::None, S::Hundredths},
    {"thousandths", M::None, S::Thousandths},
    {"thousandth", M::None, S::Thousandths},
    {"1000ths", M::None, S::Thousandths},
};
// Covers "cm" to "tenths", the entries above the blank line in kUnitWords; a new joinable word
// goes above that line and raises this number. No word of the ten ends in another, so the end of
// "dbhcm" fits only "cm". Adding "m" would break that, as it would also fit there and leave
// "dbhc".
constexpr size_t kJoinedUnitWordCount = 10;

// Which entry of an attribute's units list a measure and a scale stand for. A scale without a
// measure is the list's entry of that scale; a crown ratio in tenths is its class.
struct UnitChoice {
    // The owner of the units list, which for a topkill height is Height; TopkillHeight has no
    // entries of its own.
    TreeAttribute attribute;
    UnitMeasure measure;
    UnitScale scale;
    // Position in the units list, the number that ApplyHeaderMapping stores in the form.
    int choice;
};

// Each units list has its own enum type; the template lets a single int column hold the values of
// them all.
template <typename Choice>
constexpr int C(Choice choice) {
    return static_cast<int>(choice);
}

// Measure and scale must both agree, so a scale that may be written with or without its measure
// has two entries: "DBH tenths in" and "DBH tenths" both give TenthsOfInches. A pair that is
// absent, such as Dbh in Millimeters, is one the list does not offer.
constexpr UnitChoice kUnitChoices[] = {
    {TreeCount, M::None, S::Tenths, C(TreeCountScale::Tenths)},
    {TreeCount, M::None, S::Hundredths, C(TreeCountScale::Hundredths)},
    {TreeCount, M::None, S::Thousandths, C(TreeCountScale::Thousandths)},

    {Dbh, M::Inches, S::None, C(DbhUnit::DecimalInches)},
    {Dbh, M::Inches, S::Tenths, C(DbhUnit::TenthsOfInches)},
    {Dbh, M::None, S::Tenths, C(DbhUnit::TenthsOfInches)},
    {Dbh, M::Inches, S::Hundredths, C(DbhUnit::HundredthsOfInches)},
    {Dbh, M::None, S::Hundredths, C(DbhUnit::HundredthsOfInches)},
    {Dbh, M::Inches, S::Thousandths, C(DbhUnit::ThousandthsOfInches)},
    {Dbh, M::None, S::Thousandths, C(DbhUnit::ThousandthsOfInches)},
    {Dbh, M::Centimeters, S::None, C(DbhUnit::Centimeters)},

    {DbhIncrement, M::Inches, S::None, C(DbhIncrementUnit::DecimalInches)},
    {DbhIncrement, M::Inches, S::Tenths, C(DbhIncrementUnit::TenthsOfInches)},
    {DbhIncrement, M::None, S::Tenths, C(DbhIncrementUnit::TenthsOfInches)},
    {DbhIncrement, M::Centimeters, S::None, C(DbhIncrementUnit::Centimeters)},

    {Height, M::Feet, S::None, C(HeightUnit::Feet)},
    {Height, M::Meters, S::None, C(HeightUnit::Meters)},

    {HeightIncrement, M::Feet, S::None, C(HeightIncrementUnit::Feet)},
    {HeightIncrement, M::Feet, S::Tenths, C(HeightIncrementUnit::TenthsOfFeet)},
    {HeightIncrement, M::None, S::Tenths, C(HeightIncrementUnit::TenthsOfFeet)},
    {HeightIncrement, M::Inches, S::None, C(HeightIncrementUnit::Inches)},
    {HeightIncrement, M::Meters, S::None, C(HeightIncrementUnit::Meters)},
    {HeightIncrement, M::Centimeters, S::None, C(HeightIncrementUnit::Centimeters)},

    {CrownRatio, M::Percent, S::None, C(CrownRatioUnit::Percent)},
    {CrownRatio, M::Class, S::None, C(CrownRatioUnit::Class)},
    {CrownRatio, M::None, S::Tenths, C(CrownRatioUnit::Class)},
};

}  // namespace

// NameMatch::names points at rows of this table, and a null pointer there means no match.
std::span<const AttributeNames> HeaderNameTable() { return kHeaderNames; }

std::span<const std::string_view> NameSuffixWords() { return kSuffixWords; }

std::span<const std::string_view> NamePrefixWords() { return kPrefixWords; }

// Compares exactly and the table is in lower case, so the caller must fold the word first: "CM"
// finds nothing. The sign "%" is not in the table either and has to be dealt with before the call.
std::optional<UnitWord> FindUnitWord(std::string_view word) {
    for (const UnitWord& unit : kUnitWords) {
        if (unit.word == word) return unit;
    }
    return std::nullopt;
}

// The words that may follow a name with nothing between, as in "dbhcm". The others, such as "m" or
// "inch", are found only through FindUnitWord, as words of their own.
std::span<const UnitWord> JoinedUnitWords() {
    return std::span<const UnitWord>(kUnitWords).first(kJoinedUnitWordCount);
}

// Gives -1 both for an attribute without a units list and for units its list lacks. ChooseUnits
// returns early in the first case, so there -1 means the second and becomes NotOffered, which
// leaves the form's choice as it was. Measure and scale both None also give -1, since no entry has
// that pair.
int UnitChoiceFor(TreeAttribute attribute, UnitMeasure measure, UnitScale scale) {
    const AttributeOption* list = UnitsChoiceList(attribute);
    if (list == nullptr) return -1;
    // Without this step "topkill ft" would find no entry. It also puts both heights in the same
    // numbering, which ShareHeightUnits relies on when it compares their choices.
    attribute = list->attribute;  // a topkill height is read in the total height's units
    for (const UnitChoice& entry : kUnitChoices) {
        if (entry.attribute == attribute && entry.measure == measure && entry.scale == scale) return entry.choice;
    }
    return -1;
}
