/*
 * Edits the bar's captions, enabled state, selection and theme on a property page. A table ties
 * each caption field to a property name, so creating, filling and applying the fields all loop
 * over the same entries. Values are read from and written to the first selected control by name
 * through IDispatch, and any edit in between marks the page as changed.
 */
#include "controls/XYqNavBar/GeneralXCtrlNav.h"

#include "platform/activex/PageFields.h"
#include "platform/controls/ControlConstants.h"

#include <array>

namespace xyqnavbar {

namespace {

using namespace page_fields;

struct CaptionField {
    UINT id;
    const char16_t* label;
    const char16_t* property;
};

// Order matters: OnCreatePage puts the first four entries in the left column and the rest in the
// right. The tab fields use four consecutive ids starting at kTabCaption1.
constexpr std::array<CaptionField, 6> kCaptions{{
    {GeneralXCtrlNav::kTabCaption1, u"Instrument Tab Caption:", u"TabCaption1"},
    {GeneralXCtrlNav::kTabCaption1 + 1, u"Module Tab Caption:", u"TabCaption2"},
    {GeneralXCtrlNav::kTabCaption1 + 2, u"Settings Tab Caption:", u"TabCaption3"},
    {GeneralXCtrlNav::kTabCaption1 + 3, u"About Tab Caption:", u"TabCaption4"},
    {GeneralXCtrlNav::kHelpCaption, u"Help Caption:", u"HelpCaption"},
    {GeneralXCtrlNav::kExitCaption, u"Exit Caption:", u"ExitCaption"},
}};

constexpr int kLeftColumn = 90;
constexpr int kRightColumn = 3000;
constexpr int kRowPitch = 600;
constexpr int kFieldWidth = 2700;

// The label above its field: the left column holds the tab captions, the right one the rest.
TwipsRect labelPlace(int column, int row) { return {column, 90 + row * kRowPitch, kFieldWidth, 225}; }
// A field starts where its label ends, at 90 + 225 = 315 twips. It ends at 600, which leaves 90
// twips before the next row's label at 690.
TwipsRect fieldPlace(int column, int row) { return {column, 315 + row * kRowPitch, kFieldWidth, 285}; }

} // namespace

GeneralXCtrlNav::GeneralXCtrlNav() : COlePropertyPage(u"General", SIZE{5925, 3495}) { }

void GeneralXCtrlNav::OnCreatePage()
{
    HWND page = PageWindow().m_hWnd;
    for (size_t i = 0; i < kCaptions.size(); ++i) {
        const int column = i < 4 ? kLeftColumn : kRightColumn;
        const int row = static_cast<int>(i < 4 ? i : i - 4);
        AddLabel(page, kCaptions[i].label, labelPlace(column, row));
        AddEdit(page, kCaptions[i].id, fieldPlace(column, row));
    }
    // Row 4 of the left column, below the tab captions: 90 + 4 * 600 = 2490 twips from the top.
    AddCheckBox(page, kEnabled, u"Enabled", {kLeftColumn, 90 + 4 * kRowPitch, kFieldWidth, 285});
    AddLabel(page, u"SelectedItem:", labelPlace(kRightColumn, 2));
    AddDropDownList(page, kSelectedItem, fieldPlace(kRightColumn, 2), {u"0", u"1", u"2", u"3"});
    AddLabel(page, u"Color Pattern:", labelPlace(kRightColumn, 3));
    // The position in the list is the number written to Color, so Magenta stands for 3 and the
    // order must not change.
    AddDropDownList(page, kColor, fieldPlace(kRightColumn, 3),
        {u"Blue", u"Cyan", u"Green", u"Magenta", u"Orange", u"Red", u"Ochre"});
}

void GeneralXCtrlNav::OnSelectionChanged()
{
    if (SelectedControls().empty())
        return;
    IDispatch* control = SelectedControls().front().get();
    HWND page = PageWindow().m_hWnd;
    for (const CaptionField& field : kCaptions)
        SetText(page, field.id, GetText(control, field.property));
    SetChecked(page, kEnabled, GetFlag(control, u"Enabled"));
    SetSelection(page, kSelectedItem, static_cast<int>(GetLong(control, u"SelectedItem")));
    SetSelection(page, kColor, static_cast<int>(GetLong(control, u"Color")));
    // Must come last: filling the edit fields sends EN_CHANGE, which OnPageMessage takes for a
    // user's edit.
    SetChanged(false);
}

// Stops at the first property that fails and returns its error; those written before it keep their
// new values.
HRESULT GeneralXCtrlNav::OnApplyChanges()
{
    if (SelectedControls().empty())
        return S_OK;
    IDispatch* control = SelectedControls().front().get();
    HWND page = PageWindow().m_hWnd;
    for (const CaptionField& field : kCaptions) {
        if (HRESULT hr = PutText(control, field.property, Text(page, field.id)); FAILED(hr))
            return hr;
    }
    if (HRESULT hr = PutFlag(control, u"Enabled", Checked(page, kEnabled)); FAILED(hr))
        return hr;
    if (HRESULT hr = PutLong(control, u"SelectedItem", Selection(page, kSelectedItem)); FAILED(hr))
        return hr;
    return PutLong(control, u"Color", Selection(page, kColor));
}

bool GeneralXCtrlNav::OnPageMessage(UINT message, WPARAM wParam, LPARAM, LRESULT&)
{
    if (message != WM_COMMAND)
        return false;
    // The notification code is in the high word of wParam. Testing it alone, without the control
    // id, covers every edit field, the check box and both lists.
    const WORD code = HIWORD(wParam);
    if (code == EN_CHANGE || code == BN_CLICKED || code == CBN_SELCHANGE)
        SetChanged();
    return false;
}

} // namespace xyqnavbar
