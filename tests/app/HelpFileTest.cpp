/*
 * Tests for finding the help file and for the window that shows it. One table-driven test builds
 * throwaway folder trees to pin down the order in which HelpFilePath tries its places; the others
 * open a real HelpWindow. Tests that need real help text take it from the folder in
 * TALLYFORM_BUILD_FOLDER, so the help file must be in place there before they run. A function
 * ending in _data fills the table whose rows the function of the same name fetches, one per run.
 */
#include <QDialog>
#include <QDir>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>

#include "tests/app/AppTestSupport.h"
#include "app/HelpWindow.h"
#include "app/QtPlatform.h"

namespace {

// Counts the mouse presses that reach a widget.
class PressCounter : public QObject {
public:
    int presses = 0;

protected:
    // Returning false passes the press on to the watched widget, so counting does not change what
    // the click does.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) ++presses;
        return false;
    }
};

}  // namespace

// Where the program finds its help file, installed or in the build folder, what the help window
// shows when there is none, and that it can be used while a modal dialog waits.
class HelpFileTest : public QObject {
    Q_OBJECT
private slots:
    void foundBesideTheProgram_data();
    void foundBesideTheProgram();
    void windowOpensTheTopicOfTheFile();
    void windowWithoutAHelpFileSaysWhereItBelongs();
    void helpAskedForInAModalDialogCanBeUsed();
    void everyTopicOpensWithItsHeadingAtTheTop_data();
    void everyTopicOpensWithItsHeadingAtTheTop();
    void escapeAndCtrlWCloseTheWindow_data();
    void escapeAndCtrlWCloseTheWindow();
    void theContentsLinkEverySection();
};

void HelpFileTest::foundBesideTheProgram_data() {
    QTest::addColumn<QStringList>("present");  // help files that exist, relative to a prefix
    QTest::addColumn<QString>("found");        // the one found, empty for none
    const QString installed = QStringLiteral("share/tallyform/help/tallyform.html");
    const QString built = QStringLiteral("bin/share/tallyform/help/tallyform.html");
    QTest::newRow("installed: <bindir>/../share/tallyform") << QStringList{installed} << installed;
    QTest::newRow("build folder: share/tallyform beside the program") << QStringList{built} << built;
    // Both files exist in this row, and the one under the prefix's own share folder must win over
    // the one under bin.
    QTest::newRow("the installed one comes first") << QStringList{built, installed} << installed;
    QTest::newRow("none") << QStringList{} << QString();
    // The trailing slash makes the test body create a folder with the help file's name, so a
    // lookup that accepts anything existing under that name fails here.
    QTest::newRow("a folder of that name is no file") << QStringList{installed + QStringLiteral("/")} << QString();
}

void HelpFileTest::foundBesideTheProgram() {
    QFETCH(QStringList, present);
    QFETCH(QString, found);
    QTemporaryDir prefix;
    QDir root(prefix.path());
    QVERIFY(root.mkpath(QStringLiteral("bin")));
    for (const QString& file : present) {
        if (file.endsWith(QLatin1Char('/'))) {
            QVERIFY(root.mkpath(file));
        } else {
            QVERIFY(root.mkpath(QFileInfo(file).path()));
            WriteTextFile(root.filePath(file), "<html></html>");
        }
    }
    const QString expected = found.isEmpty() ? QString() : root.filePath(found);
    // The paths are compared as strings, so the installed file must come back as prefix/share/...
    // with no "bin/.." left in it.
    QCOMPARE(HelpFilePath(root.filePath(QStringLiteral("bin"))), expected);
}

void HelpFileTest::windowOpensTheTopicOfTheFile() {
    const QString helpFile = HelpFilePath(QStringLiteral(TALLYFORM_BUILD_FOLDER));
    QVERIFY(!helpFile.isEmpty());
    HelpWindow window(helpFile);
    window.ShowTopic(QStringLiteral("row-plot-id"));
    // toLocalFile leaves the fragment out, which is why the file and the topic are compared
    // separately.
    QCOMPARE(window.browser()->source().toLocalFile(), helpFile);
    QCOMPARE(window.browser()->source().fragment(), QStringLiteral("row-plot-id"));
    QVERIFY(window.browser()->toPlainText().contains(QStringLiteral("Numeric Plot Identifier")));
}

void HelpFileTest::windowWithoutAHelpFileSaysWhereItBelongs() {
    // The braces matter: with round brackets this line would declare a function instead of a
    // window.
    HelpWindow window{QString()};
    window.ShowTopic(QStringLiteral("contents"));
    QVERIFY(window.isVisible());
    const QString text = window.browser()->toPlainText();
    QVERIFY2(text.startsWith(QStringLiteral("The help file is missing.")), qPrintable(text));
    const QString first =
        QDir(DataFolders(QCoreApplication::applicationDirPath()).first()).filePath(QString::fromLatin1(kHelpFileName));
    QVERIFY2(text.contains(first), qPrintable(text));
}

