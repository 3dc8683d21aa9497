/*
 * Runs a status bar control: it keeps a row of panels, lays them out in pixels, draws them and
 * raises events for clicks and for bound controls. A panel's request arrives through the relay by
 * key and ends either in a redraw of that panel or in a layout of the row, which also places the
 * bound controls and finds the hover panel anew. Measuring and drawing share the font and text
 * colour on m_surface, which each drawn panel overwrites, so code that measures sets the font
 * first. The standard row is rebuilt from nothing on creation, on loading and when the window
 * appears, and a timer keeps its date and time current.
 */
#include "controls/XInfoStrip/CXInfoStrip.h"

#include "controls/XInfoStrip/PanelGeometry.h"
#include "controls/common/StockPropExchange.h"
#include "platform/activex/ControlErrors.h"
#include "platform/activex/LateBound.h"
#include "platform/activex/ParentControls.h"
#include "platform/activex/PropertyOut.h"
#include "platform/activex/ScopedFlag.h"
#include "platform/activex/ScaleUnits.h"
#include "platform/com/ComObject.h"
#include "platform/com/VariantValue.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"
#include "platform/vbrt/Dates.h"
#include "platform/vbrt/Format.h"
#include "platform/vbrt/StatusBarClock.h"
#include "platform/win/WinApi.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace xinfostrip {

namespace {

constexpr OLE_COLOR kStripBackColor = 0x8000000F;
constexpr OLE_COLOR kStripForeColor = 0x80000012;
constexpr UINT_PTR kClockTimer = 1;
constexpr UINT kClockInterval = 1000;
constexpr LONG kDefaultFrameType = BDR_SUNKENOUTER;
constexpr LONG kDefaultBorderStyle = BF_RECT;
constexpr LONG kDefaultTextAlign = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
// In pixels, left and right of the text of a new panel.
constexpr LONG kPanelIndent = 2;
// The width in pixels of a panel added with neither a width nor a value.
constexpr LONG kEmptyPanelWidth = 18;

// An optional argument that a COM client leaves out arrives as this error code, not as an empty
// variant.
bool isMissing(const VARIANT& value) { return value.vt == VT_ERROR && value.scode == DISP_E_PARAMNOTFOUND; }

// The device context the bar measures with: its window's, or the screen's before it has one.
class SurfaceDc {
public:
    explicit SurfaceDc(HWND window) : m_window(window), m_dc(window ? ::GetDC(window) : ::CreateCompatibleDC(nullptr)) { }
    ~SurfaceDc()
    {
        // A context from GetDC goes back with ReleaseDC, one from CreateCompatibleDC is deleted.
        // The window kept from the constructor tells which it was.
        if (m_window)
            ::ReleaseDC(m_window, m_dc);
        else
            ::DeleteDC(m_dc);
    }
    // A copy would release the same context twice.
    SurfaceDc(const SurfaceDc&) = delete;
    SurfaceDc& operator=(const SurfaceDc&) = delete;
    HDC get() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};

ScaleMode scaleModeOfUnits(std::u16string_view units)
{
    static const std::pair<std::u16string_view, ScaleMode> kUnits[] = {{u"User", ScaleMode::User},
        {u"Point", ScaleMode::Points}, {u"Pixel", ScaleMode::Pixels}, {u"Character", ScaleMode::Characters},
        {u"Inch", ScaleMode::Inches}, {u"Millimeter", ScaleMode::Millimeters}, {u"Centimeter", ScaleMode::Centimeters}};
    for (const auto& [name, mode] : kUnits) {
        if (units == name)
            return mode;
    }
    // An unknown name and an empty text both mean twips. The names are compared exactly, case
    // included.
    return ScaleMode::Twips;
}

std::u16string textOf(IFontDisp* font)
{
    BSTR name = nullptr;
    // The caller owns the returned string and has to free it. A null name gives an empty text.
    font->get_Name(&name);
    std::u16string text(name ? name : u"", SysStringLen(name));
    SysFreeString(name);
    return text;
}

// The description the bar compares fonts by: all of it, the name exactly.
bool sameFont(IFontDisp* a, IFontDisp* b)
{
    // Two missing fonts are the same; a missing one differs from a real one.
    if (!a || !b)
        return a == b;
    VARIANT_BOOL boldA{}, boldB{}, italicA{}, italicB{}, strikeA{}, strikeB{}, underA{}, underB{};
    SHORT charsetA = 0, charsetB = 0, weightA = 0, weightB = 0;
    double sizeA = 0, sizeB = 0;
    a->get_Bold(&boldA), b->get_Bold(&boldB), a->get_Italic(&italicA), b->get_Italic(&italicB);
    a->get_Strikethrough(&strikeA), b->get_Strikethrough(&strikeB), a->get_Underline(&underA), b->get_Underline(&underB);
    a->get_Charset(&charsetA), b->get_Charset(&charsetB), a->get_Weight(&weightA), b->get_Weight(&weightB);
    a->get_Size(&sizeA), b->get_Size(&sizeB);
    return boldA == boldB && charsetA == charsetB && italicA == italicB && textOf(a) == textOf(b) && sizeA == sizeB &&
        strikeA == strikeB && underA == underB && weightA == weightB;
}

} // namespace

