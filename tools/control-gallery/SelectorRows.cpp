// The gallery's lowest row: the value entry and selection controls.

#include "tools/control-gallery/GalleryWindow.h"

#include "controls/BranchPicker/BranchPicker.h"
#include "controls/OuterControls/OuterControls.h"
#include "controls/XDocList/XDocList.h"
#include "controls/XPathField/XPathField.h"
#include "controls/XRotary/XRotary.h"
#include "controls/XSpinClock/XSpinClock.h"
#include "controls/XTrimmer/XTrimmer.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantValue.h"

#include <initializer_list>

namespace {

// Fills the lowest band of the window with entry and selection controls, several of them in more
// than one state: enabled and disabled, full and shortened. Each block places a control, asks for
// its interface and sets it up only when it has one, so the blocks do not depend on one another.
// The knobs' items and the tree's nodes go in through the two helpers. Every rectangle is measured
// from this top edge, so the band moves as a whole; its highest control, the tuning list, starts
// 20 pixels above it, at 990.
constexpr int kSelectorTop = 1010;

// Each pair is a caption and whether that item can be chosen. The items keep the order of the
// list, and the knob is refreshed once, after the last.
void addKnobItems(xrotary::_XSelKnob* knob, std::initializer_list<std::pair<const char16_t*, bool>> items)
{
    ComPtr<xrotary::_colKnobItems> list;
    knob->get_KnobItems(list.put());
    for (const auto& [caption, enabled] : items) {
        list->Add(*Variant(caption).get(), *Variant(enabled).get(), *Variant::missing().get(), nullptr);
    }
    knob->Refresh();
}

// Without a parent the node goes in at the top level and is expanded, so that its children show.
// With one it is placed relative to the node of that key, which must therefore have been added
// before. The key serves as the node's text too, so two nodes cannot share a caption.
void addBranch(INodes* nodes, const char16_t* key, const char16_t* image, const char16_t* parent)
{
    Variant missing = Variant::missing();
    Variant relative = parent ? Variant(parent) : missing;
    Variant relationship = parent ? Variant(std::int32_t{4}) : missing;
    Variant name(key);
    Variant picture(image);
    ComPtr<INode> node;
    nodes->Add(relative.get(), relationship.get(), name.get(), name.get(), picture.get(), missing.get(), node.put());
    if (node && !parent)
        node->put_Expanded(VARIANT_TRUE);
}

} // namespace

