/*
 * Tests that click, type and tab in the real controls of the main form, then check the state of
 * the controls, the FormSettings held by the view, and the calls recorded by ScriptedPlatform,
 * which answers file dialogs and collects messages and progress. Values go from the controls to
 * the settings through ReadForm and back through ShowForm; clicks and OnProcess read the form as
 * well. init builds everything anew for each test function and data row. Set-up steps may leave
 * events of their own, so many tests clear the platform just before the step they check.
 */
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <fstream>
#include <memory>

#include "tests/app/AppTestSupport.h"
#include "tests/app/ScriptedPlatform.h"
#include "app/TallyformDoc.h"
#include "app/TallyformView.h"

namespace {

using enum TreeAttribute;

// Grouped by kind so that the start-up test can state one rule for a whole group and name the
// exception beside it.
constexpr int kUseBoxes[] = {kUseStatusBox, kUseSpeciesBox, kUseDamageBox, kUseValueBox};
constexpr int kDefinitionsButtons[] = {kStatusDefinitionsButton, kSpeciesDefinitionsButton, kDamageDefinitionsButton,
                                       kValueDefinitionsButton};
constexpr int kChoiceListIds[] = {kTreeCountScaleList,       kDbhUnitsList,
                                  kDbhIncrementUnitsList,    kHeightUnitsList,
                                  kHeightIncrementUnitsList, kCrownRatioUnitsList};

}  // namespace

class MainFormTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everyControlHasItsIdKindAndText();
    void startUpStateFollowsTheInitialSettings();
    void formatButtonsEnableTheirPositionEdits();
    void damageRowsCarryTheirSeverityRows();
    void checkBoxesEnableTheirControls();
    void readFormRejectsBadNumbers_data();
    void readFormRejectsBadNumbers();
    void failingEditIsFocusedWithItsTextSelected();
    void deletingTheHeaderCountRestoresIt();
    void formatIsNotReadPastAFailingEdit();
    void tabEntersTheFormatButtonsAtTheCheckedOne();
    void showingTheFormStartsNoNotification();
    void readAndShowRoundTripEveryField();
    void filePickersAskAndShowOnlyTheirName();
    void processReportsTheFirstProblem_data();
    void processReportsTheFirstProblem();
    void processStopsWhenTheFormFails();
    void processConvertsTheExampleThroughTheForm();
    void processNamesTheFailingRecord();
    void doneMessageSumsUpWhatWasWritten();
    void processRefusesToOverwriteTheInput();
    void processReadsAndWritesNamesThatAreNotUtf8();
    void longRunShowsProgressBeforeTheMessage();
    void enterPressesProcess();

private:
    // Gives the plain widget, which is enough for checks of enabling and focus; EditOf, ButtonOf
    // and ListOf are used where the text or state of a particular kind is needed.
    QWidget* C(int id) const { return view->control(id); }
    void SetDelimitedSpeciesAndDbh(const QString& input, const QString& output);

    // The view is given raw pointers to the platform and the document, so it is declared after
    // them: members are destroyed in reverse order, and the view must go first.
    std::unique_ptr<ScriptedPlatform> platform;
    std::unique_ptr<CTallyformDoc> document;
    std::unique_ptr<CTallyformView> view;
    std::unique_ptr<QTemporaryDir> dir;
};

// Runs before each test function and each data row, so no test sees settings or events left by
// another.
void MainFormTest::init() {
    platform = std::make_unique<ScriptedPlatform>();
    document = std::make_unique<CTallyformDoc>();
    view = std::make_unique<CTallyformView>(platform.get(), document.get());
    view->resize(view->form()->size());
    view->OnInitialUpdate();
    // The window must be active, or QApplication::focusWidget() would be null and the tests of
    // focus and keys could not work.
    QVERIFY(ShowActive(view.get()));
    dir = std::make_unique<QTemporaryDir>();
    // Drops whatever start-up recorded, so a test can compare the complete event list with what
    // its own steps caused.
    platform->Clear();
}

void MainFormTest::cleanup() {
    // Same order as the members' destruction: the view goes before the objects it points to.
    view.reset();
    document.reset();
    platform.reset();
    // Qt cannot remove names that are not valid UTF-8.
    std::filesystem::remove_all(PathFromQString(dir->path()));
    // The folder object is kept until here because its path is needed for the removal above.
    dir.reset();
}

// Prepares the form for delimited input with the species in field 1 and the DBH in field 2, so a
// line "93,10" means species 93 with a DBH of 10. The two field numbers are typed after the click
// and stay in the edits until the form is next read. Ends with an empty event list.
void MainFormTest::SetDelimitedSpeciesAndDbh(const QString& input, const QString& output) {
    EditOf(view->form(), kInputFileNameEdit)->setText(input);
    EditOf(view->form(), kOutputFileNameEdit)->setText(output);
    ButtonOf(view->form(), kDelimitedRadio)->click();
    EditOf(view->form(), RowIds(SpeciesCode).fieldEdit)->setText("1");
    EditOf(view->form(), RowIds(Dbh).fieldEdit)->setText("2");
    platform->Clear();
}

