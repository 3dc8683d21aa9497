/*
 * Runs a time entry control: edit fields for hours, minutes and seconds on a background window,
 * with up and down buttons hosted from another ActiveX control. The value behind them is
 * m_dTotalTime, in seconds. Properties and buttons change it, and DisplayTime writes it into the
 * fields. Typed text goes the other way, through ValidateField and ReadFields, and m_bNoValidate
 * keeps text written by the code from being taken for typing. ArrangeControl measures the font,
 * sizes the window and places its children, so it must follow a change of font, shown fields or
 * button position.
 */
#include "controls/XSpinClock/CXTime.h"

#include "controls/OuterControls/OuterControlsDispids.h"
#include "controls/XSpinClock/TimeValue.h"
#include "controls/XSpinClock/frmAbout.h"
#include "controls/XTrimmer/modFieldChecker.h"
#include "controls/common/StockPropExchange.h"
#include "platform/activex/ControlErrors.h"
#include "platform/activex/LateBound.h"
#include "platform/activex/OleColor.h"
#include "platform/activex/OleObjects.h"
#include "platform/activex/PropertyOut.h"
#include "platform/activex/RaiseError.h"
#include "platform/com/VariantValue.h"
#include "platform/controls/ControlConstants.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"
#include "platform/server/ComApi.h"
#include "platform/vbrt/Format.h"
#include "platform/win/WinApi.h"

#include <cmath>
#include <vector>

namespace xspinclock {

namespace {

// A failure code from the range that COM leaves to each interface. It is raised with a text for
// values the control refuses.
constexpr HRESULT kTimeError = static_cast<HRESULT>(0x80040201);
// The high bit marks an index into the system colours, so this and the next one must pass through
// TranslateColor before GDI can use them.
constexpr OLE_COLOR kWindowColour = 0x80000005;
constexpr OLE_COLOR kButtonFace = 0x8000000F;
constexpr UINT kBackgroundId = 1;
// The fields have the ids 10, 11 and 12 for seconds, minutes and hours. The background turns an id
// back into a field index: 11 - 10 + 1 = 2, the minutes.
constexpr UINT kFirstFieldId = 10;
constexpr UINT kFirstButtonId = 20;
// These two also index the arrays of buttons, sinks and connections, so they have to stay 0 and 1.
constexpr int kUp = 1;
constexpr int kDown = 0;
// The buttons were designed with the outside 3-D command button, reached by its ProgID.
constexpr const char16_t* kCommandButton = u"Threed.SSCommand";

// Field indices run 1, 2, 3 for seconds, minutes, hours, while the codes are the bits 1, 2, 4 that
// m_eShowFields combines. Only the hours differ: index 3 is code 4.
long fieldCode(int index) { return index == 3 ? kHoursField : (index == 2 ? kMinutesField : kSecondsField); }

// Marlett is the Windows symbol font that draws "5" as an up arrow and "6" as a down arrow. The
// button captions mean nothing in another font.
ComPtr<IFontDisp> marlett()
{
    FONTDESC description;
    description.lpstrName = const_cast<LPOLESTR>(u"Marlett");
    // A currency value counts ten-thousandths, so this is 10 points.
    description.cySize.int64 = 10 * 10000;
    description.sWeight = 400;
    ComPtr<IFontDisp> font;
    OleCreateFontIndirect(&description, IID_IFontDisp, font.putVoid());
    return font;
}

} // namespace

// The edit control handles a message first and the owner is told afterwards, so the owner finds
// the caret and selection as the message left them. WM_CHAR is the exception: the owner is asked
// beforehand, because a refused character must not reach the edit control.
LRESULT TimeField::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CHAR && !m_owner.onFieldKeyPress(m_index, static_cast<char16_t>(wParam)))
        return 0;
    const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_SETFOCUS:
        m_owner.onFieldFocus(m_index, true);
        break;
    case WM_KILLFOCUS:
        m_owner.onFieldFocus(m_index, false);
        // wParam is the window that receives the focus. A move to another field or to a button
        // stays inside the control; a window elsewhere, or none at all, means the control is left.
        if (!::IsChild(m_owner.m_window.m_hWnd, reinterpret_cast<HWND>(wParam)))
            m_owner.exitFocus();
        break;
    case WM_LBUTTONUP:
        m_owner.onFieldClick(m_index);
        break;
    default:
        break;
    }
    return result;
}

LRESULT TimeBackground::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint();
        return 0;
    case WM_ERASEBKGND:
        // Tells Windows that the erasing is done. paint() fills the whole area itself, and erasing
        // first would flicker.
        return 1;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        m_owner.onBackgroundMouseDown();
        return 0;
    case WM_COMMAND:
        // EN_CHANGE also comes when the code sets a text, not just when the user types.
        // ValidateField tells the two apart by m_bNoValidate.
        if (HIWORD(wParam) == EN_CHANGE && LOWORD(wParam) >= kFirstFieldId && LOWORD(wParam) < kFirstFieldId + 3)
            m_owner.onFieldChange(static_cast<int>(LOWORD(wParam) - kFirstFieldId + 1));
        return 0;
    // An enabled edit control asks for its colours with the first message and a disabled one with
    // the second, so both need the same answer.
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkColor(dc, TranslateColor(m_owner.m_surface.m_backColor));
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        // Created at the first request and kept, because the edit control goes on using the brush
        // after this returns. applyBackColor deletes it when the colour changes, and the next
        // request makes a new one.
        if (!m_owner.m_brush)
            m_owner.m_brush = CreateSolidBrush(TranslateColor(m_owner.m_surface.m_backColor));
        return reinterpret_cast<LRESULT>(m_owner.m_brush);
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

