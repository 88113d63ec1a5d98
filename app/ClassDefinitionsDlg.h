#ifndef TALLYFORM_APP_CLASSDEFINITIONSDLG_H
#define TALLYFORM_APP_CLASSDEFINITIONSDLG_H

#include <QDialog>

#include <span>
#include <string>
#include <vector>

#include "resources/DialogTemplate.h"

class QLineEdit;
class QPushButton;

// A fixed-size definitions dialog with one box of codes per class: the base of the tree status and
// tree value dialogs. It edits classLists only: the definitions command fills them before a modal
// run and stores them after OK. Created once with its owner and kept while the owner lives.
class CClassDefinitionsDlg : public QDialog {
    Q_OBJECT

public:
    // Shows classLists in the boxes and runs the dialog modally.
    int exec() override;

    // Takes the text of every box into classLists, as typed, and closes the dialog with OK.
    void accept() override;

    // The user's codes of each class exactly as typed, comma separated, in class order.
    std::vector<std::string> classLists;

    // The box of a class, in class order.
    QLineEdit* classBox(int index) const { return boxes_[index]; }

protected:
    // Builds `dialog` with the boxes of the classes, in class order, at `boxIds`.
    CClassDefinitionsDlg(const DialogTemplate& dialog, std::span<const int> boxIds, QWidget* parent);

    QPushButton* cancelButton() const { return cancelButton_; }

private:
    std::vector<QLineEdit*> boxes_;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

#endif
