/*
 * Drives the header-detection command through a whole application that talks to a scripted
 * platform, so message boxes and help requests are recorded and can be compared. A test names an
 * input file on the form, starts the command and works on the modal proposal from a timer
 * callback; what it sees there is copied into locals and compared after the dialog has closed. The
 * outcome is then read from the view's settings, the form's controls and the platform's records. A
 * fresh platform, folder and application are built for each test, and a flag tells whether the
 * proposal appeared.
 */
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <functional>
#include <memory>

#include "tests/app/AppTestSupport.h"
#include "tests/app/ScriptedPlatform.h"
#include "app/DetectFieldsDlg.h"
#include "app/MainFrame.h"
#include "app/QtText.h"
#include "app/TallyformApp.h"
#include "app/TallyformDoc.h"
#include "app/TallyformView.h"
#include "settings/Responses.h"

namespace {

using enum TreeAttribute;

// The lines of the proposal list, each as "field | column | attribute | units | note".
QStringList ListLines(const QTreeWidget* list) {
    QStringList lines;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        QStringList cells;
        // Empty cells are joined too, so the position of a text tells its column: a row with
        // neither units nor note reads "1 | plot | Numeric Plot Identifier |  | ", with the
        // trailing separators.
        for (int column = 0; column < list->columnCount(); ++column) cells << item->text(column);
        lines << cells.join(QStringLiteral(" | "));
    }
    return lines;
}

// Every value of the form, as a settings file carries it, and its file names.
QList<int> FormValues(const FormSettings& form) {
    Responses responses;
    CopyFormToResponses(form, &responses);
    QList<int> values;
    for (int row = 0; row < kResponseRows; ++row) {
        // GetResponse takes the column first. The list runs row by row, so a difference reported
        // at index i lies in row i / kResponseColumns, column i % kResponseColumns.
        for (int column = 0; column < kResponseColumns; ++column) values << responses.GetResponse(column, row);
    }
    return values;
}

}  // namespace

// Detect Fields from Header on the whole application: the button and the menu item, the proposal
// list, Apply and Cancel.
class DetectFieldsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before and cleanup after each test function, so no test sees the form or
    // the files of another.
    void init();
    void cleanup();

    void buttonStandsBesideBrowse();
    void proposalListsEveryColumnOfTheExample();
    void applyPutsTheProposalOnTheForm();
    void cancelChangesNothing();
    void menuItemDoesTheSame();
    void aHeaderThatNamesNothingOffersNoApply();
    void problemsAreShownInsteadOfAProposal();
    void helpInTheProposal();

private:
    // Asks the current view on each call, because init replaces the application between tests.
    QWidget* Form() const { return app->view()->form(); }
    // Runs Detect Fields with the button while `answer` looks at the proposal and closes it.
    void Detect(const std::function<void(CDetectFieldsDlg*)>& answer);
    void NameInput(const QString& path);

    // The application is given this raw pointer, so the platform must outlive it; cleanup and the
    // order of these members both see to that.
    std::unique_ptr<ScriptedPlatform> platform;
    std::unique_ptr<CTallyformApp> app;
    std::unique_ptr<QTemporaryDir> dir;
    // Set by Detect when the proposal opens and reset only in init, so within one test it stays
    // true once a proposal has been seen.
    bool proposalShown = false;
};

void DetectFieldsTest::init() {
    platform = std::make_unique<ScriptedPlatform>();
    dir = std::make_unique<QTemporaryDir>();
    app = std::make_unique<CTallyformApp>(platform.get());
    // An empty argument list starts without a settings file. If a check fails in init, Qt Test
    // skips the test function itself.
    QVERIFY(app->InitInstance({}));
    // The window has to be on screen: isVisible() is false for the children of a hidden window,
    // and the layout test uses it to choose the buttons it compares.
    QVERIFY(ShowActive(app->mainFrame()));
    proposalShown = false;
}

void DetectFieldsTest::cleanup() {
    // The application goes first, while the platform it points to still exists.
    app.reset();
    platform.reset();
    dir.reset();
}

void DetectFieldsTest::NameInput(const QString& path) {
    EditOf(Form(), kInputFileNameEdit)->setText(path);
    // Drops what was recorded so far, so that a test can compare the whole event list with what
    // its own command caused.
    platform->Clear();
}

