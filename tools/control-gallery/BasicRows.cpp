// The gallery's bottom row: colour tabs beside their strip, up-down lists, and the stand-ins for
// the hosted controls of other makers.

#include "tools/control-gallery/GalleryWindow.h"

#include "controls/OuterControls/OuterControls.h"
#include "controls/Rera3DCtrl/Rera3DCtrl.h"
#include "controls/ReraTabCtrl/ReraTabCtrl.h"
#include "controls/XStepList/XStepList.h"
#include "platform/activex/OleObjects.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantValue.h"

#include <QColor>
#include <QImage>

#include <cstdint>
#include <string_view>

namespace {

// Top edge, in the window's unscrolled layout, from which the columns of this row are measured.
constexpr int kTop = 690;

// Draws a 12 by 12 square, pixels 2 to 13 each way, which leaves a white margin of 2 pixels in the
// 16 by 16 image.
ComPtr<IPictureDisp> squarePicture(QColor colour)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 2; y < 14; ++y) {
        for (int x = 2; x < 14; ++x)
            image.setPixelColor(x, y, colour);
    }
    return PictureFromImage(image);
}

} // namespace

// Fills the row in columns: tabs from x = 12, lists from 300, buttons and the tab strip from 520,
// the titled panel and the tree from 1280. The window must exist, as `place` makes each control
// its child. `place` also notes the label and counts a failure, so a control that is missing is
// merely skipped here.
void GalleryWindow::addTabsAndLists()
{
    // The strip is 256 high to match four tabs at a step of 64: they start at 690, 754, 818 and
    // 882, and the last ends at 944, just inside the strip's end at 946. The tabs begin at x = 24
    // and so overlap the strip by 6 pixels.
    if (auto strip
        = comQuery<_VertTabFrame>(place("ReraTabCtrl.VertTabFrame", CRect(12, kTop, 30, kTop + 256), "Strip")))
        strip->put_Color(ETC_BLUE);
    struct Tab {
        const char* label;
        const char* caption;
        long color;
        bool selected;
        bool enabled;
        bool picture;
    };
    const Tab tabs[] = {
        {"Tab, selected", "Instrument", ETC_BLUE, true, true, false},
        {"Tab", "Module", ETC_BLUE, false, true, false},
        {"Tab, two lines, picture", "Trace\r\nSettings", ETC_ORANGE, false, true, true},
        {"Tab, disabled", "About", ETC_RED, false, false, true},
    };
    int y = kTop;
    for (const auto& t : tabs) {
        auto tab = comQuery<_ColorTab>(place("ReraTabCtrl.ColorTab", CRect(24, y, 155, y + 62), ""));
        // Replaces the empty label that `place` has just added, so it must come right after that
        // call; `place` adds one even when the control fails. The text goes to the right of the
        // tab because only 2 pixels separate one tab from the next, too little for a label above.
        m_labels.back() = {160, y + 24, t.label};
        if (!tab)
            continue;
        tab->put_Color(static_cast<RERA_TAB_COLOR2>(t.color));
        tab->put_Selected(t.selected ? VARIANT_TRUE : VARIANT_FALSE);
        if (t.picture)
            tab->putref_Picture(squarePicture(QColor(255, 255, 0)).get());
        tab->put_Caption(Bstr::fromUtf8(t.caption).get());
        tab->put_Enabled(t.enabled ? VARIANT_TRUE : VARIANT_FALSE);
        y += 64;
    }

    struct List {
        const char* label;
        long style;
        long alignment;
        bool enabled;
        SHORT current;
    };
    const List lists[] = {
        {"Up-down list", rera3d::BS_Arrows, rera3d::vbLeftJustify, true, 1},
        {"Up-down list, signs, centred", rera3d::BS_PlusMinus, rera3d::vbCenter, true, 2},
        {"Up-down list, disabled", rera3d::BS_Arrows, rera3d::vbRightJustify, false, 0},
        {"Up-down list, text cut", rera3d::BS_Arrows, rera3d::vbLeftJustify, true, 3},
    };
    y = kTop;
    for (const auto& l : lists) {
        auto list
            = comQuery<rera3d::_UpDownList>(place("Rera3DCtrlprj.UpDownList", CRect(300, y, 474, y + 28), l.label));
        // Moves on before the check, so a list that fails leaves a gap and the others keep their
        // places. After four lists `y` is 690 + 4 * 50 = 890, where the standalone list goes.
        y += 50;
        if (!list)
            continue;
        for (const char* item : {"1310 nm", "1550 nm", "1625 nm", "Every wavelength of the module"})
            list->AddItem(Bstr::fromUtf8(item).get(), -1);
        list->put_ButtonStyle(static_cast<rera3d::UDL_BUTTONSTYLE>(l.style));
        list->put_Alignment(static_cast<rera3d::AlignmentConstants>(l.alignment));
        // Set after the items are in, since the index picks one of them, counted from 0: 3 selects
        // the long fourth item, which the "text cut" row needs.
        list->put_ListIndex(l.current);
        list->put_Enabled(l.enabled ? VARIANT_TRUE : VARIANT_FALSE);
    }

    // This list comes from another library, whose interface and style names match those of the
    // lists above; the namespace tells them apart.
    if (auto list = comQuery<xsteplist::_UpDownList>(
            place("XStepList.UpDownList", CRect(300, y, 474, y + 27), "Standalone up-down list, signs"))) {
        for (const char* item : {"Auto", "2 ns", "10 ns", "100 ns"})
            list->AddItem(Bstr::fromUtf8(item).get(), -1);
        list->put_ButtonStyle(xsteplist::BS_PlusMinus);
        list->put_ListIndex(2);
    }

    if (auto command
        = comQuery<_SSCommand>(place("Threed.SSCommand", CRect(520, kTop, 600, kTop + 40), "Command button")))
        command->put_Caption(Bstr::fromUtf8("Help").get());
    // The buttons are 40 wide at a step of 44, so they start at 620, 664 and 708 with gaps of 4.
    // Only the first has a label text, which heads the whole group.
    for (int i = 0; i < 3; ++i) {
        auto ribbon = comQuery<_SSRibbon>(place("Threed.SSRibbon", CRect(620 + 44 * i, kTop, 660 + 44 * i, kTop + 40),
            i == 0 ? "Ribbon group, first down" : ""));
        if (!ribbon)
            continue;
        // The three share one group number, and only the first is set down. Their blues, 160, 200
        // and 240, tell the pictures apart.
        ribbon->put_GroupNumber(1);
        ribbon->putref_Picture(squarePicture(QColor(0, 0, 160 + 40 * i)).get());
        ribbon->put_Value(i == 0 ? VARIANT_TRUE : VARIANT_FALSE);
    }
    if (auto strip = comQuery<_SSTab>(place("TabDlg.SSTab", CRect(520, kTop + 70, 800, kTop + 180), "Tab strip"))) {
        // The number of tabs is set first because the captions are then given by index, 0 to 3.
        // Tab 1, chosen last, is thus "Applications".
        strip->put_Tabs(4);
        const char* captions[] = {"General", "Applications", "Tools", "Network"};
        for (SHORT i = 0; i < 4; ++i)
            strip->put_TabCaption(i, Bstr::fromUtf8(captions[i]).get());
        strip->put_Tab(1);
    }
    if (auto panel = comQuery<_iPanelX>(place("iProfessional.iPanelX", CRect(1280, kTop, 1430, kTop + 150), "Titled panel"))) {
        panel->put_TitleText(Bstr::fromUtf8("Title").get());
        panel->put_BackGroundColor(0x00F0E0D0);
    }
    if (auto tree = comQuery<_TreeView>(
            place("MSComctlLib.TreeCtrl", CRect(1280, kTop + 182, 1430, kTop + 282), "Tree view, check boxes"))) {
        tree->put_Checkboxes(VARIANT_TRUE);
        ComPtr<INodes> nodes;
        tree->get_Nodes(nodes.put());
        // A null parent makes a top-level branch. A parent must stand before its children, because
        // they refer to it by its key.
        const struct {
            const char16_t* parent;
            const char16_t* key;
            const char16_t* text;
        } branches[] = {{nullptr, u"fibres", u"Fibres"}, {u"fibres", u"f1", u"Fibre 1"}, {u"fibres", u"f2", u"Fibre 2"},
            {nullptr, u"routes", u"Routes"}};
        for (const auto& branch : branches) {
            // A top-level branch passes empty variants for both the relative and the relationship;
            // a child passes its parent's key and a relationship.
            Variant relative = branch.parent ? Variant(branch.parent) : Variant();
            Variant relationship = branch.parent ? Variant(std::int32_t(4)) : Variant();
            Variant key(branch.key);
            Variant text(branch.text);
            ComPtr<INode> node;
            nodes->Add(relative.get(), relationship.get(), key.get(), text.get(), nullptr, nullptr, node.put());
            if (node && std::u16string_view(branch.key) == u"fibres")
                node->put_Expanded(VARIANT_TRUE);
            if (node && std::u16string_view(branch.key) == u"f2")
                node->put_Checked(VARIANT_TRUE);
        }
    }
}