// The separators are labels and the frame a shape: drawn by their container, with no window.
void TimeBackground::paint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    RECT client;
    GetClientRect(&client);
    FillSolidRect(dc, &client, TranslateColor(m_owner.m_surface.m_backColor));
    // The previous font is selected back before EndPaint, as a font still selected into a device
    // context can't be properly deleted by applyFont.
    HGDIOBJ oldFont = m_owner.m_hfont ? SelectObject(dc, m_owner.m_hfont) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(m_owner.m_surface.m_enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    for (std::size_t i = 0; i < 2; ++i) {
        if (m_owner.m_separatorVisible[i])
            TextOutW(dc, m_owner.m_separators[i].x, m_owner.m_separators[i].y, u":", 1);
    }
    if (oldFont)
        SelectObject(dc, oldFont);
    // ShowSelection decides whether the frame shows and where; here it is only drawn, in
    // background coordinates.
    if (m_owner.m_selectionVisible) {
        HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT));
        FrameRect(dc, &m_owner.m_selection, frame);
        DeleteObject(frame);
    }
    EndPaint(m_hWnd, &ps);
}

ServerModule& CXTime::serverModule()
{
    // Constructed at the first call and shared by all instances.
    static ServerModule module;
    return module;
}

// Each field and the background hold a reference to this object and call back through it. The
// number is the field index that comes back with each call.
CXTime::CXTime() : m_fields{{{*this, 1}, {*this, 2}, {*this, 3}}}, m_background(*this)
{
    m_surface.m_backColor = 0;
}

CXTime::~CXTime()
{
    if (m_hfont)
        DeleteObject(m_hfont);
    if (m_brush)
        DeleteObject(m_brush);
}

// The number and a full stop are added to the text, so callers pass one that ends in a colon and a
// space.
HRESULT CXTime::fail(std::u16string_view text, double value) const
{
    return RaiseError(kTimeError, u"", std::u16string(text) + vb::GeneralNumber(value) + u".");
}

// Returns S_OK so that a setter can end with it.
HRESULT CXTime::changed(LPCTSTR name)
{
    PropertyChanged(name);
    return S_OK;
}

bool CXTime::userMode() const { return AmbientUserMode(); }

HRESULT CXTime::get_ShowFields(eXTIME_SHOWFIELDS* pVal) { return valueOut(static_cast<eXTIME_SHOWFIELDS>(m_eShowFields), pVal); }

HRESULT CXTime::put_ShowFields(eXTIME_SHOWFIELDS newVal)
{
    m_eShowFields = newVal;
    // The active field may be one that is hidden now. With 0, ShowSelection picks the first
    // visible field, and so it has to run after the arranging that shows and hides them.
    m_eActiveField = 0;
    if (HRESULT hr = ArrangeControl(); FAILED(hr))
        return hr;
    DisplayTime(true);
    ShowSelection(-1);
    return changed("ShowFields");
}

HRESULT CXTime::get_ButtonsPosition(eXTIME_BUTTONS* pVal) { return valueOut(static_cast<eXTIME_BUTTONS>(m_eButtonsPosition), pVal); }

HRESULT CXTime::put_ButtonsPosition(eXTIME_BUTTONS newVal)
{
    m_eButtonsPosition = newVal;
    if (HRESULT hr = ArrangeControl(); FAILED(hr))
        return hr;
    // The name announced here is the one the property is stored under, without the s.
    return changed("ButtonPosition");
}

HRESULT CXTime::get_MinTimeValue(double* pVal) { return valueOut(m_dMinTimeValue, pVal); }

HRESULT CXTime::put_MinTimeValue(double newVal)
{
    // Written as "not at least 0" so that a NaN is refused too, since each comparison with it is
    // false. The other setters for doubles use the same form.
    if (!(newVal >= 0))
        return fail(u"Incorrect minimum time value: ", newVal);
    m_dMinTimeValue = newVal;
    changed("MinTimeValue");
    // A step of nothing pulls the total inside the new limit. No value event is fired for it.
    StepTime(0);
    DisplayTime(true);
    return S_OK;
}

HRESULT CXTime::get_MaxTimeValue(double* pVal) { return valueOut(m_dMaxTimeValue, pVal); }

HRESULT CXTime::put_MaxTimeValue(double newVal)
{
    // 0 is accepted and means that there is no upper limit; StepTime, ReadFields and ApplyEnabled
    // test for it.
    if (!(newVal >= 0))
        return fail(u"Incorect maximum time value: ", newVal);
    m_dMaxTimeValue = newVal;
    changed("MaxTimeValue");
    StepTime(0);
    DisplayTime(true);
    return S_OK;
}

HRESULT CXTime::get_TotalTime(double* pVal) { return valueOut(m_dTotalTime, pVal); }

HRESULT CXTime::put_TotalTime(double newVal)
{
    if (!(newVal >= 0))
        return fail(u"Incorect time value: ", newVal);
    m_dTotalTime = newVal;
    if (userMode())
        Fire_ValueChange();
    else
        changed("TotalTime");
    DisplayTime(false);
    return S_OK;
}

HRESULT CXTime::get_Hours(LONG* pVal)
{
    // An empty result means that the hours don't fit a whole number, and it is reported as an
    // overflow. Minutes and seconds are handled the same way.
    const auto hours = HoursOf(m_dTotalTime);
    return hours ? valueOut(LONG(*hours), pVal) : RaiseError(CTL_E_OVERFLOW, u"", u"Overflow");
}

HRESULT CXTime::put_Hours(LONG newVal)
{
    if (newVal < 0)
        return fail(u"Incorect hours value: ", newVal);
    // Gives the whole new total or nothing. The member is assigned only after the check, so a
    // failed call leaves the old time in place.
    const auto total = WithHours(m_dTotalTime, m_eShowFields, newVal);
    if (!total)
        return RaiseError(CTL_E_OVERFLOW, u"", u"Overflow");
    m_dTotalTime = *total;
    changed("TotalTime");
    DisplayTime(false);
    return S_OK;
}

HRESULT CXTime::get_Minutes(LONG* pVal)
{
    const auto minutes = MinutesOf(m_dTotalTime, m_eShowFields);
    return minutes ? valueOut(LONG(*minutes), pVal) : RaiseError(CTL_E_OVERFLOW, u"", u"Overflow");
}

HRESULT CXTime::put_Minutes(LONG newVal)
{
    // Minutes end at 59 only while the hours are shown. Without them the minutes carry the hours
    // as well, so 90 is accepted.
    if (newVal < 0 || ((m_eShowFields & kHoursField) != 0 && newVal >= 60))
        return fail(u"Incorect minutes value: ", newVal);
    const auto total = WithMinutes(m_dTotalTime, m_eShowFields, newVal);
    if (!total)
        return RaiseError(CTL_E_OVERFLOW, u"", u"Overflow");
    m_dTotalTime = *total;
    changed("TotalTime");
    DisplayTime(false);
    return S_OK;
}

