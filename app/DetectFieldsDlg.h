#ifndef TALLYFORM_APP_DETECTFIELDSDLG_H
#define TALLYFORM_APP_DETECTFIELDSDLG_H

#include <QDialog>

class Platform;
class QLabel;
class QPushButton;
class QTreeWidget;
struct FormSettings;
struct HeaderMapping;

// The proposal of Detect Fields from Header, shown before the form changes: one line per column of
// the input file's first line with its name, the attribute it gives and the units, or why it is left
// alone. Apply (OK) accepts it, Cancel rejects it; the dialog itself changes nothing. Created by the
// main form view for one proposal and run modally.
class CDetectFieldsDlg : public QDialog {
    Q_OBJECT
public:
    CDetectFieldsDlg(Platform* platform, QWidget* parent);

    // Shows `mapping` of the file `fileName`; `proposed` is the form with the mapping on it, whose
    // units the list shows. Apply is offered only when a column names an attribute.
    void ShowProposal(const HeaderMapping& mapping, const FormSettings& proposed, const QString& fileName);

    QTreeWidget* list() const { return list_; }
    // The lines over the list: the file, how many columns name an attribute, what is missing.
    QLabel* status() const { return status_; }
    QPushButton* applyButton() const { return applyButton_; }

private:
    Platform* platform_;
    QLabel* status_;
    QTreeWidget* list_;
    QPushButton* applyButton_;
};

#endif