void MainFormTest::everyControlHasItsIdKindAndText() {
    for (const AttributeRowIds& row : kAttributeRows) {
        auto* box = qobject_cast<QCheckBox*>(C(row.includeBox));
        QVERIFY2(box != nullptr, qPrintable(QString::number(row.includeBox)));
        // The form label is passed as pointer and length, so it does not have to end in a null
        // character. A fixed box has no text of its own, as its label stands in front of it.
        QCOMPARE(box->text(), row.fixedBox ? QString()
                                           : QString::fromLatin1(Info(row.attribute).formLabel.data(),
                                                                 Info(row.attribute).formLabel.size()));
        QVERIFY(EditOf(view->form(), row.fieldEdit) && EditOf(view->form(), row.beginEdit) &&
                EditOf(view->form(), row.endEdit));
    }
    // The five fixed boxes have a label of their own in front of them.
    QStringList labels;
    for (const QLabel* label : view->form()->findChildren<QLabel*>()) labels << label->text();
    for (const char* text : {"Species Code (required)", "DBH (required)", "Severity Code 1", "Severity Code 2",
                             "Severity Code 3", "Input Data File Name:", "Input Data File Format:", "lines",
                             "Output File Name:", "Check all that apply:", "Field", "Columns", "Begin", "End"}) {
        // Looks each text up among all labels, so neither their order nor further labels affect
        // the result.
        QVERIFY2(labels.contains(QLatin1String(text)), text);
    }
    struct Named {
        int id;
        const char* text;
    };
    // The ampersands mark the access keys, so comparing the raw text also pins those down: Alt+B
    // for Browse, Alt+D for the delimited format.
    const Named buttons[] = {{kBrowseInputButton, "&Browse"},
                             {kDelimitedRadio, "Comma/Tab &Delimited File"},
                             {kColumnFormattedRadio, "Column &Formatted File"},
                             {kHasHeaderBox, "Contains a &Header with"},
                             {kSaveAsOutputButton, "Save &As"},
                             {kProcessButton, "&Process"},
                             {kUseStatusBox, "Use"},
                             {kStatusDefinitionsButton, "Definitions"}};
    for (const Named& button : buttons) QCOMPARE(ButtonOf(view->form(), button.id)->text(), QLatin1String(button.text));
    QVERIFY(FindControl<QPushButton>(view->form(), kProcessButton)->isDefault());
    QVERIFY(EditOf(view->form(), kInputFileNameEdit) && EditOf(view->form(), kOutputFileNameEdit) &&
            EditOf(view->form(), kHeaderLineCountEdit));
    // Positions count as much as texts, because the settings hold a list's index: a treeCountScale
    // of 6 means item 6, counted from 0.
    QCOMPARE(ListOf(view->form(), kTreeCountScaleList)->count(), 8);
    QCOMPARE(ListOf(view->form(), kTreeCountScaleList)->itemText(7), QStringLiteral("Trees per hectare"));
    QCOMPARE(ListOf(view->form(), kTreeCountScaleList)->itemText(2), QStringLiteral("Hundreths"));
    QCOMPARE(ListOf(view->form(), kDbhIncrementUnitsList)->itemText(2), QStringLiteral("Previous diameter"));
    QCOMPARE(ListOf(view->form(), kCrownRatioUnitsList)->itemText(0), QStringLiteral("Class (0 - 9)"));
}

void MainFormTest::startUpStateFollowsTheInitialSettings() {
    for (const AttributeRowIds& row : kAttributeRows) {
        // Even the two required rows start with their edits disabled: a row's edits wait for a
        // format, and none is chosen yet.
        QVERIFY(!C(row.fieldEdit)->isEnabled());
        QVERIFY(!C(row.beginEdit)->isEnabled());
        QVERIFY(!C(row.endEdit)->isEnabled());
        QCOMPARE(EditOf(view->form(), row.fieldEdit)->text(), QStringLiteral("0"));
        const bool required = row.attribute == SpeciesCode || row.attribute == Dbh;
        QCOMPARE(ButtonOf(view->form(), row.includeBox)->isChecked(), required);
        QCOMPARE(C(row.includeBox)->isEnabled(), !row.fixedBox);
    }
    QVERIFY(!C(kHeaderLineCountEdit)->isEnabled());
    for (int id : kDefinitionsButtons) QVERIFY(!C(id)->isEnabled());
    for (int id : kChoiceListIds) {
        // The DBH units list is the one enabled at the start, since DBH is included from the
        // beginning; the other lists belong to rows that are still off.
        QCOMPARE(C(id)->isEnabled(), id == kDbhUnitsList);
        QCOMPARE(ListOf(view->form(), id)->currentIndex(), 0);
    }
    for (int id : kUseBoxes) QCOMPARE(C(id)->isEnabled(), id != kUseDamageBox);
    QVERIFY(!ButtonOf(view->form(), kDelimitedRadio)->isChecked());
    QVERIFY(!ButtonOf(view->form(), kColumnFormattedRadio)->isChecked());
    QVERIFY(EditOf(view->form(), kInputFileNameEdit)->text().isEmpty());
    // -1 stands for no format chosen and matches the two unchecked radio buttons above.
    QCOMPARE(view->settings().inputFormat, -1);
    QVERIFY(view->settingsPath().isEmpty());
    QVERIFY(platform->events.isEmpty());
}