HRESULT CXTime::get_Seconds(double* pVal)
{
    const auto seconds = SecondsOf(m_dTotalTime, m_eShowFields);
    return seconds ? valueOut(*seconds, pVal) : RaiseError(CTL_E_OVERFLOW, u"", u"Overflow");
}

HRESULT CXTime::put_Seconds(double newVal)
{
    if (!(newVal >= 0) || ((m_eShowFields & 7) != 0 && newVal >= 60))
        return fail(u"Incorect seconds value: ", newVal);
    const auto total = WithSeconds(m_dTotalTime, m_eShowFields, newVal);
    if (!total)
        return RaiseError(CTL_E_OVERFLOW, u"", u"Overflow");
    m_dTotalTime = *total;
    changed("TotalTime");
    DisplayTime(false);
    return S_OK;
}

HRESULT CXTime::get_Step(double* pVal) { return valueOut(m_dStep, pVal); }

HRESULT CXTime::put_Step(double newVal)
{
    if (!(newVal >= 0))
        return fail(u"Incorect step value: ", newVal);
    m_dStep = newVal;
    return changed("Step");
}

HRESULT CXTime::get_StepHHMM(double* pVal) { return valueOut(m_dStepHHMM, pVal); }

HRESULT CXTime::put_StepHHMM(double newVal)
{
    if (!(newVal >= 0))
        return fail(u"Incorect step value: ", newVal);
    m_dStepHHMM = newVal;
    return changed("StepHHMM");
}

HRESULT CXTime::get_AccStep(double* pVal) { return valueOut(m_dAccStep, pVal); }

HRESULT CXTime::put_AccStep(double newVal)
{
    if (!(newVal >= 0))
        return fail(u"Incorect accelerating step value: ", newVal);
    m_dAccStep = newVal;
    return changed("AccStep");
}

HRESULT CXTime::get_AccelTime(LONG* pVal) { return valueOut(m_lAccelTime, pVal); }

HRESULT CXTime::put_AccelTime(LONG newVal)
{
    // Counted in whole seconds of holding a button down. 0 is allowed and turns the acceleration
    // off, as onButtonClick asks for more than 0.
    if (newVal < 0)
        return fail(u"Incorect accelerating time value: ", newVal);
    m_lAccelTime = newVal;
    return changed("AccelTime");
}

HRESULT CXTime::get_FormatSeconds(BSTR* pVal) { return textOut(m_sFormatSeconds, pVal); }

HRESULT CXTime::put_FormatSeconds(BSTR newVal)
{
    // SysStringLen returns 0 for a null string, so null and empty both give an empty format.
    m_sFormatSeconds.assign(newVal ? newVal : u"", SysStringLen(newVal));
    // At run time the format is only stored and serves from the next display or arrangement. At
    // design time the change is announced and the layout redone at once, because the width of the
    // seconds field depends on it.
    if (userMode())
        return S_OK;
    changed("FormatSeconds");
    return ArrangeControl();
}

HRESULT CXTime::ShowAbout()
{
    frmAbout about;
    about.showModal(nullptr);
    return S_OK;
}

HRESULT CXTime::InitTime(double dTimeValue, eXTIME_FIELDS eMeasure)
{
    if (!(dTimeValue >= 0))
        return fail(u"Incorect time value: ", dTimeValue);
    const long measure = eMeasure;
    // Only the three field bits may be set; one bit beyond them refuses the call before the total
    // is touched.
    if ((measure & 7) != measure)
        return RaiseError(kTimeError, u"", u"Incorect field specified.");
    // The smallest unit wins when several bits are set. A value of 90 gives 5400 seconds for
    // minutes, but 90 for minutes and seconds together. With no bit set the total stays as it is
    // and is just shown again.
    if (measure & kSecondsField)
        m_dTotalTime = dTimeValue;
    else if (measure & kMinutesField)
        m_dTotalTime = dTimeValue * 60;
    else if (measure & kHoursField)
        m_dTotalTime = dTimeValue * 3600;
    // Setting the time this way fires no ValueChange, unlike put_TotalTime.
    DisplayTime(true);
    return S_OK;
}

HRESULT CXTime::get_ActiveField(eXTIME_FIELDS* pVal) { return valueOut(static_cast<eXTIME_FIELDS>(m_eActiveField), pVal); }

HRESULT CXTime::put_ActiveField(eXTIME_FIELDS newVal)
{
    // -1 asks for the active field. If that was just set to 0, the first visible field becomes
    // active.
    m_eActiveField = newVal;
    ShowSelection(-1);
    return S_OK;
}

// The fields show the back colour (the button face while disabled) and the font.
HRESULT CXTime::StockPropertyChanged(StockProperty property)
{
    if (property == StockProperty::BackColor) {
        // Two colours are kept: m_lBackColor is the chosen one, and m_surface.m_backColor the one
        // being drawn, which ApplyEnabled switches to the button face while the control is
        // disabled. Without the copy the choice would be lost at the first disabling.
        m_lBackColor = m_surface.m_backColor;
        applyBackColor(m_lBackColor);
    } else if (property == StockProperty::Enabled) {
        ApplyEnabled(m_surface.m_enabled);
    } else if (property == StockProperty::Font) {
        // The measurements are taken with m_hfont, so the new font has to be in place before the
        // arranging.
        applyFont();
        if (HRESULT hr = ArrangeControl(); FAILED(hr))
            return hr;
    }
    return changed(StockPropertyName(property));
}

HRESULT CXTime::get_Appearance(eXTIME_APPEARANCE* pVal) { return valueOut(static_cast<eXTIME_APPEARANCE>(m_appearance), pVal); }

HRESULT CXTime::put_Appearance(eXTIME_APPEARANCE newVal)
{
    m_appearance = static_cast<SHORT>(newVal);
    if (m_background.m_hWnd)
        m_background.Invalidate();
    return changed("Appearance");
}