ServerModule& XInfoStripObject::serverModule()
{
    // One module for all objects of the library, made on first use.
    static ServerModule module;
    return module;
}

CXInfoStrip::CXInfoStrip() : m_relay(std::make_shared<CEvents>())
{
    m_surface.m_backColor = kStripBackColor;
    m_surface.m_foreColor = kStripForeColor;
    m_relay->SetBar(this);
}

// Panels a client still holds keep the relay; they must not reach a bar that is gone.
CXInfoStrip::~CXInfoStrip() { m_relay->SetBar(nullptr); }

CPanel* CXInfoStrip::panelAt(size_t position) const
{
    // The collection stores IDispatch pointers. The cast back is valid because PanelAdd puts
    // nothing but CPanel objects into it, so no other kind of object may be added.
    return static_cast<CPanel*>(static_cast<_CPanel*>(m_panels.At(position)));
}

CPanel* CXInfoStrip::panelOf(const VARIANT& index) const
{
    size_t position = 0;
    // An index that finds nothing gives null, not an error.
    if (FAILED(m_panels.Find(index, position)))
        return nullptr;
    return panelAt(position);
}

CPanel* CXInfoStrip::panelOfKey(std::u16string_view key) const
{
    const size_t position = PanelIndexOfKey(key);
    return position ? panelAt(position - 1) : nullptr;
}

size_t CXInfoStrip::PanelIndexOfKey(std::u16string_view key) const
{
    for (size_t i = 0; i < static_cast<size_t>(m_panels.Count()); ++i) {
        // Counts from one so that zero can mean "not found": the key of the first panel gives 1.
        // The comparison is exact, and the first match wins.
        if (panelAt(i)->Key() == key)
            return i + 1;
    }
    return 0;
}

SIZE CXInfoStrip::surfaceSize() const
{
    // Before the window exists, the size stored with the control stands in for the client area.
    if (!m_window.m_hWnd)
        return m_surface.PixelSize();
    RECT client{};
    ::GetClientRect(m_window.m_hWnd, &client);
    return SIZE{client.right - client.left, client.bottom - client.top};
}

void CXInfoStrip::scaleModeFromContainer()
{
    VARIANT units;
    std::u16string text;
    if (GetAmbientProperty(DISPID_AMBIENT_SCALEUNITS, units) && units.vt == VT_BSTR)
        text.assign(units.bstrVal ? units.bstrVal : u"", SysStringLen(units.bstrVal));
    VariantClear(&units);
    m_surface.m_scaleMode = scaleModeOfUnits(text);
}

void CXInfoStrip::broadcastScaleRatios()
{
    // What one pixel measures in the current mode: 1 in pixels, 15 in twips at 96 DPI.
    m_relay->FireSetScaleMode(static_cast<float>(ScaleX(1, ScaleMode::Pixels, m_surface.m_scaleMode)),
        static_cast<float>(ScaleY(1, ScaleMode::Pixels, m_surface.m_scaleMode)));
}

// Measures with whatever font is on m_surface, so the caller puts the right one there first.
LONG CXInfoStrip::MeasureTextWidth(std::u16string_view text) const
{
    SurfaceDc dc(m_window.m_hWnd);
    CControlSurface::SelectedFont font(dc.get(), m_surface.m_font.get());
    // DrawTextW is given -1 as the length and needs a terminating null, which a view does not
    // promise.
    const std::u16string copy(text);
    // With DT_CALCRECT nothing is drawn and the rectangle is stretched to the text; since left is
    // 0, right is the width.
    RECT rect{0, 0, 2, 2};
    ::DrawTextW(dc.get(), copy.c_str(), -1, &rect, ::DT_CALCRECT);
    return rect.right;
}

// ---------------------------------------------------------------- members

HRESULT CXInfoStrip::get_ScaleMode(SHORT* pVal) { return valueOut(static_cast<SHORT>(m_surface.m_scaleMode), pVal); }

HRESULT CXInfoStrip::put_ScaleMode(SHORT newVal)
{
    if (newVal < static_cast<SHORT>(ScaleMode::User) || newVal > static_cast<SHORT>(ScaleMode::Centimeters))
        return CTL_E_INVALIDPROPERTYVALUE;
    m_surface.m_scaleMode = static_cast<ScaleMode>(newVal);
    // The panels stay where they are in pixels; only the ratios they report with change.
    broadcastScaleRatios();
    return S_OK;
}

HRESULT CXInfoStrip::get_QvtStatusBar(VARIANT_BOOL* pVal) { return flagOut(m_standard, pVal); }

// A design-time property: the running form keeps the row it was built with.
HRESULT CXInfoStrip::put_QvtStatusBar(VARIANT_BOOL newVal)
{
    if (AmbientUserMode())
        return S_OK;
    m_standard = newVal != VARIANT_FALSE;
    BuildStandardPanels();
    Draw();
    PropertyChanged("QvtStatusBar");
    return S_OK;
}

