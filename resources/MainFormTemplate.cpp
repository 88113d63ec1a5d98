/*
 * Builds the control list of the main form at compile time from a fixed table and the
 * per-attribute id tables of the header. A constexpr function copies the fixed controls, then
 * appends one row per attribute with its label, boxes, edits and option. The array size is
 * computed separately from the same tables, and an assertion compares it with the number of
 * controls really placed. The finished array has static storage because the exported template only
 * keeps a span of it.
 */
#include "resources/MainFormTemplate.h"

#include "resources/ResourceIds.h"

namespace {

using enum ControlKind;

// The left half and the headers of the right half.
constexpr ControlTemplate kFixedControls[] = {
    {Picture, kLogoPicture, ":/images/tallyform-logo.svg", {7, 7, 156, 110}},
    {GroupBox, kStaticId, "File Designations", {7, 122, 156, 152}},
    {Label, kStaticId, "Input Data File Name:", {14, 134, 142, 8}},
    {Edit, 1002, "", {14, 144, 142, 12}},
    {PushButton, kDetectFieldsButton, "De&tect Fields", {46, 159, 57, 14}},
    {PushButton, 1003, "&Browse", {106, 159, 50, 14}},
    {Label, kStaticId, "Input Data File Format:", {14, 177, 142, 8}},
    {RadioButton, 1004, "Comma/Tab &Delimited File", {20, 188, 136, 10}, kGroupStart},
    {RadioButton, 1005, "Column &Formatted File", {20, 200, 136, 10}},
    {CheckBox, 1006, "Contains a &Header with", {20, 213, 98, 10}},
    {Edit, 1113, "", {119, 212, 18, 12}},
    {Label, kStaticId, "lines", {139, 214, 20, 8}},
    {Label, kStaticId, "Output File Name:", {14, 229, 142, 8}},
    {Edit, 1114, "", {14, 239, 142, 12}},
    {PushButton, 1018, "Save &As", {106, 254, 50, 14}},
    {PushButton, 1007, "&Process", {60, 279, 50, 14}, kDefaultButton},
    {PushButton, kPreviewButton, "Pre&view", {113, 279, 50, 14}},

    {GroupBox, kStaticId, "Tree Attributes", {168, 4, 329, 289}},
    {Label, kStaticId, "Columns", {320, 16, 56, 8}, kAlignCenter},
    {Label, kStaticId, "Check all that apply:", {174, 26, 110, 8}},
    {Label, kStaticId, "Field", {290, 26, 26, 8}, kAlignCenter},
    {Label, kStaticId, "Begin", {320, 26, 26, 8}, kAlignCenter},
    {Label, kStaticId, "End", {350, 26, 26, 8}, kAlignCenter},
    {Label, kStaticId, "Definitions", {382, 26, 108, 8}},
};

// Columns of the attribute rows.
constexpr int kLabelLeft = 174;
// Right edge shared by both kinds of include box: a plain one runs from 174 for 110 units, a fixed
// one from 275 for 9, and both end at 284.
constexpr int kBoxRight = 284;
constexpr int kFixedBoxWidth = 9;
constexpr int kFieldLeft = 290;
constexpr int kBeginLeft = 320;
constexpr int kEndLeft = 350;
constexpr int kEditWidth = 26;
constexpr int kOptionLeft = 382;
constexpr int kOptionWidth = 108;
constexpr int kUseWidth = 28;
constexpr int kButtonLeft = 412;
constexpr int kButtonWidth = 60;

// Must equal the number of rows in kAttributeRows with fixedBox set: species, DBH and the three
// severities.
constexpr int kFixedBoxCount = 5;
// Four controls per row (include box and three edits), one extra label per fixed box, six
// drop-down lists, and four pairs of Use box and button. With 19 attributes that is 76 + 5 + 6 + 8
// = 95. Adding or changing an option row means adjusting these numbers.
constexpr int kRowControlCount = kAttributeCount * 4 + kFixedBoxCount + 6 + 4 * 2;
constexpr int kControlCount = static_cast<int>(std::size(kFixedControls)) + kRowControlCount;

// The index in kRowOptions of the attribute's option, or -1. An index, not a pointer: a pointer's
// comparison is not a constant expression in a sanitized build.
constexpr int OptionIndexOf(TreeAttribute attribute) {
    // Tree count gives 0 and DBH gives 3, while the plot id has no option and gives -1.
    for (size_t index = 0; index < kRowOptions.size(); ++index) {
        if (kRowOptions[index].attribute == attribute) return static_cast<int>(index);
    }
    return -1;
}

// The whole form: the fixed controls, then every row left to right, which is the tab order.
struct BuiltControls {
    std::array<ControlTemplate, kControlCount> controls{};
    int count = 0;
};

// Works on a local copy that is returned by value. Writing past the array during this constant
// evaluation is a compile error, so too small a count cannot go unnoticed.
constexpr BuiltControls BuildControls() {
    BuiltControls built;
    auto& controls = built.controls;
    int next = 0;
    // These come first so that the "Tree Attributes" frame precedes, and stays behind, the rows
    // standing inside it.
    for (const ControlTemplate& control : kFixedControls) controls[next++] = control;
    for (int slot = 0; slot < kAttributeCount; ++slot) {
        const AttributeRowIds& row = kAttributeRows[slot];
        // Slot 0 stands at 37 and slot 18 at 37 + 18 * 13 = 271; its 12-unit edits end at 283,
        // inside the frame that ends at 293.
        const int top = kFirstRowTop + slot * kRowPitch;
        if (row.fixedBox) {
            // The text is a separate label so that it does not belong to the disabled box. It
            // starts 2 units below the row top, lining its text up with the edits.
            controls[next++] = {Label,
                                kStaticId,
                                Info(row.attribute).formLabel,
                                {kLabelLeft, top + 2, kBoxRight - kFixedBoxWidth - kLabelLeft, 8},
                                kAlignRight};
            controls[next++] = {CheckBox,
                                row.includeBox,
                                "",
                                {kBoxRight - kFixedBoxWidth, top + 1, kFixedBoxWidth, 10},
                                kTextLeft | kDisabled};
        } else {
            controls[next++] = {CheckBox,
                                row.includeBox,
                                Info(row.attribute).formLabel,
                                {kLabelLeft, top + 1, kBoxRight - kLabelLeft, 10},
                                kTextLeft};
        }
        controls[next++] = {Edit, row.fieldEdit, "", {kFieldLeft, top, kEditWidth, 12}};
        controls[next++] = {Edit, row.beginEdit, "", {kBeginLeft, top, kEditWidth, 12}};
        controls[next++] = {Edit, row.endEdit, "", {kEndLeft, top, kEditWidth, 12}};
        // Rows without an option add nothing here, which is why the options are counted apart from
        // the four controls of every row.
        if (const int index = OptionIndexOf(row.attribute); index >= 0) {
            const RowOptionIds* option = &kRowOptions[index];
            // A zero choiceList marks the row as having the Use box and button instead.
            if (option->choiceList != 0) {
                controls[next++] = {
                    DropDownList, option->choiceList, "", {kOptionLeft, top, kOptionWidth, 12}, kVerticalScroll};
            } else {
                // 1012 is the Use box of the first damage code's row in kRowOptions; it and its
                // Definitions button start disabled. The number must follow any change there.
                const unsigned flags = option->useBox == 1012 ? kDisabled : kNoFlags;
                controls[next++] = {CheckBox, option->useBox, "Use", {kOptionLeft, top + 1, kUseWidth, 10}, flags};
                controls[next++] = {
                    PushButton, option->definitionsButton, "Definitions", {kButtonLeft, top, kButtonWidth, 12}, flags};
            }
        }
    }
    built.count = next;
    return built;
}

constexpr BuiltControls kBuilt = BuildControls();
// Catches too large a count, which would leave default-initialized controls at the end of the
// array.
static_assert(kBuilt.count == kControlCount, "every control of the form has its place");
constexpr std::array<ControlTemplate, kControlCount> kControls = kBuilt.controls;

}  // namespace

const DialogTemplate kMainForm = {kMainFormTemplate, "", {502, 297}, kControls};