HRESULT CXTime::get_BorderStyle(eXTIME_BORDER_STYLE* pVal) { return valueOut(static_cast<eXTIME_BORDER_STYLE>(m_borderStyle), pVal); }

HRESULT CXTime::put_BorderStyle(eXTIME_BORDER_STYLE newVal)
{
    m_borderStyle = static_cast<SHORT>(newVal);
    if (m_background.m_hWnd) {
        // The border bit is cleared first and set again only for style 1, so the result doesn't
        // depend on the style before.
        const LONG style = ::GetWindowLongW(m_background.m_hWnd, GWL_STYLE) & ~static_cast<LONG>(WS_BORDER);
        ::SetWindowLongW(m_background.m_hWnd, GWL_STYLE, m_borderStyle == 1 ? style | static_cast<LONG>(WS_BORDER) : style);
        m_background.Invalidate();
    }
    return changed("BorderStyle");
}

HRESULT CXTime::Refresh() { return ArrangeControl(); }

// A new instance: no limits, no fields chosen yet (the first arrange shows all three).
HRESULT CXTime::InitNew()
{
    m_dStep = 1.0;
    m_dStepHHMM = 1.0;
    m_dTotalTime = 0;
    m_dAccStep = 5.0;
    m_eButtonsPosition = 1;
    m_lAccelTime = 5;
    m_bShowFocus = true;
    // Set before ApplyEnabled, which takes the colour of an enabled control from here.
    m_lBackColor = kWindowColour;
    ApplyEnabled(m_surface.m_enabled);
    applyBackColor(kWindowColour);
    m_surface.m_font = AmbientFontObject();
    applyFont();
    // The starting values aren't a change the user would have to save.
    SetModifiedFlag(false);
    InvalidateControl();
    return S_OK;
}

void CXTime::DoPropExchange(CPropExchange* px)
{
    // Members whose types differ from what the exchange functions take go through these locals.
    // They are filled here for saving and copied back at the end of loading.
    BOOL enabled = m_surface.m_enabled;
    LONG buttons = m_eButtonsPosition;
    LONG showFields = m_eShowFields;
    BOOL showFocus = m_bShowFocus;
    CString format(m_sFormatSeconds);
    auto backColor = static_cast<LONG>(m_lBackColor);
    BOOL allowKeys = m_bAllowKbdEntry;
    // Saving and loading list the same names with the same defaults in different orders. The names
    // and defaults have to stay equal on both sides: a value at its default may be left out when
    // saved, and loading then puts in its own default.
    if (!px->IsLoading()) {
        PX_Picture(px, "MouseIcon", m_mouseIcon);
        PX_Short(px, "MousePointer", m_mousePointer, 0);
        PX_Bool(px, "Enabled", enabled, TRUE);
        PX_Long(px, "ButtonPosition", buttons, 1);
        PX_Double(px, "TotalTime", m_dTotalTime, 0);
        PX_Double(px, "Step", m_dStep, 1);
        PX_Double(px, "StepHHMM", m_dStepHHMM, 1);
        PX_Double(px, "AccStep", m_dAccStep, 5);
        PX_Long(px, "AccelTime", m_lAccelTime, 5);
        PX_Long(px, "ShowFields", showFields, 7);
        PX_Bool(px, "ShowFocus", showFocus, TRUE);
        PX_String(px, "FormatSeconds", format, "00");
        PX_Double(px, "MaxTimeValue", m_dMaxTimeValue, 3600);
        PX_Double(px, "MinTimeValue", m_dMinTimeValue, 0);
        PX_Bool(px, "AllowKbdEntry", allowKeys, FALSE);
        PX_Short(px, "Appearance", m_appearance, 1);
        PX_Long(px, "BackColor", backColor, static_cast<LONG>(kWindowColour));
        PX_Short(px, "BorderStyle", m_borderStyle, 1);
        PX_Font(px, m_surface, nullptr);
        return;
    }
    ComPtr<IPictureDisp> icon;
    PX_Picture(px, "MouseIcon", icon);
    putref_MouseIcon(icon.get());
    PX_Short(px, "MousePointer", m_mousePointer, 0);
    PX_Bool(px, "Enabled", enabled, TRUE);
    ApplyEnabled(enabled != FALSE);
    PX_Long(px, "ButtonPosition", buttons, 1);
    PX_Double(px, "TotalTime", m_dTotalTime, 0);
    PX_Double(px, "Step", m_dStep, 1);
    PX_Double(px, "StepHHMM", m_dStepHHMM, 1);
    PX_Double(px, "AccStep", m_dAccStep, 5);
    PX_Long(px, "AccelTime", m_lAccelTime, 5);
    PX_Long(px, "ShowFields", showFields, 7);
    PX_Bool(px, "ShowFocus", showFocus, TRUE);
    PX_String(px, "FormatSeconds", format, "00");
    PX_Long(px, "BackColor", backColor, static_cast<LONG>(kWindowColour));
    PX_Double(px, "MaxTimeValue", m_dMaxTimeValue, 3600);
    PX_Double(px, "MinTimeValue", m_dMinTimeValue, 0);
    PX_Short(px, "Appearance", m_appearance, 1);
    PX_Short(px, "BorderStyle", m_borderStyle, 1);
    PX_Bool(px, "AllowKbdEntry", allowKeys, FALSE);
    // A control stored without a font takes the container's. Saving passes no default font.
    PX_Font(px, m_surface, AmbientFontObject().get());
    m_eButtonsPosition = buttons;
    m_eShowFields = showFields;
    m_bShowFocus = showFocus != FALSE;
    m_sFormatSeconds = format.toUtf16();
    m_lBackColor = static_cast<OLE_COLOR>(backColor);
    m_bAllowKbdEntry = allowKeys != FALSE;
    applyFont();
    // The first pass ran before the total, the limits and the back colour were loaded, and
    // ApplyEnabled uses all of them for the buttons and the drawn colour. This second pass applies
    // them with their loaded values.
    enabled = TRUE;
    PX_Bool(px, "Enabled", enabled, TRUE);
    ApplyEnabled(enabled != FALSE);
    // Does nothing while there is no window. OnCreateControlWindow arranges and displays again
    // once there is one.
    ArrangeControl();
    DisplayTime(true);
}