HRESULT CXInfoStrip::addPanel(const char16_t* key, const VARIANT& value, float width, CPanel** panel)
{
    ComPtr<_CPanel> added;
    Bstr name{std::u16string_view(key)};
    HRESULT hr = PanelAdd(name.get(), value, width, *Variant::missing().get(), &added);
    // On success the caller gets a borrowed pointer: the reference held here ends with this
    // function, and the row keeps the panel alive until it is removed or the row is cleared.
    if (FAILED(hr))
        return hr;
    *panel = static_cast<CPanel*>(added.get());
    return S_OK;
}

HRESULT CXInfoStrip::PanelAdd(BSTR Key, VARIANT Value, float PanelWidth, VARIANT IndexBefore, _CPanel** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    const bool hasValue = !isMissing(Value);
    // In an empty row there is nothing to stand before, so the index is ignored and not looked up.
    const bool before = m_panels.Count() > 0 && !isMissing(IndexBefore);
    size_t beforePosition = 0;
    RECT bound{};
    if (m_panels.Count() > 0) {
        if (before) {
            if (HRESULT hr = m_panels.Find(IndexBefore, beforePosition); FAILED(hr))
                return hr;
        }
        // A first position beside the neighbour; the layout at the end goes over the whole row
        // with the new panel in it.
        bound.left = panelAt(before ? beforePosition : m_panels.Count() - 1)->GetBoundRect().right + kPanelGap;
    }
    // Drawing leaves the last panel's font on the surface. The control's own font has to be back
    // before the text is measured and before the new panel copies it.
    m_surface.m_font = m_controlFont;
    LONG width = kEmptyPanelWidth;
    // A given width wins and is converted, so 1500 twips at 15 per pixel give 100. Otherwise the
    // value's text is measured, and with no value the fixed width is used.
    if (PanelWidth > 0)
        width = RoundHalfEven(ScaleX(PanelWidth, m_surface.m_scaleMode, ScaleMode::Pixels));
    else if (hasValue)
        width = MeasureTextWidth(vb::ValueText(Value));
    const RECT indent{kPanelIndent, 0, kPanelIndent, 0};
    RECT inner{};
    {
        SurfaceDc dc(m_window.m_hWnd);
        const SIZE size = surfaceSize();
        CalcPanelRects(MeasureEdge(dc.get(), size, kDefaultFrameType, kDefaultBorderStyle), size, width, indent,
            PanelWidth == 0, bound, inner);
    }
    auto panel = ComObject<CPanel>::make();
    if (!panel)
        return E_OUTOFMEMORY;
    // The first panel of a row takes the auto-fit; later ones start without it.
    const Variant autoFit(m_panels.Count() == 0);
    const std::u16string key(Key ? Key : u"", SysStringLen(Key));
    panel->InitPanel(key, m_relay, m_surface.m_font.get(), kDefaultFrameType, kDefaultBorderStyle, kDefaultTextAlign,
        *autoFit.get());
    panel->SetBoundRect(bound);
    panel->SetInnerRect(inner);
    panel->SetIndentRect(indent);
    // Stored quietly because the panel is not in the row yet, and the bar could not find it by its
    // key.
    if (hasValue)
        panel->SetValueQuiet(Value);
    IDispatch* item = static_cast<_CPanel*>(panel.get());
    HRESULT hr = before ? m_panels.Insert(beforePosition, item, key) : m_panels.Add(item, key);
    if (FAILED(hr))
        return hr;
    CorrectAutoFit();
    *pVal = static_cast<_CPanel*>(panel.get());
    (*pVal)->AddRef();
    return S_OK;
}

HRESULT CXInfoStrip::get_PanelExists(VARIANT Index, VARIANT_BOOL* pVal) { return flagOut(panelOf(Index) != nullptr, pVal); }

HRESULT CXInfoStrip::get_Item(VARIANT Index, _CPanel** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    ComPtr<IDispatch> item;
    if (HRESULT hr = m_panels.Item(Index, &item); FAILED(hr))
        return hr;
    *pVal = static_cast<_CPanel*>(item.get());
    (*pVal)->AddRef();
    return S_OK;
}

HRESULT CXInfoStrip::get_PanelCount(LONG* pVal) { return valueOut(m_panels.Count(), pVal); }

HRESULT CXInfoStrip::PanelRemove(VARIANT Index)
{
    CPanel* panel = panelOf(Index);
    // Removing a panel that does not exist counts as success.
    if (!panel)
        return S_OK;
    // Keeps the panel until the row has been laid out without it, so that it is destroyed and
    // detached last.
    ComPtr<_CPanel> keep(static_cast<_CPanel*>(panel));
    if (panel->IsAutoFit())
        panelAt(0)->put_AutoFit(VARIANT_TRUE);
    size_t position = 0;
    m_panels.Find(Index, position);
    m_panels.RemoveAt(position);
    return CorrectAutoFit();
}

HRESULT CXInfoStrip::get_NewEnum(IUnknown** pVal)
{
    if (!pVal)
        return E_POINTER;
    return m_panels.NewEnum(pVal);
}