// An edit is enabled when its row is included and its kind fits the format: the field number for
// delimited input, begin and end for columns. Height is switched on first, so a row chosen by the
// user is checked beside the two required ones.
void MainFormTest::formatButtonsEnableTheirPositionEdits() {
    ButtonOf(view->form(), RowIds(Height).includeBox)->click();
    ButtonOf(view->form(), kDelimitedRadio)->click();
    QCOMPARE(view->settings().inputFormat, 0);
    for (const AttributeRowIds& row : kAttributeRows) {
        const bool on = row.attribute == SpeciesCode || row.attribute == Dbh || row.attribute == Height;
        QCOMPARE(C(row.fieldEdit)->isEnabled(), on);
        QVERIFY(!C(row.beginEdit)->isEnabled() && !C(row.endEdit)->isEnabled());
    }
    // Changing the format must swap the enabled edits, not add to them: the field edits go off as
    // begin and end come on.
    ButtonOf(view->form(), kColumnFormattedRadio)->click();
    QCOMPARE(view->settings().inputFormat, 1);
    QVERIFY(!ButtonOf(view->form(), kDelimitedRadio)->isChecked());
    for (const AttributeRowIds& row : kAttributeRows) {
        const bool on = row.attribute == SpeciesCode || row.attribute == Dbh || row.attribute == Height;
        QVERIFY(!C(row.fieldEdit)->isEnabled());
        QCOMPARE(C(row.beginEdit)->isEnabled(), on);
        QCOMPARE(C(row.endEdit)->isEnabled(), on);
    }
}

void MainFormTest::damageRowsCarryTheirSeverityRows() {
    ButtonOf(view->form(), kDelimitedRadio)->click();
    auto* damage = ButtonOf(view->form(), RowIds(DamageCode2).includeBox);
    auto* severity = ButtonOf(view->form(), RowIds(SeverityCode2).includeBox);
    damage->click();
    // The severity box follows its damage box and is disabled, so the user cannot part the two.
    QVERIFY(severity->isChecked() && !severity->isEnabled());
    QVERIFY(C(RowIds(DamageCode2).fieldEdit)->isEnabled() && C(RowIds(SeverityCode2).fieldEdit)->isEnabled());
    // The first pair was not touched; a click on damage row 2 must carry severity row 2 and no
    // other.
    QVERIFY(!ButtonOf(view->form(), RowIds(SeverityCode1).includeBox)->isChecked());
    damage->click();
    QVERIFY(!severity->isChecked());
    QVERIFY(!C(RowIds(SeverityCode2).fieldEdit)->isEnabled());
    // The settings must follow as well as the screen: the second click also leaves the severity
    // row excluded there.
    QCOMPARE(view->settings().row(SeverityCode2).include, 0);
}

void MainFormTest::checkBoxesEnableTheirControls() {
    // Clicked once and left on, so the pairs below run while the header count is enabled.
    ButtonOf(view->form(), kHasHeaderBox)->click();
    QVERIFY(C(kHeaderLineCountEdit)->isEnabled());
    struct Pair {
        int box;
        int enabled;
    };
    const Pair pairs[] = {{kUseStatusBox, kStatusDefinitionsButton},
                          {kUseSpeciesBox, kSpeciesDefinitionsButton},
                          {kUseValueBox, kValueDefinitionsButton},
                          {RowIds(TreeCount).includeBox, kTreeCountScaleList},
                          {RowIds(DbhIncrement).includeBox, kDbhIncrementUnitsList},
                          {RowIds(Height).includeBox, kHeightUnitsList},
                          {RowIds(HeightIncrement).includeBox, kHeightIncrementUnitsList},
                          {RowIds(CrownRatio).includeBox, kCrownRatioUnitsList}};
    // Each box is clicked on and off again, so a control that is enabled but never disabled fails
    // too. The box's id is shown when the first half fails.
    for (const Pair& pair : pairs) {
        ButtonOf(view->form(), pair.box)->click();
        QVERIFY2(C(pair.enabled)->isEnabled(), qPrintable(QString::number(pair.box)));
        ButtonOf(view->form(), pair.box)->click();
        QVERIFY(!C(pair.enabled)->isEnabled());
    }
    // Switching Use off disables the Definitions button but not the box itself, or the user could
    // not turn it on again.
    QVERIFY(C(kUseStatusBox)->isEnabled());
    QVERIFY(platform->events.isEmpty());
}

void MainFormTest::readFormRejectsBadNumbers_data() {
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("stored");                // the value of the edit's field after reading
    const int begin = RowIds(TreeCount).beginEdit;  // read first of all the edits
    QTest::newRow("plain") << begin << "7" << true << "" << 7;
    // Blanks and tabs around the number and a leading plus are accepted, so this text reads as 12.
    QTest::newRow("blanks, tabs and a sign") << begin << " \t+12\t " << true << "" << 12;
    // The test body first stores 5, so a 5 in the last column means that the unreadable text left
    // the old value alone.
    QTest::newRow("letters") << begin << "12a" << false << "Please enter an integer." << 5;
    QTest::newRow("empty") << begin << "" << false << "Please enter an integer." << 5;
    QTest::newRow("decimal") << begin << "1.5" << false << "Please enter an integer." << 5;
    QTest::newRow("beyond an int") << begin << "99999999999" << false << "Please enter an integer." << 5;
    // A readable number is stored before its range is checked: the read fails and shows its
    // message, yet the settings then hold 12345.
    QTest::newRow("above the range is stored")
        << begin << "12345" << false << "Please enter an integer between 0 and 9999." << 12345;
    QTest::newRow("negative is stored") << begin << "-1" << false << "Please enter an integer between 0 and 9999."
                                        << -1;
    QTest::newRow("upper limit") << begin << "9999" << true << "" << 9999;
    // The cast gives the value exactly the column's type, int, which Qt Test checks as a row is
    // filled.
    QTest::newRow("header count has no range") << int(kHeaderLineCountEdit) << "-4" << true << "" << -4;
    QTest::newRow("header count must be an integer")
        << int(kHeaderLineCountEdit) << "x" << false << "Please enter an integer." << 5;
}