void CXTime::OnCreateControlWindow()
{
    CRect client;
    m_window.GetClientRect(&client);
    const DWORD border = m_borderStyle == 1 ? WS_BORDER : 0;
    // Clipping the children keeps the fill in paint() from running over the fields. If the window
    // can't be made, no fields or buttons follow, and the other methods test the handles and
    // pointers before they use them.
    if (!m_background.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | border, client, &m_window,
            kBackgroundId))
        return;
    // The fields are measured to their digits: no inner margins.
    for (int i = 1; i <= 3; ++i) {
        TimeField& field = m_fields[static_cast<std::size_t>(i - 1)];
        // The fields are children of the background, so their change and colour messages arrive
        // there. They start without size, and ArrangeFields gives them their places.
        field.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_CENTER, CRect(0, 0, 0, 0), &m_background,
            kFirstFieldId + static_cast<UINT>(i - 1));
        field.SetMargins(0, 0);
    }
    CLSID clsid;
    // Where the button control isn't registered, the fields are used alone. A button that fails to
    // be created is likewise skipped, and its entry stays null.
    if (SUCCEEDED(CLSIDFromProgID(kCommandButton, &clsid))) {
        for (int i : {kDown, kUp}) {
            auto site = ComObject<CControlSite>::make();
            if (!site || FAILED(site->CreateControl(clsid, m_window.m_hWnd, CRect(0, 0, 0, 0),
                             kFirstButtonId + static_cast<UINT>(i), true)))
                continue;
            auto& button = m_buttons[static_cast<std::size_t>(i)];
            button = ComPtr<CControlSite>(site.get());
            auto dispatch = comQuery<IDispatch>(button->GetControlUnknown());
            late_bound::PutById(dispatch.get(), ::dispid::_SSCommand::Caption, *Variant(i == kUp ? u"5" : u"6").get());
            late_bound::PutById(dispatch.get(), ::dispid::_SSCommand::Font, *Variant(marlett().get()).get());
            // Repeated clicks during a long press are what lets onButtonClick reach the
            // accelerated step.
            late_bound::PutById(dispatch.get(), ::dispid::_SSCommand::AutoRepeat, *Variant(true).get());
            auto sink = DispatchSink<__SSCommand>::create();
            // The handlers hold a plain pointer to this object, so the connections are kept in
            // members and must not outlive it.
            sink->on(::dispid::__SSCommand::Click, [this, i](const EventArgs&) { onButtonClick(i); });
            sink->on(::dispid::__SSCommand::MouseDown, [this, i](const EventArgs& args) { onButtonMouseDown(i, static_cast<SHORT>(args.toLong(0))); });
            sink->on(::dispid::__SSCommand::MouseUp, [this, i](const EventArgs& args) { onButtonMouseUp(i, static_cast<SHORT>(args.toLong(0))); });
            m_buttonSinks[static_cast<std::size_t>(i)] = sink;
            m_buttonConnections[static_cast<std::size_t>(i)] =
                EventConnection(dispatch.get(), IID___SSCommand, static_cast<__SSCommand*>(sink.get()));
        }
    }
    // The order matters: arranging measures with the font, and the texts depend on the shown
    // fields that the arranging settles.
    applyFont();
    ApplyEnabled(m_surface.m_enabled);
    ArrangeControl();
    DisplayTime(true);
}

void CXTime::OnDraw(CDC* dc, const CRect& bounds)
{
    // Only the bare surface is filled here. The separators and the frame are painted by the
    // background window, and fields and buttons draw themselves.
    FillSolidRect(dc->GetSafeHdc(), &bounds, GetSysColor(COLOR_BTNFACE));
}

// Watches messages without claiming them: false is returned in each case.
bool CXTime::OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result)
{
    result = 0;
    switch (message) {
    case WM_SIZE:
        ArrangeControl();
        return false;
    case WM_SETFOCUS:
        m_bHasFocus = true;
        return false;
    default:
        return false;
    }
}

HWND CXTime::ButtonWindow(int index) const
{
    const auto& button = m_buttons[static_cast<std::size_t>(index)];
    return button ? button->GetControlHwnd() : nullptr;
}

TimeMeasures CXTime::measure() const
{
    TimeMeasures m;
    // Falls back to the control's own window when the background couldn't be created.
    HWND window = m_background.m_hWnd ? m_background.m_hWnd : m_window.m_hWnd;
    HDC dc = GetDC(window);
    HGDIOBJ old = m_hfont ? SelectObject(dc, m_hfont) : nullptr;
    SIZE digits{};
    SIZE colon{};
    // The seconds field is as wide as a zero in its format, so "00.00" makes it wider than "00".
    // The other two fields are measured by two digits.
    const std::u16string zero = vb::FormatNumber(0, m_sFormatSeconds);
    SIZE seconds{};
    GetTextExtentPoint32W(dc, u"00", 2, &digits);
    GetTextExtentPoint32W(dc, u":", 1, &colon);
    GetTextExtentPoint32W(dc, zero.c_str(), static_cast<int>(zero.size()), &seconds);
    if (old)
        SelectObject(dc, old);
    ReleaseDC(window, dc);
    m.fieldH = digits.cy + kPx2;
    m.fieldW = digits.cx + kPx2;
    m.sepW = colon.cx;
    m.secW = seconds.cx + kPx2;
    return m;
}

HRESULT CXTime::ArrangeControl()
{
    // The needed height is nonzero while an arrangement is under way. placeControl may resize the
    // window, the resulting WM_SIZE calls this method again, and that inner call must end here or
    // the two would keep calling each other.
    if (m_need.height != 0 || !m_window.m_hWnd)
        return S_OK;
    HRESULT hr = S_OK;
    {
        ArrangeScope scope(m_need);
        hr = placeControl();
    }
    if (SUCCEEDED(hr))
        ArrangeFields();
    return hr;
}

