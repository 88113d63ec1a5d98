#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

#include "tests/app/AppTestSupport.h"
#include "tests/app/ScriptedPlatform.h"
#include "app/MainFrame.h"
#include "app/PreviewModel.h"
#include "app/PreviewWindow.h"
#include "app/TallyformApp.h"
#include "app/TallyformView.h"

namespace {

using enum TreeAttribute;

}  // namespace

// The mapping preview window on the whole application: how it opens, that it follows the form,
// and that it never writes the output file.
class PreviewWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void buttonStandsBesideProcess();
    void opensBesideTheFormOnTheExample();
    void menuItemOpensItAgainAfterItWasClosed();
    void followsEveryReadingOfTheForm();
    void followsTheDefinitionsCommands();
    void followsOpenNewAndClearAll();
    void aFormThatFailsToReadDoesNotOpenIt();
    void neverCreatesTheOutputFile();
    void helpAndEscapeWorkInTheWindow();
    void opensWithTheRulerWholeBeforeTheFormIsReady();
    void keepsItsLastSizeAndPlaceForTheNextTime();
    void opensWideEnoughForTheLinesAfterAStartWithoutThem();
    void tabLeavesTheTableForEveryButtonInTurn();

private:
    QWidget* Form() const { return app->view()->form(); }
    PreviewWindow* Preview() const { return app->view()->previewWindow(); }
    const PreviewModel* Model() const { return Preview()->model(); }
    QString Cell(int row, int column) const { return Model()->index(row, column).data().toString(); }
    QString Record(int row) const { return Cell(row, Model()->recordColumn()); }
    // Opens the example settings, names the example inventory and an output file, and presses Preview.
    void OpenExampleAndPreview();
    // Ends the program and starts it again, with the same user profile.
    void RestartApplication();

    std::unique_ptr<ScriptedPlatform> platform;
    std::unique_ptr<CTallyformApp> app;
    std::unique_ptr<QTemporaryDir> dir;
    QString output;
};

void PreviewWindowTest::init() {
    platform = std::make_unique<ScriptedPlatform>();
    dir = std::make_unique<QTemporaryDir>();
    output = dir->filePath("inventory.grm");
    app = std::make_unique<CTallyformApp>(platform.get());
    QVERIFY(app->InitInstance({}));
    QSettings().clear();  // no size and place from an earlier test
    QVERIFY(ShowActive(app->mainFrame()));
}

void PreviewWindowTest::RestartApplication() {
    app.reset();
    app = std::make_unique<CTallyformApp>(platform.get());
    QVERIFY(app->InitInstance({}));
    QVERIFY(ShowActive(app->mainFrame()));
}

void PreviewWindowTest::cleanup() {
    app.reset();
    platform.reset();
    dir.reset();
}

void PreviewWindowTest::OpenExampleAndPreview() {
    QVERIFY(app->view()->LoadSettingsFile(ExamplePath("inventory.fmt")));
    EditOf(Form(), kInputFileNameEdit)->setText(ExamplePath("inventory.csv"));
    EditOf(Form(), kOutputFileNameEdit)->setText(output);
    platform->Clear();
    ButtonOf(Form(), kPreviewButton)->click();
    QVERIFY(Preview() != nullptr && Preview()->isVisible());
}

void PreviewWindowTest::buttonStandsBesideProcess() {
    auto* preview = FindControl<QPushButton>(Form(), kPreviewButton);
    QWidget* process = app->view()->control(kProcessButton);
    QCOMPARE(preview->text(), QStringLiteral("Pre&view"));
    QVERIFY(!preview->isDefault());
    QCOMPARE(preview->geometry().top(), process->geometry().top());
    QCOMPARE(preview->height(), process->height());
    QVERIFY(qAbs(preview->width() - process->width()) <= 1);  // the same in dialog units
    QVERIFY(preview->geometry().left() > process->geometry().right());
    for (QWidget* other : Form()->findChildren<QWidget*>()) {
        if (other != preview && other->parentWidget() == Form() && other->isVisible()) {
            QVERIFY2(!other->geometry().intersects(preview->geometry()), qPrintable(other->objectName()));
        }
    }
    QVERIFY(Form()->rect().contains(preview->geometry()));
}