void MainFormTest::readFormRejectsBadNumbers() {
    QFETCH(int, edit);
    QFETCH(QString, text);
    QFETCH(bool, passes);
    QFETCH(QString, message);
    QFETCH(int, stored);
    // A reference to the view's own settings, so the checks after ReadForm see what it stored
    // without fetching them again.
    FormSettings& settings = view->settings();
    settings.row(TreeCount).beginColumn = 5;
    settings.headerLineCount = 5;
    // Puts the two stored 5s into their edits, so whichever one the row does not overwrite stays
    // readable.
    view->ShowForm();
    // Fields read after the failing edit keep what they held, whatever their controls show.
    EditOf(view->form(), RowIds(ValueClass).fieldEdit)->setText("44");
    EditOf(view->form(), kOutputFileNameEdit)->setText("later.grm");
    ListOf(view->form(), kDbhUnitsList)->setCurrentIndex(3);
    {
        const QSignalBlocker quiet(EditOf(view->form(), edit));  // the header count notifies on change
        EditOf(view->form(), edit)->setText(text);
    }
    platform->Clear();

    QCOMPARE(view->ReadForm(), passes);
    // The rows use two different edits, so the value to check is taken from the one the row wrote
    // to.
    const int value = edit == kHeaderLineCountEdit ? settings.headerLineCount : settings.row(TreeCount).beginColumn;
    QCOMPARE(value, stored);
    if (passes) {
        QVERIFY(platform->messages.empty());
        QCOMPARE(settings.row(ValueClass).fieldNumber, 44);
        return;
    }
    QCOMPARE(platform->messages.size(), size_t(1));
    QCOMPARE(platform->messages[0].text, message);
    QCOMPARE(platform->messages[0].title, QStringLiteral("Tallyform"));
    QCOMPARE(platform->messages[0].icon, MessageIcon::Exclamation);
    QCOMPARE(platform->messages[0].buttons, MessageButtons::Ok);
    // The list shows entry 3, but reading stopped before it, so the initial 0 is still stored.
    QCOMPARE(settings.dbhUnits, 0);
    // What was stored tells how far the reading got. The output name is read after the tree
    // count's begin column but before the header count, so it is "later.grm" when the count fails
    // and empty when the column does.
    if (edit == kHeaderLineCountEdit) {
        QCOMPARE(settings.outputFileName, std::string("later.grm"));  // read before the count
    } else {
        QVERIFY(settings.outputFileName.empty());
        QCOMPARE(settings.row(ValueClass).fieldNumber, 0);
    }
}

void MainFormTest::failingEditIsFocusedWithItsTextSelected() {
    ButtonOf(view->form(), kDelimitedRadio)->click();
    QLineEdit* field = EditOf(view->form(), RowIds(Dbh).fieldEdit);
    field->setText("12345");
    // Moves the focus elsewhere first, so finding it on the DBH field afterwards proves that the
    // failure put it there.
    C(kProcessButton)->setFocus();
    platform->Clear();
    ButtonOf(view->form(), kHasHeaderBox)->click();  // any notification reads the form
    QCOMPARE(platform->events, QStringList{"message Tallyform: Please enter an integer between 0 and 9999."});
    QCOMPARE(QApplication::focusWidget(), field);
    QCOMPARE(field->selectedText(), QStringLiteral("12345"));
    QCOMPARE(view->settings().row(Dbh).fieldNumber, 12345);  // the value stays
    QVERIFY(C(kHeaderLineCountEdit)->isEnabled());           // and the rules still applied
}

// Each change of the count reads the form at once. Typing 3 stores 3; deleting it leaves an empty
// text that fails, and the edit is filled again from the stored 3 and selected, so the next key
// replaces it.
void MainFormTest::deletingTheHeaderCountRestoresIt() {
    ButtonOf(view->form(), kHasHeaderBox)->click();
    QLineEdit* count = EditOf(view->form(), kHeaderLineCountEdit);
    count->setFocus();
    count->selectAll();
    QTest::keyClicks(count, "3");
    QCOMPARE(view->settings().headerLineCount, 3);
    QVERIFY(platform->messages.empty());
    QTest::keyClick(count, Qt::Key_Backspace);
    QCOMPARE(platform->events, QStringList{"message Tallyform: Please enter an integer."});
    QCOMPARE(count->text(), QStringLiteral("3"));
    QCOMPARE(count->selectedText(), QStringLiteral("3"));
    QCOMPARE(view->settings().headerLineCount, 3);
}

void MainFormTest::formatIsNotReadPastAFailingEdit() {
    ButtonOf(view->form(), kDelimitedRadio)->click();
    EditOf(view->form(), RowIds(Dbh).fieldEdit)->setText("ab");
    platform->Clear();
    // The click checks the column button on screen, but the read fails at "ab" before it reaches
    // the format. The form is then shown from the settings again: the delimited button is back,
    // and the DBH edit holds the stored 0 instead of "ab".
    ButtonOf(view->form(), kColumnFormattedRadio)->click();
    QCOMPARE(platform->messages.size(), size_t(1));
    QCOMPARE(platform->messages[0].text, QStringLiteral("Please enter an integer."));
    QVERIFY(ButtonOf(view->form(), kDelimitedRadio)->isChecked());
    QVERIFY(!ButtonOf(view->form(), kColumnFormattedRadio)->isChecked());
    QCOMPARE(view->settings().inputFormat, 0);
    QCOMPARE(EditOf(view->form(), RowIds(Dbh).fieldEdit)->text(), QStringLiteral("0"));
}

