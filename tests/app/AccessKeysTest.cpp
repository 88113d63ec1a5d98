#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <map>
#include <memory>

#include "tests/app/AppTestSupport.h"
#include "tests/app/ScriptedPlatform.h"
#include "app/CheckListWindow.h"
#include "app/MainFrame.h"
#include "app/PreviewWindow.h"
#include "app/TallyformApp.h"
#include "app/TallyformView.h"

namespace {

using enum TreeAttribute;

// One caption of a window that marks an access key, and whether it holds the key (a press of the
// key reaches it). A menu of the menu bar always holds its key.
struct AccessKeyItem {
    QString caption;
    bool holdsKey = false;
    bool menuBarMenu = false;
};

// Every caption of `window` that marks an access key, by key: its buttons, labels that lend their
// key to a buddy, checkable group boxes and, when it has one, the menus of its menu bar.
std::map<QString, QList<AccessKeyItem>> AccessKeyItems(QWidget* window) {
    std::map<QString, QList<AccessKeyItem>> items;
    auto add = [&](const QString& caption, bool holds, bool menu = false) {
        const QKeySequence key = QKeySequence::mnemonic(caption);
        if (!key.isEmpty()) items[key.toString()].append({caption, holds, menu});
    };
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() != window) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            add(button->text(), button->shortcut() == QKeySequence::mnemonic(button->text()));
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->buddy() != nullptr) add(label->text(), true);
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            if (group->isCheckable()) add(group->title(), true);
        } else if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
            for (const QAction* menu : bar->actions()) add(menu->text(), true, true);
        }
    }
    return items;
}

// The access keys of `window` that do not do one whole thing at one press: keys two captions hold,
// and keys marked by a caption that does not hold them unless a menu of the menu bar does (the
// rule that resolves a key shared with a menu).
QStringList AccessKeyProblems(QWidget* window) {
    QStringList problems;
    for (const auto& [key, items] : AccessKeyItems(window)) {
        QStringList holders;
        bool menuHolds = false;
        for (const AccessKeyItem& item : items) {
            if (item.holdsKey) holders << item.caption;
            menuHolds = menuHolds || item.menuBarMenu;
        }
        if (holders.size() > 1)
            problems << QStringLiteral("%1 held by %2").arg(key, holders.join(QStringLiteral(", ")));
        for (const AccessKeyItem& item : items) {
            if (!item.holdsKey && !menuHolds)
                problems << QStringLiteral("%1 marked by %2 opens nothing").arg(key, item.caption);
        }
    }
    if (!problems.isEmpty()) problems.prepend(window->windowTitle() + QLatin1Char(':'));
    return problems;
}

// Within one menu every item's key is its own.
QStringList MenuProblems(const QMenu* menu) {
    QStringList problems;
    std::map<QString, QStringList> byKey;
    for (const QAction* item : menu->actions()) {
        const QKeySequence key = QKeySequence::mnemonic(item->text());
        if (!key.isEmpty()) byKey[key.toString()] << item->text();
    }
    for (const auto& [key, items] : byKey) {
        if (items.size() > 1) problems << QStringLiteral("%1: %2 in %3").arg(key, items.join(", "), menu->title());
    }
    return problems;
}

}  // namespace

// The access keys of every window: no two items of a window share a key without the rule that
// resolves it, and the keys the menu bar shares with the form open their menus at the first press.
class AccessKeysTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void noWindowSharesAnAccessKeyUnresolved();
    void menuKeysOpenTheirMenuAtTheFirstPress_data();
    void menuKeysOpenTheirMenuAtTheFirstPress();
    void theFormsOwnKeysStillWorkAtOnePress();

private:
    QWidget* Form() const { return app->view()->form(); }
    QMenu* Menu(int index) const { return app->mainFrame()->menuBar()->actions().at(index)->menu(); }

    std::unique_ptr<ScriptedPlatform> platform;
    std::unique_ptr<CTallyformApp> app;
};

void AccessKeysTest::init() {
    platform = std::make_unique<ScriptedPlatform>();
    app = std::make_unique<CTallyformApp>(platform.get());
    QVERIFY(app->InitInstance({}));
    QVERIFY(ShowActive(app->mainFrame()));
}

