#include <QFontMetrics>
#include <QIcon>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

#include "tests/app/AppTestSupport.h"
#include "app/PreviewModel.h"
#include "app/QtText.h"
#include "definitions/CodeDefinitions.h"
#include "settings/FormSettings.h"

namespace {

using enum TreeAttribute;

// A header line and three trees; the second tree's DBH is too large for its four columns.
const QByteArray kInventory =
    "plot,tree,species,dbh,height\r\n"
    "7,1,DF,12.34,87\r\n"
    "7,2,WP,1234.5,60\r\n"
    "7,3,L,8.0,41\r\n";

// Columns 22 to 48 of a record whose attributes after the DBH are not read.
const QString kBlankFields(27, QLatin1Char(' '));

// Whether every character a record or the ruler holds takes the same width in `font`.
bool EvenWidth(const QVariant& font) {
    // A variant that holds no font yields the application's default font here, so a missing font
    // role is measured as that font.
    const QFontMetrics metrics(font.value<QFont>());
    const int width = metrics.horizontalAdvance(QLatin1Char(' '));
    for (char c : std::string_view("0123456789.-ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
        // One character of another width would shift the rest of a record away from the ruler
        // above it.
        if (metrics.horizontalAdvance(QLatin1Char(c)) != width) return false;
    }
    return true;
}

}  // namespace

// The preview's table model over the engine's preview of a small inventory.
class PreviewModelTest : public QObject {
    Q_OBJECT
private slots:
    void init();

    void showsEachLineWithItsTextsAndRecord();
    void marksTheFailingLineAndItsAttribute();
    void followsAChangedForm();
    void titlesNameThePositionsAndTheRecordColumns();
    void aFormThatCannotBePreviewedShowsNoLines();
    void controlBytesShowEscaped();

private:
    // An index outside the model gives an empty string, so a wrong row or column shows up as a
    // failed comparison.
    QString Text(int row, int column) const { return model->index(row, column).data().toString(); }
    QString Title(int column) const { return model->headerData(column, Qt::Horizontal).toString(); }

    // Shared by all the tests, as Qt Test runs them on one object; init writes trees.csv afresh
    // because some tests overwrite it.
    QTemporaryDir dir;
    FormSettings form;
    CodeDefinitions definitions;
    std::unique_ptr<PreviewModel> model;
};

void PreviewModelTest::init() {
    form = FormSettings();
    form.inputFileName = PathFromQString(WriteTextFile(dir.filePath("trees.csv"), kInventory));
    form.outputFileName = PathFromQString(dir.filePath("trees.grm"));
    form.inputFormat = Delimited;
    form.hasHeader = 1;
    form.headerLineCount = 1;
    // The last three values are the field number, then the first and last column, which stay 0 for
    // delimited input.
    form.row(PlotId) = {1, 1, 0, 0};
    form.row(SpeciesCode) = {1, 3, 0, 0};
    form.row(Dbh) = {1, 4, 0, 0};
    model = std::make_unique<PreviewModel>();
    model->Update(form, definitions);
}

void PreviewModelTest::showsEachLineWithItsTextsAndRecord() {
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->columnCount(), 5);  // line, plot, species, DBH, record
    // The record comes last, after the attributes, so its index moves when an attribute is added.
    QCOMPARE(model->recordColumn(), 4);
    QCOMPARE(model->ColumnOfAttribute(SpeciesCode), 2);
    QCOMPARE(model->ColumnOfAttribute(Height), -1);
    QCOMPARE(model->AttributeOfColumn(3), Slot(Dbh));

    const QStringList first = {Text(0, 0), Text(0, 1), Text(0, 2), Text(0, 3)};
    QCOMPARE(first, (QStringList{"2", "7", "DF", "12.34"}));
    // The cell keeps the input's 12.34 while the record holds 12.3. The parts add up to 21 + 27 +
    // 1 = 49 characters, the ruler's width.
    QCOMPARE(Text(0, 4), "   7  11.00001DF 12.3" + kBlankFields + "0");
    QCOMPARE(Text(2, 0), QStringLiteral("4"));
    // The third record is still converted after the second has failed. Its tree number 3 does not
    // come from the tree field, which the form leaves unmapped.
    QCOMPARE(Text(2, 4), "   7  31.00001L   8.0" + kBlankFields + "0");
    QVERIFY(EvenWidth(model->index(0, 4).data(Qt::FontRole)));
    QVERIFY(!model->index(0, 0).data(PreviewModel::LineFailsRole).toBool());
    QVERIFY(!model->index(0, 3).data(Qt::BackgroundRole).isValid());
    // Building the preview must not create the output file the form names.
    QVERIFY(!QFile::exists(dir.filePath("trees.grm")));
}

