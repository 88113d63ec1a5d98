#ifndef TALLYFORM_APP_SPECIESDEFINITIONSDLG_H
#define TALLYFORM_APP_SPECIESDEFINITIONSDLG_H

#include <QDialog>

#include <array>

#include "definitions/VariantCatalogue.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The species definitions dialog, on template 131: the user picks a GRM variant and types, beside
// each of its GRM species codes, the own codes that stand for that species. The dialog edits its
// members only; the species definitions command fills them before a modal run and stores them after
// OK. Created once with its owner and kept while the owner lives, so the reference list shows the
// entry last picked at the next opening.
class CSpeciesDefinitionsDlg : public QDialog {
    Q_OBJECT

public:
    explicit CSpeciesDefinitionsDlg(QWidget* parent = nullptr);

    // Shows the members, applies the selected variant to the rows and runs the dialog modally. After
    // OK the members hold what the controls showed; after Cancel nothing was taken from them.
    int exec() override;

    // Takes every control's value into the members and closes the dialog with OK.
    void accept() override;

    // The variant shown: its position in the variant list, 0 to 20.
    int selectedVariant = kDefaultVariantIndex;
    // The user's codes of each row exactly as typed, comma separated; row r on screen is entry r - 1.
    SpeciesRowCodes rowLists;
    // The GRM species code of each row for selectedVariant; empty beyond its species count.
    SpeciesRowCodes rowCodes;
    // The entry picked in the species reference list; shown again, never stored.
    int referenceSelection = 0;

    // The read-only code box and the editable list box of a row, 0 to 117.
    QLabel* codeBox(int row) const { return codeBoxes_[row]; }
    QLineEdit* listBox(int row) const { return listBoxes_[row]; }

private:
    // The dialog opening: shows the members, applies the variant and enables its rows.
    void OnInitDialog();
    // The user picked a variant: takes what the controls hold, then applies the new variant.
    void OnVariantChanged();
    // Enables the list boxes of the variant's rows, disables the others (rows 1 to 8 always stay
    // enabled) and shows the members again.
    void EnableRowsForVariant();

    void ShowData();
    void TakeData();

    QPushButton* okButton_ = nullptr;
    QComboBox* variantList_ = nullptr;
    QComboBox* referenceList_ = nullptr;
    // The two boxes of every row, found once by their ids so that every operation works by row.
    std::array<QLabel*, kSpeciesRowCount> codeBoxes_{};
    std::array<QLineEdit*, kSpeciesRowCount> listBoxes_{};
};

#endif