void AccessKeysTest::cleanup() {
    app.reset();
    platform.reset();
}

void AccessKeysTest::noWindowSharesAnAccessKeyUnresolved() {
    QStringList problems = AccessKeyProblems(app->mainFrame());
    for (const QAction* menu : app->mainFrame()->menuBar()->actions()) problems << MenuProblems(menu->menu());

    // The dialogs, each while it is open.
    int dialogs = 0;
    for (int command :
         {kSpeciesDefinitionsCommand, kStatusDefinitionsCommand, kValueDefinitionsCommand, kAppAboutCommand}) {
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++dialogs;
                problems << AccessKeyProblems(dialog);
                dialog->reject();
            }
        });
        app->mainFrame()->action(command)->trigger();
    }
    QCOMPARE(dialogs, 4);

    app->mainFrame()->action(kPreviewCommand)->trigger();
    QVERIFY(app->view()->previewWindow() != nullptr);
    problems << AccessKeyProblems(app->view()->previewWindow());

    // The whole-file check's list, once a check has listed.
    QVERIFY(app->view()->LoadSettingsFile(ExamplePath("inventory.fmt")));
    EditOf(Form(), kInputFileNameEdit)->setText(ExamplePath("inventory.csv"));
    app->view()->previewWindow()->checkButton()->click();
    QVERIFY(app->view()->checkListWindow() != nullptr);
    problems << AccessKeyProblems(app->view()->checkListWindow());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n"))));
}

void AccessKeysTest::menuKeysOpenTheirMenuAtTheFirstPress_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("menu");   // its place on the menu bar
    QTest::addColumn<int>("focus");  // the control with the focus
    QTest::newRow("Alt+F in the output file name") << int(Qt::Key_F) << 0 << kOutputFileNameEdit;
    QTest::newRow("Alt+F on a check box") << int(Qt::Key_F) << 0 << RowIds(PlotId).includeBox;
    QTest::newRow("Alt+F on the delimited button") << int(Qt::Key_F) << 0 << kDelimitedRadio;
    QTest::newRow("Alt+F on Process") << int(Qt::Key_F) << 0 << kProcessButton;
    QTest::newRow("Alt+H in the input file name") << int(Qt::Key_H) << 2 << kInputFileNameEdit;
    QTest::newRow("Alt+H on the header box") << int(Qt::Key_H) << 2 << kHasHeaderBox;
    QTest::newRow("Alt+E on the column button") << int(Qt::Key_E) << 1 << kColumnFormattedRadio;
}

void AccessKeysTest::menuKeysOpenTheirMenuAtTheFirstPress() {
    QFETCH(int, key);
    QFETCH(int, menu);
    QFETCH(int, focus);
    QWidget* focused = app->view()->control(focus);
    focused->setFocus();
    QCOMPARE(QApplication::focusWidget(), focused);
    const auto* column = FindControl<QRadioButton>(Form(), kColumnFormattedRadio);
    const auto* header = FindControl<QAbstractButton>(Form(), kHasHeaderBox);

    QTest::keyClick(focused, Qt::Key(key), Qt::AltModifier);
    QTRY_VERIFY(Menu(menu)->isVisible());
    QCOMPARE(QApplication::activePopupWidget(), Menu(menu));
    QVERIFY(!column->isChecked() && !header->isChecked());
    QVERIFY(!column->hasFocus() && !header->hasFocus());
    Menu(menu)->close();
    QVERIFY(platform->events.isEmpty());
}

void AccessKeysTest::theFormsOwnKeysStillWorkAtOnePress() {
    QWidget* field = app->view()->control(kInputFileNameEdit);
    field->setFocus();
    auto* delimited = FindControl<QRadioButton>(Form(), kDelimitedRadio);
    QTest::keyClick(field, Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY(delimited->isChecked());
    QCOMPARE(app->view()->settings().inputFormat, int(Delimited));  // the click read the form
    QTest::keyClick(delimited, Qt::Key_V, Qt::AltModifier);
    QTRY_VERIFY(app->view()->previewWindow() != nullptr && app->view()->previewWindow()->isVisible());
}

QTEST_MAIN(AccessKeysTest)
#include "AccessKeysTest.moc"