// Each panel redrawn leaves its own colour and font on the surface: the bar's are taken first.
HRESULT CXInfoStrip::put_ForeColor(ULONG newVal)
{
    const OLE_COLOR previous = m_surface.m_foreColor;
    for (size_t i = 0; i < static_cast<size_t>(m_panels.Count()); ++i) {
        CPanel* panel = panelAt(i);
        // A panel whose colour differs from the one taken above keeps its own.
        if (panel->ForeColor() == previous)
            panel->put_ForeColor(newVal);
    }
    return Stock::put_ForeColor(newVal);
}

HRESULT CXInfoStrip::putref_Font(IFontDisp* newVal)
{
    // Refused here, while a panel given no font takes a default one. An ambient font that is
    // missing therefore changes nothing.
    if (!newVal)
        return CTL_E_INVALIDPROPERTYVALUE;
    const ComPtr<IFontDisp> previous = m_surface.m_font;
    for (size_t i = 0; i < static_cast<size_t>(m_panels.Count()); ++i) {
        CPanel* panel = panelAt(i);
        if (sameFont(panel->Font(), previous.get()))
            panel->putref_Font(newVal);
    }
    // PanelAdd puts this font back on the surface for each panel it makes.
    m_controlFont = newVal;
    return Stock::putref_Font(newVal);
}

// The battery panel follows Enabled; a new font lays the row out again.
HRESULT CXInfoStrip::StockPropertyChanged(StockProperty property)
{
    if (CPanel* battery = panelOfKey(u"ReraBattery1"); battery && property == StockProperty::Enabled)
        battery->put_Enabled(m_surface.m_enabled ? VARIANT_TRUE : VARIANT_FALSE);
    if (property != StockProperty::Font)
        return Stock::StockPropertyChanged(property);
    // The font change does not go through the stock handler, so it is announced here.
    PropertyChanged(StockPropertyName(property));
    return Refresh();
}

HRESULT CXInfoStrip::Refresh()
{
    CorrectAutoFit();
    return Draw();
}

HRESULT CXInfoStrip::CorrectAutoFit()
{
    // Lays out without drawing; Refresh does both.
    relayout();
    return S_OK;
}

HRESULT CXInfoStrip::textOfPanel(const char16_t* key, BSTR* pVal) const
{
    const CPanel* panel = panelOfKey(key);
    // Without a panel of that key the text is empty, and a put to it does nothing and succeeds.
    // This is the case when the standard row is switched off and a client has added no such panel.
    return textOut(panel ? panel->CaptionText() : std::u16string(), pVal);
}

HRESULT CXInfoStrip::setTextOfPanel(const char16_t* key, BSTR newVal)
{
    CPanel* panel = panelOfKey(key);
    return panel ? panel->put_Caption(newVal) : S_OK;
}

HRESULT CXInfoStrip::get_StatusText(BSTR* pVal) { return textOfPanel(u"Default", pVal); }
HRESULT CXInfoStrip::put_StatusText(BSTR newVal) { return setTextOfPanel(u"Default", newVal); }
HRESULT CXInfoStrip::get_LockoutModeText(BSTR* pVal) { return textOfPanel(u"Lockout", pVal); }
HRESULT CXInfoStrip::put_LockoutModeText(BSTR newVal) { return setTextOfPanel(u"Lockout", newVal); }

HRESULT CXInfoStrip::Draw()
{
    // Nothing to paint on yet; OnDraw paints on the context it is given instead.
    if (!m_window.m_hWnd)
        return S_OK;
    SurfaceDc dc(m_window.m_hWnd);
    drawRow(dc.get());
    return S_OK;
}

// ---------------------------------------------------------------- lifecycle

HRESULT CXInfoStrip::InitNew()
{
    HRESULT hr = COleControl::InitNew();
    m_standard = true;
    BuildStandardPanels();
    return hr;
}

void CXInfoStrip::DoPropExchange(CPropExchange* px)
{
    // Comes first when loading: the standard panels built at the end convert their widths with
    // this mode.
    if (px->IsLoading())
        scaleModeFromContainer();
    BOOL standard = m_standard;
    PX_BackColor(px, m_surface, kStripBackColor);
    PX_ForeColor(px, m_surface, kStripForeColor);
    PX_Enabled(px, m_surface);
    PX_Font(px, m_surface, AmbientFontObject().get());
    PX_Bool(px, "QvtStatusBar", standard, TRUE);
    // Saving ends here. The rest puts what was loaded to use, and must not rebuild the row during
    // a save.
    if (!px->IsLoading())
        return;
    // Set before the row is built, because each new panel takes its font from here.
    m_controlFont = m_surface.m_font;
    m_standard = standard != FALSE;
    BuildStandardPanels();
}

void CXInfoStrip::OnCreateControlWindow()
{
    ApplyEnabledToWindow();
    // The row built before the window had no surface to measure on.
    BuildStandardPanels();
}

void CXInfoStrip::OnAmbientPropertyChange(DISPID dispid)
{
    if (dispid == DISPID_AMBIENT_SCALEUNITS)
        scaleModeFromContainer();
    else if (dispid == DISPID_AMBIENT_FONT)
        putref_Font(AmbientFontObject().get());
    broadcastScaleRatios();
}

void CXInfoStrip::OnDraw(CDC* dc, const CRect&) { drawRow(dc->GetSafeHdc()); }

