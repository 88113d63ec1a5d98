/*
 * Runs the whole-file check in a complete CTallyformApp and reads back what the user would see. A
 * ScriptedPlatform stands between the program and the desktop: it records sounds, message boxes,
 * help topics and progress in order, and supplies the answers to file dialogs. A typical test maps
 * a data file onto the form, starts the check from the preview or the menu, then compares the list
 * window's rows, counts and line display with literal values. The rows are read through the sorted
 * model, so they follow the current sort and filter. Most expectations depend on the exact
 * contents of the two data files named below.
 */
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

#include "tests/app/AppTestSupport.h"
#include "tests/app/ScriptedPlatform.h"
#include "tests/support/TestForms.h"
#include "app/CheckListWindow.h"
#include "app/CheckResultsModel.h"
#include "app/MainFrame.h"
#include "app/PreviewModel.h"
#include "app/PreviewWindow.h"
#include "app/TallyformApp.h"
#include "app/TallyformView.h"
#include "engine/WholeFileCheck.h"

namespace {

using enum TreeAttribute;

// Eleven records after a header line; four fail: the DBH of lines 3 and 10 (the second with a quote
// in its text), the height of lines 4 and 12.
const QString kSeveralBad = QStringLiteral(TALLYFORM_TEST_DATA "/check/several-bad.csv");
// Eight records after a header line, read as kSeveralBad is: the DBH of line 3 and the height of
// line 7 fail; the others but line 2 convert with questionable values: the DBH "2O.5" (line 4),
// the DBH "-9.1" (line 5), an empty species code and the height "30x" (line 6), too few fields
// (line 8) and the plot "8a" (line 9).
const QString kErrorsAndWarnings = QStringLiteral(TALLYFORM_TEST_DATA "/check/errors-and-warnings.csv");

}  // namespace

// The whole-file check in the desktop program: started from the preview or the Edit menu, run
// behind the progress indication, and its list of failing lines and questionable values with its
// filter, the selected line, Copy and Save List.
class CheckListTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and cleanup after it, so every test starts with
    // a new program that has no list window and no recorded events.
    void init();
    void cleanup();

    void listsEveryFailingLineWithItsCounts();
    void listsErrorsAndWarningsTogetherInLineOrder();
    void sortsByLineAsNumbersAndByAttributeInFormOrder();
    void sortsWarningsByLevelAndTheLinesOwnFirst();
    void theFilterShowsOneLevelAndKeepsTheCounts();
    void selectingAResultShowsItsLineAsTheFormCutsIt();
    void selectingAWarningShowsItsLineAsTheFormCutsIt();
    void copyPutsTheSelectedRowsOnTheClipboard();
    void saveListWritesTheListAsCsv();
    void saveListWritesTheLevelsShown();
    void aCheckWithoutFailingLinesSaysAllConvert();
    void countsPastTheListingLimit();
    void cancelOfALongCheckListsNothing();
    void aRefusedCheckShowsItsMessageAsProcessWould();
    void helpAndEscapeWorkInTheList();
    void tabLeavesTheListsForEveryButtonInTurn();

private:
    CTallyformView* View() const { return app->view(); }
    // Null until a check has listed its results; a cancelled or refused check leaves it null,
    // which the tests for those cases rely on.
    CheckListWindow* List() const { return View()->checkListWindow(); }
    // The form on the view: plot, species, DBH and height of `input`; the tree numbers are a run's.
    void MapSeveralBad(const QString& input);
    // Presses the preview's Check Whole File.
    void CheckFromThePreview();
    // The row is a place in the list as sorted and filtered at this moment, not the order in which
    // the check found the results. After a sort or a filter change the same row can be another
    // line.
    QString ListCell(int row, int column) const { return List()->sortedModel()->index(row, column).data().toString(); }
    QList<int> ListedLines() const;
    // "4 Warning dbh" for each row of the list, in its order.
    QStringList ListedResults() const;
    // Replaces the selection with these rows, counted in the order the list shows now.
    void SelectListRows(std::initializer_list<int> rows);

    std::unique_ptr<ScriptedPlatform> platform;
    // The program is built on a bare pointer to the platform, so it has to be destroyed first.
    // Members go in reverse order of declaration, which keeps that order even when cleanup has not
    // reset them.
    std::unique_ptr<CTallyformApp> app;
    std::unique_ptr<QTemporaryDir> dir;
};

// The platform has to exist before the program that is given its address. The window is made
// active because the focus and access key tests depend on real keyboard focus.
void CheckListTest::init() {
    platform = std::make_unique<ScriptedPlatform>();
    dir = std::make_unique<QTemporaryDir>();
    app = std::make_unique<CTallyformApp>(platform.get());
    QVERIFY(app->InitInstance({}));
    QVERIFY(ShowActive(app->mainFrame()));
}

// Resets the program ahead of the platform it points to, and the folder last, when the program
// that read files in it is gone.
void CheckListTest::cleanup() {
    app.reset();
    platform.reset();
    dir.reset();
}

