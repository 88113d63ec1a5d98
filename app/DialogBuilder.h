#ifndef TALLYFORM_APP_DIALOGBUILDER_H
#define TALLYFORM_APP_DIALOGBUILDER_H

#include <QWidget>

class QRadioButton;

#include "app/DialogUnits.h"
#include "resources/DialogTemplate.h"

// The widget property that holds a control's numeric id.
inline constexpr char kControlIdProperty[] = "controlId";
// The widget property that holds the id of a window or form whose controls have ids: its
// template's, or the fixed id of a window of the program's own. Control ids are unique within one
// such window only.
inline constexpr char kWindowIdProperty[] = "windowId";

// Builds the widgets of a dialog template: one child of the parent per control, placed at its
// rectangle converted by the given units, in template order (which is also the tab order). Labels and
// frames are QLabel and QGroupBox, edits QLineEdit, buttons QPushButton, QCheckBox and QRadioButton,
// lists QComboBox and QListWidget, pictures QLabel with the image. Holds nothing; use it and drop it.
class DialogBuilder {
public:
    explicit DialogBuilder(const DialogUnits& units) : units_(units) {}

    // Creates every control of `dialog` in `parent`, sizes the parent to the template's size (fixed,
    // for a window without a sizing border) and sets the template's caption as the window title
    // when it has one. The parent keeps the template's id as its window id, as a control keeps its own.
    void Build(const DialogTemplate& dialog, QWidget* parent) const;

    // Creates one control in `parent`.
    QWidget* CreateControl(const ControlTemplate& control, QWidget* parent) const;

private:
    DialogUnits units_;
};

// The id kept on a control; kStaticId for a widget that is not a control of a template.
int ControlId(const QWidget* widget);

// The window id kept on a window or form; kNoWindowId for any other widget.
inline constexpr int kNoWindowId = 0;
int WindowId(const QWidget* widget);

// The window id of the nearest window or form that holds `widget`, itself not included;
// kNoWindowId when none does.
int HoldingWindowId(const QWidget* widget);

// The control with the given id among the descendants of `root`; null when there is none.
QWidget* FindControl(const QWidget* root, int id);

template <typename Widget>
Widget* FindControl(const QWidget* root, int id) {
    return qobject_cast<Widget*>(FindControl(root, id));
}

// Sets or clears a radio button; clearing the checked button of a group leaves the group with none.
// Tab then enters the group at its checked button (at its first when none is checked).
void SetRadioChecked(QRadioButton* button, bool checked);

#endif