void MainFormTest::tabEntersTheFormatButtonsAtTheCheckedOne() {
    auto* delimited = ButtonOf(view->form(), kDelimitedRadio);
    auto* column = ButtonOf(view->form(), kColumnFormattedRadio);
    QWidget* header = C(kHasHeaderBox);       // the control after the two format buttons
    QWidget* browse = C(kBrowseInputButton);  // and the one before them
    // Puts the focus on one control, sends a single Tab or Shift+Tab and returns the widget that
    // then has the focus.
    auto enteredFrom = [](QWidget* from, bool backwards) {
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        return QApplication::focusWidget();
    };
    // No format chosen: the first button.
    QCOMPARE(enteredFrom(browse, false), delimited);
    QCOMPARE(enteredFrom(header, true), delimited);

    // The user clicks the column format while a field holds letters: the message puts the delimited
    // format back, and the failing field has the focus.
    delimited->click();
    EditOf(view->form(), RowIds(Dbh).fieldEdit)->setText("ab");
    platform->Clear();
    QTest::mouseClick(column, Qt::LeftButton);
    QCOMPARE(platform->events, QStringList{"message Tallyform: Please enter an integer."});
    QVERIFY(delimited->isChecked() && !column->isChecked());
    QCOMPARE(QApplication::focusWidget(), C(RowIds(Dbh).fieldEdit));
    // The column button was clicked last but is not checked, so Tab from either side must still
    // enter at the delimited one.
    QCOMPARE(enteredFrom(header, true), delimited);
    QCOMPARE(enteredFrom(browse, false), delimited);

    // Once the column format is taken, Tab enters at it.
    EditOf(view->form(), RowIds(Dbh).fieldEdit)->setText("2");
    QTest::mouseClick(column, Qt::LeftButton);
    QVERIFY(column->isChecked());
    QCOMPARE(enteredFrom(header, true), column);
}

void MainFormTest::showingTheFormStartsNoNotification() {
    // A count the form would reject if read: showing it must not read the form again.
    view->settings().headerLineCount = 12;
    view->settings().inputFileName = "/somewhere/input.csv";
    // This text is the trap: a read set off while the form is being shown would meet it and record
    // a message. Afterwards the edit must hold the stored 0.
    EditOf(view->form(), RowIds(PlotId).fieldEdit)->setText("bad");
    view->ShowForm();
    QVERIFY(platform->events.isEmpty());
    QCOMPARE(EditOf(view->form(), kHeaderLineCountEdit)->text(), QStringLiteral("12"));
    QCOMPARE(EditOf(view->form(), RowIds(PlotId).fieldEdit)->text(), QStringLiteral("0"));
}

void MainFormTest::readAndShowRoundTripEveryField() {
    FormSettings& settings = view->settings();
    settings.inputFileName = "/data/in.csv";
    settings.outputFileName = "/data/out.grm";
    settings.inputFormat = ColumnFormatted;
    settings.hasHeader = 1;
    settings.headerLineCount = 2;
    for (int slot = 0; slot < kAttributeCount; ++slot) {
        // Each slot gets its own numbers, so mixed-up rows or columns show: slot 3 holds include
        // 1, field 4, begin 103 and end 203.
        settings.rows[slot] = {slot % 2, slot + 1, 100 + slot, 200 + slot};
    }
    settings.treeCountScale = 6;
    settings.dbhUnits = 4;
    settings.dbhIncrementUnits = 3;
    settings.heightUnits = 1;
    settings.heightIncrementUnits = 2;
    settings.crownRatioUnits = 1;
    settings.useStatusDefinitions = 1;
    settings.useValueDefinitions = 1;
    settings.useDamageDefinitions = 1;
    // This has to be a copy, because settings refers to the view's own object, which is reset two
    // lines further on.
    const FormSettings shown = settings;
    view->ShowForm();
    // With the settings back at their defaults, the values compared below can come only from the
    // controls.
    view->settings() = FormSettings();
    QVERIFY(view->ReadForm());
    QCOMPARE(view->settings().inputFileName, shown.inputFileName);
    QCOMPARE(view->settings().outputFileName, shown.outputFileName);
    QCOMPARE(view->settings().inputFormat, 1);
    QCOMPARE(view->settings().headerLineCount, 2);
    for (int slot = 0; slot < kAttributeCount; ++slot) {
        QCOMPARE(view->settings().rows[slot].include, shown.rows[slot].include);
        QCOMPARE(view->settings().rows[slot].fieldNumber, shown.rows[slot].fieldNumber);
        QCOMPARE(view->settings().rows[slot].beginColumn, shown.rows[slot].beginColumn);
        QCOMPARE(view->settings().rows[slot].endColumn, shown.rows[slot].endColumn);
    }
    QCOMPARE(view->settings().treeCountScale, 6);
    QCOMPARE(view->settings().heightIncrementUnits, 2);
    QCOMPARE(view->settings().useDamageDefinitions, 1);
    QCOMPARE(view->settings().useSpeciesDefinitions, 0);

    // Values the form cannot show come back as none.
    view->settings().inputFormat = 7;
    view->settings().dbhUnits = 5;
    view->settings().hasHeader = 3;
    view->ShowForm();
    QVERIFY(view->ReadForm());
    QCOMPARE(view->settings().inputFormat, -1);
    QCOMPARE(view->settings().dbhUnits, -1);
    QCOMPARE(view->settings().hasHeader, 1);
}