// Both data files have a tree column between plot and species, so TreeId is named among the
// columns and its row is emptied afterwards. Assigning the settings does not touch the controls,
// so ShowForm and UpdateControls must follow to bring the form into line with them.
void CheckListTest::MapSeveralBad(const QString& input) {
    FormSettings form = DelimitedForm(PathFromQString(input), {}, {PlotId, TreeId, SpeciesCode, Dbh, Height}, 1);
    form.row(TreeId) = {};
    View()->settings() = form;
    View()->ShowForm();
    View()->UpdateControls();
}

// Opens the preview first and clears the platform's record after that, so that events and messages
// hold what the check itself caused and messages[0] is its box. Calling it again in one test runs
// a new check.
void CheckListTest::CheckFromThePreview() {
    app->mainFrame()->action(kPreviewCommand)->trigger();
    QVERIFY(View()->previewWindow() != nullptr);
    platform->Clear();
    View()->previewWindow()->checkButton()->click();
}

QList<int> CheckListTest::ListedLines() const {
    QList<int> lines;
    for (int row = 0; row < List()->sortedModel()->rowCount(); ++row)
        lines << ListCell(row, CheckResultsModel::LineColumn).toInt();
    return lines;
}

QStringList CheckListTest::ListedResults() const {
    QStringList results;
    for (int row = 0; row < List()->sortedModel()->rowCount(); ++row) {
        results << QStringList{ListCell(row, CheckResultsModel::LineColumn),
                               ListCell(row, CheckResultsModel::LevelColumn),
                               ListCell(row, CheckResultsModel::AttributeColumn)}
                       .join(QLatin1Char(' '));
    }
    return results;
}

