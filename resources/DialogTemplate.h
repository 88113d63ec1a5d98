#ifndef TALLYFORM_RESOURCES_DIALOGTEMPLATE_H
#define TALLYFORM_RESOURCES_DIALOGTEMPLATE_H

#include <span>
#include <string_view>

// The description of a dialog or form as data: its controls, each with its kind, numeric id, text,
// rectangle in dialog units and flags. The templates themselves live in resources/; DialogBuilder
// turns one into widgets.

// A rectangle in dialog units: left, top, width, height.
struct DialogRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct DialogSize {
    int width = 0;
    int height = 0;
};

enum class ControlKind {
    Label,     // static text
    GroupBox,  // a frame with a title, drawn behind the controls inside it
    Edit,      // one-line edit box; text scrolls horizontally
    PushButton,
    CheckBox,
    RadioButton,
    DropDownList,  // pick an entry, no typing
    ListBox,       // a list of entries, one selectable
    Picture,       // an image from the program's resources; text is its resource path
};

// Flags of a control; combine with |.
enum ControlFlag : unsigned {
    kNoFlags = 0,
    kAlignRight = 1u << 0,      // label: text right-aligned
    kAlignCenter = 1u << 1,     // label: text centred
    kDefaultButton = 1u << 2,   // push button: the default button
    kGroupStart = 1u << 3,      // radio button: first of its group
    kTextLeft = 1u << 4,        // check box: text at the left, box at its right end
    kDisabled = 1u << 5,        // created disabled
    kReadOnly = 1u << 6,        // edit: shows text that cannot be edited
    kVerticalScroll = 1u << 7,  // list or drop-down: entries scroll
};

// The id of controls that nothing refers to (labels, frames).
inline constexpr int kStaticId = -1;

struct ControlTemplate {
    ControlKind kind;
    int id;
    std::string_view text;  // "&" marks the access key
    DialogRect rect;
    unsigned flags = kNoFlags;
};

struct DialogTemplate {
    int id;
    std::string_view caption;
    DialogSize size;
    std::span<const ControlTemplate> controls;
    bool sizingBorder = false;  // a dialog window the user may resize; otherwise its size is fixed
};

#endif