void MainFormTest::filePickersAskAndShowOnlyTheirName() {
    EditOf(view->form(), RowIds(PlotId).fieldEdit)->setText("4");  // typed, not yet read
    platform->fileAnswers = {"/data/trees.csv"};
    ButtonOf(view->form(), kBrowseInputButton)->click();
    QCOMPARE(platform->fileDialogs.size(), size_t(1));
    // Refers to an element of the recorded list, so it is used up before the next click adds
    // another request and possibly moves the elements.
    const FileDialogRequest& open = platform->fileDialogs[0];
    QCOMPARE(open.title, QStringLiteral("Open Input Data File"));
    QCOMPARE(open.filters.size(), 4);
    QCOMPARE(open.filters[0].label, QStringLiteral("Comma delimited files (*.csv)"));
    QCOMPARE(open.filters[1].pattern, QStringLiteral("*.txt"));
    QCOMPARE(open.filters[2].label, QStringLiteral("Spreadsheets (*.xlsx *.ods)"));
    QCOMPARE(open.filters[2].pattern, QStringLiteral("*.xlsx *.ods"));
    QCOMPARE(open.filters[3].label, QStringLiteral("All Files (*.*)"));
    QVERIFY(open.mustExist && !open.confirmReplace && open.fileName.isEmpty());
    QCOMPARE(EditOf(view->form(), kInputFileNameEdit)->text(), QStringLiteral("/data/trees.csv"));
    QCOMPARE(view->settings().inputFileName, std::string("/data/trees.csv"));
    // The typed 4 survives, so the form was read before the chosen name was shown; otherwise the
    // stored 0 would have replaced it.
    QCOMPARE(EditOf(view->form(), RowIds(PlotId).fieldEdit)->text(), QStringLiteral("4"));

    // The one scripted answer is used up, so this dialog ends without a name and the output edit
    // must stay empty.
    ButtonOf(view->form(), kSaveAsOutputButton)->click();  // cancelled
    const FileDialogRequest& save = platform->fileDialogs[1];
    QCOMPARE(save.title, QStringLiteral("Output File Name"));
    QCOMPARE(save.filters[0].label, QStringLiteral("GRM tree data files (*.grm)"));
    QCOMPARE(save.defaultExtension, QStringLiteral("grm"));
    QVERIFY(save.confirmReplace);
    QVERIFY(EditOf(view->form(), kOutputFileNameEdit)->text().isEmpty());

    platform->fileAnswers = {"/data/trees.grm"};
    ButtonOf(view->form(), kSaveAsOutputButton)->click();
    QCOMPARE(EditOf(view->form(), kOutputFileNameEdit)->text(), QStringLiteral("/data/trees.grm"));
    QVERIFY(platform->messages.empty());
}

// The rows follow the order of the checks: input name, input file, format, output name, positions.
// Each row settles the problem of the row before it and leaves later ones open. The first has no
// format and no output name either, yet just the missing input name may be reported.
void MainFormTest::processReportsTheFirstProblem_data() {
    QTest::addColumn<QString>("input");  // "exists" for an existing file
    QTest::addColumn<int>("format");     // radio to click, 0 for none
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("dbhField");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no input name") << "" << 0 << ""
                                   << "2"
                                   << "message Missing Info: Input Data File Name required.";
    QTest::newRow("input missing before format") << "missing.csv" << 0 << ""
                                                 << "2"
                                                 << "message Error: Input Data File not found.";
    QTest::newRow("format before output") << "exists" << 0 << ""
                                          << "2"
                                          << "message Missing Info: Select Input Data File format.";
    QTest::newRow("no output name") << "exists" << int(kDelimitedRadio) << ""
                                    << "2"
                                    << "message Missing Info: Output Data File Name required.";
    QTest::newRow("zero position") << "exists" << int(kDelimitedRadio) << "out.grm"
                                   << "0"
                                   << "message Error: Zero is not a legal field or column value.";
}

void MainFormTest::processReportsTheFirstProblem() {
    QFETCH(QString, input);
    QFETCH(int, format);
    QFETCH(QString, output);
    QFETCH(QString, dbhField);
    QFETCH(QString, expected);
    const QString existing = WriteTextFile(dir->filePath("in.csv"), "93,10\r\n");
    EditOf(view->form(), kInputFileNameEdit)
        ->setText(input == "exists" ? existing
                  : input.isEmpty() ? QString()
                                    : dir->filePath(input));
    if (format != 0) ButtonOf(view->form(), format)->click();
    EditOf(view->form(), kOutputFileNameEdit)->setText(output.isEmpty() ? QString() : dir->filePath(output));
    // Set after the format click, so the settings do not hold these numbers yet; OnProcess has to
    // read the form itself.
    EditOf(view->form(), RowIds(SpeciesCode).fieldEdit)->setText("1");
    EditOf(view->form(), RowIds(Dbh).fieldEdit)->setText(dbhField);
    platform->Clear();
    view->OnProcess();
    // The whole list is compared, so a second message for a later problem would fail the test.
    QCOMPARE(platform->events, (QStringList{"beep", expected}));
    QCOMPARE(platform->messages[0].helpTopic, QStringLiteral("process"));  // what F1 opens in the box
    // This counts in the row with the zero position, the one that names an output: the refusal
    // must come before the file is created.
    QVERIFY(!QFile::exists(dir->filePath("out.grm")));
}

