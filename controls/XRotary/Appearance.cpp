/*
 * Moves values between the page's controls and the first selected knob. A new selection fills the
 * check box and the four boxes from that knob; edits only mark the page changed, and applying
 * writes the values back by property name through IDispatch. Both directions take the property
 * name from propertyOf, so a box reads and writes the same property.
 */
#include "controls/XRotary/Appearance.h"

#include "platform/activex/LateBound.h"
#include "platform/activex/PageFields.h"
#include "platform/com/VariantValue.h"
#include "platform/controls/ControlConstants.h"
#include "platform/vbrt/NumberLocale.h"

#include <algorithm>
#include <array>

namespace xrotary {

using namespace page_fields;

namespace {

constexpr std::array<UINT, 4> kBoxes = {Appearance::kTickPosition, Appearance::kStartAngle,
    Appearance::kTicksSpacingAngle, Appearance::kKnobRadius};

} // namespace

Appearance::Appearance() : COlePropertyPage(u"Appearance", SIZE{5925, 3495}) { }

std::u16string_view Appearance::propertyOf(UINT id)
{
    switch (id) {
    case kTickPosition:
        return u"TickPosition";
    case kStartAngle:
        return u"StartAngle";
    case kTicksSpacingAngle:
        return u"TicksSpacingAngle";
    // kKnobRadius lands here, and so would any id without a case of its own: a new box that lacks
    // one would read and overwrite KnobRadius.
    default:
        return u"KnobRadius";
    }
}

void Appearance::OnCreatePage()
{
    HWND page = PageWindow().m_hWnd;
    AddLabel(page, u"Tick Position:", {90, 120, 930, 195});
    AddEdit(page, kTickPosition, {90, 370, 1605, 330});
    AddLabel(page, u"Start Angle:", {90, 765, 870, 195});
    AddEdit(page, kStartAngle, {90, 1020, 1605, 330});
    AddLabel(page, u"Ticks Spacing Angle:", {90, 1425, 1455, 195});
    AddEdit(page, kTicksSpacingAngle, {90, 1670, 1605, 330});
    AddLabel(page, u"Knob Radius:", {90, 2070, 945, 195});
    AddEdit(page, kKnobRadius, {90, 2320, 1605, 330});
    AddCheckBox(page, kEnabled, u"Enabled", {90, 2720, 1500, 285});
}

void Appearance::showCurrent(UINT id)
{
    if (!SelectedControls().empty())
        SetText(PageWindow().m_hWnd, id, GetText(SelectedControls().front().get(), propertyOf(id)));
}

void Appearance::OnSelectionChanged()
{
    if (SelectedControls().empty())
        return;
    SetChecked(PageWindow().m_hWnd, kEnabled, GetFlag(SelectedControls().front().get(), u"Enabled"));
    for (UINT id : {kKnobRadius, kTicksSpacingAngle, kStartAngle, kTickPosition})
        showCurrent(id);
    // Filling the boxes can raise EN_CHANGE, which OnPageMessage counts as an edit, so the flag is
    // cleared after the last box is filled.
    SetChanged(false);
}

// Each property is set in turn; a failure stops there with the earlier ones set.
HRESULT Appearance::OnApplyChanges()
{
    if (SelectedControls().empty())
        return S_OK;
    IDispatch* knob = SelectedControls().front().get();
    if (HRESULT hr = PutFlag(knob, u"Enabled", Checked(PageWindow().m_hWnd, kEnabled)); FAILED(hr))
        return hr;
    for (UINT id : {kKnobRadius, kTicksSpacingAngle, kStartAngle, kTickPosition}) {
        const std::u16string text = Text(PageWindow().m_hWnd, id);
        const auto number = vb::ParseNumber(text);
        // Text that is no number is not an error: the box returns to the knob's own value, and the
        // remaining boxes are still written.
        if (!number) {
            showCurrent(id);
            continue;
        }
        if (HRESULT hr = late_bound::Put(knob, propertyOf(id), *Variant(*number).get()); FAILED(hr))
            return hr;
    }
    return S_OK;
}

bool Appearance::OnPageMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    if (message != WM_COMMAND)
        return false;
    const UINT id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    result = 0;
    if (id == kEnabled && code == BN_CLICKED) {
        SetChanged();
        return true;
    }
    if (std::ranges::find(kBoxes, id) == kBoxes.end())
        return false;
    // Typing only marks the page changed, so a box may be empty for a while; it is refilled from
    // the knob once the focus leaves it empty.
    if (code == EN_CHANGE)
        SetChanged();
    else if (code == EN_KILLFOCUS && Text(PageWindow().m_hWnd, id).empty())
        showCurrent(id);
    return true;
}

} // namespace xrotary