bool CXInfoStrip::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // The result is true for the clock's own timer alone. The other messages are acted on and then
    // reported as not handled.
    result = 0;
    switch (message) {
    case WM_TIMER:
        if (wParam != kClockTimer)
            return false;
        Tick();
        return true;
    case WM_SIZE:
        onResize();
        return false;
    case WM_SHOWWINDOW:
        // Set when the window is being shown, not hidden. The flag has to be raised, or
        // ArrangeBoundControls would return at once.
        if (wParam) {
            m_bounding = true;
            ArrangeBoundControls();
        }
        return false;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        onMouse(message, lParam);
        return false;
    case WM_LBUTTONDBLCLK:
        onClick(true);
        return false;
    case WM_DESTROY:
        // The timer is stopped while the window handle is still valid.
        setClock(false);
        return false;
    default:
        return false;
    }
}

void CXInfoStrip::onMouse(UINT message, LPARAM lParam)
{
    // The coordinates are signed: a pointer 5 pixels left of the window arrives as 65531 and has
    // to become -5.
    m_lastMouse = POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    UpdateHoverPanel();
    if (message == WM_LBUTTONDOWN)
        m_buttonDown = true;
    // A click needs a button press seen by the bar. In a double click Windows sends down, up,
    // double click, up: the first up clears the flag, so the second raises no further click.
    if (message != WM_LBUTTONUP || !m_buttonDown)
        return;
    m_buttonDown = false;
    onClick(false);
}

void CXInfoStrip::onClick(bool doubleClick)
{
    if (m_hoverKey.empty())
        return;
    // The hover is remembered by key and looked up again, so a panel that has gone gives null and
    // not a stale pointer.
    CPanel* panel = panelOfKey(m_hoverKey);
    if (!panel)
        return;
    // Held through the event, as the handler may remove the panel. The event gets the address of a
    // separate plain pointer, so a handler that changes it does not upset this reference.
    ComPtr<_CPanel> argument(static_cast<_CPanel*>(panel));
    _CPanel* raw = argument.get();
    const auto x = static_cast<float>(ScaleX(m_lastMouse.x, ScaleMode::Pixels, m_surface.m_scaleMode));
    const auto y = static_cast<float>(ScaleY(m_lastMouse.y, ScaleMode::Pixels, m_surface.m_scaleMode));
    if (doubleClick)
        Fire_PanelDblClick(&raw, x, y);
    else
        Fire_PanelClick(&raw, x, y);
}

// ---------------------------------------------------------------- relay

void CXInfoStrip::OnPanelDirty(const std::u16string& key, const std::u16string&)
{
    CPanel* panel = panelOfKey(key);
    // A frozen panel is not drawn; releasing the freeze sends a request of its own.
    if (panel && !panel->IsFrozen())
        redrawPanel(*panel);
}

void CXInfoStrip::OnPanelSetSize(const std::u16string& key)
{
    if (m_panels.Count() == 0)
        return;
    const size_t position = PanelIndexOfKey(key);
    CPanel* panel = position ? panelAt(position - 1) : nullptr;
    if (!panel)
        return;
    RECT bound = panel->GetBoundRect();
    RECT inner = panel->GetInnerRect();
    const RECT indent = panel->GetIndentRect();
    const SIZE size = surfaceSize();
    SurfaceDc dc(m_window.m_hWnd);
    const RECT edge = MeasureEdge(dc.get(), size, panel->FrameType(), panel->BorderStyle());
    LONG delta = 0;
    // The width follows the caption in the panel's own font. An unchanged width leaves the row as
    // it is.
    if (panel->IsAutoSize()) {
        m_surface.m_font = panel->Font();
        const LONG stored = bound.right;
        CalcPanelRects(edge, size, MeasureTextWidth(panel->CaptionText()), indent, true, bound, inner);
        delta = stored - bound.right;
        if (delta == 0)
            return;
    } else {
        const auto count = static_cast<size_t>(m_panels.Count());
        // The position counts from one, so as an index it names the next panel. The last panel is
        // measured against the right end of the bar: with a client width of 500 and a right edge
        // of 480 the delta is 20. The others are measured against the place where the next panel
        // starts.
        delta = position >= count ? size.cx - panelAt(count - 1)->GetBoundRect().right
                                  : bound.right + kPanelGap - panelAt(position)->GetBoundRect().left;
        // The outer width is already right here; this fits the inner rectangle to it.
        CalcPanelRects(edge, size, bound.right - bound.left, indent, false, bound, inner);
    }
    panel->SetBoundRect(bound);
    panel->SetInnerRect(inner);
    panel->SetIndentRect(indent);
    // The delta serves only as a test: zero means the neighbours already fit, and its size is not
    // used.
    if (delta == 0)
        return;
    relayout();
    // A frozen panel still moves its neighbours; only the painting waits. The whole row is drawn
    // because others may have shifted.
    if (!panel->IsFrozen())
        Draw();
}

void CXInfoStrip::OnPanelSetBound(const std::u16string&, bool boundValue)
{
    // Marks the arranging as due. A panel that stops being bounded does not take the mark away,
    // since others may need it.
    m_bounding = m_bounding || boundValue;
    ArrangeBoundControls();
}