HRESULT CXTime::placeControl()
{
    CRect client;
    m_window.GetClientRect(&client);
    const TimeMeasures m = measure();
    if (!AccumulateNeed(m_need, m, m_eShowFields, m_eButtonsPosition, m_borderStyle == 1, client.Height()))
        return RaiseError(CTL_E_OVERFLOW, u"", u"Overflow");
    CRect outer;
    m_window.GetWindowRect(&outer);
    int width = outer.Width();
    int height = outer.Height();
    // The window only grows here and never shrinks. The difference between the outer and the
    // client size is added twice: a needed height of 30 with an outer height of 24 and a client
    // height of 20 gives 30 + 2 * 4 = 38.
    if (client.Height() < m_need.height)
        height = m_need.height + 2 * std::abs(outer.Height() - client.Height());
    if (client.Width() < m_need.width)
        width = m_need.width + 2 * std::abs(outer.Width() - client.Width());
    if (width != outer.Width() || height != outer.Height())
        ::SetWindowPos(m_window.m_hWnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Read again because the resize changed it. The children are placed by the size the window has
    // now, not by the one that was asked for.
    m_window.GetClientRect(&client);
    const ButtonPlaces places = PlaceButtons(m_eButtonsPosition, client.Width(), client.Height(), m.fieldH);
    for (int i : {kDown, kUp}) {
        auto& button = m_buttons[static_cast<std::size_t>(i)];
        if (!button)
            continue;
        button->put_Visible(places.visible ? VARIANT_TRUE : VARIANT_FALSE);
        const std::optional<Box>& box = i == kUp ? places.up : places.down;
        if (box)
            ::MoveWindow(button->GetControlHwnd(), box->left, box->top, box->width, box->height, TRUE);
    }
    const Box& back = places.background;
    if (m_background.m_hWnd)
        ::MoveWindow(m_background.m_hWnd, back.left, back.top, back.width, back.height, TRUE);
    return S_OK;
}

void CXTime::ArrangeFields()
{
    // Settles an unset choice of fields before it is used, so the code below and the display work
    // with the fields that are really shown.
    m_eShowFields = ArrangedShowFields(m_eShowFields);
    if (!m_background.m_hWnd)
        return;
    CRect back;
    m_background.GetClientRect(&back);
    const FieldPlaces placed = PlaceFields(m_eShowFields, measure(), back.Width(), back.Height());
    for (std::size_t i = 0; i < 3; ++i) {
        TimeField& field = m_fields[i];
        if (!field.m_hWnd)
            continue;
        const std::optional<Box>& box = placed.fields[i];
        field.ShowWindow(box ? SW_SHOW : SW_HIDE);
        if (box)
            ::MoveWindow(field.m_hWnd, box->left, box->top, box->width, box->height, TRUE);
    }
    // The seconds take as many characters as their format has: 5 for "00.00".
    if (placed.fields[0])
        m_fields[0].LimitText(static_cast<int>(m_sFormatSeconds.size()));
    // 3 is minutes and seconds without hours. The minutes can then grow past two digits, and a
    // limit of 0 sets an edit control to its largest length.
    m_fields[1].LimitText(m_eShowFields == 3 ? 0 : 2);
    for (std::size_t i = 0; i < 2; ++i) {
        // The separators have no windows, so their places are kept for paint().
        m_separatorVisible[i] = placed.separators[i].has_value();
        if (placed.separators[i])
            m_separators[i] = *placed.separators[i];
    }
    m_background.Invalidate();
}

void CXTime::DisplayTime(bool noEvent)
{
    // Setting a text sends EN_CHANGE at once. Without this flag the first field written would be
    // validated beside fields that still show the old time, and ReadFields would overwrite the
    // total with that mixture.
    m_bNoValidate = true;
    const FieldTexts texts = TextsOf(m_dTotalTime, m_eShowFields, m_sFormatSeconds);
    for (int i = 1; i <= 3; ++i) {
        // A field without a text keeps the one it has.
        if (const auto& text = texts[static_cast<std::size_t>(i - 1)])
            setFieldText(i, *text);
    }
    // Without an upper limit the up button is left as it is, because no total can reach the end.
    if (m_dMaxTimeValue > 0)
        enableButton(kUp, m_surface.m_enabled && m_dTotalTime != m_dMaxTimeValue);
    // StepTime sets the total to the limit itself when it passes it, so comparing doubles for
    // equality is exact in that case.
    enableButton(kDown, m_surface.m_enabled && m_dTotalTime != m_dMinTimeValue);
    m_bNoValidate = false;
    if (!noEvent)
        Fire_ValueChange();
}

void CXTime::StepTime(double delta)
{
    // The delta is turned into seconds for the active field, since the total is kept in seconds.
    m_dTotalTime += StepSeconds(delta, m_eActiveField);
    // With limits of 0 and 3600, a total of 3590 raised by 60 ends at 3600 and not at 3650. A
    // maximum of 0 skips the upper check.
    if (m_dTotalTime < m_dMinTimeValue)
        m_dTotalTime = m_dMinTimeValue;
    else if (m_dMaxTimeValue != 0 && m_dTotalTime > m_dMaxTimeValue)
        m_dTotalTime = m_dMaxTimeValue;
    // Silent on purpose of the callers: onButtonClick chooses the event itself, and the limit
    // setters fire none.
    DisplayTime(true);
    ShowSelection(-1);
}

// Text that is no number, or too large for the runtime's whole numbers, is refused like an entry
// out of range: the previous text comes back.
void CXTime::ValidateField(int index)
{
    if (m_bNoValidate)
        return;
    const auto value = FieldWholeNumber(fieldText(index));
    const auto limit = FieldLimit(m_eShowFields, index);
    // ReadFields has to come last. It stores the new total and fires the event, so it may run only
    // after the text itself has passed.
    if (value && *value >= 0 && (!limit || *value < *limit) && ReadFields())
        return;
    // Putting the old text back raises another change notice, which must not be validated again.
    m_bNoValidate = true;
    TimeField& field = m_fields[static_cast<std::size_t>(index - 1)];
    int start = 0;
    int end = 0;
    field.GetSel(start, end);
    MessageBeep(0);
    // This is the text that onFieldKeyPress or onFieldClick kept just before the change. The caret
    // is read before it and set again after it, because setting a text moves the caret to the
    // start.
    setFieldText(index, m_sFieldText);
    field.SetSel(start, start);
    m_bNoValidate = false;
}

bool CXTime::ReadFields()
{
    FieldTexts shown;
    for (int i = 1; i <= 3; ++i) {
        // Hidden fields stay empty here, so old text in them doesn't count towards the total.
        if (fieldVisible(i))
            shown[static_cast<std::size_t>(i - 1)] = fieldText(i);
    }
    const auto total = TotalOfFields(shown);
    // The limits apply to the fields together. With a maximum of 3600, one hour and one second
    // make 3601, and the entry is refused although each field is in range. Nothing is stored then.
    if (!total || *total < m_dMinTimeValue || (m_dMaxTimeValue != 0 && *total > m_dMaxTimeValue))
        return false;
    m_dTotalTime = *total;
    Fire_ValueChange();
    return true;
}

void CXTime::ShowSelection(long field)
{
    // Invalidate only marks the window for a later paint, so the frame is drawn with the values
    // that are set further down, and the old one disappears even when this returns early.
    m_selectionVisible = false;
    if (m_background.m_hWnd)
        m_background.Invalidate();
    if (!m_surface.m_enabled)
        return;
    // The smallest visible unit is chosen: seconds, then minutes, then hours. It stays 0 when no
    // field is visible.
    if (m_eActiveField == 0)
        m_eActiveField = fieldVisible(1) ? kSecondsField : (fieldVisible(2) ? kMinutesField : (fieldVisible(3) ? kHoursField : 0));
    if (field == -1)
        field = m_eActiveField;
    for (int i = 1; i <= 3; ++i) {
        TimeField& box = m_fields[static_cast<std::size_t>(i - 1)];
        if (!box.m_hWnd)
            continue;
        int start = 0;
        int end = 0;
        box.GetSel(start, end);
        // The other fields lose their selection, and each caret goes to where the selection began.
        if (fieldCode(i) != field) {
            box.SetSel(start, start);
            continue;
        }
        // While a field has the focus its whole text is selected, so the next digit typed replaces
        // it.
        if (m_bFieldFocus)
            box.SetSel(0, static_cast<int>(fieldText(i).size()));
        else
            box.SetSel(start, start);
        CRect place;
        // The window rectangle is in screen coordinates but the frame is drawn in the
        // background's, hence the conversion. The frame lies kPx2 outside the field on each side.
        box.GetWindowRect(&place);
        m_background.ScreenToClient(&place);
        m_selection = {place.left - kPx2, place.top - kPx2, place.right + kPx2, place.bottom + kPx2};
        if (m_bHasFocus)
            m_selectionVisible = true;
    }
    // The frame is for the running control and doesn't show while a form is being designed.
    if (!userMode())
        m_selectionVisible = false;
}

void CXTime::ApplyEnabled(bool enabled)
{
    m_surface.m_enabled = enabled;
    if (m_window.m_hWnd)
        m_window.EnableWindow(enabled);
    if (m_background.m_hWnd)
        m_background.EnableWindow(enabled);
    // Enabling the control doesn't enable a button whose limit is already reached.
    enableButton(kDown, enabled && m_dTotalTime > m_dMinTimeValue);
    enableButton(kUp, enabled && (m_dMaxTimeValue == 0 || m_dTotalTime < m_dMaxTimeValue));
    for (TimeField& field : m_fields) {
        if (field.m_hWnd)
            field.EnableWindow(enabled);
    }
    applyBackColor(enabled ? m_lBackColor : kButtonFace);
    m_selectionVisible = false;
}

void CXTime::onButtonClick(int index)
{
    const auto held = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - m_dtPressStart);
    // The cast drops fractions of a second: with an acceleration time of 5, a press of 4.9 seconds
    // counts as 4 and still takes the normal step.
    const bool accelerating = m_lAccelTime > 0 && held.count() >= m_lAccelTime;
    // The accelerated step replaces both normal ones, whichever field is active.
    const double step = accelerating ? m_dAccStep : (m_eActiveField == kSecondsField ? m_dStep : m_dStepHHMM);
    const int button = index != kDown ? kUp : kDown;
    // Read before the step, because StepTime disables the button when the total reaches its limit.
    // With a maximum of 60, a repeating click from 58 to 59 reports ValueChanging, and the one
    // from 59 to 60 turns the button off and so reports the final ValueChange.
    const bool wasEnabled = buttonEnabled(button);
    bool complete = !buttonAutoRepeat(button);
    StepTime(button == kUp ? step : -step);
    complete = complete && !buttonEnabled(button);
    if (wasEnabled && !buttonEnabled(button))
        complete = true;
    if (complete)
        Fire_ValueChange();
    else
        Fire_ValueChanging();
}

