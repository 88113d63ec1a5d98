/*
 * Checks how dialog templates, measured in font-based dialog units, become Qt widgets. The first
 * tests cover the conversion alone: its rounding, shared edges and dependence on the font. The
 * others build one sample dialog from a constant table, then find its controls by id and check
 * their kind, place, flags and radio group behaviour. No application object beyond Qt's own is
 * needed.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "app/DialogBuilder.h"
#include "app/DialogUnits.h"

namespace {

// The two radio groups start at ids 20 and 30, where kGroupStart is set. The group box and the
// label share kStaticId, so that id cannot single out either of them.
constexpr ControlTemplate kControls[] = {
    {ControlKind::GroupBox, kStaticId, "Group", {5, 5, 100, 60}},
    {ControlKind::Label, kStaticId, "Name:", {10, 15, 40, 8}, kAlignRight},
    {ControlKind::Edit, 10, "", {52, 14, 40, 12}},
    {ControlKind::RadioButton, 20, "&One", {10, 30, 40, 10}, kGroupStart},
    {ControlKind::RadioButton, 21, "&Two", {10, 40, 40, 10}},
    {ControlKind::RadioButton, 30, "Three", {60, 30, 40, 10}, kGroupStart},
    {ControlKind::RadioButton, 31, "Four", {60, 40, 40, 10}},
    {ControlKind::CheckBox, 40, "Left text", {10, 70, 60, 10}, kTextLeft},
    {ControlKind::DropDownList, 50, "", {10, 82, 60, 40}, kDisabled},
    {ControlKind::PushButton, 60, "&Go", {80, 82, 40, 14}, kDefaultButton},
};
constexpr DialogTemplate kDialog = {900, "Sample", {130, 100}, kControls};

}  // namespace

class DialogTemplateTest : public QObject {
    Q_OBJECT
private slots:
    void dialogUnitsScaleByAverageWidthAndHeight_data();
    void dialogUnitsScaleByAverageWidthAndHeight();
    void rectanglesKeepAdjacentControlsTouching();
    void unitsFollowTheFont();
    void builderCreatesEveryControlWithItsIdAndPlace();
    void radioGroupsAreSeparateAndMayHoldNone();
};

void DialogTemplateTest::dialogUnitsScaleByAverageWidthAndHeight_data() {
    QTest::addColumn<int>("average");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    // Horizontal units are quarters of the average character width and vertical units are eighths
    // of the height. Here 4 * 6 / 4 = 6, and 4 * 13 / 8 = 6.5, which rounds up to 7.
    QTest::newRow("four units are one average character") << 6 << 13 << 4 << 6 << 7;
    QTest::newRow("eight units are one line") << 6 << 13 << 8 << 12 << 13;
    QTest::newRow("halves round up") << 5 << 13 << 2 << 3 << 3;
    // A large value shows that rounding happens once, at the end: 502 * 7 / 4 = 878.5 gives 879,
    // and 502 * 15 / 8 = 941.25 gives 941.
    QTest::newRow("form width and height") << 7 << 15 << 502 << 879 << 941;
    QTest::newRow("zero") << 7 << 15 << 0 << 0 << 0;
}

void DialogTemplateTest::dialogUnitsScaleByAverageWidthAndHeight() {
    QFETCH(int, average);
    QFETCH(int, height);
    QFETCH(int, units);
    QFETCH(int, x);
    QFETCH(int, y);
    const DialogUnits dialogUnits(average, height);
    QCOMPARE(dialogUnits.ToPixelsX(units), x);
    QCOMPARE(dialogUnits.ToPixelsY(units), y);
}

void DialogTemplateTest::rectanglesKeepAdjacentControlsTouching() {
    // Edges are converted, not sizes, so controls that touch in dialog units touch in pixels.
    const DialogUnits units(7, 15);
    const QRect left = units.ToPixels(DialogRect{3, 3, 5, 5});
    const QRect right = units.ToPixels(DialogRect{8, 3, 5, 5});
    // The shared edge at 8 units becomes 8 * 7 / 4 = 14 pixels for both rectangles. QRect::right()
    // is the last pixel inside, 13 here, hence the added 1.
    QCOMPARE(left.right() + 1, right.left());
}

void DialogTemplateTest::unitsFollowTheFont() {
    QFont small = QApplication::font();
    small.setPixelSize(10);
    QFont large = small;
    large.setPixelSize(20);
    const DialogUnits smallUnits(small);
    const DialogUnits largeUnits(large);
    QVERIFY(smallUnits.averageCharWidth() > 0);
    QCOMPARE(smallUnits.charHeight(), QFontMetrics(small).height());
    // Font metrics are whole pixels and need not double exactly when the pixel size does, so the
    // test asks only for more than one and a half times.
    QVERIFY(largeUnits.ToPixelsX(100) > smallUnits.ToPixelsX(100) * 3 / 2);
    QVERIFY(largeUnits.ToPixelsY(100) > smallUnits.ToPixelsY(100) * 3 / 2);
}

void DialogTemplateTest::builderCreatesEveryControlWithItsIdAndPlace() {
    QWidget dialog;
    const DialogUnits units(6, 12);
    DialogBuilder(units).Build(kDialog, &dialog);

    QCOMPARE(dialog.windowTitle(), QStringLiteral("Sample"));
    // With a width of 6 and a height of 12 each dialog unit is 1.5 pixels both ways, so 130 by 100
    // units become 195 by 150.
    QCOMPARE(dialog.size(), QSize(195, 150));
    auto* edit = FindControl<QLineEdit>(&dialog, 10);
    QVERIFY(edit != nullptr);
    QCOMPARE(ControlId(edit), 10);
    QCOMPARE(edit->geometry(), units.ToPixels(DialogRect{52, 14, 40, 12}));
    QCOMPARE(FindControl<QRadioButton>(&dialog, 21)->text(), QStringLiteral("&Two"));
    QCOMPARE(FindControl<QCheckBox>(&dialog, 40)->layoutDirection(), Qt::RightToLeft);
    QVERIFY(!FindControl<QComboBox>(&dialog, 50)->isEnabled());
    QVERIFY(FindControl<QPushButton>(&dialog, 60)->isDefault());
    edit->setText(QString(40000, QLatin1Char('7')));  // edits hold text of any length
    QCOMPARE(edit->text().size(), 40000);
    QVERIFY(FindControl(&dialog, 77) == nullptr);
    QVERIFY(FindControl<QLineEdit>(&dialog, 60) == nullptr);  // wrong kind

    QList<QLabel*> labels;
    // Labels are picked by their text because static controls share one id.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral("Name:")) labels << label;
    }
    QCOMPARE(labels.size(), 1);
    QCOMPARE(ControlId(labels.first()), kStaticId);
    QVERIFY(labels.first()->alignment() & Qt::AlignRight);
    QCOMPARE(dialog.findChildren<QGroupBox*>().size(), 1);
}

void DialogTemplateTest::radioGroupsAreSeparateAndMayHoldNone() {
    QWidget dialog;
    DialogBuilder(DialogUnits(6, 12)).Build(kDialog, &dialog);
    auto* one = FindControl<QRadioButton>(&dialog, 20);
    auto* two = FindControl<QRadioButton>(&dialog, 21);
    auto* three = FindControl<QRadioButton>(&dialog, 30);
    // A freshly built group has no choice made, a state the form needs for questions not answered
    // yet.
    QVERIFY(!one->isChecked() && !two->isChecked());

    one->click();
    three->click();
    // Both stay checked although the buttons belong to one dialog, which shows that the groups do
    // not exclude each other.
    QVERIFY(one->isChecked() && three->isChecked());
    two->click();
    QVERIFY(!one->isChecked() && two->isChecked() && three->isChecked());
    two->click();  // clicking the chosen button keeps it chosen
    QVERIFY(two->isChecked());

    // Qt ignores setChecked(false) on the checked button of an exclusive group, so emptying a
    // group takes this helper. The click afterwards shows that the group is still exclusive.
    SetRadioChecked(two, false);
    QVERIFY(!one->isChecked() && !two->isChecked());
    one->click();
    QVERIFY(one->isChecked() && !two->isChecked());
}

QTEST_MAIN(DialogTemplateTest)
#include "DialogTemplateTest.moc"