void PreviewWindowTest::opensBesideTheFormOnTheExample() {
    OpenExampleAndPreview();
    QVERIFY(!Preview()->isModal());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(Preview()->isWindow());
    QCOMPARE(Preview()->windowTitle(), QStringLiteral("Mapping Preview"));
    QCOMPARE(Model()->rowCount(), 25);
    QCOMPARE(Cell(0, PreviewModel::kLineColumn), QStringLiteral("2"));  // after the header line
    QCOMPARE(Cell(24, PreviewModel::kLineColumn), QStringLiteral("26"));
    QCOMPARE(Cell(0, Model()->ColumnOfAttribute(SpeciesCode)), QStringLiteral("93"));
    QCOMPARE(Cell(0, Model()->ColumnOfAttribute(Dbh)), QStringLiteral("14.6"));
    QCOMPARE(Record(0).size(), 49);
    QCOMPARE(Record(0).mid(14, 3), QStringLiteral("S  "));  // 93 translated by the species definitions
    QVERIFY(Preview()->status()->text().contains("inventory.csv, lines 2 to 26"));
    QVERIFY(Preview()->status()->text().contains("Every line shown converts."));
    QVERIFY(platform->events.isEmpty());
    // The record column is wide enough for the whole record under its ruler.
    QTableView* table = Preview()->table();
    const QFontMetrics record(Model()->index(0, Model()->recordColumn()).data(Qt::FontRole).value<QFont>());
    QVERIFY(table->columnWidth(Model()->recordColumn()) >= record.horizontalAdvance(Record(0)));
}

void PreviewWindowTest::menuItemOpensItAgainAfterItWasClosed() {
    app->mainFrame()->action(kPreviewCommand)->trigger();
    QVERIFY(Preview() != nullptr && Preview()->isVisible());
    QCOMPARE(Model()->rowCount(), 0);
    QVERIFY(Preview()->status()->text().contains("Input Data File Name required."));
    Preview()->close();
    QVERIFY(!Preview()->isVisible());

    // Closed, it is not kept up to date; opened again, it shows the form as it is then.
    QVERIFY(app->view()->LoadSettingsFile(ExamplePath("inventory.fmt")));
    EditOf(Form(), kInputFileNameEdit)->setText(ExamplePath("inventory.csv"));
    QCOMPARE(Model()->rowCount(), 0);
    app->mainFrame()->action(kPreviewCommand)->trigger();
    QVERIFY(Preview()->isVisible());
    QCOMPARE(Model()->rowCount(), 25);
}

void PreviewWindowTest::followsEveryReadingOfTheForm() {
    OpenExampleAndPreview();
    const int heightColumn = Model()->ColumnOfAttribute(Height);
    QVERIFY(heightColumn > 0);
    QCOMPARE(Record(0).mid(24, 3), QStringLiteral(" 58"));

    // A click on a check box reads the form: the height is no longer read.
    ButtonOf(Form(), RowIds(Height).includeBox)->click();
    QCOMPARE(Model()->ColumnOfAttribute(Height), -1);
    QCOMPARE(Record(0).mid(24, 3), QStringLiteral("   "));

    // A typed position is taken at the next reading, here the preview's Refresh.
    EditOf(Form(), RowIds(Dbh).fieldEdit)->setText("1");  // the plot number
    QCOMPARE(Cell(0, Model()->ColumnOfAttribute(Dbh)), QStringLiteral("14.6"));
    Preview()->refreshButton()->click();
    QCOMPARE(Cell(0, Model()->ColumnOfAttribute(Dbh)), QStringLiteral("101"));
    QCOMPARE(Record(0).mid(17, 4), QStringLiteral("1010"));  // tenths of an inch from 100 inches on

    // A file chosen with Browse is previewed at once; its second line fails.
    const QString other = WriteTextFile(dir->filePath("other.csv"), "header\r\n7,1,1,L,93\r\n1234,2,1,L,93\r\n");
    platform->fileAnswers = {other};
    ButtonOf(Form(), kBrowseInputButton)->click();
    QCOMPARE(Model()->rowCount(), 2);
    QCOMPARE(Cell(0, Model()->ColumnOfAttribute(Dbh)), QStringLiteral("7"));
    QCOMPARE(Record(1), QStringLiteral("error processing dbh"));
    QVERIFY(Model()->index(1, Model()->ColumnOfAttribute(Dbh)).data(PreviewModel::AttributeFailsRole).toBool());
    QVERIFY(Preview()->status()->text().contains("other.csv, lines 2 to 3"));
    QVERIFY(Preview()->status()->text().contains("Process would stop at line 3: error processing dbh"));
}