void CXInfoStrip::OnVisible(const std::u16string&, bool) { Refresh(); }

// ---------------------------------------------------------------- layout

void CXInfoStrip::relayout()
{
    // The layout works on a copy of the row, so the panels see only the finished result.
    const auto count = static_cast<size_t>(m_panels.Count());
    std::vector<RowSlot> row(count);
    for (size_t i = 0; i < count; ++i) {
        const CPanel* panel = panelAt(i);
        row[i] = RowSlot{panel->IsVisible(), panel->IsAutoFit(), panel->GetBoundRect(), panel->GetInnerRect()};
    }
    LayoutRow(row, surfaceSize().cx);
    for (size_t i = 0; i < count; ++i) {
        CPanel* panel = panelAt(i);
        // A hidden panel keeps its old rectangles.
        if (!row[i].visible)
            continue;
        panel->SetBoundRect(row[i].bound);
        panel->SetInnerRect(row[i].inner);
    }
    // Follows the write-back, because the controls are placed by the panels' new inner rectangles.
    ArrangeBoundControls();
    ::SetRectEmpty(&m_hoverRect);
    // The panels may have moved under a resting mouse, so the remembered one is dropped and the
    // last point tested again.
    m_hoverKey.clear();
    UpdateHoverPanel();
}

void CXInfoStrip::onResize()
{
    if (m_panels.Count() == 0) {
        Refresh();
        return;
    }
    // All panels share one height, so the first tells the change: a client height of 24 and a
    // bottom of 20 add 4 to each. Outer and inner bottoms move together, which keeps the edge as
    // thick as before. The width is left to the layout in Refresh.
    const LONG dy = surfaceSize().cy - panelAt(0)->GetBoundRect().bottom;
    for (size_t i = 0; i < static_cast<size_t>(m_panels.Count()); ++i) {
        CPanel* panel = panelAt(i);
        RECT bound = panel->GetBoundRect();
        RECT inner = panel->GetInnerRect();
        bound.bottom += dy;
        inner.bottom += dy;
        panel->SetBoundRect(bound);
        panel->SetInnerRect(inner);
    }
    Refresh();
}

void CXInfoStrip::UpdateHoverPanel()
{
    // While the mouse stays in the remembered rectangle the search is skipped, but the tooltip
    // below is still checked, as its text may have changed.
    if (!PointInRectInclusive(m_hoverRect, m_lastMouse)) {
        ::SetRectEmpty(&m_hoverRect);
        m_hoverKey.clear();
        for (size_t i = 0; i < static_cast<size_t>(m_panels.Count()); ++i) {
            const CPanel* panel = panelAt(i);
            if (PointInRectInclusive(panel->GetBoundRect(), m_lastMouse)) {
                m_hoverRect = panel->GetBoundRect();
                m_hoverKey = panel->Key();
                break;
            }
        }
    }
    if (m_hoverKey.empty())
        return;
    const CPanel* panel = panelOfKey(m_hoverKey);
    // The tooltip belongs to the container's extender object, so one tooltip serves all panels and
    // is changed as the mouse moves between them. Without an extender nothing is shown.
    auto extender = Extender();
    if (!panel || !extender)
        return;
    Bstr current;
    // Written only when it differs, as this runs on every mouse move.
    if (FAILED(extender->get_ToolTipText(current.put())) || current.view() == panel->ToolTip())
        return;
    Bstr tip{std::u16string_view(panel->ToolTip())};
    extender->put_ToolTipText(tip.get());
}

void CXInfoStrip::ArrangeBoundControls()
{
    // Showing a control that is itself named after a panel would arrange again from inside.
    if (!m_bounding || !m_window.m_hWnd || m_arranging)
        return;
    ScopedFlag arranging(m_arranging);
    // Lowered before the walk and raised again below for each bounded panel that has a control, so
    // the next layout places those again. A handler may raise it in the meantime, and that is
    // kept.
    m_bounding = false;
    for (const ComPtr<IDispatch>& control : parent_controls::Items(::GetParent(m_window.m_hWnd), m_window.m_hWnd)) {
        VARIANT name;
        if (FAILED(late_bound::Get(control.get(), u"Name", &name)))
            return;
        // The control's name serves as the panel index. Controls that match no panel are left
        // alone.
        CPanel* panel = panelOf(name);
        VariantClear(&name);
        if (!panel)
            continue;
        // A matching control is shown or hidden with its panel even when it is not bounded to it,
        // unless the panel is frozen.
        if (!panel->IsFrozen()) {
            if (FAILED(late_bound::Put(control.get(), u"Visible", *Variant(panel->IsVisible()).get())))
                return;
        }
        if (panel->IsBounded() && panel->IsVisible()) {
            float left = 0, top = 0, width = 0, height = 0;
            // The inner rectangle in scale units, so that the control sits inside the panel's
            // edge.
            panel->get_ScaleLeft(&left), panel->get_ScaleTop(&top), panel->get_ScaleWidth(&width);
            panel->get_ScaleHeight(&height);
            _CPanel* raw = static_cast<_CPanel*>(panel);
            // The four numbers go by reference: the handler can alter them, and the move below
            // uses what it leaves.
            Fire_PanelBounding(&raw, &left, &top, &width, &height);
            if (FAILED(late_bound::Call(control.get(), u"Move",
                    {*Variant::fromFloat(left).get(), *Variant::fromFloat(top).get(), *Variant::fromFloat(width).get(),
                        *Variant::fromFloat(height).get()})))
                return;
        }
        m_bounding = m_bounding || panel->IsBounded();
    }
}

