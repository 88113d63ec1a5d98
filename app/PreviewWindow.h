#ifndef TALLYFORM_APP_PREVIEWWINDOW_H
#define TALLYFORM_APP_PREVIEWWINDOW_H

#include <QWidget>

class CodeDefinitions;
class PreviewModel;
class QLabel;
class QPushButton;
class QTableView;
struct FormSettings;

// The mapping preview: a window beside the main form showing what the form's mapping makes of the
// first lines of the input file, line by line, with the GRM record in a fixed-width font under a
// ruler of its columns and each failing line marked with the attribute and the message Process
// would show; its Check Whole File asks for every line to be checked. Never writes a file (its size and position go to the user profile when it closes).
// Created by the main form view when it is first asked for and kept, shown or hidden, for the
// view's life; the view refills it whenever the form changes.
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget* parent);
    ~PreviewWindow() override;

    // Shows the preview of the form's mapping as it is now.
    void Refresh(const FormSettings& form, const CodeDefinitions& definitions);

    // Shows the window, raised and active. The first time it takes the size and position it had
    // when it was last closed showing lines, kept in the user profile, or else a size that fits the
    // table, its ruler and the record whole; a window so fitted while it shows no lines grows to fit
    // the lines' columns when lines first show.
    void ShowRaised();

    PreviewModel* model() const { return model_; }
    QTableView* table() const { return table_; }
    // The line over the table: where the lines come from and where Process would stop, or why
    // no lines can be shown.
    QLabel* status() const { return status_; }
    QPushButton* refreshButton() const { return refreshButton_; }
    QPushButton* checkButton() const { return checkButton_; }

signals:
    // The user asked for the form to be read again.
    void refreshRequested();
    // The user asked for the whole input to be checked.
    void checkRequested();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    // The size that shows the whole table, within the screen.
    QSize TableFit() const;
    // Keeps the window's size and position in the user profile for the next time it opens, when it
    // shows lines: a window without them lacks the columns of the attributes the form reads.
    void SaveGeometry() const;

    PreviewModel* model_;
    QLabel* status_;
    QTableView* table_;
    QPushButton* refreshButton_;
    QPushButton* checkButton_;
    bool placed_ = false;
    bool fittedWithoutLines_ = false;  // sized by TableFit while it showed no lines
};

#endif
