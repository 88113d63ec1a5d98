/*
 * Turns a dialog template into live Qt widgets and finds them again by number. Build creates the
 * controls in template order, then groups the radio buttons, which needs that order, and last
 * sizes and titles the parent. The ids are stored as dynamic properties on the widgets, and the
 * free functions read them back, so the builder itself need not outlive the call. Radio buttons
 * changed by code go through SetRadioChecked, which also keeps the tab stop right.
 */
#include "app/DialogBuilder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <limits>

#include "app/Pictures.h"
#include "app/QtText.h"

namespace {

QWidget* CreateLabel(const ControlTemplate& control, const QRect& rect, QWidget* parent) {
    auto* label = new QLabel(TextToQString(control.text), parent);
    label->setTextFormat(Qt::PlainText);
    Qt::Alignment horizontal = Qt::AlignLeft;
    // Centring is tested last, so it wins when both flags are set.
    if (control.flags & kAlignRight) horizontal = Qt::AlignRight;
    if (control.flags & kAlignCenter) horizontal = Qt::AlignHCenter;
    label->setAlignment(horizontal | Qt::AlignVCenter);
    // Only a rectangle higher than two lines of text wraps, and it then starts at the top. With a
    // font height of 16 pixels, a label 32 high stays on one line, centred vertically, and one 33
    // high wraps.
    label->setWordWrap(rect.height() > 2 * label->fontMetrics().height());
    if (label->wordWrap()) label->setAlignment(horizontal | Qt::AlignTop);
    return label;
}

QWidget* CreatePicture(const ControlTemplate& control, const QRect& rect, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Rendered for the parent's pixel ratio so that the picture stays sharp on a scaled screen.
    label->setPixmap(RenderPicture(TextToQString(control.text), rect.size(), parent->devicePixelRatioF()));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QWidget* CreateCheckBox(const ControlTemplate& control, QWidget* parent) {
    auto* box = new QCheckBox(TextToQString(control.text), parent);
    // Right to left puts the box at the right end with the text before it, aligned towards the box.
    if (control.flags & kTextLeft) box->setLayoutDirection(Qt::RightToLeft);
    return box;
}

QWidget* CreateRadioButton(const ControlTemplate& control, QWidget* parent) {
    return new QRadioButton(TextToQString(control.text), parent);
}

QWidget* CreatePushButton(const ControlTemplate& control, QWidget* parent) {
    auto* button = new QPushButton(TextToQString(control.text), parent);
    // In a dialog Qt makes push buttons auto-default, so a focused one would take over Enter.
    // Switched off, Enter stays with the button flagged as default.
    button->setAutoDefault(false);
    if (control.flags & kDefaultButton) button->setDefault(true);
    return button;
}

QWidget* CreateEdit(const ControlTemplate& control, QWidget* parent) {
    auto* edit = new QLineEdit(TextToQString(control.text), parent);
    edit->setMaxLength(std::numeric_limits<int>::max());  // no length limit
    if (control.flags & kReadOnly) edit->setReadOnly(true);
    return edit;
}

// Puts each run of radio buttons in template order into its own exclusive group; a button flagged
// as the first of a group starts a new run.
void GroupRadioButtons(const QList<std::pair<const ControlTemplate*, QWidget*>>& created, QWidget* parent) {
    // Null means that the next radio button opens a new group. Any other kind of control ends the
    // run: radio A, radio B, radio C flagged as group start, a label and radio D give the groups A
    // with B, C alone and D alone.
    QButtonGroup* group = nullptr;
    for (const auto& [control, widget] : created) {
        if (control->kind != ControlKind::RadioButton) {
            group = nullptr;
            continue;
        }
        if (group == nullptr || (control->flags & kGroupStart)) group = new QButtonGroup(parent);
        // The cast holds because CreateControl makes a QRadioButton for this kind.
        group->addButton(static_cast<QRadioButton*>(widget));
    }
}

// Tab enters a group of radio buttons at its checked button, or at its first when none is checked,
// whichever button had the focus last (Qt moves the group's tab stop to the button that takes the
// focus, checked or not).
void SetTabStopToCheckedButton(QButtonGroup* group) {
    const QList<QAbstractButton*> buttons = group->buttons();
    // For an empty group value(0) gives null, and the loop below has nothing to do.
    QAbstractButton* stop = group->checkedButton() != nullptr ? group->checkedButton() : buttons.value(0);
    for (QAbstractButton* button : buttons) {
        // Only the Tab bit changes, so a button that is not the stop can still take the focus by a
        // click.
        const Qt::FocusPolicy policy = button->focusPolicy();
        button->setFocusPolicy(button == stop ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                              : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

}  // namespace

void DialogBuilder::Build(const DialogTemplate& dialog, QWidget* parent) const {
    QList<std::pair<const ControlTemplate*, QWidget*>> created;
    for (const ControlTemplate& control : dialog.controls) created.append({&control, CreateControl(control, parent)});
    GroupRadioButtons(created, parent);
    parent->resize(units_.ToPixels(dialog.size));
    parent->setProperty(kWindowIdProperty, dialog.id);  // for the help topics of it and its controls
    // Only a top-level window is fixed; a form embedded in another widget can still be resized by
    // its holder.
    if (parent->isWindow() && !dialog.sizingBorder) parent->setFixedSize(units_.ToPixels(dialog.size));
    if (!dialog.caption.empty()) parent->setWindowTitle(TextToQString(dialog.caption));
}

QWidget* DialogBuilder::CreateControl(const ControlTemplate& control, QWidget* parent) const {
    // Converted before the widget exists, because labels choose their wrapping and pictures their
    // size from the pixels.
    const QRect rect = units_.ToPixels(control.rect);
    QWidget* widget = nullptr;
    switch (control.kind) {
        case ControlKind::Label: widget = CreateLabel(control, rect, parent); break;
        case ControlKind::GroupBox: widget = new QGroupBox(TextToQString(control.text), parent); break;
        case ControlKind::Edit: widget = CreateEdit(control, parent); break;
        case ControlKind::PushButton: widget = CreatePushButton(control, parent); break;
        case ControlKind::CheckBox: widget = CreateCheckBox(control, parent); break;
        case ControlKind::RadioButton: widget = CreateRadioButton(control, parent); break;
        case ControlKind::DropDownList: widget = new QComboBox(parent); break;
        case ControlKind::ListBox: widget = new QListWidget(parent); break;
        case ControlKind::Picture: widget = CreatePicture(control, rect, parent); break;
    }
    widget->setProperty(kControlIdProperty, control.id);
    // Controls with kStaticId share that id, so a name made from it would not tell them apart.
    if (control.id != kStaticId) widget->setObjectName(QStringLiteral("control%1").arg(control.id));
    widget->setGeometry(rect);
    if (control.flags & kDisabled) widget->setEnabled(false);
    // A frame created after the controls it surrounds would lie over them and take their clicks,
    // so it goes beneath its siblings.
    if (control.kind == ControlKind::GroupBox) widget->lower();
    return widget;
}

int ControlId(const QWidget* widget) {
    const QVariant id = widget != nullptr ? widget->property(kControlIdProperty) : QVariant();
    return id.isValid() ? id.toInt() : kStaticId;
}

int WindowId(const QWidget* widget) {
    const QVariant id = widget != nullptr ? widget->property(kWindowIdProperty) : QVariant();
    return id.isValid() ? id.toInt() : kNoWindowId;
}

int HoldingWindowId(const QWidget* widget) {
    // The step to the parent comes before the test, which leaves out the widget itself. The climb
    // ends after the first top-level window, so the owner of a dialog is not asked; a widget that
    // is itself a window gives kNoWindowId at once.
    while (widget != nullptr && !widget->isWindow()) {
        widget = widget->parentWidget();
        if (const int id = WindowId(widget); id != kNoWindowId) return id;
    }
    return kNoWindowId;
}

QWidget* FindControl(const QWidget* root, int id) {
    if (root == nullptr) return nullptr;
    const QList<QWidget*> widgets = root->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        // ControlId also gives kStaticId for a widget without the property, so the second test
        // keeps a search for that id from returning plain widgets, such as the inner parts of a
        // list.
        if (ControlId(widget) == id && !widget->property(kControlIdProperty).isNull()) return widget;
    }
    return nullptr;
}

void SetRadioChecked(QRadioButton* button, bool checked) {
    QButtonGroup* group = button->group();
    if (button->isChecked() != checked) {
        const bool exclusive = group != nullptr && group->exclusive();
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for
        // the change and restored right after it.
        if (exclusive && !checked) group->setExclusive(false);
        button->setChecked(checked);
        if (exclusive && !checked) group->setExclusive(true);
    }
    // Done even when the state was already right, since the focus may have moved the tab stop
    // meanwhile.
    if (group != nullptr) SetTabStopToCheckedButton(group);
}