void MainFormTest::processStopsWhenTheFormFails() {
    const QString input = WriteTextFile(dir->filePath("in.csv"), "93,10\r\n");
    SetDelimitedSpeciesAndDbh(input, dir->filePath("out.grm"));
    // Plot id is not included, and delimited input uses no begin columns, but the edit is read all
    // the same and must hold an integer.
    EditOf(view->form(), RowIds(PlotId).beginEdit)->setText("x");
    ButtonOf(view->form(), kProcessButton)->click();
    // No beep here: a failed read shows its own message and ends the run before processing starts.
    QCOMPARE(platform->events, QStringList{"message Tallyform: Please enter an integer."});
    QVERIFY(!QFile::exists(dir->filePath("out.grm")));
}

void MainFormTest::processConvertsTheExampleThroughTheForm() {
    QVERIFY(view->LoadSettingsFile(ExamplePath("inventory.fmt")));
    // The answers are used in order, so Browse must be clicked before Save As.
    platform->fileAnswers = {ExamplePath("inventory.csv"), dir->filePath("inventory.grm")};
    ButtonOf(view->form(), kBrowseInputButton)->click();
    ButtonOf(view->form(), kSaveAsOutputButton)->click();
    platform->Clear();
    ButtonOf(view->form(), kProcessButton)->click();
    // A recorded message joins title and text with a colon and a blank. The other three blanks
    // after "Done:" and those at the end belong to the text.
    QCOMPARE(platform->events, (QStringList{"beep", "message Done:    Processing Complete                 "}));
    QCOMPARE(platform->messages[0].icon, MessageIcon::Information);
    // The box sums up; its details hold every species.
    QCOMPARE(platform->messages[0].informativeText,
             QStringLiteral("Records written: 48\nPlots: 5\nSpecies: DF 12, PP 10, GF 7, L 6, LP 6 and 4 more\n"
                            "DBH: 2.7 to 33.7 inches"));
    // The box names the five most frequent species and counts the rest: C, S, WH and OT are the "4
    // more". The full list adds up to the 48 records: 12 + 10 + 7 + 6 + 6 + 2 + 2 + 2 + 1.
    QCOMPARE(
        platform->messages[0].detailedText,
        QStringLiteral("Records written: 48\nPlots: 5\nSpecies: DF 12, PP 10, GF 7, L 6, LP 6, C 2, S 2, WH 2, OT 1\n"
                       "DBH: 2.7 to 33.7 inches"));
    QCOMPARE(platform->messageOwners[0], view.get());
    QCOMPARE(platform->messages[0].helpTopic, QStringLiteral("summary"));
    const QList<QByteArray> lines = ReadTextFile(dir->filePath("inventory.grm")).split('\n');
    QCOMPARE(lines.size(), 49);  // 48 records after the header line, and the empty rest after the last line end
    // Splitting at \n leaves the \r of each line end in place, so the 50 bytes are 49 of record
    // and the \r.
    QCOMPARE(lines[0].size(), 50);
    QVERIFY(lines[0].endsWith('\r'));
    QCOMPARE(view->settings().inputFormat, 0);
}

void MainFormTest::processNamesTheFailingRecord() {
    const QString input = WriteTextFile(dir->filePath("in.csv"), "93,10\r\n93,10,x\r\n93,99999\r\n");
    SetDelimitedSpeciesAndDbh(input, dir->filePath("out.grm"));
    view->OnProcess();
    QCOMPARE(platform->events, (QStringList{"beep", "message Error: error processing dbh"}));
    QCOMPARE(platform->messages[0].icon, MessageIcon::Stop);
    // The failing line's detail stays first; what was written before it follows, in the box and in
    // its details.
    for (const QString& text : {platform->messages[0].informativeText, platform->messages[0].detailedText}) {
        QVERIFY2(text.startsWith("Line 3 of the input, field text \"99999\". A DBH of 99999.0 inches is not below 1000 "
                                 "inches: check the DBH units.\n\nRecords written before line 3: 2\nPlots: 1\n"),
                 qPrintable(text));
    }
    QCOMPARE(ReadTextFile(dir->filePath("out.grm")).count('\n'), 2);
}

void MainFormTest::doneMessageSumsUpWhatWasWritten() {
    // DF is a species of the default variant; 93 and XX are not.
    const QString input = WriteTextFile(dir->filePath("in.csv"), "DF,12.5\r\nXX,3.2\r\nDF,20.0\r\n93,7.7\r\n");
    SetDelimitedSpeciesAndDbh(input, dir->filePath("out.grm"));
    view->OnProcess();
    QCOMPARE(platform->events, (QStringList{"beep", "message Done:    Processing Complete                 "}));
    QCOMPARE(platform->messages[0].text, QStringLiteral("   Processing Complete                 "));
    const QStringList summary = {"Records written: 4", "Plots: 1", "Species: DF 2, 93 1, XX 1",
                                 "DBH: 3.2 to 20.0 inches"};
    // The box folds the unknown codes into one warning with totals, while the details give one
    // warning for each code.
    QCOMPARE(platform->messages[0].informativeText.split('\n'),
             summary + (QStringList{"Warning: 2 species codes (2 records) are not species of the selected variant; GRM "
                                    "will not recognise them."}));
    QCOMPARE(platform->messages[0].detailedText.split('\n'),
             summary + (QStringList{"Warning: species code 93 (1 record) is not a species of the selected variant; GRM "
                                    "will not recognise it.",
                                    "Warning: species code XX (1 record) is not a species of the selected variant; GRM "
                                    "will not recognise it."}));

    // Each run counts only what it wrote.
    WriteTextFile(input, "DF,12.5\r\n");
    platform->Clear();
    // The form is unchanged and the input is read anew. Totals kept from the first run would show
    // as 5 records; with a single record, its DBH is both ends of the range.
    view->OnProcess();
    QCOMPARE(platform->messages[0].informativeText,
             QStringLiteral("Records written: 1\nPlots: 1\nSpecies: DF 1\nDBH: 12.5 to 12.5 inches"));
}