void CXTime::onButtonMouseDown(int, SHORT button)
{
    // 1 is the left button. Repeated clicks are timed from here, so the start must not be set anew
    // during a press.
    if (button == 1)
        m_dtPressStart = std::chrono::steady_clock::now();
}

void CXTime::onButtonMouseUp(int, SHORT button)
{
    if (button != 1)
        return;
    // Both buttons were given the same repeat setting when they were created, so asking one of
    // them is enough. Repeated clicks report ValueChanging, and the final ValueChange comes with
    // the release.
    if (buttonAutoRepeat(kDown))
        Fire_ValueChange();
    // The click took the focus to the button, and it goes back to the active field. Only the
    // single codes 1, 2 and 4 name a field; 4 becomes index 3, and the other two equal their
    // index.
    if (m_surface.m_enabled && m_window.IsWindowVisible() && (m_eActiveField == 1 || m_eActiveField == 2 || m_eActiveField == 4)) {
        const int index = m_eActiveField == kHoursField ? 3 : static_cast<int>(m_eActiveField);
        m_fields[static_cast<std::size_t>(index - 1)].SetFocus();
    }
}

void CXTime::onFieldFocus(int index, bool gained)
{
    if (!gained) {
        m_bFieldFocus = false;
        // The fields are written again from the total, so a "5" left in the seconds becomes "05"
        // under the format "00".
        DisplayTime(true);
        return;
    }
    if (!m_bHasFocus) {
        ShowSelection(-1);
        m_bHasFocus = true;
    }
    // Set before ShowSelection, which frames the active field and selects its text only while
    // m_bFieldFocus is true.
    m_eActiveField = fieldCode(index);
    m_bFieldFocus = true;
    ShowSelection(-1);
}

