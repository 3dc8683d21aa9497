/*
 * Fills a property page with fields, copies the first selected tile's properties into them when
 * the selection changes, and writes them back on apply. Tile access goes through IDispatch by
 * property name, so the page does not depend on the tile's class layout.
 */
#include "controls/XWatchKit/Settings.h"

#include "platform/activex/PageFields.h"
#include "platform/controls/ControlConstants.h"

using namespace page_fields;

Settings::Settings() : COlePropertyPage(u"Settings", SIZE{5925, 3495}) { }

// Places are left, top, width and height, in the same unit as the page size given to the
// constructor.
void Settings::OnCreatePage()
{
    HWND page = PageWindow().m_hWnd;
    AddLabel(page, u"Caption:", {75, 135, 870, 240});
    AddEdit(page, kCaption, {810, 90, 4890, 315});
    AddGroupBox(page, u"Appearance", {75, 570, 1965, 1035});
    AddOption(page, kAppearance3D, u"3D", {240, 840, 1620, 285}, true);
    AddOption(page, kAppearanceFlat, u"Flat", {240, 1185, 1620, 285}, false);
    AddGroupBox(page, u"BorderStyle", {75, 1665, 1965, 1035});
    AddOption(page, kBorderNone, u"None", {240, 1935, 1065, 285}, true);
    AddOption(page, kBorderFixedSingle, u"Fixed Single", {240, 2295, 1395, 285}, false);
    AddLabel(page, u"Color Theme:", {2250, 840, 1020, 240});
    // The position in this list is the Color number itself, from 0 for the first entry to 6 for
    // the last, so reordering the entries would change what is stored.
    AddDropDownList(page, kTheme, {3360, 795, 2340, 315},
        {u"Blue", u"Cyan", u"Green", u"Magenta", u"Orange", u"Red", u"Gold (Yellow)"});
    AddCheckBox(page, kEnabled, u"Enabled", {75, 2865, 1125, 285});
}

void Settings::OnSelectionChanged()
{
    // With nothing selected the fields keep what they show.
    if (SelectedControls().empty())
        return;
    IDispatch* tile = SelectedControls().front().get();
    HWND page = PageWindow().m_hWnd;
    SetText(page, kCaption, GetText(tile, u"Caption"));
    SetChecked(page, kEnabled, GetFlag(tile, u"Enabled"));
    // Any style but 0 shows as Fixed Single, and any appearance but 1 shows as Flat.
    const bool noBorder = GetLong(tile, u"BorderStyle") == 0;
    SetChecked(page, kBorderNone, noBorder);
    SetChecked(page, kBorderFixedSingle, !noBorder);
    const bool threeD = GetLong(tile, u"Appearance") == 1;
    SetChecked(page, kAppearance3D, threeD);
    SetChecked(page, kAppearanceFlat, !threeD);
    SetSelection(page, kTheme, static_cast<int>(GetLong(tile, u"Color")));
}

// Writes one property after another and stops at the first failure. What was written before stays:
// if Enabled fails, the new caption is already in the tile.
HRESULT Settings::OnApplyChanges()
{
    if (SelectedControls().empty())
        return S_OK;
    IDispatch* tile = SelectedControls().front().get();
    HWND page = PageWindow().m_hWnd;
    if (HRESULT hr = PutText(tile, u"Caption", Text(page, kCaption)); FAILED(hr))
        return hr;
    if (HRESULT hr = PutFlag(tile, u"Enabled", Checked(page, kEnabled)); FAILED(hr))
        return hr;
    if (HRESULT hr = PutLong(tile, u"BorderStyle", Checked(page, kBorderNone) ? 0 : 1); FAILED(hr))
        return hr;
    if (HRESULT hr = PutLong(tile, u"Appearance", Checked(page, kAppearance3D) ? 1 : 0); FAILED(hr))
        return hr;
    return PutLong(tile, u"Color", Selection(page, kTheme));
}

// Every edit marks the page changed, also those the page makes while it fills itself.
bool Settings::OnPageMessage(UINT message, WPARAM wParam, LPARAM, LRESULT&)
{
    if (message != WM_COMMAND)
        return false;
    // The high word of wParam carries the notification code. The control id is not looked at, so
    // every field that sends one of these codes counts.
    const WORD code = HIWORD(wParam);
    if (code == EN_CHANGE || code == BN_CLICKED || code == CBN_SELCHANGE)
        SetChanged();
    return false;
}