void PreviewModelTest::marksTheFailingLineAndItsAttribute() {
    QCOMPARE(Text(1, 0), QStringLiteral("3"));
    QCOMPARE(Text(1, 3), QStringLiteral("1234.5"));
    QCOMPARE(Text(1, 4), QStringLiteral("error processing dbh"));  // in place of the record
    for (int column = 0; column < model->columnCount(); ++column) {
        const QModelIndex cell = model->index(1, column);
        QVERIFY(cell.data(PreviewModel::LineFailsRole).toBool());
        QVERIFY(cell.data(Qt::BackgroundRole).isValid());
        // The whole line is marked as failing, but only column 3, the DBH, as the cause.
        QCOMPARE(cell.data(PreviewModel::AttributeFailsRole).toBool(), column == 3);
        QVERIFY(cell.data(Qt::ToolTipRole).toString().contains("error processing dbh"));
    }
    QVERIFY(model->index(1, 3).data(Qt::BackgroundRole) != model->index(1, 1).data(Qt::BackgroundRole));
    QVERIFY(model->index(1, 3).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(model->index(1, 4).data(Qt::ForegroundRole).isValid());
    QVERIFY(!model->index(1, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(model->index(1, 0).data(Qt::ToolTipRole).toString().contains("1234.5"));
}

void PreviewModelTest::followsAChangedForm() {
    // The spy has to be connected before Update, or it would miss the reset.
    QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);
    form.row(Dbh).fieldNumber = 5;    // the height column, which every line can convert
    form.row(TreeId) = {1, 2, 0, 0};  // a new column, in attribute order
    model->Update(form, definitions);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model->columnCount(), 6);
    // The tree column lands between plot and species, which moves DBH from column 3 to 4 and the
    // record from 4 to 5.
    QCOMPARE(model->ColumnOfAttribute(TreeId), 2);
    QCOMPARE(Title(4), QStringLiteral("DBH\nfield 5"));
    QCOMPARE(Text(1, 4), QStringLiteral("60"));
    QCOMPARE(Text(1, 5), "   7  21.00001WP 60.0" + kBlankFields + "0");
    for (int row = 0; row < model->rowCount(); ++row) {
        QVERIFY(!model->index(row, 0).data(PreviewModel::LineFailsRole).toBool());
        QVERIFY(!model->index(row, 4).data(Qt::BackgroundRole).isValid());
    }
}

void PreviewModelTest::titlesNameThePositionsAndTheRecordColumns() {
    QCOMPARE(Title(0), QStringLiteral("Line"));
    QCOMPARE(Title(2), QStringLiteral("Species\nfield 3"));
    QCOMPARE(model->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(),
             QStringLiteral("Species Code (required)"));
    const QString ruler = QStringLiteral(
        "         1         2         3         4         \n"
        "1234567890123456789012345678901234567890123456789");
    QCOMPARE(Title(4), ruler);
    QCOMPARE(PreviewModel::RecordRuler(), ruler);
    // The header needs an even font as well as the cells, or the ruler would not line up with the
    // records.
    QVERIFY(EvenWidth(model->headerData(4, Qt::Horizontal, Qt::FontRole)));

    // A column formatted file: the titles give the columns, and the cut follows them.
    WriteTextFile(PathToQString(form.inputFileName), "header\r\n   7DF  12.3\r\n");
    form.inputFormat = ColumnFormatted;
    form.row(PlotId) = {1, 0, 1, 4};
    form.row(SpeciesCode) = {1, 0, 5, 6};
    form.row(Dbh) = {1, 0, 7, 12};
    model->Update(form, definitions);
    // Columns count from 1 and include both ends: 7-12 of the data line is "  12.3", whose leading
    // blanks do not stop the conversion.
    QCOMPARE(Title(3), QStringLiteral("DBH\ncolumns 7-12"));
    QCOMPARE(Text(0, 2), QStringLiteral("DF"));
    QCOMPARE(Text(0, 4), "   7  11.00001DF 12.3" + kBlankFields + "0");
}

void PreviewModelTest::aFormThatCannotBePreviewedShowsNoLines() {
    form.inputFormat = NoInputFormat;
    model->Update(form, definitions);
    QCOMPARE(model->rowCount(), 0);
    // The attributes are still mapped in the form, yet they get no columns while there is no
    // preview.
    QCOMPARE(model->columnCount(), 2);  // the line and the record
    QCOMPARE(model->preview().problem, std::string("Select Input Data File format."));
    QVERIFY(!model->index(0, 0).isValid());
}

void PreviewModelTest::controlBytesShowEscaped() {
    // An escape sequence that would clear a terminal, in a species code too long to write, and a
    // bell after a DBH.
    WriteTextFile(PathToQString(form.inputFileName), "plot,tree,species,dbh\r\n7,1,D\x1b[2JF,1234.5\x07\r\n");
    model->Update(form, definitions);
    // Each control byte becomes a visible \x and two hex digits, while the printable characters
    // around it stay as they are.
    QCOMPARE(Text(0, 2), QStringLiteral("D\\x1B[2JF"));
    QCOMPARE(Text(0, 3), QStringLiteral("1234.5\\x07"));
    // The tooltip quotes the species text in the same escaped form, so the raw byte does not reach
    // the screen that way either.
    QVERIFY(model->index(0, 0).data(Qt::ToolTipRole).toString().endsWith(QStringLiteral("(text \"D\\x1B[2JF\")")));
}

QTEST_MAIN(PreviewModelTest)
#include "PreviewModelTest.moc"