void DetectFieldsTest::Detect(const std::function<void(CDetectFieldsDlg*)>& answer) {
    // The timer is set before the click because the click does not return while the modal dialog
    // runs; the dialog's own event loop fires it. When no dialog opens, the click returns with the
    // timer still pending, and the callback is captured by value so that it is still valid when
    // the timer fires later.
    QTimer::singleShot(0, [this, answer] {
        auto* dialog = qobject_cast<CDetectFieldsDlg*>(QApplication::activeModalWidget());
        // The cast gives null both when no modal widget is open and when it is of another type, so
        // neither counts as a proposal.
        if (dialog == nullptr) return;
        proposalShown = true;
        // A failed QVERIFY in the callback returns from the callback alone, so control comes back
        // here with the dialog possibly still open.
        answer(dialog);
        if (dialog->isVisible()) dialog->reject();  // a check failed: do not hang
    });
    ButtonOf(Form(), kDetectFieldsButton)->click();
}

void DetectFieldsTest::buttonStandsBesideBrowse() {
    auto* detect = FindControl<QPushButton>(Form(), kDetectFieldsButton);
    QWidget* browse = app->view()->control(kBrowseInputButton);
    // The ampersand makes T the access key, which the loop below requires no other visible button
    // of the form to use.
    QCOMPARE(detect->text(), QStringLiteral("De&tect Fields"));
    QCOMPARE(detect->geometry().top(), browse->geometry().top());
    QCOMPARE(detect->height(), browse->height());
    // QRect::right() is the last column inside the rectangle: a button at 300 that is 80 wide ends
    // at 379, so a neighbour starting at 380 passes and one starting at 379 does not.
    QVERIFY(detect->geometry().right() < browse->geometry().left());
    for (QWidget* other : Form()->findChildren<QWidget*>()) {
        // findChildren also returns nested widgets. A geometry is relative to the parent, so only
        // direct children of the form can be compared with the button.
        if (other != detect && other->parentWidget() == Form() && other->isVisible() &&
            qobject_cast<QAbstractButton*>(other) != nullptr) {
            QVERIFY(!other->geometry().intersects(detect->geometry()));
            // Its access key is its own among the form's buttons.
            QVERIFY2(!static_cast<QAbstractButton*>(other)->text().contains(QStringLiteral("&t"), Qt::CaseInsensitive),
                     qPrintable(static_cast<QAbstractButton*>(other)->text()));
        }
    }
    QVERIFY(app->mainFrame()->action(kDetectFieldsCommand) != nullptr);
}

void DetectFieldsTest::proposalListsEveryColumnOfTheExample() {
    NameInput(ExamplePath("inventory.csv"));
    QStringList lines, status;
    QString title;
    Detect([&](CDetectFieldsDlg* dialog) {
        title = dialog->windowTitle();
        lines = ListLines(dialog->list());
        status << dialog->status()->text();
        QVERIFY(dialog->applyButton()->isEnabled());
        // As the default button, Apply is what Enter presses.
        QVERIFY(dialog->applyButton()->isDefault());
        dialog->reject();
    });
    QVERIFY(proposalShown);
    QCOMPARE(title, QStringLiteral("Detect Fields from Header"));
    // The unit notes show both sources: dbh_in, height_ft and crown_pct carry the unit in their
    // names, while tpa does not, so its scale is judged from the data lines.
    QCOMPARE(lines, (QStringList{
                        "1 | plot | Numeric Plot Identifier |  | ",
                        "2 | tree | Numeric Tree Identifier |  | ",
                        "3 | tpa | Tree Count | Decimal or Whole (from the values) | ",
                        "4 | status | Tree Status Code |  | ",
                        "5 | species | Species Code (required) |  | ",
                        "6 | dbh_in | DBH (required) | Decimal inches (from the name) | ",
                        "7 | height_ft | Total Height | Feet (from the name) | ",
                        "8 | crown_pct | Crown Ratio | Percent (from the name) | ",
                        "9 | damage | Damage Code 1 |  | ",
                        "10 | severity | Severity Code 1 |  | ",
                    }));
    QCOMPARE(status, QStringList{"The first line of inventory.csv: 10 of 10 columns name an attribute."});
    // NameInput emptied the record, so this proves that the command raised no message of its own.
    QVERIFY(platform->events.isEmpty());
}