// Selects through the selection model, because several separate rows are needed and the view's
// setCurrentIndex picks one. The Rows flag widens column 0 to the whole row. The order of the
// numbers does not matter, and the current index stays where it was.
void CheckListTest::SelectListRows(std::initializer_list<int> rows) {
    QItemSelectionModel* selection = List()->list()->selectionModel();
    selection->clearSelection();
    for (int row : rows) {
        selection->select(List()->sortedModel()->index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void CheckListTest::listsEveryFailingLineWithItsCounts() {
    MapSeveralBad(kSeveralBad);
    CheckFromThePreview();

    // The Done box is the check's own message, after the warning sound, as Process shows its box.
    TreeDataConverter converter;
    // The same check is run a second time directly, with the form's settings, and its message is
    // what the box must show. The wording is thus not repeated here; countsPastTheListingLimit
    // compares one such text literally.
    CheckReport expected;
    const ProcessMessage message = RunCheckCommand(View()->settings(), &converter, &expected);
    QCOMPARE(
        platform->events,
        (QStringList{"beep",
                     QStringLiteral("message %1: %2").arg(TextToQString(message.title), TextToQString(message.text))}));
    QCOMPARE(platform->messages[0].icon, message.icon);
    QCOMPARE(platform->messages[0].helpTopic, QStringLiteral("whole-file-check"));

    QVERIFY(List() != nullptr && List()->isVisible());
    QCOMPARE(List()->windowTitle(), QStringLiteral("Whole-File Check"));
    QCOMPARE(ListedLines(), (QList<int>{3, 4, 10, 12}));
    const QStringList first = {ListCell(0, 0), ListCell(0, 1), ListCell(0, 2), ListCell(0, 3), ListCell(0, 4)};
    QCOMPARE(
        first,
        (QStringList{"3", "Error", "dbh", "1234.5",
                     "error processing dbh. A DBH of 1234.5 inches is not below 1000 inches: check the DBH units."}));
    QCOMPARE(ListCell(2, CheckResultsModel::FieldTextColumn), QStringLiteral("2000\"x"));
    QCOMPARE(ListCell(3, CheckResultsModel::MessageColumn),
             QStringLiteral(
                 "error processing height. A height of 5000 feet is more than 999 feet: check the height units."));
    QCOMPARE(List()->counts()->text(), QStringLiteral("several-bad.csv: 4 of 11 records would fail.\n"
                                                      "Errors by attribute: dbh: 2, height: 2"));
    // The check wrote nothing and needed no output file.
    QVERIFY(View()->settings().outputFileName.empty());

    // The Edit menu's item runs the same check.
    platform->Clear();
    app->mainFrame()->action(kCheckWholeFileCommand)->trigger();
    // One beep and one message box: the second check adds nothing else, and the rows below must
    // replace the earlier ones instead of joining them.
    QCOMPARE(platform->events.size(), 2);
    QCOMPARE(ListedLines(), (QList<int>{3, 4, 10, 12}));
}

void CheckListTest::listsErrorsAndWarningsTogetherInLineOrder() {
    MapSeveralBad(kErrorsAndWarnings);
    CheckFromThePreview();
    QCOMPARE(ListedResults(),
             (QStringList{"3 Error dbh", "4 Warning dbh", "5 Warning dbh", "6 Warning species code", "6 Warning height",
                          "7 Error height", "8 Warning fields", "9 Warning plot id"}));
    // A warning's message is what is questionable; its field text as cut.
    QCOMPARE(ListCell(1, CheckResultsModel::FieldTextColumn), QStringLiteral("2O.5"));
    // Reading stops at the first character that cannot belong to the number. The second character
    // of "2O.5" is a letter O, so 2 is what remains, and the message shows both the text and the
    // value.
    QCOMPARE(ListCell(1, CheckResultsModel::MessageColumn), QStringLiteral("\"2O.5\" read as 2"));
    QCOMPARE(ListCell(2, CheckResultsModel::MessageColumn), QStringLiteral("\"-9.1\" is negative"));
    // An empty field has no text to show, so this cell is empty too and the message alone tells
    // what is questionable.
    QCOMPARE(ListCell(3, CheckResultsModel::FieldTextColumn), QString());
    QCOMPARE(ListCell(3, CheckResultsModel::MessageColumn), QStringLiteral("empty"));
    QCOMPARE(ListCell(4, CheckResultsModel::MessageColumn), QStringLiteral("\"30x\" read as 30"));
    // This warning belongs to the line and not to one attribute, which is why its attribute column
    // says "fields".
    QCOMPARE(ListCell(6, CheckResultsModel::MessageColumn),
             QStringLiteral("the line has fewer fields than the 5 the form reads"));
    QCOMPARE(ListCell(7, CheckResultsModel::MessageColumn), QStringLiteral("\"8a\" read as 8"));
    QCOMPARE(ListCell(5, CheckResultsModel::MessageColumn),
             QStringLiteral(
                 "error processing height. A height of 5000 feet is more than 999 feet: check the height units."));
    // Counted apart, per attribute in the form's order, the line's own warnings first.
    QCOMPARE(List()->counts()->text(),
             QStringLiteral("errors-and-warnings.csv: 2 of 8 records would fail; 6 warnings on 5 lines.\n"
                            "Errors by attribute: dbh: 1, height: 1\n"
                            "Warnings by attribute: fields: 1, plot id: 1, species code: 1, dbh: 2, height: 1"));

    // Each is what the converter's check lists: the same lines, in the same order.
    TreeDataConverter converter;
    // Built from a direct run, in the form ListedResults uses, so that the two lists can be
    // compared as they are.
    QStringList expected;
    // Both callbacks append to the same list, so it records how errors and warnings alternate and
    // not merely the order within each kind.
    CheckListObserver observer;
    observer.failing = [&](const FailingLine& line) {
        expected << QStringLiteral("%1 Error %2")
                        .arg(line.lineNumber)
                        .arg(TextToQString(kAttributes[line.attribute].errorName));
    };
    observer.warning = [&](const LineWarning& line) {
        expected << QStringLiteral("%1 Warning %2")
                        .arg(line.lineNumber)
                        .arg(TextToQString(WarningAttributeName(line.warning)));
    };
    CheckReport report;
    // The limit has a default, but it must be written out here to reach the observer argument
    // behind it.
    RunCheckCommand(View()->settings(), &converter, &report, kCheckListLimit, observer);
    QCOMPARE(ListedResults(), expected);
}

void CheckListTest::sortsByLineAsNumbersAndByAttributeInFormOrder() {
    MapSeveralBad(kSeveralBad);
    CheckFromThePreview();
    QTableView* list = List()->list();
    list->sortByColumn(CheckResultsModel::LineColumn, Qt::DescendingOrder);
    QCOMPARE(ListedLines(), (QList<int>{12, 10, 4, 3}));  // 10 after 12: numbers, not texts
    list->sortByColumn(CheckResultsModel::AttributeColumn, Qt::AscendingOrder);
    QCOMPARE(ListedLines(), (QList<int>{3, 10, 4, 12}));  // dbh before height, each in line order
    list->sortByColumn(CheckResultsModel::AttributeColumn, Qt::DescendingOrder);
    // The exact reverse of the ascending order: the line number that decides between equal
    // attributes is reversed as well, so 12 comes before 4 and 10 before 3.
    QCOMPARE(ListedLines(), (QList<int>{12, 4, 10, 3}));
    list->sortByColumn(CheckResultsModel::FieldTextColumn, Qt::AscendingOrder);
    // Of 1041, 1234.5, 2000"x and 5000 the first comes first both as text and as a number, so this
    // shows that the column sorts, not how it compares.
    QCOMPARE(ListCell(0, CheckResultsModel::FieldTextColumn), QStringLiteral("1041"));
    // A click on a column's title sorts by it.
    QTest::mouseClick(list->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(list->horizontalHeader()->sectionViewportPosition(CheckResultsModel::LineColumn) + 4, 4));
    // The click is made four pixels inside the title. The direction it gives is left open; what
    // counts is that the line column now carries the sort indicator and that no row was lost.
    QCOMPARE(list->horizontalHeader()->sortIndicatorSection(), int(CheckResultsModel::LineColumn));
    QCOMPARE(ListedLines().size(), 4);
}

void CheckListTest::sortsWarningsByLevelAndTheLinesOwnFirst() {
    MapSeveralBad(kErrorsAndWarnings);
    CheckFromThePreview();
    QTableView* list = List()->list();
    list->sortByColumn(CheckResultsModel::LevelColumn, Qt::AscendingOrder);
    QCOMPARE(ListedLines(), (QList<int>{3, 7, 4, 5, 6, 6, 8, 9}));  // errors first, each level in line order
    list->sortByColumn(CheckResultsModel::LevelColumn, Qt::DescendingOrder);
    QCOMPARE(ListedLines(), (QList<int>{9, 8, 6, 6, 5, 4, 7, 3}));
    list->sortByColumn(CheckResultsModel::AttributeColumn, Qt::AscendingOrder);
    QCOMPARE(ListedResults(),
             (QStringList{"8 Warning fields", "9 Warning plot id", "6 Warning species code", "3 Error dbh",
                          "4 Warning dbh", "5 Warning dbh", "6 Warning height", "7 Error height"}));
}

void CheckListTest::theFilterShowsOneLevelAndKeepsTheCounts() {
    MapSeveralBad(kErrorsAndWarnings);
    CheckFromThePreview();
    QVERIFY(ShowActive(List()));
    QComboBox* filter = List()->levelFilter();
    // Taken before any filtering, to be compared again after each filter change.
    const QString counts = List()->counts()->text();
    QCOMPARE(filter->currentText(), QStringLiteral("Errors and warnings"));
    List()->list()->setCurrentIndex(List()->sortedModel()->index(1, 0));  // line 4, a warning

    struct Case {
        const char* shown;
        QList<int> lines;
        int selectedLine;  // the line shown below the list
    };
    const Case cases[] = {
        {"Errors only", {3, 7}, 3},  // the warning selected is gone: the first error is selected
        {"Warnings only", {4, 5, 6, 6, 8, 9}, 4},
        {"Errors and warnings", {3, 4, 5, 6, 6, 7, 8, 9}, 4},  // the selection stays where it is
    };
    for (const Case& c : cases) {
        filter->setCurrentIndex(filter->findText(QString::fromLatin1(c.shown)));
        // QVERIFY2 takes a text of its own, so a failure names the filter being tried, which
        // QCOMPARE could not do.
        QVERIFY2(ListedLines() == c.lines, c.shown);
        QVERIFY2(List()->lineModel()->preview().rows.at(0).lineNumber == c.selectedLine, c.shown);
        const QModelIndexList selected = List()->list()->selectionModel()->selectedRows();
        // Checks the selected row in the list itself as well as the line shown below it, since the
        // two have to agree after each change.
        QVERIFY2(selected.size() == 1 &&
                     ListCell(selected[0].row(), CheckResultsModel::LineColumn).toInt() == c.selectedLine,
                 c.shown);
        QCOMPARE(List()->counts()->text(), counts);  // the counts count them all
    }

    // Sorting works on what the filter shows.
    filter->setCurrentIndex(filter->findText(QStringLiteral("Warnings only")));
    // Reversed, the order is 9, 8, 6, 6, 5, 4; the hidden errors on 3 and 7 must not come back
    // with a sort.
    List()->list()->sortByColumn(CheckResultsModel::LineColumn, Qt::DescendingOrder);
    QCOMPARE(ListedLines(), (QList<int>{9, 8, 6, 6, 5, 4}));

    // Alt+W goes to the filter; the next check lists everything again.
    List()->list()->setFocus();
    QTest::keyClick(List()->list(), Qt::Key_W, Qt::AltModifier);
    // The focus may move only once events have been handled, so this waits for it.
    QTRY_COMPARE(QApplication::focusWidget(), filter);
    CheckFromThePreview();
    // The filter stood on warnings before this check. The pointer taken at the start is still used
    // here, so the test also needs the list window to be kept and filled again.
    QCOMPARE(filter->currentText(), QStringLiteral("Errors and warnings"));
    QCOMPARE(ListedLines().size(), 8);

    // Only errors, or only warnings: the other filter shows an empty list and no line.
    MapSeveralBad(kSeveralBad);
    CheckFromThePreview();
    // kSeveralBad gives errors and no warnings, so this filter leaves nothing to select, and the
    // line display has to empty itself along with the list.
    filter->setCurrentIndex(filter->findText(QStringLiteral("Warnings only")));
    QCOMPARE(ListedLines(), QList<int>{});
    QCOMPARE(List()->lineModel()->rowCount(), 0);
    QVERIFY(List()->lineLabel()->text().isEmpty());
}

void CheckListTest::selectingAResultShowsItsLineAsTheFormCutsIt() {
    MapSeveralBad(kSeveralBad);
    CheckFromThePreview();
    // The model is held through all the selections and checks below, so it must be refilled in
    // place.
    const PreviewModel* line = List()->lineModel();
    // The first result is selected at once.
    QCOMPARE(line->rowCount(), 1);
    QCOMPARE(line->preview().rows[0].lineNumber, 3);

    List()->list()->setCurrentIndex(List()->sortedModel()->index(2, 0));
    QCOMPARE(line->rowCount(), 1);
    const PreviewRow& row = line->preview().rows[0];
    QCOMPARE(row.lineNumber, 10);
    QVERIFY(row.failed);
    QCOMPARE(row.failedAttribute, Slot(Dbh));
    QCOMPARE(line->index(0, line->ColumnOfAttribute(Dbh)).data().toString(), QStringLiteral("2000\"x"));
    QCOMPARE(line->index(0, line->ColumnOfAttribute(SpeciesCode)).data().toString(), QStringLiteral("WH"));
    // The record column gives the short error; the explanation about units stands in the list's
    // message column.
    QCOMPARE(line->index(0, line->recordColumn()).data().toString(), QStringLiteral("error processing dbh"));
    QVERIFY(line->index(0, line->ColumnOfAttribute(Dbh)).data(PreviewModel::AttributeFailsRole).toBool());
    QCOMPARE(List()->lineLabel()->text(), QStringLiteral("Line 10, as the form cuts it:"));

    // The line is read again as the check read it, whatever the form says since.
    View()->settings().row(Dbh).fieldNumber = 5;
    List()->list()->setCurrentIndex(List()->sortedModel()->index(0, 0));
    QCOMPARE(List()->lineModel()->preview().rows[0].fieldTexts[Slot(Dbh)], std::string("1234.5"));

    // A file that changed since the check no longer holds the line.
    const QString shorter = WriteTextFile(dir->filePath("shorter.csv"), ReadTextFile(kSeveralBad));
    // The test overwrites this file, so it works on a copy in its own folder and leaves the shared
    // test data as it is.
    MapSeveralBad(shorter);
    CheckFromThePreview();
    WriteTextFile(shorter, "plot,tree,species,dbh,height\r\n7,1,DF,12.3,87\r\n");
    List()->list()->setCurrentIndex(List()->sortedModel()->index(3, 0));
    QCOMPARE(line->rowCount(), 0);
    QVERIFY(List()->lineLabel()->text().startsWith(QStringLiteral("Line 12 is no longer")));
}

void CheckListTest::selectingAWarningShowsItsLineAsTheFormCutsIt() {
    MapSeveralBad(kErrorsAndWarnings);
    CheckFromThePreview();
    const PreviewModel* line = List()->lineModel();
    List()->list()->setCurrentIndex(List()->sortedModel()->index(4, 0));  // line 6, its height
    QCOMPARE(line->rowCount(), 1);
    const PreviewRow& row = line->preview().rows[0];
    QCOMPARE(row.lineNumber, 6);
    QVERIFY(!row.failed);  // it converts, as Process would write it
    QCOMPARE(line->index(0, line->ColumnOfAttribute(Height)).data().toString(), QStringLiteral("30x"));
    // The whole line is shown, so the empty species code is seen here although the selected
    // warning is about the height.
    QCOMPARE(line->index(0, line->ColumnOfAttribute(SpeciesCode)).data().toString(), QString());
    // A line that converts has its record here, where a failing line has its error text.
    QVERIFY(!line->index(0, line->recordColumn()).data().toString().isEmpty());
    QCOMPARE(List()->lineLabel()->text(), QStringLiteral("Line 6, as the form cuts it:"));

    // The line that is too short.
    List()->list()->setCurrentIndex(List()->sortedModel()->index(6, 0));
    QCOMPARE(line->preview().rows[0].lineNumber, 8);
    // The DBH is the fourth of the five fields, so it is still cut from this line; a short line
    // loses the fields at its end.
    QCOMPARE(line->index(0, line->ColumnOfAttribute(Dbh)).data().toString(), QStringLiteral("7.7"));
}

void CheckListTest::copyPutsTheSelectedRowsOnTheClipboard() {
    MapSeveralBad(kSeveralBad);
    CheckFromThePreview();
    List()->list()->sortByColumn(CheckResultsModel::AttributeColumn, Qt::AscendingOrder);
    SelectListRows({1, 0});
    List()->copyButton()->click();
    // The copied text is separated by tabs, ends each row with a line feed and leaves the quote in
    // 2000"x as it is, unlike the saved list, which follows the rules of CSV.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("3\tError\tdbh\t1234.5\terror processing dbh. A DBH of 1234.5 inches is not below 1000 "
                            "inches: check the DBH units.\n"
                            "10\tError\tdbh\t2000\"x\terror processing dbh. A DBH of 2000.0 inches is not below 1000 "
                            "inches: check the DBH units.\n"));

    // Ctrl+C in the list does the same.
    SelectListRows({3});
    QTest::keyClick(List()->list(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("12\tError\theight\t5000\terror processing height. A height of 5000 feet is more than 999 "
                            "feet: check the height units.\n"));

    // A warning's row with its level.
    MapSeveralBad(kErrorsAndWarnings);
    CheckFromThePreview();
    List()->list()->sortByColumn(CheckResultsModel::LineColumn, Qt::AscendingOrder);
    SelectListRows({1});
    List()->copyButton()->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("4\tWarning\tdbh\t2O.5\t\"2O.5\" read as 2\n"));
}

void CheckListTest::saveListWritesTheListAsCsv() {
    MapSeveralBad(kSeveralBad);
    CheckFromThePreview();
    List()->list()->sortByColumn(CheckResultsModel::LineColumn, Qt::DescendingOrder);
    const QString path = dir->filePath("failing.csv");
    // An earlier file of the same name shows that a save replaces the contents and does not add to
    // them.
    WriteTextFile(path, "an older list\r\n");
    platform->Clear();
    // The path the scripted file dialog will give back when Save List asks for one.
    platform->fileAnswers = {path};
    List()->saveButton()->click();
    QCOMPARE(platform->events, QStringList{"save Save List"});
    QCOMPARE(platform->fileDialogs[0].defaultExtension, QStringLiteral("csv"));
    // The dialog is asked to confirm the replacement, so the program shows no second question; the
    // dialog is the one event recorded.
    QVERIFY(platform->fileDialogs[0].confirmReplace);
    // The rows keep the descending order of the list. The field 2000"x contains a quote, so it is
    // wrapped in quotes and its own is doubled: "2000""x".
    QCOMPARE(
        ReadTextFile(path),
        QByteArray("Line,Level,Attribute,Field text,Message\r\n"
                   "12,Error,height,5000,error processing height. A height of 5000 feet is more than 999 feet: "
                   "check the height units.\r\n"
                   "10,Error,dbh,\"2000\"\"x\",error processing dbh. A DBH of 2000.0 inches is not below 1000 inches: "
                   "check the DBH units.\r\n"
                   "4,Error,height,1041,error processing height. A height of 1041 feet is more than 999 feet: "
                   "check the height units.\r\n"
                   "3,Error,dbh,1234.5,error processing dbh. A DBH of 1234.5 inches is not below 1000 inches: "
                   "check the DBH units.\r\n"));
    // The saved list is the folder's one file, so no temporary file may stay behind.
    QCOMPARE(FolderNames(dir->path()), (std::vector<std::string>{"failing.csv"}));

    // A folder that is not there: the message says so, nothing is written.
    platform->Clear();
    platform->fileAnswers = {dir->filePath("gone/failing.csv")};
    List()->saveButton()->click();
    // The file dialog and then the message box; the failure must not pass in silence.
    QCOMPARE(platform->events.size(), 2);
    QCOMPARE(platform->messages[0].text, QStringLiteral("The list could not be saved."));
    QVERIFY(platform->messages[0].informativeText.contains(QStringLiteral("gone/failing.csv")));
    QCOMPARE(platform->messages[0].title, QStringLiteral("Error"));

    // Cancel in the dialog writes nothing.
    platform->Clear();
    // No path was set after Clear, so the scripted dialog returns as if it had been cancelled.
    List()->saveButton()->click();
    QCOMPARE(platform->events, QStringList{"save Save List"});
    QCOMPARE(FolderNames(dir->path()), (std::vector<std::string>{"failing.csv"}));
}

void CheckListTest::saveListWritesTheLevelsShown() {
    MapSeveralBad(kErrorsAndWarnings);
    CheckFromThePreview();
    const QString all = dir->filePath("all.csv");
    platform->fileAnswers = {all};
    List()->saveButton()->click();
    // Messages that quote the field's text are wrapped and their quotes doubled, which puts three
    // quotes at the start: "2O.5" read as 2 becomes """2O.5"" read as 2". The empty species code
    // leaves two commas side by side.
    QCOMPARE(ReadTextFile(all),
             QByteArray("Line,Level,Attribute,Field text,Message\r\n"
                        "3,Error,dbh,1234.5,error processing dbh. A DBH of 1234.5 inches is not below 1000 inches: "
                        "check the DBH units.\r\n"
                        "4,Warning,dbh,2O.5,\"\"\"2O.5\"\" read as 2\"\r\n"
                        "5,Warning,dbh,-9.1,\"\"\"-9.1\"\" is negative\"\r\n"
                        "6,Warning,species code,,empty\r\n"
                        "6,Warning,height,30x,\"\"\"30x\"\" read as 30\"\r\n"
                        "7,Error,height,5000,error processing height. A height of 5000 feet is more than 999 feet: "
                        "check the height units.\r\n"
                        "8,Warning,fields,,the line has fewer fields than the 5 the form reads\r\n"
                        "9,Warning,plot id,8a,\"\"\"8a\"\" read as 8\"\r\n"));

    // The rows the filter shows, in the list's order.
    QComboBox* filter = List()->levelFilter();
    filter->setCurrentIndex(filter->findText(QStringLiteral("Errors only")));
    List()->list()->sortByColumn(CheckResultsModel::LineColumn, Qt::DescendingOrder);
    const QString errors = dir->filePath("errors.csv");
    platform->fileAnswers = {errors};
    List()->saveButton()->click();
    // Splitting at the line feed leaves the carriage return at the end of each row and an empty
    // piece after the last one, so three written lines give four pieces.
    const QList<QByteArray> rows = ReadTextFile(errors).split('\n');
    QCOMPARE(rows.size(), 4);  // the titles, two rows and the end of the last
    QVERIFY(rows[1].startsWith("7,Error,height,5000,"));
    QVERIFY(rows[2].startsWith("3,Error,dbh,1234.5,"));
}

void CheckListTest::aCheckWithoutFailingLinesSaysAllConvert() {
    QVERIFY(View()->LoadSettingsFile(ExamplePath("inventory.fmt")));
    // The name is typed into the form's field and not written to the settings, so the check has to
    // take it from the form.
    EditOf(View()->form(), kInputFileNameEdit)->setText(ExamplePath("inventory.csv"));
    CheckFromThePreview();
    // A check that finds nothing still opens the list window, unlike one that was cancelled or
    // refused, so List() can be used here.
    QCOMPARE(List()->sortedModel()->rowCount(), 0);
    QCOMPARE(List()->counts()->text(), QStringLiteral("inventory.csv: All 48 records convert."));
    QCOMPARE(List()->lineModel()->rowCount(), 0);
    QVERIFY(List()->lineLabel()->text().isEmpty());
}

void CheckListTest::countsPastTheListingLimit() {
    // The expected texts have commas between thousands, which depend on the locale.
    const DefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    QByteArray content = "plot,tree,species,dbh,height\r\n";
    // A DBH of 2000 fails, so these are 1,003 failing records. The line added after them has a
    // good DBH and a height of 5000, which makes 1,004 with the one height error last.
    for (int line = 0; line < 1003; ++line) content += "1,1,DF,2000,10\r\n";
    content += "1,1,DF,20,5000\r\n";
    MapSeveralBad(WriteTextFile(dir->filePath("many.csv"), content));
    CheckFromThePreview();
    QCOMPARE(List()->sortedModel()->rowCount(), 1000);
    QStringList counts = List()->counts()->text().split(QLatin1Char('\n'));
    QCOMPARE(counts.size(), 3);
    // Counts as the progress window writes them, in the user's locale, in the Done box too.
    QCOMPARE(counts[0], QStringLiteral("many.csv: 1,004 of 1,004 records would fail (the first 1,000 are listed)."));
    // The height error is record 1,004, beyond the 1,000 listed, so height is not named here. It
    // is one of the 4 not listed, with three of the DBH errors.
    QCOMPARE(counts[1], QStringLiteral("Errors by attribute, among the 1,000 listed: dbh: 1,000"));
    QCOMPARE(counts[2], QStringLiteral("4 more fail and are not listed."));
    QCOMPARE(platform->messages.back().text,
             QStringLiteral("1,004 of 1,004 records would fail (the first 1,000 are listed)"));

    // Questionable values are listed up to their own limit, and counted apart.
    for (int line = 0; line < 1002; ++line) content += "1,1,DF,-20,10\r\n";
    // A DBH of -20 converts with a warning, so the records grow to 1,004 + 1,002 = 2,006 while the
    // failing ones stay at 1,004.
    MapSeveralBad(WriteTextFile(dir->filePath("many.csv"), content));
    CheckFromThePreview();
    // 1,000 errors and 1,000 warnings: the many errors before them take no places from the
    // warnings. Two warnings are left over.
    QCOMPARE(List()->sortedModel()->rowCount(), 2000);
    counts = List()->counts()->text().split(QLatin1Char('\n'));
    QCOMPARE(counts.size(), 5);
    QCOMPARE(counts[0], QStringLiteral("many.csv: 1,004 of 2,006 records would fail (the first 1,000 are listed); "
                                       "1,002 warnings on 1,002 lines."));
    // The first three lines are the totals and the two about errors; the two about warnings follow
    // them.
    QCOMPARE(counts.mid(3), (QStringList{"Warnings by attribute, among the 1,000 listed: dbh: 1,000",
                                         "Questionable values not listed: 2."}));
}

void CheckListTest::cancelOfALongCheckListsNothing() {
    QByteArray content;
    const int lines = 2000000;
    // Each line is nine bytes with its line end, so the content comes to 18,000,000 bytes;
    // reserving them at once avoids repeated growth.
    content.reserve(lines * 9);
    for (int line = 0; line < lines; ++line) content += "93,10.5\r\n";
    const QString large = WriteTextFile(dir->filePath("large.csv"), content);
    View()->settings() = DelimitedForm(PathFromQString(large), {}, {SpeciesCode, Dbh});
    View()->ShowForm();
    // Without a delay the progress indication appears at once, so there is a Cancel to press
    // however fast the check runs.
    View()->SetProgressDelay(0);
    platform->onProgress = [this](const ProgressReport&) {
        platform->onProgress = nullptr;
        platform->PressCancel();
    };
    app->mainFrame()->action(kCheckWholeFileCommand)->trigger();
    // The progress window has to be closed before the sound and the message, so that the box does
    // not appear on top of it. The fifth event is that message.
    QCOMPARE(platform->events.mid(0, 4), (QStringList{"progress Checking", "cancel", "progress closed", "beep"}));
    QCOMPARE(platform->events.size(), 5);
    QVERIFY(platform->progress[0].text.startsWith(QStringLiteral("Records checked: ")));
    // The check was started from the menu of a new program, so no earlier list could be there: a
    // cancelled check must not open one, not even for the lines already read.
    QVERIFY(List() == nullptr);
    QVERIFY(!View()->processing());
    QCOMPARE(FolderNames(dir->path()), (std::vector<std::string>{"large.csv"}));
}

void CheckListTest::aRefusedCheckShowsItsMessageAsProcessWould() {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*change)(FormSettings*);
        const char* box;
    };
    const Case cases[] = {
        {"no input file", [](FormSettings* f) { f->inputFileName.clear(); },
         "message Missing Info: Input Data File Name required."},
        {"a position of 0", [](FormSettings* f) { f->row(Height).fieldNumber = 0; },
         "message Error: Zero is not a legal field or column value."},
        {"begin after end",
         [](FormSettings* f) {
             f->inputFormat = ColumnFormatted;
             // Each included row first gets the legal range 1 to 1, so the DBH row set after the
             // loop, which begins at 12 and ends at 11, is the one thing to refuse. Its field
             // number of 0 does not matter in the column format.
             for (int slot = 0; slot < kAttributeCount; ++slot) {
                 if (f->rows[slot].include != 0) f->rows[slot] = {1, 0, 1, 1};
             }
             f->row(Dbh) = {1, 0, 12, 11};
         },
         "message Error: End Column must be larger than Begin Column."},
    };
    for (const Case& c : cases) {
        // Each case damages the settings, so the next has to start from a good form again.
        MapSeveralBad(kSeveralBad);
        c.change(&View()->settings());
        View()->ShowForm();
        platform->Clear();
        app->mainFrame()->action(kCheckWholeFileCommand)->trigger();
        QVERIFY2(platform->events == (QStringList{"beep", c.box}), c.what);
        // The refusal carries the help topic of Process; the box of a finished check has
        // "whole-file-check" instead.
        QCOMPARE(platform->messages[0].helpTopic, QStringLiteral("process"));
        // No check in this loop gets as far as listing, so the window stays null from case to
        // case.
        QVERIFY2(List() == nullptr, c.what);
    }
}