void MainFormTest::processRefusesToOverwriteTheInput() {
    const QByteArray content = "93,10\r\n";
    const QString input = WriteTextFile(dir->filePath("in.csv"), content);
    SetDelimitedSpeciesAndDbh(input, input);
    view->OnProcess();
    // Checked before the elements are used: a failing QCOMPARE leaves the function, so events[1]
    // is not touched when it does not exist.
    QCOMPARE(platform->events.size(), 2);
    QCOMPARE(platform->events[0], QStringLiteral("beep"));
    QVERIFY(platform->events[1].startsWith("message Error: "));
    // An output opened for writing on the same path would have emptied the input, so its content
    // is compared and not just the message.
    QCOMPARE(ReadTextFile(input), content);
}

void MainFormTest::processReadsAndWritesNamesThatAreNotUtf8() {
    // The bytes ff and fe never occur in UTF-8, so an ordinary conversion to QString would lose
    // them. The names must survive the way into the edits and back.
    const std::string input = BytePath(dir->path(), "stand\xff.csv");
    const std::string output = BytePath(dir->path(), "stand\xfe.grm");
    // The stream is a temporary, closed at the end of this statement, so the line is in the file
    // before the run reads it.
    std::ofstream(input, std::ios::binary) << "93,10\r\n";
    SetDelimitedSpeciesAndDbh(QString(), QString());
    // Picked in the dialogs, shown in the edits and read back from them.
    platform->fileAnswers = {PathToQString(input), PathToQString(output)};
    ButtonOf(view->form(), kBrowseInputButton)->click();
    ButtonOf(view->form(), kSaveAsOutputButton)->click();
    platform->Clear();
    ButtonOf(view->form(), kProcessButton)->click();
    QCOMPARE(platform->events, (QStringList{"beep", "message Done:    Processing Complete                 "}));
    QCOMPARE(view->settings().inputFileName, input);
    // Lists the folder's names as bytes, which proves that the output was created under exactly
    // the chosen name and that nothing else was left there.
    QCOMPARE(FolderNames(dir->path()), (std::vector<std::string>{"stand\xfe.grm", "stand\xff.csv"}));
}

void MainFormTest::longRunShowsProgressBeforeTheMessage() {
    QByteArray content;
    // Progress is reported at multiples of 16384 records, so 40000 lines reach 16384 and 32768 but
    // not 49152.
    for (int line = 0; line < 40000; ++line) content += "93,10.5\r\n";
    const QString input = WriteTextFile(dir->filePath("big.csv"), content);
    SetDelimitedSpeciesAndDbh(input, dir->filePath("big.grm"));
    // A delay of 0 opens the indication at once, so the test does not depend on how fast the
    // machine is.
    view->SetProgressDelay(0);
    view->OnProcess();
    // The indication opens before the run has written anything (nor knows the share read) and
    // closes before the message.
    QCOMPARE(platform->events, (QStringList{"progress Processing", "progress closed", "beep",
                                            "message Done:    Processing Complete                 "}));
    QCOMPARE(platform->progress.front().records, 0L);
    QCOMPARE(platform->progress.front().text, QStringLiteral("Records processed: 0"));
    // Starts at 1 because the opening report has no share yet. The counts must rise from one
    // report to the next, so none may come twice.
    for (size_t at = 1; at < platform->progress.size(); ++at) {
        const ProgressReport& report = platform->progress[at];
        QVERIFY(report.records == 16384 || report.records == 32768);
        QVERIFY(report.records > platform->progress[at - 1].records);
        QVERIFY(report.percent > 0 && report.percent <= 100);
        // %L1 groups the digits by the locale, for example 16,384 in English. The expected text is
        // formatted the same way, so the check holds in other locales too.
        QCOMPARE(
            report.text,
            QStringLiteral("Records processed: %L1 (%2% of the input read)").arg(report.records).arg(report.percent));
    }

    platform->Clear();
    // A delay far longer than the run takes: no indication may open, and the message must come
    // just as before.
    view->SetProgressDelay(60 * 60 * 1000);
    view->OnProcess();
    QVERIFY(platform->progress.empty());
    QCOMPARE(platform->events, (QStringList{"beep", "message Done:    Processing Complete                 "}));
}

void MainFormTest::enterPressesProcess() {
    QLineEdit* edit = EditOf(view->form(), kInputFileNameEdit);
    edit->setFocus();
    // Return in an edit must reach the default button; the complaint about the missing input name
    // shows that processing was started.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(platform->events, (QStringList{"beep", "message Missing Info: Input Data File Name required."}));
    platform->Clear();
    auto* browse = FindControl<QPushButton>(view->form(), kBrowseInputButton);
    browse->setFocus();
    // With the focus on Browse, Enter must press that button and not Process, so the open dialog
    // is the one event. Qt marks the Enter key of the number pad with the keypad modifier.
    QTest::keyClick(browse, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(platform->events, QStringList{"open Open Input Data File"});
}

QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