// Where a control is shown disabled, that is the last step of its block, after its values are in.
void GalleryWindow::addSelectors()
{
    if (auto knob = comQuery<xrotary::_XSelKnob>(place("XRotary.XSelKnob", CRect(12, kSelectorTop, 232, kSelectorTop + 150),
            "Knob, eight wavelengths, one unavailable"))) {
        addKnobItems(knob.get(), {{u"850", true}, {u"1300", true}, {u"1310", true}, {u"1383", false}, {u"1490", true},
                                     {u"1550", true}, {u"1625", true}, {u"1650", true}});
        // Set once the items exist, since it picks one of them. A place in the middle of the eight
        // leaves room to turn either way, as the display test does with a tap, a key and the
        // wheel.
        knob->put_TickPosition(5);
    }
    if (auto knob = comQuery<xrotary::_XSelKnob>(
            place("XRotary.XSelKnob", CRect(262, kSelectorTop, 482, kSelectorTop + 150), "Knob, three pulses, disabled"))) {
        knob->put_KnobColor(0x606060);
        knob->put_StartAngle(225);
        // Three items 90 degrees apart span 180 degrees from first to last. Both angles are set
        // before the items, so the refresh that ends addKnobItems comes after them.
        knob->put_TicksSpacingAngle(90);
        addKnobItems(knob.get(), {{u"10 ns", true}, {u"100 ns", true}, {u"1 µs", true}});
        knob->put_Enabled(VARIANT_FALSE);
    }
    if (auto field = comQuery<xpathfield::_XFileName>(place("XPathField.XFileName",
            CRect(512, kSelectorTop, 812, kSelectorTop + 21), "File-name field, full path"))) {
        field->put_DefaultExtension(Bstr(u"SOR").get());
        field->put_FileName(Bstr(u"D:\\Traces\\Route A\\trace-0042.sor").get());
    }
    if (auto field = comQuery<xpathfield::_XFileName>(place("XPathField.XFileName",
            CRect(512, kSelectorTop + 50, 812, kSelectorTop + 71), "File-name field, disabled, centred"))) {
        field->put_Alignment(2);
        field->put_FileName(Bstr(u"report.QMX").get());
        field->put_Enabled(VARIANT_FALSE);
    }
    if (auto time = comQuery<xspinclock::_XTime>(place("XSpinClock.XTime", CRect(850, kSelectorTop, 1010, kSelectorTop + 24),
            "Time entry, all fields"))) {
        // The second argument gives the unit of the first: 3725 seconds are 1 hour, 2 minutes and
        // 5 seconds. The minutes are then made the active field.
        time->InitTime(3725, xspinclock::xtfSS);
        time->put_ActiveField(xspinclock::xtfMM);
    }
    if (auto time = comQuery<xspinclock::_XTime>(place("XSpinClock.XTime", CRect(850, kSelectorTop + 50, 980, kSelectorTop + 90),
            "Time entry, tenths"))) {
        time->put_FormatSeconds(Bstr(u"00.0").get());
        time->put_ButtonsPosition(xspinclock::xtbRight);
        time->put_ShowFields(xspinclock::xtsfMMSS);
        // 754.3 seconds are 12 minutes and 34.3 seconds, which the two fields shown and the one
        // decimal of the format can hold in full.
        time->InitTime(754.3, xspinclock::xtfSS);
    }
    if (auto time = comQuery<xspinclock::_XTime>(place("XSpinClock.XTime", CRect(850, kSelectorTop + 116, 1010, kSelectorTop + 140),
            "Time entry, disabled"))) {
        time->put_ShowFields(xspinclock::xtsfHHMM);
        // The unit here is minutes, unlike in the two entries above: 90 makes 1 hour 30, and the
        // seconds are not shown.
        time->InitTime(90, xspinclock::xtfMM);
        time->put_Enabled(VARIANT_FALSE);
    }
    if (auto tuning = comQuery<xtrimmer::_XObjectTuning>(place("XTrimmer.XObjectTuning",
            CRect(1200, kSelectorTop - 20, 1430, kSelectorTop + 140), "Tuning list, wavelengths"))) {
        tuning->put_TitleText(Bstr(u"Wavelengths").get());
        tuning->put_DecimalPrecision(1);
        // Above the largest value added below, 1625.
        tuning->put_MaxValue(2000);
        ComPtr<xtrimmer::_ColListItem> values;
        tuning->get_ListItem(values.put());
        for (double wavelength : {1310.0, 1550.0, 1625.0}) {
            values->Add(*Variant(wavelength).get(), VARIANT_TRUE, VARIANT_FALSE, *Variant::missing().get(), nullptr);
        }
        // Text for the entry field, not a list item: 1490 is not among the three values added.
        tuning->put_FieldValue(Bstr(u"1490").get());
    }
    if (auto picker = comQuery<branchpicker::_TreeViewSelector>(place("BranchPicker.TreeViewSelector",
            CRect(1040, kSelectorTop, 1190, kSelectorTop + 140), "Tree-view selector"))) {
        ComPtr<IDispatch> collection;
        picker->get_Nodes(collection.put());
        if (auto nodes = comQuery<INodes>(collection.get())) {
            // Each top-level node comes before its children, because addBranch refers to the
            // parent by key.
            addBranch(nodes.get(), u"Fibres", u"Node", nullptr);
            addBranch(nodes.get(), u"A", u"CheckFalse", u"Fibres");
            addBranch(nodes.get(), u"B", u"CheckFalse", u"Fibres");
            addBranch(nodes.get(), u"Mode", u"Node", nullptr);
            addBranch(nodes.get(), u"Auto", u"OptionFalse", u"Mode");
            addBranch(nodes.get(), u"Expert", u"OptionFalse", u"Mode");
        }
        // Names one child of each branch, separated by a semicolon; the nodes have to be there by
        // then.
        picker->put_SelectedList(Bstr(u"B;Expert").get());
    }
    // The gallery's own folder: the control libraries it registered.
    if (auto files = comQuery<xdoclist::_XDocList>(
            place("XDocListLib.XDocList", CRect(512, kSelectorTop + 95, 832, kSelectorTop + 145), "File list, libraries"))) {
        // The filter goes in before the refresh that reads the folder. It lets through only names
        // that start with libX, so control libraries named otherwise are not listed.
        files->put_FileFilter(Bstr(u"libX*.so").get());
        files->RefreshFileList();
    }
}