void CheckListTest::helpAndEscapeWorkInTheList() {
    MapSeveralBad(kSeveralBad);
    CheckFromThePreview();
    // The list is a window of its own and must be active for its controls to take the focus.
    QVERIFY(ShowActive(List()));
    List()->list()->setFocus();
    platform->Clear();
    QTest::keyClick(List()->list(), Qt::Key_F1);
    List()->saveButton()->setFocus();
    QTest::keyClick(List()->saveButton(), Qt::Key_F1);
    // The topic depends on the control that has the focus: the list leads to the check itself, the
    // Save List button to copying and saving.
    QCOMPARE(platform->helpTopics, (QStringList{"whole-file-check", "check-copy-save"}));
    QTest::keyClick(List()->list(), Qt::Key_Escape);
    QVERIFY(!List()->isVisible());
}

void CheckListTest::tabLeavesTheListsForEveryButtonInTurn() {
    MapSeveralBad(kSeveralBad);
    CheckFromThePreview();
    QVERIFY(ShowActive(List()));
    QTableView* list = List()->list();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);  // the arrow keys move the selection
    const QModelIndex selected = list->currentIndex();
    QCOMPARE(selected.row(), 1);
    QStringList visited;
    // Six presses make one full round of the stops in this window and end on the list where they
    // began.
    for (int press = 0; press < 6; ++press) {
        // The key goes to whichever control has the focus now, so a control that kept Tab for
        // itself would show up twice in a row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        auto* button = qobject_cast<QPushButton*>(focused);
        // Buttons are recorded by their text, with the ampersand that marks the access key; the
        // other controls get a name here.
        visited << (button != nullptr                  ? button->text()
                    : focused == list                  ? QStringLiteral("list")
                    : focused == List()->lineTable()   ? QStringLiteral("line")
                    : focused == List()->levelFilter() ? QStringLiteral("filter")
                                                       : QStringLiteral("other"));
    }
    // A QTableView by default uses Tab to move between its cells. Both tables must give that up,
    // or "line" would not come first with "&Copy" right after it.
    QCOMPARE(visited, (QStringList{"line", "&Copy", "&Save List...", "C&lose", "filter", "list"}));
    QCOMPARE(list->currentIndex(), selected);           // Tab moved no selection
    QTest::keyClick(list, Qt::Key_L, Qt::AltModifier);  // Close's access key
    // A button reached by its access key plays a short press before it clicks, so the window
    // closes a little later and the test waits for it.
    QTRY_VERIFY(!List()->isVisible());
}

QTEST_MAIN(CheckListTest)
#include "CheckListTest.moc"