void PreviewWindowTest::followsTheDefinitionsCommands() {
    OpenExampleAndPreview();
    QCOMPARE(Record(0).mid(14, 3), QStringLiteral("S  "));
    // The definitions change under the preview (the dialogs then open on the emptied lists): the
    // preview follows when a definitions dialog closes, not before.
    app->view()->converter().definitions().Reset();
    QCOMPARE(Record(0).mid(14, 3), QStringLiteral("S  "));
    AnswerNextDialog(true);
    app->mainFrame()->action(kSpeciesDefinitionsCommand)->trigger();
    QCOMPARE(Record(0).mid(14, 3), QStringLiteral("93 "));

    for (int command : {kStatusDefinitionsCommand, kValueDefinitionsCommand}) {
        QVERIFY(app->view()->LoadSettingsFile(ExamplePath("inventory.fmt")));
        app->view()->converter().definitions().Reset();
        AnswerNextDialog(true);
        app->mainFrame()->action(command)->trigger();
        QCOMPARE(Record(0).mid(14, 3), QStringLiteral("93 "));
    }
}

void PreviewWindowTest::followsOpenNewAndClearAll() {
    OpenExampleAndPreview();
    app->mainFrame()->OnCommand(kClearAllCommand);
    QCOMPARE(Model()->rowCount(), 0);
    QVERIFY(Preview()->status()->text().contains("Zero is not a legal field or column value."));

    platform->fileAnswers = {ExamplePath("inventory.fmt")};
    app->mainFrame()->OnCommand(kFileOpenCommand);
    QCOMPARE(Model()->rowCount(), 25);
    QCOMPARE(Record(0).mid(14, 3), QStringLiteral("S  "));

    app->mainFrame()->OnCommand(kFileNewCommand);
    QCOMPARE(Model()->rowCount(), 0);
    QVERIFY(Preview()->status()->text().contains("Input Data File Name required."));
    QVERIFY(Preview()->isVisible());
}

void PreviewWindowTest::aFormThatFailsToReadDoesNotOpenIt() {
    ButtonOf(Form(), kDelimitedRadio)->click();
    EditOf(Form(), RowIds(Dbh).fieldEdit)->setText("x");
    ButtonOf(Form(), kPreviewButton)->click();
    QCOMPARE(platform->events, QStringList{"message Tallyform: Please enter an integer."});
    QVERIFY(Preview() == nullptr || !Preview()->isVisible());
    QCOMPARE(QApplication::focusWidget(), app->view()->control(RowIds(Dbh).fieldEdit));
}

void PreviewWindowTest::neverCreatesTheOutputFile() {
    OpenExampleAndPreview();
    Preview()->refreshButton()->click();
    ButtonOf(Form(), RowIds(Height).includeBox)->click();
    QVERIFY(!QFile::exists(output));

    // An output that exists is neither emptied nor touched.
    WriteTextFile(output, "kept\r\n");
    Preview()->refreshButton()->click();
    QCOMPARE(ReadTextFile(output), QByteArray("kept\r\n"));

    // Process, which does write it, leaves the preview as it was.
    ButtonOf(Form(), kProcessButton)->click();
    QCOMPARE(platform->messages.back().title, QStringLiteral("Done"));
    QCOMPARE(Model()->rowCount(), 25);
}

void PreviewWindowTest::helpAndEscapeWorkInTheWindow() {
    OpenExampleAndPreview();
    QVERIFY(ShowActive(Preview()));
    Preview()->table()->setFocus();
    QTest::keyClick(Preview()->table(), Qt::Key_F1);
    QCOMPARE(platform->helpTopics, QStringList{"preview"});
    // A click in context-help mode anywhere in the window asks for the same topic.
    QHelpEvent click(QEvent::WhatsThis, QPoint(2, 2), QPoint());
    QApplication::sendEvent(Preview()->table()->viewport(), &click);
    QCOMPARE(platform->helpTopics, (QStringList{"preview", "preview"}));
    QTest::keyClick(Preview()->table(), Qt::Key_F5);
    QCOMPARE(Model()->rowCount(), 25);
    QTest::keyClick(Preview()->table(), Qt::Key_Escape);
    QVERIFY(!Preview()->isVisible());
    QVERIFY(app->mainFrame()->isVisible());
}

void PreviewWindowTest::opensWithTheRulerWholeBeforeTheFormIsReady() {
    app->mainFrame()->action(kPreviewCommand)->trigger();
    QVERIFY(ShowActive(Preview()));
    QCOMPARE(Model()->rowCount(), 0);
    QTableView* table = Preview()->table();
    const int record = Model()->recordColumn();
    const QFont font = Model()->headerData(record, Qt::Horizontal, Qt::FontRole).value<QFont>();
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    const int ruler = QFontMetrics(font).size(0, PreviewModel::RecordRuler()).width();
    QVERIFY2(table->columnWidth(record) >= ruler + 2 * margin,
             qPrintable(QStringLiteral("%1 < %2").arg(table->columnWidth(record)).arg(ruler + 2 * margin)));
    // The whole record column is in view, none of it scrolled away.
    QVERIFY(table->horizontalHeader()->length() <= table->viewport()->width());
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(Preview()->frameGeometry()));
}