void CXTime::exitFocus()
{
    for (TimeField& field : m_fields) {
        int start = 0;
        int end = 0;
        field.GetSel(start, end);
        field.SetSel(start, start);
    }
    m_selectionVisible = false;
    m_bHasFocus = false;
    if (m_background.m_hWnd)
        m_background.Invalidate();
}

void CXTime::onFieldClick(int index)
{
    const auto number = FieldWholeNumber(fieldText(index));
    // Text that is no number is passed on to the event as 0.
    const double before = number ? *number : 0;
    double value = before;
    // The handler gets the value by pointer and may replace it. If it is unchanged, the field is
    // left alone.
    Fire_FieldClick(&value, static_cast<eXTIME_FIELDS>(m_eActiveField));
    if (value == before)
        return;
    const std::u16string text = vb::GeneralNumber(value);
    // The limit of an edit control holds for typing but not for text set by code, so the length is
    // checked here.
    const auto limit = static_cast<std::size_t>(m_fields[static_cast<std::size_t>(index - 1)].GetLimitText());
    if (limit > 0 && text.size() > limit) {
        MessageBeep(0);
        return;
    }
    // Kept first: setting the text leads to ValidateField, which puts this back if the new value
    // is refused.
    m_sFieldText = fieldText(index);
    setFieldText(index, text);
}

bool CXTime::onFieldKeyPress(int index, char16_t character)
{
    // Without keyboard entry each character is dropped, and the time changes only through the
    // buttons, the properties and the click event.
    if (!m_bAllowKbdEntry)
        return false;
    long decimals = 0;
    if (index == 1) {
        // Only the seconds can have decimals. For "00.00" the size is 5 and the point is at 2,
        // which gives 5 - 2 - 1 = 2 decimals.
        const auto point = m_sFormatSeconds.find(u'.');
        if (point != std::u16string::npos)
            decimals = static_cast<long>(m_sFormatSeconds.size() - point - 1);
    }
    TimeField& field = m_fields[static_cast<std::size_t>(index - 1)];
    int start = 0;
    int end = 0;
    field.GetSel(start, end);
    short key = static_cast<short>(character);
    // The key is passed so that the check can change it; 0 afterwards means that the character is
    // refused.
    xtrimmer::CheckNumericKeyPress(xtrimmer::NumericTextBox{fieldText(index), start, end - start}, key, decimals, 0);
    // The edit control hasn't handled the character yet, so this is the text ValidateField returns
    // to.
    m_sFieldText = fieldText(index);
    return key != 0;
}

void CXTime::onFieldChange(int index) { ValidateField(index); }

void CXTime::onBackgroundMouseDown()
{
    // Set before ShowSelection, which shows the frame only with the focus flag on.
    m_bHasFocus = true;
    ShowSelection(-1);
}

std::u16string CXTime::fieldText(int index) const
{
    HWND window = m_fields[static_cast<std::size_t>(index - 1)].m_hWnd;
    if (!window)
        return {};
    const int length = ::GetWindowTextLengthW(window);
    // One more than the length, for the closing zero that GetWindowTextW writes.
    std::vector<char16_t> buffer(static_cast<std::size_t>(length) + 1);
    ::GetWindowTextW(window, buffer.data(), length + 1);
    return std::u16string(buffer.data());
}

void CXTime::setFieldText(int index, const std::u16string& text)
{
    HWND window = m_fields[static_cast<std::size_t>(index - 1)].m_hWnd;
    if (window)
        ::SetWindowTextW(window, text.c_str());
}

bool CXTime::fieldVisible(int index) const
{
    HWND window = m_fields[static_cast<std::size_t>(index - 1)].m_hWnd;
    // Tests the field's own style bit. IsWindowVisible would also say no while a parent is hidden,
    // and ReadFields would then leave the field out of the total.
    return window && (::GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

bool CXTime::buttonEnabled(int index) const
{
    VARIANT_BOOL enabled = VARIANT_FALSE;
    const auto& button = m_buttons[static_cast<std::size_t>(index)];
    // A missing button counts as disabled, as does one that can't be asked.
    return button && SUCCEEDED(button->get_Enabled(&enabled)) && enabled;
}

void CXTime::enableButton(int index, bool enabled)
{
    if (const auto& button = m_buttons[static_cast<std::size_t>(index)])
        button->put_Enabled(enabled ? VARIANT_TRUE : VARIANT_FALSE);
}

bool CXTime::buttonAutoRepeat(int index) const
{
    const auto& button = m_buttons[static_cast<std::size_t>(index)];
    if (!button)
        return false;
    auto dispatch = comQuery<IDispatch>(button->GetControlUnknown());
    VARIANT value{};
    DISPPARAMS none{};
    // A failure to read the property counts as no repeating.
    if (!dispatch || FAILED(dispatch->Invoke(::dispid::_SSCommand::AutoRepeat, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr)))
        return false;
    return value.vt == VT_BOOL && value.boolVal != VARIANT_FALSE;
}

void CXTime::applyFont()
{
    // Without a font the handle is null, which makes an edit control use the system font.
    HFONT font = m_surface.m_font ? CreateFontFromDisp(m_surface.m_font.get()) : nullptr;
    for (TimeField& field : m_fields) {
        if (field.m_hWnd)
            field.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    // An edit control uses the font handle it is given without owning it. The old font may
    // therefore be deleted only after all fields have the new one.
    if (m_hfont)
        DeleteObject(m_hfont);
    m_hfont = font;
    if (m_background.m_hWnd)
        m_background.Invalidate();
}

void CXTime::applyBackColor(OLE_COLOR colour)
{
    m_surface.m_backColor = colour;
    if (m_brush) {
        DeleteObject(m_brush);
        m_brush = nullptr;
    }
    if (m_background.m_hWnd)
        m_background.Invalidate();
    // The fields ask for their brush only when they paint, so they need repainting as well to show
    // the new colour.
    for (TimeField& field : m_fields) {
        if (field.m_hWnd)
            field.Invalidate();
    }
}

} // namespace xspinclock