// ---------------------------------------------------------------- drawing

void CXInfoStrip::drawRow(HDC dc)
{
    if (!dc)
        return;
    const SIZE size = surfaceSize();
    const RECT all{0, 0, size.cx, size.cy};
    HBRUSH brush = ::CreateSolidBrush(TranslateColor(m_surface.m_backColor));
    ::FillRect(dc, &all, brush);
    ::DeleteObject(brush);
    // The background has just been painted as a whole, so the panels do not fill their own. A
    // single panel redrawn through redrawPanel has to.
    for (size_t i = 0; i < static_cast<size_t>(m_panels.Count()); ++i)
        DrawPanel(dc, *panelAt(i), false);
}

void CXInfoStrip::redrawPanel(CPanel& panel)
{
    if (!m_window.m_hWnd)
        return;
    SurfaceDc dc(m_window.m_hWnd);
    DrawPanel(dc.get(), panel, true);
}

void CXInfoStrip::DrawPanel(HDC dc, CPanel& panel, bool fill)
{
    if (!panel.IsVisible())
        return;
    // Both stay on the surface after the drawing, which is why PanelAdd and OnPanelSetSize set the
    // font before they measure.
    m_surface.m_foreColor = panel.ForeColor();
    m_surface.m_font = panel.Font();
    DrawPanelParts(dc, panel, fill);
}

void CXInfoStrip::DrawPanelParts(HDC dc, const CPanel& panel, bool fill) const
{
    RECT bound = panel.GetBoundRect();
    const RECT inner = panel.GetInnerRect();
    if (!::IsRectEmpty(&bound)) {
        if (fill) {
            COLORREF back = 0;
            if (FAILED(OleTranslateColor(m_surface.m_backColor, nullptr, &back)))
                back = static_cast<COLORREF>(-1);
            HBRUSH brush = ::CreateSolidBrush(back);
            ::FillRect(dc, &bound, brush);
            ::DeleteObject(brush);
        }
        ::DrawEdge(dc, &bound, static_cast<UINT>(panel.FrameType()), static_cast<UINT>(panel.BorderStyle()));
    }
    if (auto picture = comQuery<IPicture>(panel.Picture())) {
        const SIZE pictureSize = PictureSizeInPixels(panel.Picture());
        const RECT column{inner.left, inner.top, inner.left + pictureSize.cx, inner.bottom};
        // The picture gets a column of its own width at the left, cut off where the inner
        // rectangle ends.
        RECT clip{};
        ::IntersectRect(&clip, &inner, &column);
        if (!::IsRectEmpty(&clip) && pictureSize.cx > 0 && pictureSize.cy > 0) {
            // Centres the picture: a height of 16 in 20 pixels starts 2 down. A picture taller
            // than the panel starts at the top.
            const LONG vOffset = std::max<LONG>(0, RoundHalfEven(((inner.bottom - inner.top) - pictureSize.cy) / 2.0));
            const double rx = static_cast<double>(clip.right - clip.left) / pictureSize.cx;
            const double ry = static_cast<double>(clip.bottom - clip.top) / pictureSize.cy;
            // One factor for both directions keeps the proportions, and the limit of 1 means a
            // picture is never enlarged. At 16 by 32 in a panel 16 high the factors are 1 and 0.5,
            // so it is drawn as 8 by 16.
            const double r = std::min({rx, ry, 1.0});
            // The context takes a copy of the region, so it can be deleted afterwards. The
            // clipping has to be lifted again, or the text and the following panels would be cut
            // to this column.
            HRGN region = ::CreateRectRgnIndirect(&clip);
            ::SelectClipRgn(dc, region);
            picture->Render(dc, clip.left, clip.top + vOffset, RoundHalfEven(pictureSize.cx * r),
                RoundHalfEven(pictureSize.cy * r));
            ::SelectClipRgn(dc, nullptr);
            ::DeleteObject(region);
        }
    }
    RECT area = TextArea(inner, panel.GetIndentRect());
    // When the indents leave no room, neither font nor text is touched.
    if (::IsRectEmpty(&area))
        return;
    CControlSurface::SelectedFont font(dc, m_surface.m_font.get());
    ::SetTextColor(dc, TranslateColor(m_surface.m_foreColor));
    ::SetBkMode(dc, TRANSPARENT);
    const std::u16string text = panel.CaptionText();
    // A client can put any flags. An ampersand is shown as it is, and DT_CALCRECT is taken out
    // because with it the text would be measured and not drawn.
    const auto flags = static_cast<UINT>(panel.TextAlign() | DT_NOPREFIX) & ~::DT_CALCRECT;
    ::DrawTextW(dc, text.c_str(), -1, &area, flags);
}