void DetectFieldsTest::applyPutsTheProposalOnTheForm() {
    // The example's settings, with the units changed; the proposal puts the mapping back.
    QVERIFY(app->view()->LoadSettingsFile(ExamplePath("inventory.fmt")));
    // A copy taken before the changes below, which give Detect a wrong unit, a switched-off height
    // row and the wrong input format to put right.
    FormSettings expected = app->view()->settings();
    ListOf(Form(), kCrownRatioUnitsList)->setCurrentIndex(0);
    ButtonOf(Form(), RowIds(Height).includeBox)->click();
    ButtonOf(Form(), kColumnFormattedRadio)->click();
    // The same data under a new name, so the input file name is the one setting expected to differ
    // from the example.
    const QString input = WriteTextFile(dir->filePath("cruise.csv"), ReadTextFile(ExamplePath("inventory.csv")));
    NameInput(input);
    Detect([](CDetectFieldsDlg* dialog) { dialog->applyButton()->click(); });
    QVERIFY(proposalShown);

    expected.inputFileName = PathFromQString(input);
    QCOMPARE(FormValues(app->view()->settings()), FormValues(expected));
    QCOMPARE(app->view()->settings().inputFileName, expected.inputFileName);
    // The form shows it, with its enabling rules applied.
    QVERIFY(ButtonOf(Form(), kDelimitedRadio)->isChecked());
    QVERIFY(ButtonOf(Form(), kHasHeaderBox)->isChecked());
    QCOMPARE(EditOf(Form(), kHeaderLineCountEdit)->text(), QStringLiteral("1"));
    QCOMPARE(EditOf(Form(), RowIds(Height).fieldEdit)->text(), QStringLiteral("7"));
    QVERIFY(ButtonOf(Form(), RowIds(Height).includeBox)->isChecked());
    QVERIFY(app->view()->control(RowIds(Height).fieldEdit)->isEnabled());
    // Delimited input is located by field number, so the edit for the beginning column is disabled
    // although the height row is included.
    QVERIFY(!app->view()->control(RowIds(Height).beginEdit)->isEnabled());
    QCOMPARE(ListOf(Form(), kCrownRatioUnitsList)->currentText(), QStringLiteral("Percent"));
    // The definitions are untouched, and the caption too: the document never counts as modified.
    QVERIFY(ButtonOf(Form(), kUseSpeciesBox)->isChecked());
    QCOMPARE(app->mainFrame()->windowTitle(), QStringLiteral("inventory.fmt - Tallyform"));

    // Process converts it as the example's own settings do.
    const QString output = dir->filePath("cruise.grm");
    EditOf(Form(), kOutputFileNameEdit)->setText(output);
    platform->Clear();
    ButtonOf(Form(), kProcessButton)->click();
    QCOMPARE(platform->messages.back().title, QStringLiteral("Done"));
    // Compares the whole output with the example's, so a column mapped wrongly shows up even if
    // the settings looked right.
    QCOMPARE(ReadTextFile(output), ReadTextFile(ExamplePath("inventory.grm")));
}

void DetectFieldsTest::cancelChangesNothing() {
    QVERIFY(app->view()->LoadSettingsFile(ExamplePath("inventory.fmt")));
    ButtonOf(Form(), kColumnFormattedRadio)->click();
    EditOf(Form(), RowIds(PlotId).beginEdit)->setText("3");  // typed, not read yet
    NameInput(ExamplePath("inventory.csv"));
    // Copied while the typed 3 and the new file name are still only in the controls, so both have
    // to be added to the expected values below.
    const FormSettings before = app->view()->settings();
    Detect([](CDetectFieldsDlg* dialog) { FindControl<QPushButton>(dialog, kCancelButton)->click(); });
    QVERIFY(proposalShown);
    FormSettings read = before;
    read.inputFileName = PathFromQString(ExamplePath("inventory.csv"));
    read.row(PlotId).beginColumn = 3;  // Detect reads the form as Preview does
    QCOMPARE(FormValues(app->view()->settings()), FormValues(read));
    QVERIFY(ButtonOf(Form(), kColumnFormattedRadio)->isChecked());
    QCOMPARE(EditOf(Form(), RowIds(PlotId).beginEdit)->text(), QStringLiteral("3"));
    QCOMPARE(app->mainFrame()->windowTitle(), QStringLiteral("inventory.fmt - Tallyform"));
}

void DetectFieldsTest::menuItemDoesTheSame() {
    // The columns are separated by tabs despite the .csv name, and the units stand in round and
    // square brackets. Getting four clean rows means that the separator was found in the text and
    // the line end was removed.
    NameInput(
        WriteTextFile(dir->filePath("metric.csv"), QByteArray("Plot\tSpp\tDBH (cm)\tHt [m]\r\n1\tDF\t25.4\t20.5\r\n")));
    QStringList lines;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CDetectFieldsDlg*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        lines = ListLines(dialog->list());
        // Accepts the dialog without its button; the dbhUnits check below shows that the mapping
        // still reaches the form.
        dialog->accept();
    });
    app->mainFrame()->action(kDetectFieldsCommand)->trigger();
    QCOMPARE(lines, (QStringList{"1 | Plot | Numeric Plot Identifier |  | ", "2 | Spp | Species Code (required) |  | ",
                                 "3 | DBH (cm) | DBH (required) | Centimeters (from the name) | ",
                                 "4 | Ht [m] | Total Height | Meters (from the name) | "}));
    QCOMPARE(app->view()->settings().dbhUnits, static_cast<int>(DbhUnit::Centimeters));
    QCOMPARE(app->mainFrame()->windowTitle(), QStringLiteral("Untitled - Tallyform"));

    // The document is still untitled, so Save asks for a name and takes this answer.
    platform->fileAnswers = {dir->filePath("metric.fmt")};
    app->mainFrame()->OnCommand(kFileSaveCommand);
    QCOMPARE(app->mainFrame()->windowTitle(), QStringLiteral("metric.fmt - Tallyform"));
}

