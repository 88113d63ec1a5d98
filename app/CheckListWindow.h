#ifndef TALLYFORM_APP_CHECKLISTWINDOW_H
#define TALLYFORM_APP_CHECKLISTWINDOW_H

#include <QWidget>

#include <vector>

#include "app/CheckListFile.h"

#include "definitions/CodeDefinitions.h"
#include "engine/WholeFileCheck.h"
#include "settings/FormSettings.h"

class CheckResultsModel;
class CheckResultsView;
class Platform;
class PreviewModel;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

// The list of a whole-file check: how many records fail and how many values are questionable, each
// by attribute, over the failing lines and questionable values it listed, together in line order
// (line, level, attribute, field text, message; sortable by each, filtered to every result, the
// errors or the warnings), and under it the selected line as the form cuts it, with its record or
// failure, as the mapping preview shows lines. Copy puts the selected rows on the clipboard,
// tab-separated; Save List writes the rows the list shows as CSV. Keeps
// the form's values and the definitions the check ran with, so that a line is read again as the
// check read it whatever changes on the form since; never holds more of the file than that one
// line. Created by the main form view at its first check and kept, shown or hidden, for the
// view's life; each check fills it anew.
class CheckListWindow : public QWidget {
    Q_OBJECT
public:
    CheckListWindow(Platform* platform, QWidget* parent);
    ~CheckListWindow() override;

    // Shows what a check of the input of `form` found, the first line listed selected, and raises
    // the window.
    void ShowReport(const CheckReport& report, const FormSettings& form, const CodeDefinitions& definitions);

    // Puts the selected rows, in the list's order, on the clipboard: cells separated by tabs.
    void CopySelection();
    // Asks for a file and writes the rows the list shows to it as CSV, in the list's order, under a
    // row of the column titles; a file that cannot be written is reported and an existing one left as it was.
    void SaveList();

    CheckResultsModel* model() const { return model_; }
    CheckResultsView* sortedModel() const { return sorted_; }
    QTableView* list() const { return list_; }
    // The lines over the list: the records that fail and the questionable values, each by
    // attribute, and how many are not listed.
    QLabel* counts() const { return counts_; }
    // Which results the list shows: all, the errors or the warnings (CheckResultsView::Shown).
    QComboBox* levelFilter() const { return levelFilter_; }
    // The selected line as the form cuts it, and the line above it that names it.
    PreviewModel* lineModel() const { return lineModel_; }
    QTableView* lineTable() const { return lineTable_; }
    QLabel* lineLabel() const { return lineLabel_; }
    QPushButton* copyButton() const { return copyButton_; }
    QPushButton* saveButton() const { return saveButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowSelectedLine();
    void ShowLevels(int shown);
    void SelectFirstRow();
    // The rows of the list in its order, those selected only or all.
    std::vector<CheckListRow> RowsInOrder(bool selectedOnly) const;

    Platform* platform_;
    CheckResultsModel* model_;
    CheckResultsView* sorted_;
    QLabel* counts_;
    QComboBox* levelFilter_;
    QTableView* list_;
    QLabel* lineLabel_;
    PreviewModel* lineModel_;
    QTableView* lineTable_;
    QPushButton* copyButton_;
    QPushButton* saveButton_;
    FormSettings form_;
    CodeDefinitions definitions_;
};

#endif