// ---------------------------------------------------------------- standard panels and clock

void CXInfoStrip::BuildStandardPanels()
{
    // Drops every panel, those a client added included. Clients that still hold one keep a panel
    // the bar no longer finds.
    m_panels.Clear();
    m_bounding = false;
    // The clock stays off if the standard row is not wanted or a panel below cannot be added.
    setClock(false);
    if (!m_standard)
        return;
    const ScaleMode mode = m_surface.m_scaleMode;
    // The puts take scale units, so pixel measures are converted first.
    const auto fourPixelsX = static_cast<float>(ScaleX(4, ScaleMode::Pixels, mode));
    const std::time_t now = StatusBarNow();
    CPanel* panel = nullptr;
    // Added first, so this panel gets the auto-fit.
    if (FAILED(addPanel(u"Default", *Variant(u"Ready").get(), 0, &panel)))
        return;
    panel->put_IndentLeft(fourPixelsX);
    const auto batteryWidth = static_cast<float>(ScaleX(148, ScaleMode::Pixels, mode));
    if (FAILED(addPanel(u"ReraBattery1", *Variant::missing().get(), batteryWidth, &panel)))
        return;
    // At design time the name marks the place; at run time the panel is left empty for the control
    // of that name.
    if (!AmbientUserMode()) {
        Bstr caption{std::u16string_view(u"ReraBattery1")};
        panel->put_Caption(caption.get());
    }
    panel->put_Bounded(VARIANT_TRUE);
    if (FAILED(addPanel(u"Lockout", *Variant(u"Local").get(), 0, &panel)))
        return;
    RECT indent = panel->GetIndentRect();
    indent.left = indent.right = 6;
    // Stored without a request, so the margins are in place when put_AutoSize below measures the
    // panel.
    panel->SetIndentRect(indent);
    panel->put_AutoSize(VARIANT_TRUE);
    panel->put_TextAlign(DT_HVCENTER);
    if (FAILED(addPanel(u"Date", *Variant::missing().get(), 0, &panel)))
        return;
    // The day alone, without a time, so that Tick can compare it for equality.
    panel->SetValueQuiet(*Variant::fromDate(vb::DateValueOf(vb::DateOf(now))).get());
    indent = panel->GetIndentRect();
    indent.left = indent.right = 4;
    panel->SetIndentRect(indent);
    panel->put_Format(*Variant(u"Short Date").get());
    panel->put_AutoSize(VARIANT_TRUE);
    if (FAILED(addPanel(u"Time", *Variant::missing().get(), 0, &panel)))
        return;
    panel->SetValueQuiet(*Variant::fromDate(0).get());
    panel->put_IndentLeft(fourPixelsX);
    panel->put_IndentRight(fourPixelsX);
    panel->put_TextAlign(DT_HVCENTER);
    const std::u16string general = vb::Format(*Variant::fromDate(vb::DateOf(now)).get(), u"General Date");
    // The system's time format is read from a sample: "3:04:05 PM" ends in M and selects the
    // format with AM and PM, while "15:04:05" selects the 24-hour one.
    const bool designator = !general.empty() && (general.back() == u'M' || general.back() == u'm');
    panel->put_Format(*Variant(designator ? u"Medium Time" : u"Short Time").get());
    panel->put_AutoSize(VARIANT_TRUE);
    panel->put_AutoSize(VARIANT_FALSE);
    // The real time goes in after the width is fixed.
    panel->SetValueQuiet(*Variant::fromDate(vb::TimeValueOf(vb::DateOf(now))).get());
    m_bounding = true;
    // The clock runs only in a running form, not in the designer.
    setClock(AmbientUserMode());
}

void CXInfoStrip::setClock(bool running)
{
    // Remembered even without a window. The timer needs one, and the row built again when the
    // window appears starts it.
    m_clockRunning = running;
    if (!m_window.m_hWnd)
        return;
    if (running)
        ::SetTimer(m_window.m_hWnd, kClockTimer, kClockInterval, nullptr);
    else
        ::KillTimer(m_window.m_hWnd, kClockTimer);
}

void CXInfoStrip::Tick()
{
    if (!m_standard)
        return;
    CPanel* date = panelOfKey(u"Date");
    CPanel* time = panelOfKey(u"Time");
    // A client may have removed either panel; then neither is updated.
    if (!date || !time)
        return;
    const std::time_t now = StatusBarNow();
    VARIANT shown;
    VariantInit(&shown);
    // Returns a copy, which has to be cleared below.
    date->get_Value(&shown);
    const DATE today = vb::DateValueOf(vb::DateOf(now));
    // The date is put when the day changes or the value is no longer a date, not every second,
    // since this panel sizes itself and a put measures it again.
    if (shown.vt != VT_DATE || shown.date != today)
        date->put_Value(*Variant::fromDate(today).get());
    VariantClear(&shown);
    // With its fixed width, the time panel is redrawn alone and the row is not laid out.
    time->put_Value(*Variant::fromDate(vb::TimeValueOf(vb::DateOf(now))).get());
}

} // namespace xinfostrip
