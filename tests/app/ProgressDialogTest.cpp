/*
 * Drives the progress indication that QtPlatform hands out and inspects the real window behind it.
 * Every test starts from a fresh owner widget and a fresh indicator, feeds it reports through
 * Show, and then looks the window up among the owner's children. The cancel callback only counts,
 * which lets a test tell one request from two.
 */
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <memory>

#include "tests/app/AppTestSupport.h"
#include "app/ProgressDialog.h"
#include "app/QtPlatform.h"

// The Qt platform's progress window: what it shows, and its Cancel.
class ProgressDialogTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void showsTheRecordsAndTheShareRead();
    void cancelEscAndTheCloseBoxCancelOnceAndTheWindowStays_data();
    void cancelEscAndTheCloseBoxCancelOnceAndTheWindowStays();

private:
    // Searches on every call, so the result follows the window's life: null before the first Show,
    // and null again once the indicator is gone.
    ProgressDialog* Dialog() const { return owner->findChild<ProgressDialog*>(); }

    QtPlatform platform;
    std::unique_ptr<QWidget> owner;
    std::unique_ptr<ProgressIndicator> indicator;
    int cancels = 0;
};

void ProgressDialogTest::init() {
    owner = std::make_unique<QWidget>();
    owner->resize(400, 300);
    QVERIFY(ShowActive(owner.get()));
    // The test object is reused for all tests and rows, so the count of the previous one has to
    // go.
    cancels = 0;
    indicator = platform.CreateProgress(owner.get(), QStringLiteral("Processing"), [this] { ++cancels; });
}

void ProgressDialogTest::cleanup() {
    // The indicator goes first, while the owner of its window still exists; a QWidget deletes its
    // children along with itself.
    indicator.reset();
    owner.reset();
}

void ProgressDialogTest::showsTheRecordsAndTheShareRead() {
    QVERIFY(Dialog() == nullptr);  // nothing before the first report
    indicator->Show({16384, 40, QStringLiteral("Records processed: 16,384 (40% of the input read)")});
    ProgressDialog* dialog = Dialog();
    QVERIFY(dialog != nullptr && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Processing"));
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QCOMPARE(dialog->label()->text(), QStringLiteral("Records processed: 16,384 (40% of the input read)"));
    QCOMPARE(dialog->bar()->maximum(), 100);
    QCOMPARE(dialog->bar()->value(), 40);
    QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("Cancel"));
    QVERIFY(dialog->cancelButton()->isEnabled());

    // An input of unknown size (a pipe): the bar only shows that work goes on.
    indicator->Show({32768, -1, QStringLiteral("Records processed: 32,768")});
    // With its minimum at 0 too, a QProgressBar shows a busy animation instead of a share.
    QCOMPARE(dialog->bar()->maximum(), 0);
    QCOMPARE(dialog->label()->text(), QStringLiteral("Records processed: 32,768"));
    QCOMPARE(cancels, 0);

    indicator.reset();
    QVERIFY(Dialog() == nullptr);
}

void ProgressDialogTest::cancelEscAndTheCloseBoxCancelOnceAndTheWindowStays_data() {
    QTest::addColumn<int>("way");  // 0: the button, 1: Esc, 2: the close box
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("the close box") << 2;
}

void ProgressDialogTest::cancelEscAndTheCloseBoxCancelOnceAndTheWindowStays() {
    QFETCH(int, way);
    indicator->Show({0, -1, QStringLiteral("Records processed: 0")});
    ProgressDialog* dialog = Dialog();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // The exposed window must also be the modal one, or input would still reach the owner.
    QCOMPARE(QApplication::activeModalWidget(), dialog);
    auto press = [dialog, way] {
        if (way == 0) dialog->cancelButton()->click();
        if (way == 1) QTest::keyClick(dialog, Qt::Key_Escape);
        if (way == 2) dialog->close();
    };
    press();
    QCOMPARE(cancels, 1);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->cancelButton()->isEnabled());
    QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("Cancelling..."));
    // Reports that still come do not undo it, and pressing again asks nothing more.
    indicator->Show({256, -1, QStringLiteral("Records processed: 256")});
    // For the button this is a click on a disabled button, which Qt ignores; Esc and the close box
    // still reach the dialog, which has to swallow them itself.
    press();
    QTest::keyClick(dialog, Qt::Key_Escape);
    QCOMPARE(cancels, 1);
    QVERIFY(dialog->isVisible());
}

QTEST_MAIN(ProgressDialogTest)
#include "ProgressDialogTest.moc"
