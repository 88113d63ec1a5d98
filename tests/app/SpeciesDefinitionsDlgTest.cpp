/*
 * Drives the species definitions dialog through its real widgets and checks both what the boxes
 * show and what ends up in the converter's CodeDefinitions. Most tests prepare the definitions,
 * open the dialog with Run, act on it inside a lambda, then read the definitions back or translate
 * a code with ConvertCodes. The dialog works on the same definitions object that the converter
 * translates with, so a stored list shows up in the next conversion. Rows count from 0 in the
 * code, except in the layout and Tab tests, which number them from 1 as on screen.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <array>
#include <string>

#include "tests/app/DefinitionsTestSupport.h"
#include "app/DefinitionsCommands.h"
#include "app/DialogUnits.h"
#include "app/SpeciesDefinitionsDlg.h"
#include "definitions/SpeciesReference.h"
#include "engine/TreeDataConverter.h"
#include "resources/SpeciesDefinitionsTemplate.h"

namespace {

constexpr int kOkId = 1;
constexpr int kCancelId = 2;
constexpr int kVariantListId = 1017;
constexpr int kReferenceListId = 1062;

QComboBox* VariantList(QWidget* dialog) { return FindControl<QComboBox>(dialog, kVariantListId); }

// The texts of the code boxes and of the list boxes, row 0 first.
QStringList CodeTexts(CSpeciesDefinitionsDlg* dialog) {
    QStringList texts;
    for (int row = 0; row < kSpeciesRowCount; ++row) texts << dialog->codeBox(row)->text();
    return texts;
}

QStringList ListTexts(CSpeciesDefinitionsDlg* dialog) {
    QStringList texts;
    for (int row = 0; row < kSpeciesRowCount; ++row) texts << dialog->listBox(row)->text();
    return texts;
}

// The rows whose list box is enabled, as a count from row 0, or -1 when they do not form one run.
int EnabledRun(CSpeciesDefinitionsDlg* dialog) {
    int run = 0;
    while (run < kSpeciesRowCount && dialog->listBox(run)->isEnabled()) ++run;
    // A gap shows up here: with rows 0 to 10 and row 40 enabled, the first loop stops at 11 and
    // row 40 turns the result into -1. With no row enabled the result is 0.
    for (int row = run; row < kSpeciesRowCount; ++row) {
        if (dialog->listBox(row)->isEnabled()) return -1;
    }
    return run;
}

// Sends key events one at a time, so the text goes through the box's input handling as a user's
// would, which setText would bypass.
void Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    // With the old text selected, the first key replaces it; otherwise the keys would be added to
    // what the box already holds.
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Every row holds "r<row>", rows beyond the variant's count included (as a settings file may leave them).
void FillEveryRow(CodeDefinitions* definitions, int variant) {
    definitions->SetVariantIndex(variant);
    for (int row = 0; row < kSpeciesRowCount; ++row) definitions->SetSpeciesCodes(row, "r" + std::to_string(row));
    // One rebuild after the last setter covers all rows; the tests that set codes directly and
    // then open the dialog keep the same order.
    definitions->RebuildTables();
}

// Copies the lists into strings of its own, so a snapshot taken before the dialog opens keeps its
// values whatever the dialog does to the definitions.
std::array<std::string, kSpeciesRowCount> StoredLists(const CodeDefinitions& definitions) {
    std::array<std::string, kSpeciesRowCount> lists;
    for (int row = 0; row < kSpeciesRowCount; ++row) lists[row] = definitions.GetSpeciesCodes(row);
    return lists;
}

}  // namespace

class SpeciesDefinitionsDlgTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensAfterStartUpOnTheDefaultVariant();
    void pickingVariantsEmptiesAndDisablesTheRowsBeyondTheCount();
    void okStoresTheVariantAndEveryListAndTheEngineTranslatesWithThem();
    void okWithoutChangesDropsListsBeyondTheVariant();
    void aSettingsFileShowsItsVariantAndLists();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void referenceListKeepsItsEntryAndStoresNothing();
    void rowsHaveTheirIdsAndPlaces_data();
    void rowsHaveTheirIdsAndPlaces();
    void tabVisitsOkCancelAndTheRowsColumnByColumn();
    void nothingIsClippedAndTheDialogMayBeResized();

private:
    // Opens the dialog through EditSpeciesDefinitions on the live definitions, not on a copy, and
    // lets act work on it. A check that fails inside act leaves the lambda and skips its remaining
    // steps, so the checks after Run look at a dialog that was not driven to the end.
    bool Run(const std::function<void(CSpeciesDefinitionsDlg*)>& act) {
        return RunDialog<CSpeciesDefinitionsDlg>([this] { EditSpeciesDefinitions(owner_, &converter_->definitions()); },
                                                 act);
    }

    // Parent of the dialogs that Run opens; they are found among its children and die with it.
    QWidget* owner_ = nullptr;
    TreeDataConverter* converter_ = nullptr;
};

// QtTest calls this before every test function and again before every data row, so no variant or
// list carries over from one case to the next.
void SpeciesDefinitionsDlgTest::init() {
    owner_ = new QWidget;
    converter_ = new TreeDataConverter;
}

void SpeciesDefinitionsDlgTest::cleanup() {
    // The owner goes first and takes its dialog along, so that dialog does not outlive the
    // definitions it was opened on.
    delete owner_;
    delete converter_;
}

// A new converter starts on variant 12, which has 11 species: 11 code boxes are filled and 11 list
// boxes enabled, and the other 107 of the 118 rows stay blank.
void SpeciesDefinitionsDlgTest::opensAfterStartUpOnTheDefaultVariant() {
    QVERIFY(Run([](CSpeciesDefinitionsDlg* dialog) {
        QComboBox* variants = VariantList(dialog);
        QCOMPARE(variants->count(), 21);
        QCOMPARE(variants->currentIndex(), 12);
        for (int variant = 0; variant < 21; ++variant)
            QCOMPARE(variants->itemText(variant), QString::fromLatin1(VariantLabel(variant)));

        auto* reference = FindControl<QComboBox>(dialog, kReferenceListId);
        QCOMPARE(reference->count(), 228);
        QCOMPARE(reference->currentText(), QStringLiteral("This list for reference only."));
        // Index 227 is the last of the 228 entries, so this also pins the end of the list.
        QCOMPARE(reference->itemText(227), QStringLiteral("YY = Yellow buckeye"));

        const QStringList codes = CodeTexts(dialog);
        QCOMPARE(codes.mid(0, 11), QStringList({"WP", "L", "DF", "GF", "WH", "C", "LP", "S", "AF", "PP", "OT"}));
        QCOMPARE(codes.mid(11), QStringList(kSpeciesRowCount - 11, QString()));
        QCOMPARE(EnabledRun(dialog), 11);
        QCOMPARE(ControlId(dialog->focusWidget()), kOkId);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Species Definitions"));
        QTest::keyClick(dialog, Qt::Key_Escape);
    }));
    QCOMPARE(converter_->definitions().GetVariantIndex(), 12);
}

// Walks through variants 5, 7, 5, 14 and 15, with 96, 8, 96, 118 and 90 rows. A list survives only
// if its row was within the count at every stop: row 1 does, while rows 8 and up lose theirs at
// variant 7.
void SpeciesDefinitionsDlgTest::pickingVariantsEmptiesAndDisablesTheRowsBeyondTheCount() {
    FillEveryRow(&converter_->definitions(), 5);  // 96 species
    QVERIFY(Run([](CSpeciesDefinitionsDlg* dialog) {
        // Opening empties the rows beyond the count.
        QCOMPARE(EnabledRun(dialog), 96);
        QCOMPARE(dialog->listBox(95)->text(), QStringLiteral("r95"));
        QCOMPARE(dialog->codeBox(95)->text(), QStringLiteral("SD"));
        QCOMPARE(dialog->listBox(96)->text(), QString());
        // Rows 1 and 50 lie on either side of the coming count of 8, so one typed text must last
        // and the other must vanish.
        Type(dialog->listBox(1), QStringLiteral("typed"));
        Type(dialog->listBox(50), QStringLiteral("gone"));

        VariantList(dialog)->setCurrentIndex(7);  // 8 species
        QCOMPARE(EnabledRun(dialog), 8);
        // Nine entries are compared for a count of eight, so the first row beyond the count is
        // seen to be empty as well.
        QCOMPARE(CodeTexts(dialog).mid(0, 9), QStringList({"WB", "L", "DF", "LP", "S", "AF", "PP", "OT", ""}));
        QCOMPARE(ListTexts(dialog).mid(0, 9), QStringList({"r0", "typed", "r2", "r3", "r4", "r5", "r6", "r7", ""}));
        QCOMPARE(ListTexts(dialog).mid(8), QStringList(kSpeciesRowCount - 8, QString()));

        // Going back does not bring the emptied lists back.
        VariantList(dialog)->setCurrentIndex(5);
        QCOMPARE(EnabledRun(dialog), 96);
        QCOMPARE(dialog->codeBox(95)->text(), QStringLiteral("SD"));
        QCOMPARE(ListTexts(dialog).mid(8), QStringList(kSpeciesRowCount - 8, QString()));
        QCOMPARE(dialog->listBox(1)->text(), QStringLiteral("typed"));

        VariantList(dialog)->setCurrentIndex(14);  // 118 species
        QCOMPARE(EnabledRun(dialog), 118);
        QCOMPARE(dialog->codeBox(117)->text(), QStringLiteral("NC"));

        // The arrow keys pick the next entry, one change at a time.
        VariantList(dialog)->setFocus();
        // Down moves from variant 14 to 15 and shrinks the count from 118 to 90, which shows that
        // a keyboard change updates the rows just as setCurrentIndex does.
        QTest::keyClick(VariantList(dialog), Qt::Key_Down);
        QCOMPARE(VariantList(dialog)->currentIndex(), 15);
        QCOMPARE(EnabledRun(dialog), 90);
        // Row 89 is the last one enabled among 90.
        Type(dialog->listBox(89), QStringLiteral("last"));
        QTest::mouseClick(FindControl<QPushButton>(dialog, kOkId), Qt::LeftButton);
    }));
    const CodeDefinitions& stored = converter_->definitions();
    QCOMPARE(stored.GetVariantIndex(), 15);
    QCOMPARE(stored.GetSpeciesCodes(0), std::string("r0"));
    QCOMPARE(stored.GetSpeciesCodes(1), std::string("typed"));
    // Variant 15 has a row 8, but its text went at variant 7 and nothing was typed there since, so
    // an empty list is stored over the old "r8".
    QCOMPARE(stored.GetSpeciesCodes(8), std::string());
    QCOMPARE(stored.GetSpeciesCodes(89), std::string("last"));
    QCOMPARE(stored.GetSpeciesCodes(95), std::string());
}

// Follows typed lists all the way into translation. The same code "def" is converted before and
// after the dialog, so the change in result comes from what OK stored.
void SpeciesDefinitionsDlgTest::okStoresTheVariantAndEveryListAndTheEngineTranslatesWithThem() {
    QCOMPARE(ConvertCodes(converter_, "def", "", ""), ConversionSucceeded);
    QCOMPARE(ConvertedSpecies(*converter_), std::string("def"));  // no list names it yet
    QVERIFY(Run([](CSpeciesDefinitionsDlg* dialog) {
        // The variant has to be picked before typing, since rows 11 and 117 are disabled under
        // variant 12 with its 11 rows.
        VariantList(dialog)->setCurrentIndex(14);
        Type(dialog->listBox(0), QStringLiteral("abc,def"));
        Type(dialog->listBox(11), QStringLiteral("Picea"));
        Type(dialog->listBox(117), QStringLiteral("x y"));
        QTest::keyClick(dialog->listBox(117), Qt::Key_Return);  // the default button
    }));
    const CodeDefinitions& stored = converter_->definitions();
    QCOMPARE(stored.GetVariantIndex(), 14);
    QCOMPARE(stored.GetSpeciesCodes(0), std::string("abc,def"));
    QCOMPARE(stored.GetSpeciesCodes(11), std::string("Picea"));
    QCOMPARE(stored.GetSpeciesCodes(117), std::string("x y"));

    struct Translation {
        const char* code;
        const char* grm;
    };
    // A comma separates codes, so both "abc" and "def" give row 0's "RC", while a space does not:
    // "x y" is a single code for row 117, "NC". "SP" is in none of the typed lists and comes back
    // unchanged.
    const Translation kTranslations[] = {{"def", "RC"}, {"abc", "RC"}, {"Picea", "VP"}, {"x y", "NC"}, {"SP", "SP"}};
    for (const Translation& translation : kTranslations) {
        QCOMPARE(ConvertCodes(converter_, translation.code, "", ""), ConversionSucceeded);
        QCOMPARE(ConvertedSpecies(*converter_), std::string(translation.grm));
    }
}

// Row 3 is within the 11 rows of variant 12 and keeps its list. Row 50 is beyond them: its box is
// emptied when the dialog opens, and OK then stores that empty text over "stale" although the user
// touched nothing.
void SpeciesDefinitionsDlgTest::okWithoutChangesDropsListsBeyondTheVariant() {
    CodeDefinitions& definitions = converter_->definitions();
    definitions.SetSpeciesCodes(3, "keep");
    definitions.SetSpeciesCodes(50, "stale");
    definitions.RebuildTables();
    QVERIFY(Run([](CSpeciesDefinitionsDlg* dialog) { dialog->accept(); }));
    QCOMPARE(definitions.GetVariantIndex(), 12);
    QCOMPARE(definitions.GetSpeciesCodes(3), std::string("keep"));
    QCOMPARE(definitions.GetSpeciesCodes(50), std::string());
}

void SpeciesDefinitionsDlgTest::aSettingsFileShowsItsVariantAndLists() {
    QVERIFY(converter_->LoadSettings(TALLYFORM_TEST_DATA "/region-a.fmt"));
    QVERIFY(Run([](CSpeciesDefinitionsDlg* dialog) {
        QCOMPARE(VariantList(dialog)->currentIndex(), 16);
        // The twelfth entry is the first row beyond this variant's 11 and must be empty in both
        // columns.
        QCOMPARE(CodeTexts(dialog).mid(0, 12),
                 QStringList({"WP", "SP", "DF", "WF", "MH", "IC", "LP", "ES", "RF", "PP", "OT", ""}));
        QCOMPARE(ListTexts(dialog).mid(0, 12),
                 QStringList({"wp", "sp", "df", "wf", "mh", "ic", "lp", "es", "rf", "pp", "ot", ""}));
        QCOMPARE(EnabledRun(dialog), 11);
        dialog->accept();
    }));
    QCOMPARE(converter_->definitions().GetVariantIndex(), 16);
    // Checks that accepting an unchanged dialog leaves the loaded lists working: "ic" is the list
    // of row 5, whose code box shows "IC".
    QCOMPARE(ConvertCodes(converter_, "ic", "", ""), ConversionSucceeded);
    QCOMPARE(ConvertedSpecies(*converter_), std::string("IC"));
}

// Each number picks one branch in the test body, so a new way needs both a row here and a branch
// there.
void SpeciesDefinitionsDlgTest::cancelChangesNothing_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Cancel button") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("close box") << 2;
    QTest::newRow("Enter on Cancel") << 3;
}

void SpeciesDefinitionsDlgTest::cancelChangesNothing() {
    QFETCH(int, way);
    CodeDefinitions& definitions = converter_->definitions();
    FillEveryRow(&definitions, 5);
    // Taken with all 118 rows filled, including the 22 beyond variant 5's 96, so a cancel that
    // tidied up those rows would be noticed.
    const auto listsBefore = StoredLists(definitions);
    QCOMPARE(ConvertCodes(converter_, "r3", "", ""), ConversionSucceeded);
    QCOMPARE(ConvertedSpecies(*converter_), std::string("VP"));

    QVERIFY(Run([way](CSpeciesDefinitionsDlg* dialog) {
        // Picking variant 7 empties rows 8 and up on screen, so the dialog holds heavy changes at
        // the moment it is abandoned.
        VariantList(dialog)->setCurrentIndex(7);
        Type(dialog->listBox(0), QStringLiteral("abandoned"));
        if (way == 0) QTest::mouseClick(FindControl<QPushButton>(dialog, kCancelId), Qt::LeftButton);
        if (way == 1) QTest::keyClick(dialog->listBox(0), Qt::Key_Escape);
        if (way == 2) dialog->close();
        if (way == 3) {
            FindControl<QPushButton>(dialog, kCancelId)->setFocus();
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        }
        // Confirms that the chosen way really closed the dialog; otherwise the unchanged
        // definitions below would prove nothing.
        QVERIFY(!dialog->isVisible());
    }));
    QCOMPARE(definitions.GetVariantIndex(), 5);
    QVERIFY(StoredLists(definitions) == listsBefore);
    QCOMPARE(ConvertCodes(converter_, "r3", "", ""), ConversionSucceeded);
    QCOMPARE(ConvertedSpecies(*converter_), std::string("VP"));
    // Row 88 was emptied on screen by variant 7, so a translation of "r88" shows that the engine
    // still uses the lists from before the dialog.
    QCOMPARE(ConvertCodes(converter_, "r88", "", ""), ConversionSucceeded);
    QCOMPARE(ConvertedSpecies(*converter_), std::string("HT"));
    // Index 100 is past variant 5's 96 rows: its list "r100" is still stored, yet the expected
    // token is "~junk~".
    QCOMPARE(definitions.SpeciesToken(100, 0), std::string("~junk~"));

    // The next opening starts from what is stored.
    QVERIFY(Run([](CSpeciesDefinitionsDlg* dialog) {
        QCOMPARE(VariantList(dialog)->currentIndex(), 5);
        QCOMPARE(dialog->listBox(0)->text(), QStringLiteral("r0"));
        QCOMPARE(EnabledRun(dialog), 96);
    }));
}

void SpeciesDefinitionsDlgTest::referenceListKeepsItsEntryAndStoresNothing() {
    CodeDefinitions& definitions = converter_->definitions();
    definitions.SetSpeciesCodes(0, "a");
    definitions.RebuildTables();
    QVERIFY(Run([](CSpeciesDefinitionsDlg* dialog) {
        // Entry 42 is chosen and the dialog accepted, yet variant and row 0 must stay as they
        // were. The choice is remembered only on screen, as the second opening shows.
        FindControl<QComboBox>(dialog, kReferenceListId)->setCurrentIndex(42);
        dialog->accept();
    }));
    QCOMPARE(definitions.GetVariantIndex(), 12);
    QCOMPARE(definitions.GetSpeciesCodes(0), std::string("a"));
    QVERIFY(Run([](CSpeciesDefinitionsDlg* dialog) {
        QCOMPARE(FindControl<QComboBox>(dialog, kReferenceListId)->currentIndex(), 42);
        QCOMPARE(dialog->listBox(0)->text(), QStringLiteral("a"));
    }));
    // Two openings leave a single dialog under the owner, so dialogs do not pile up with each use.
    QCOMPARE(owner_->findChildren<CSpeciesDefinitionsDlg*>().size(), 1);
}

// Samples the places where the numbering or spacing changes. Up to row 19 a code box's id is its
// list box's plus 20; from row 20 on the list box's id is the code box's plus 1. Tops step by 14
// units, so row 19 is at 40 + 18 * 14 = 292, until the foot rows at 333, 347 and 360.
void SpeciesDefinitionsDlgTest::rowsHaveTheirIdsAndPlaces_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("codeId");
    QTest::addColumn<int>("listId");
    QTest::addColumn<int>("codeLeft");
    QTest::addColumn<int>("listLeft");
    QTest::addColumn<int>("top");
    // Rows as numbered on screen, from 1.
    QTest::newRow("row 1") << 1 << 1038 << 1018 << 11 << 28 << 40;
    QTest::newRow("row 19") << 19 << 1056 << 1036 << 11 << 28 << 292;
    QTest::newRow("row 20") << 20 << 1076 << 1077 << 11 << 28 << 306;
    QTest::newRow("row 21") << 21 << 1078 << 1079 << 11 << 28 << 320;
    QTest::newRow("row 22") << 22 << 1248 << 1249 << 11 << 28 << 333;
    QTest::newRow("row 24") << 24 << 1252 << 1253 << 11 << 28 << 360;
    QTest::newRow("row 25") << 25 << 1080 << 1081 << 120 << 137 << 40;
    QTest::newRow("row 45") << 45 << 1120 << 1121 << 120 << 137 << 320;
    QTest::newRow("row 46") << 46 << 1254 << 1255 << 120 << 137 << 333;
    QTest::newRow("row 48") << 48 << 1258 << 1259 << 120 << 137 << 360;
    QTest::newRow("row 49") << 49 << 1122 << 1123 << 229 << 246 << 40;
    QTest::newRow("row 69") << 69 << 1162 << 1163 << 229 << 246 << 320;
    QTest::newRow("row 72") << 72 << 1264 << 1265 << 229 << 246 << 360;
    QTest::newRow("row 73") << 73 << 1164 << 1165 << 338 << 355 << 40;
    QTest::newRow("row 93") << 93 << 1204 << 1205 << 338 << 355 << 320;
    QTest::newRow("row 95") << 95 << 1268 << 1269 << 338 << 355 << 347;
    QTest::newRow("row 96") << 96 << 1206 << 1207 << 444 << 462 << 40;
    QTest::newRow("row 116") << 116 << 1246 << 1247 << 444 << 462 << 320;
    QTest::newRow("row 117") << 117 << 1272 << 1273 << 444 << 462 << 333;
    QTest::newRow("row 118") << 118 << 1274 << 1275 << 444 << 462 << 347;
}

void SpeciesDefinitionsDlgTest::rowsHaveTheirIdsAndPlaces() {
    QFETCH(int, row);
    QFETCH(int, codeId);
    QFETCH(int, listId);
    QFETCH(int, codeLeft);
    QFETCH(int, listLeft);
    QFETCH(int, top);
    CSpeciesDefinitionsDlg dialog;
    // Places are given in dialog units and converted with the dialog's own font, so the expected
    // pixels follow whatever font the machine uses.
    const DialogUnits units(dialog.font());
    QCOMPARE(FindControl(&dialog, codeId), dialog.codeBox(row - 1));
    QCOMPARE(FindControl(&dialog, listId), dialog.listBox(row - 1));
    QCOMPARE(dialog.codeBox(row - 1)->geometry(), units.ToPixels(DialogRect{codeLeft, top, 14, 12}));
    QCOMPARE(dialog.listBox(row - 1)->geometry(), units.ToPixels(DialogRect{listLeft, top, 71, 12}));
    // Row 1 alone has a centred code; all other sampled rows are right-aligned.
    const Qt::Alignment alignment = row == 1 ? Qt::AlignHCenter : Qt::AlignRight;
    QVERIFY(dialog.codeBox(row - 1)->alignment() & alignment);
    QVERIFY(dialog.codeBox(row - 1)->focusPolicy() == Qt::NoFocus);
    // The ids jump from 1269 in row 95 to 1272 in row 117, and no control may use the two between.
    QVERIFY(FindControl(&dialog, 1270) == nullptr && FindControl(&dialog, 1271) == nullptr);
}

void SpeciesDefinitionsDlgTest::tabVisitsOkCancelAndTheRowsColumnByColumn() {
    // Rows 1-21 of column 1, 25-45, 49-69, 73-93 and 96-116, then the foot of each column.
    QList<int> expected = {kOkId, kCancelId};
    const std::pair<int, int> kRuns[] = {{1, 21},  {25, 45}, {49, 69}, {73, 93}, {96, 116},
                                         {22, 24}, {46, 48}, {70, 72}, {94, 95}, {117, 118}};
    for (const auto& [first, last] : kRuns) {
        for (int row = first; row <= last; ++row) expected << SpeciesRowControlIds(row).listBox;
    }
    // The ten runs add up to 5 * 21 + 3 * 3 + 2 * 2 = 118 rows, which catches a row left out of
    // the table above.
    QCOMPARE(expected.size(), 2 + kSpeciesRowCount);

    // Tab passes over disabled boxes, so a variant with fewer rows would break the sequence.
    converter_->definitions().SetVariantIndex(14);  // every row enabled
    QVERIFY(Run([&expected](CSpeciesDefinitionsDlg* dialog) {
        QCOMPARE(TabOrder(dialog), expected);
        // Keyboard focus is only dependable once the window is active, so the key steps wait for
        // that.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QCOMPARE(ControlId(dialog->focusWidget()), kOkId);
        // Step 1 reaches Cancel, steps 2 to 22 reach rows 1 to 21, and step 23 jumps to row 25,
        // the top of the second column. The Backtab then returns to row 21, which is listBox(20).
        for (int step = 1; step <= 23; ++step) {
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
            QCOMPARE(ControlId(dialog->focusWidget()), expected[step]);
        }
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Backtab);
        QCOMPARE(dialog->focusWidget(), dialog->listBox(20));
    }));
}

void SpeciesDefinitionsDlgTest::nothingIsClippedAndTheDialogMayBeResized() {
    QVERIFY(Run([](CSpeciesDefinitionsDlg* dialog) {
        VerifyNothingClipped(dialog);
        // Every GRM code of every variant fits its code box.
        const QFontMetrics metrics(dialog->codeBox(0)->font());
        // Measures codes of all variants, not just the one on screen, against the box width inside
        // its frame; a failure prints the code that is too wide.
        for (int variant = 0; variant < VariantCount(); ++variant) {
            for (int row = 0; row < SpeciesCount(variant); ++row) {
                const QString code = QString::fromLatin1(SpeciesCodeAt(variant, row));
                QVERIFY2(metrics.horizontalAdvance(code) <= dialog->codeBox(row)->contentsRect().width(),
                         qPrintable(code));
            }
        }
        // Equal minimum and maximum sizes would make the window fixed.
        QVERIFY(dialog->minimumSize() != dialog->maximumSize());
        QVERIFY(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
    }));
}

// Creates the QApplication that widgets need. The .moc file is included below because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(SpeciesDefinitionsDlgTest)
#include "SpeciesDefinitionsDlgTest.moc"