void DetectFieldsTest::aHeaderThatNamesNothingOffersNoApply() {
    NameInput(WriteTextFile(dir->filePath("notes.csv"), QByteArray("Date,Crew,Notes\n2024-05-01,A,wet\n")));
    const FormSettings before = app->view()->settings();
    QStringList lines, status;
    // Starts as true so that the check below also fails if the proposal never opened.
    bool applyEnabled = true;
    Detect([&](CDetectFieldsDlg* dialog) {
        lines = ListLines(dialog->list());
        status << dialog->status()->text();
        applyEnabled = dialog->applyButton()->isEnabled();
        dialog->reject();
    });
    QVERIFY(!applyEnabled);
    QCOMPARE(lines, (QStringList{"1 | Date | left alone |  | no attribute has this name",
                                 "2 | Crew | left alone |  | no attribute has this name",
                                 "3 | Notes | left alone |  | no attribute has this name"}));
    QCOMPARE(status, QStringList{"The first line of notes.csv: 0 of 3 columns name an attribute.\n"
                                 "No column names the species code or the dbh, which every conversion reads."});
    // FormValues holds numbers only, so the input name that Detect takes from the form does not
    // count as a change.
    QCOMPARE(FormValues(app->view()->settings()), FormValues(before));
}

void DetectFieldsTest::problemsAreShownInsteadOfAProposal() {
    struct Case {
        QString input;
        QString message;
        QString title;
    };
    const Case cases[] = {
        {QString(), "Input Data File Name required.", "Missing Info"},
        {dir->filePath("none.csv"), "Input Data File not found.", "Error"},
        {WriteTextFile(dir->filePath("empty.csv"), QByteArray()),
         "The Input Data File is empty: it has no header line to read.", "Error"},
    };
    for (const Case& c : cases) {
        NameInput(c.input);
        // An empty callback is enough: if a proposal did open, Detect would set the flag and close
        // it.
        Detect([](CDetectFieldsDlg*) {});
        QVERIFY(!proposalShown);
        // Comparing the whole list demands exactly one message box and nothing else.
        QCOMPARE(platform->events, QStringList{QStringLiteral("message %1: %2").arg(c.title, c.message)});
    }
    // A form that fails to read shows its own message and nothing more.
    NameInput(ExamplePath("inventory.csv"));
    // "x" is not an integer, so reading the form fails and the valid input file is never proposed
    // on.
    EditOf(Form(), RowIds(Dbh).fieldEdit)->setText("x");
    Detect([](CDetectFieldsDlg*) {});
    QVERIFY(!proposalShown);
    QCOMPARE(platform->events, QStringList{"message Tallyform: Please enter an integer."});
}

void DetectFieldsTest::helpInTheProposal() {
    NameInput(ExamplePath("inventory.csv"));
    Detect([&](CDetectFieldsDlg* dialog) {
        QVERIFY(ShowActive(dialog));
        dialog->list()->setFocus();
        QTest::keyClick(dialog->list(), Qt::Key_F1);
        // A click in context-help mode anywhere in the proposal asks for the same topic.
        QHelpEvent click(QEvent::WhatsThis, QPoint(2, 2), QPoint());
        // In a scroll area the viewport receives the mouse and help events. sendEvent delivers at
        // once, so the event can live on the stack and is handled before the dialog closes.
        QApplication::sendEvent(dialog->list()->viewport(), &click);
        dialog->reject();
    });
    // One entry comes from F1 and one from the click.
    QCOMPARE(platform->helpTopics, (QStringList{"detect-fields", "detect-fields"}));
    platform->Clear();
    // The main window must be active again before its button can take the focus that the help
    // command goes by.
    QVERIFY(ShowActive(app->mainFrame()));
    app->view()->control(kDetectFieldsButton)->setFocus();
    app->mainFrame()->OnCommand(kHelpCommand);
    QCOMPARE(platform->helpTopics, QStringList{"detect-fields"});
}

// Supplies a main() with a QApplication. The moc output is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(DetectFieldsTest)
#include "DetectFieldsTest.moc"
