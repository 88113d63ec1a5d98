/*
 * Checks the settings form as plain data: its starting values, the option tied to each attribute
 * row, and the functions that normalise, check, copy and reset it. The option tests go through
 * pointers to members, so a table can name a form field and the test can set or compare it. The
 * later tests fill a form with telling numbers, run one function on it and look at what changed
 * and what stayed. Copying is checked in both directions through Responses, a grid addressed by
 * column and row.
 */
#include "settings/FormSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "settings/Responses.h"

namespace {

using A = TreeAttribute;

TEST(FormSettingsTest, AFreshFormReadsOnlySpeciesAndDbhAndChoosesNoFormat) {
    const FormSettings form;
    EXPECT_EQ(form.inputFormat, NoInputFormat);
    EXPECT_EQ(form.inputFileName, "");
    EXPECT_EQ(form.outputFileName, "");
    EXPECT_EQ(form.hasHeader, 0);
    EXPECT_EQ(form.headerLineCount, 0);
    for (int slot = 0; slot < kAttributeCount; ++slot) {
        const bool required = slot == Slot(A::SpeciesCode) || slot == Slot(A::Dbh);
        // The rule for required attributes and the defaults of the form are kept apart in the
        // code, so both are held against the same two slots.
        EXPECT_EQ(IsRequired(static_cast<A>(slot)), required) << slot;
        EXPECT_EQ(form.rows[slot].include, required ? 1 : 0) << slot;
        EXPECT_EQ(form.rows[slot].fieldNumber, 0);
        EXPECT_EQ(form.rows[slot].beginColumn, 0);
        EXPECT_EQ(form.rows[slot].endColumn, 0);
    }
    // The member access binds before the pointer to member, so this reads the form field that the
    // option points to. All options start at 0, which for a choice is its first entry.
    for (const AttributeOption& option : kAttributeOptions) EXPECT_EQ(form.*option.field, 0);
    EXPECT_EQ(
        form.useStatusDefinitions + form.useSpeciesDefinitions + form.useDamageDefinitions + form.useValueDefinitions,
        0);
}

TEST(FormSettingsTest, ChoiceListsHaveTheirEntries) {
    // The sizes matter beyond the screen: they set the largest number a choice may hold. Tree
    // count has 8 entries, so 0 to 7 are valid.
    const std::pair<A, size_t> sizes[] = {{A::TreeCount, 8},       {A::Dbh, 5},
                                          {A::DbhIncrement, 4},    {A::Height, 2},
                                          {A::HeightIncrement, 5}, {A::CrownRatio, 2}};
    int choices = 0;
    // Options that are not choices are the yes or no flags, which have no entries to count.
    for (const AttributeOption& option : kAttributeOptions) choices += option.isChoice() ? 1 : 0;
    EXPECT_EQ(choices, 6);
    for (const auto& [attribute, size] : sizes) EXPECT_EQ(OptionOf(attribute)->entries.size(), size) << Slot(attribute);
    // An entry's place in the list is the number the form stores, so reordering a list would
    // change the meaning of settings already saved. Place 6 is "Millionths" and place 7 "Trees per
    // hectare".
    EXPECT_EQ(OptionOf(A::TreeCount)->entries[6], "Millionths");
    EXPECT_EQ(OptionOf(A::TreeCount)->entries[7], "Trees per hectare");
    EXPECT_EQ(OptionOf(A::Dbh)->entries[4], "Centimeters");
    EXPECT_EQ(OptionOf(A::DbhIncrement)->entries[2], "Previous diameter");
    EXPECT_EQ(OptionOf(A::CrownRatio)->entries[0], "Class (0 - 9)");
}

// The options a conversion receives are the options a settings file keeps, but for the damage row's
// flag; the topkill height is read in the total height's units.
TEST(FormSettingsTest, TheOptionOfEachRow) {
    // The last member tells whether RequestOptionField gives out the field. It is false for the
    // damage row alone, whose flag is kept on the form but not passed on.
    const struct {
        A attribute;
        int FormSettings::*field;
        bool passed;
    } rows[] = {
        {A::TreeCount, &FormSettings::treeCountScale, true},
        {A::StatusCode, &FormSettings::useStatusDefinitions, true},
        {A::SpeciesCode, &FormSettings::useSpeciesDefinitions, true},
        {A::Dbh, &FormSettings::dbhUnits, true},
        {A::DbhIncrement, &FormSettings::dbhIncrementUnits, true},
        {A::Height, &FormSettings::heightUnits, true},
        {A::HeightIncrement, &FormSettings::heightIncrementUnits, true},
        {A::CrownRatio, &FormSettings::crownRatioUnits, true},
        {A::DamageCode1, &FormSettings::useDamageDefinitions, false},
        {A::ValueClass, &FormSettings::useValueDefinitions, true},
    };
    // Counting over all slots catches an option on a row that the table does not list, which the
    // loop over the table could not notice.
    int withOption = 0;
    for (int slot = 0; slot < kAttributeCount; ++slot) withOption += OptionOf(static_cast<A>(slot)) != nullptr ? 1 : 0;
    EXPECT_EQ(withOption, static_cast<int>(std::size(rows)));
    for (const auto& row : rows) {
        ASSERT_NE(OptionOf(row.attribute), nullptr) << Slot(row.attribute);
        EXPECT_EQ(OptionOf(row.attribute)->field, row.field) << Slot(row.attribute);
        EXPECT_EQ(RequestOptionField(row.attribute), row.passed ? row.field : nullptr) << Slot(row.attribute);
    }
    // The two pointers must be equal, not just the lists alike: topkill height borrows the option
    // of total height. It has none of its own, so nothing is passed on for it.
    EXPECT_EQ(UnitsChoiceList(A::TopkillHeight), OptionOf(A::Height));
    EXPECT_EQ(UnitsChoiceList(A::StatusCode), nullptr);
    EXPECT_EQ(RequestOptionField(A::TopkillHeight), nullptr);
}

TEST(ApplyFormRoundTripTest, WhatShowingAndReadingBackMakesOfTheValues) {
    struct Case {
        const char* what;
        int FormSettings::*field;
        int stored;
        int readBack;
    };
    // Three rules meet here. A flag that is not 0 becomes 1, so -1 and 5 both do. A choice outside
    // its list becomes -1, so with 5 dbh entries 4 stays and 5 does not. The header line count is
    // neither, and even -3 comes back unchanged.
    const Case cases[] = {
        {"flag 5", &FormSettings::useStatusDefinitions, 5, 1},
        {"flag -1", &FormSettings::useSpeciesDefinitions, -1, 1},
        {"flag 0", &FormSettings::useValueDefinitions, 0, 0},
        {"damage flag", &FormSettings::useDamageDefinitions, 2, 1},
        {"header flag", &FormSettings::hasHeader, 9, 1},
        {"format 1", &FormSettings::inputFormat, 1, 1},
        {"format 2", &FormSettings::inputFormat, 2, -1},
        {"format -7", &FormSettings::inputFormat, -7, -1},
        {"millionths", &FormSettings::treeCountScale, 6, 6},
        {"last scale, trees per hectare", &FormSettings::treeCountScale, 7, 7},
        {"scale beyond", &FormSettings::treeCountScale, 8, -1},
        {"scale none", &FormSettings::treeCountScale, -1, -1},
        {"scale below", &FormSettings::treeCountScale, -5, -1},
        {"dbh centimetres", &FormSettings::dbhUnits, 4, 4},
        {"dbh beyond", &FormSettings::dbhUnits, 5, -1},
        {"increment beyond", &FormSettings::dbhIncrementUnits, 4, -1},
        {"height metres", &FormSettings::heightUnits, 1, 1},
        {"height beyond", &FormSettings::heightUnits, 2, -1},
        {"height increment beyond", &FormSettings::heightIncrementUnits, 5, -1},
        {"crown percent", &FormSettings::crownRatioUnits, 1, 1},
        {"crown beyond", &FormSettings::crownRatioUnits, 2, -1},
        {"header lines are a number", &FormSettings::headerLineCount, -3, -3},
    };
    for (const Case& c : cases) {
        // A fresh form for each case keeps a changed field from carrying over into the next.
        FormSettings form;
        form.*c.field = c.stored;
        ApplyFormRoundTrip(&form);
        EXPECT_EQ(form.*c.field, c.readBack) << c.what;
    }
}

TEST(ApplyFormRoundTripTest, IncludeFlagsBecomeOneAndSeveritiesFollowTheirDamage) {
    FormSettings form;
    // The order is include, field number, begin column, end column. The last three are out of
    // range or reversed to show that this step does not touch them.
    form.row(A::PlotId) = {7, 12000, -4, 3};
    // The severity's own flag is overwritten in both directions: damage 3 with severity 0 gives 1,
    // and damage 0 with severity 1 gives 0. The negative flag on the third damage row counts as
    // set.
    form.row(A::DamageCode1).include = 3;
    form.row(A::SeverityCode1).include = 0;
    form.row(A::DamageCode2).include = 0;
    form.row(A::SeverityCode2).include = 1;
    form.row(A::DamageCode3).include = -2;
    ApplyFormRoundTrip(&form);
    EXPECT_EQ(form.row(A::PlotId).include, 1);
    EXPECT_EQ(form.row(A::PlotId).fieldNumber, 12000);  // positions are left for the range check
    EXPECT_EQ(form.row(A::PlotId).beginColumn, -4);
    EXPECT_EQ(form.row(A::SeverityCode1).include, 1);
    EXPECT_EQ(form.row(A::SeverityCode2).include, 0);
    EXPECT_EQ(form.row(A::SeverityCode3).include, 1);
}

TEST(PositionsInRangeTest, FieldBeginAndEndMustLieInZeroTo9999) {
    // Each setter changes one position and leaves the other two at 0, so a rejected value can be
    // blamed on that member.
    const std::function<void(AttributeRow*, int)> setters[] = {
        [](AttributeRow* r, int v) { r->fieldNumber = v; },
        [](AttributeRow* r, int v) { r->beginColumn = v; },
        [](AttributeRow* r, int v) { r->endColumn = v; },
    };
    for (const auto& set : setters) {
        // Both limits are tried from either side: 0 and 9999 pass, -1 and 10000 fail. The first
        // pair spells out its type, which the braced ones after it take on.
        for (const auto& [value, accepted] : {std::pair{0, true}, {9999, true}, {10000, false}, {-1, false}}) {
            FormSettings form;
            set(&form.rows[Slot(A::PrescriptionCode)], value);
            EXPECT_EQ(PositionsInRange(form), accepted) << value;
        }
    }
    FormSettings form;
    // The header line count is not a position, so a number far beyond 9999 does not fail the
    // check.
    form.headerLineCount = 123456;
    EXPECT_TRUE(PositionsInRange(form));
}

TEST(ResponsesTest, EveryBoundCellCarriesItsFieldAndTheOthersAreZero) {
    FormSettings form;
    int next = 1;
    // Gives each cell its own number, 1 + 4 * row + column, so a swapped pair would show. Braced
    // lists are evaluated from left to right, which makes the repeated increments well defined.
    // Row 2 gets 9, 10, 11 and 12.
    for (AttributeRow& row : form.rows) row = {next++, next++, next++, next++};
    // Options are numbered 200 plus their row, which the loop below uses to work out the expected
    // value. 208 is left out because row 8 has no option.
    form.treeCountScale = 202;
    form.useStatusDefinitions = 203;
    form.useSpeciesDefinitions = 204;
    form.dbhUnits = 205;
    form.dbhIncrementUnits = 206;
    form.heightUnits = 207;
    form.heightIncrementUnits = 209;
    form.crownRatioUnits = 210;
    form.useDamageDefinitions = 211;
    form.useValueDefinitions = 217;
    form.inputFormat = 301;
    form.hasHeader = 302;
    form.headerLineCount = 303;
    Responses responses;
    // The grid is filled with -9 first, so a cell that the copy skipped would be told apart from
    // one it set to 0. SetResponse takes the value first, then column and row.
    for (int row = 0; row < kResponseRows; ++row) {
        for (int column = 0; column < kResponseColumns; ++column) responses.SetResponse(-9, column, row);
    }
    CopyFormToResponses(form, &responses);
    for (int row = 0; row < kAttributeCount; ++row) {
        for (int column = 0; column < 4; ++column) EXPECT_EQ(responses.GetResponse(column, row), 1 + row * 4 + column);
        // These are the rows with an option in the fifth column. The rest must hold 0 and not the
        // -9 from before.
        const bool bound = row == 2 || row == 3 || row == 4 || row == 5 || row == 6 || row == 7 || row == 9 ||
                           row == 10 || row == 11 || row == 17;
        EXPECT_EQ(responses.GetResponse(4, row), bound ? 200 + row : 0) << row;
    }
    // The file row holds three settings in its first three cells, and its last two have no field
    // behind them.
    const int fileRow[] = {301, 302, 303, 0, 0};
    for (int column = 0; column < kResponseColumns; ++column)
        EXPECT_EQ(responses.GetResponse(column, kFileRow), fileRow[column]);

    // Back again: every field returns, and a cell without a field is ignored.
    responses.SetResponse(555, 4, Slot(A::PlotId));
    // A stray number in a cell without a field has nowhere to go on the form, so the second copy
    // must write 0 there again.
    responses.SetResponse(555, 3, kFileRow);
    FormSettings back;
    CopyResponsesToForm(responses, &back);
    Responses again;
    CopyFormToResponses(back, &again);
    for (int row = 0; row < kResponseRows; ++row) {
        for (int column = 0; column < kResponseColumns; ++column) {
            // The two cells given 555 are the exceptions. Everywhere else the grid must return
            // exactly, which shows that both copies agree on every cell.
            const bool none = (column == 4 && row == Slot(A::PlotId)) || (column == 3 && row == kFileRow);
            EXPECT_EQ(again.GetResponse(column, row), none ? 0 : responses.GetResponse(column, row))
                << row << "," << column;
        }
    }
}

TEST(ResetTest, ClearAllAndNew) {
    FormSettings form;
    form.inputFileName = "in";
    form.outputFileName = "out";
    form.inputFormat = Delimited;
    form.hasHeader = 1;
    form.headerLineCount = 2;
    // Every row is switched on and given positions, so a row that a reset misses can be seen.
    for (AttributeRow& row : form.rows) row = {1, 2, 3, 4};
    form.treeCountScale = 3;
    form.dbhUnits = 2;
    form.useStatusDefinitions = 1;

    // Both resets work on copies of the same filled form, so the second does not start from what
    // the first cleared.
    FormSettings cleared = form;
    ClearAttributeRows(&cleared);
    for (int slot = 0; slot < kAttributeCount; ++slot) {
        const bool required = slot == Slot(A::SpeciesCode) || slot == Slot(A::Dbh);
        EXPECT_EQ(cleared.rows[slot].include, required ? 1 : 0);
        EXPECT_EQ(cleared.rows[slot].fieldNumber + cleared.rows[slot].beginColumn + cleared.rows[slot].endColumn, 0);
    }
    // Clearing the rows also sets the tree count scale back to 0, yet leaves the dbh units at 2,
    // so it is not a reset of all options.
    EXPECT_EQ(cleared.treeCountScale, 0);
    EXPECT_EQ(cleared.dbhUnits, 2);
    EXPECT_EQ(cleared.inputFileName, "in");
    EXPECT_EQ(cleared.headerLineCount, 2);

    FormSettings fresh = form;
    ResetForNewSettings(&fresh);
    EXPECT_EQ(fresh.inputFileName, "");
    EXPECT_EQ(fresh.outputFileName, "");
    EXPECT_EQ(fresh.inputFormat, NoInputFormat);
    EXPECT_EQ(fresh.headerLineCount, 0);
    // The header flag outlives a reset that sets the header line count, format and file names
    // back, so a reset form differs from a newly built one.
    EXPECT_EQ(fresh.hasHeader, 1);
    EXPECT_EQ(fresh.dbhUnits, 0);
    EXPECT_EQ(fresh.useStatusDefinitions, 0);
    EXPECT_EQ(fresh.rows[Slot(A::PlotId)].include, 0);
}

}  // namespace