void PreviewWindowTest::keepsItsLastSizeAndPlaceForTheNextTime() {
    OpenExampleAndPreview();
    const QRect chosen(60, 70, 640, 420);
    Preview()->setGeometry(chosen);
    Preview()->close();
    app->mainFrame()->action(kPreviewCommand)->trigger();
    QCOMPARE(Preview()->geometry(), chosen);
    Preview()->close();

    // The next time the program runs, before its form is ready.
    RestartApplication();
    app->mainFrame()->action(kPreviewCommand)->trigger();
    QCOMPARE(Model()->rowCount(), 0);
    QCOMPARE(Preview()->geometry(), chosen);
    // A size it had without lines is not kept: it lacks the columns of the attributes.
    Preview()->setGeometry(QRect(20, 20, 300, 500));
    Preview()->close();
    RestartApplication();
    app->mainFrame()->action(kPreviewCommand)->trigger();
    QCOMPARE(Preview()->geometry(), chosen);

    // The program ends while the preview is open.
    Preview()->close();
    OpenExampleAndPreview();
    const QRect last(90, 40, 560, 380);
    Preview()->setGeometry(last);
    RestartApplication();
    app->mainFrame()->action(kPreviewCommand)->trigger();
    QCOMPARE(Preview()->geometry(), last);
    QVERIFY(!QSettings().value(QStringLiteral("PreviewWindow/geometry")).toByteArray().isEmpty());
    QVERIFY(QSettings().fileName().startsWith(kTemporaryProfile.path()));
}

void PreviewWindowTest::opensWideEnoughForTheLinesAfterAStartWithoutThem() {
    // Opened and closed before the form was ready, as a user looks first.
    app->mainFrame()->action(kPreviewCommand)->trigger();
    QVERIFY(ShowActive(Preview()));
    QCOMPARE(Model()->rowCount(), 0);
    const int withoutLines = Preview()->width();
    Preview()->close();

    RestartApplication();
    OpenExampleAndPreview();
    QVERIFY(ShowActive(Preview()));
    QTableView* table = Preview()->table();
    QVERIFY2(Preview()->width() > withoutLines, qPrintable(QStringLiteral("%1").arg(withoutLines)));
    QVERIFY2(
        table->horizontalHeader()->length() <= table->viewport()->width(),
        qPrintable(QStringLiteral("%1 > %2").arg(table->horizontalHeader()->length()).arg(table->viewport()->width())));

    // Opened before the form is ready and left open while it gets ready: it grows to the lines,
    // and that size is the one kept.
    Preview()->close();
    QSettings().clear();
    RestartApplication();
    app->mainFrame()->action(kPreviewCommand)->trigger();
    QVERIFY(ShowActive(Preview()));
    QCOMPARE(Preview()->width(), withoutLines);
    OpenExampleAndPreview();
    table = Preview()->table();
    QVERIFY(table->horizontalHeader()->length() <= table->viewport()->width());
    const QRect grown = Preview()->geometry();
    Preview()->close();
    RestartApplication();
    app->mainFrame()->action(kPreviewCommand)->trigger();
    QCOMPARE(Preview()->size(), grown.size());
}

void PreviewWindowTest::tabLeavesTheTableForEveryButtonInTurn() {
    OpenExampleAndPreview();
    QVERIFY(ShowActive(Preview()));
    QTableView* table = Preview()->table();
    table->setFocus();
    table->setCurrentIndex(Model()->index(0, 0));
    QTest::keyClick(table, Qt::Key_Down);  // the arrow keys move the selection
    QCOMPARE(table->currentIndex().row(), 1);
    QStringList visited;
    for (int press = 0; press < 4; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        visited << (button != nullptr ? button->text() : QApplication::focusWidget() == table ? "table" : "other");
    }
    QCOMPARE(visited, (QStringList{"Check &Whole File", "&Refresh", "C&lose", "table"}));
    QCOMPARE(table->currentIndex(), Model()->index(1, 0));  // Tab moved no selection
    QTest::keyClick(table, Qt::Key_L, Qt::AltModifier);     // Close's access key
    QTRY_VERIFY(!Preview()->isVisible());
}

QTEST_MAIN(PreviewWindowTest)
#include "PreviewWindowTest.moc"