void HelpFileTest::helpAskedForInAModalDialogCanBeUsed() {
    QtPlatform platform;
    QWidget owner;
    QVERIFY(ShowActive(&owner));
    QDialog dialog(&owner);
    // Starting at -1 keeps a click that was never sent apart from one that was sent but blocked,
    // which gives 0.
    int presses = -1;
    // The timer is set before exec, so its function runs inside the dialog's own event loop, while
    // the dialog is modal.
    QTimer::singleShot(0, [&] {
        platform.ShowHelp(&dialog, QStringLiteral("contents"));
        HelpWindow* help = platform.helpWindow();
        if (help == nullptr || !QTest::qWaitForWindowExposed(help)) return;
        // A click as the window system delivers it, where modal dialogs block other windows.
        PressCounter counter;
        QWidget* text = help->browser()->viewport();
        text->installEventFilter(&counter);
        // The click goes to the native window, so the point is mapped from the viewport to window
        // coordinates, and Qt finds the widget under it.
        QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, text->mapTo(help, QPoint(20, 20)));
        presses = counter.presses;
        dialog.reject();
    });
    dialog.exec();
    QCOMPARE(presses, 1);
}

void HelpFileTest::everyTopicOpensWithItsHeadingAtTheTop_data() {
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("heading");
    // The last topics are the hard ones: a page cannot scroll past its end, so a heading with
    // little text below it could stop short of the top.
    QTest::newRow("the last topic") << "about"
                                    << "About Tallyform";
    QTest::newRow("the one before it") << "keys"
                                       << "Keyboard shortcuts and help";
    QTest::newRow("one in the middle") << "detect-fields"
                                       << "Detect Fields from Header";
}

void HelpFileTest::everyTopicOpensWithItsHeadingAtTheTop() {
    QFETCH(QString, topic);
    QFETCH(QString, heading);
    HelpWindow window(HelpFilePath(QStringLiteral(TALLYFORM_BUILD_FOLDER)));
    window.resize(window.width(), 1500);  // taller than what follows the last heading
    // The window is first exposed on another topic, so the second ShowTopic has to move a page
    // that is already laid out.
    window.ShowTopic(QStringLiteral("contents"));
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.ShowTopic(topic);
    QTextBrowser* browser = window.browser();
    // The first line in view is the topic's heading.
    const int top = browser->verticalScrollBar()->value();
    QTextBlock block = browser->document()->begin();
    // Skips each block that ends at or above the scroll position. With top at 500, a block from
    // 470 to 500 is skipped and one starting at 500 is taken. If none is left, the empty text
    // fails the comparison.
    while (block.isValid() && block.layout()->position().y() + block.layout()->boundingRect().height() <= top) {
        block = block.next();
    }
    QCOMPARE(block.text(), heading);
}

void HelpFileTest::escapeAndCtrlWCloseTheWindow_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("Esc") << QKeySequence(Qt::Key_Escape);
    QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W);
}

void HelpFileTest::escapeAndCtrlWCloseTheWindow() {
    QFETCH(QKeySequence, keys);
    HelpWindow window(HelpFilePath(QStringLiteral(TALLYFORM_BUILD_FOLDER)));
    window.ShowTopic(QStringLiteral("about"));
    QVERIFY(ShowActive(&window));
    window.browser()->setFocus();
    // The keys go to the text browser, which has the focus in normal use, so it must not swallow
    // them.
    QTest::keySequence(window.browser(), keys);
    QVERIFY(!window.isVisible());
    window.ShowTopic(QStringLiteral("keys"));  // and it opens again
    QVERIFY(window.isVisible());
}

void HelpFileTest::theContentsLinkEverySection() {
    QFile file(HelpFilePath(QStringLiteral(TALLYFORM_BUILD_FOLDER)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    const qsizetype listEnd = html.indexOf(QStringLiteral("</ul>"));
    // Without this check a missing list end would give -1, and left(-1) returns the whole text, so
    // links outside the contents would count too.
    QVERIFY(listEnd > 0);
    const QString contents = html.left(listEnd);
    QStringList missing;
    // Finds h2 headings that begin with a named anchor. An anchor named keys makes href="#keys"
    // required in the contents. Names without a link are collected, so one failure reports them
    // together.
    const QRegularExpression section(QStringLiteral("<h2><a name=\"([^\"]+)\">"));
    for (const QRegularExpressionMatch& match : section.globalMatch(html)) {
        if (!contents.contains(QStringLiteral("href=\"#%1\"").arg(match.captured(1)))) missing << match.captured(1);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

QTEST_MAIN(HelpFileTest)
#include "HelpFileTest.moc"
