/*
 * Stores what a client puts on a panel and turns the change into a request to the bar, sent
 * through the relay under the panel's key. A change that can alter the text or its margins asks
 * for a new size when the panel sizes itself, and otherwise for a redraw inside the rectangle it
 * has. Geometry is kept in whole pixels; the scale ratios are applied when a client reads or
 * writes a measure. Until InitPanel has supplied a relay, the requests do nothing.
 */
#include "controls/XInfoStrip/CPanel.h"

#include "platform/activex/CStdFont.h"
#include "platform/activex/PropertyOut.h"
#include "platform/activex/ScaleUnits.h"
#include "platform/com/ComObject.h"
#include "platform/com/VariantValue.h"
#include "platform/vbrt/Format.h"

namespace xinfostrip {

namespace {

// Every panel shows its picture this way; the property only answers it.
constexpr ESBPictureAlignments kPictureAlign = estbpaVCenter;

// VARIANT_TRUE is -1, but a client may pass 1 or another number: whatever is not zero counts as
// true.
HRESULT storeFlag(bool& field, VARIANT_BOOL value)
{
    field = value != VARIANT_FALSE;
    return S_OK;
}

} // namespace

// Twips per pixel until a FireSetScaleMode brings the ratios of another scale mode.
CPanel::CPanel()
    : m_scaleRatioX(static_cast<float>(TwipsPerPixelX())), m_scaleRatioY(static_cast<float>(TwipsPerPixelY()))
{
}

CPanel::~CPanel()
{
    // The relay holds a plain pointer to this panel and can outlive it.
    if (m_relay)
        m_relay->Detach(this);
    VariantClear(&m_value);
    VariantClear(&m_format);
    VariantClear(&m_tag);
}

void CPanel::InitPanel(std::u16string key, EventsRef relay, IFontDisp* font, LONG frameType, LONG borderStyle,
    LONG textAlign, const VARIANT& autoFit)
{
    m_key = std::move(key);
    // Leaving the old relay first keeps a second call from listing the panel twice or with two
    // relays.
    if (m_relay)
        m_relay->Detach(this);
    m_relay = std::move(relay);
    if (m_relay)
        m_relay->Attach(this);
    m_font = CloneFont(font);
    m_frameType = frameType;
    m_borderStyle = borderStyle;
    m_textAlign = textAlign;
    VARIANT flag;
    VariantInit(&flag);
    // A value that cannot be read as a Boolean counts as no auto-fit.
    m_autoFit = SUCCEEDED(VariantChangeType(&flag, &autoFit, 0, VT_BOOL)) && flag.boolVal != VARIANT_FALSE;
}

// Asks the bar for nothing; the caller sees to layout and drawing.
void CPanel::SetValueQuiet(const VARIANT& value) { VariantCopy(&m_value, &value); }

void CPanel::SetBoundRect(const RECT& rect)
{
    m_bound = rect;
    // Without a border the whole panel is usable. With one the inner rectangle stays as it was, so
    // a caller that moves the panel calls SetInnerRect after this, not before.
    if (m_borderStyle == 0)
        m_inner = rect;
}

std::u16string CPanel::CaptionText() const
{
    // Only a string works as a format; an empty variant or a number there leaves the plain text of
    // the value.
    if (m_format.vt == VT_BSTR)
        return vb::Format(m_value, std::u16string_view(m_format.bstrVal ? m_format.bstrVal : u"", SysStringLen(m_format.bstrVal)));
    return vb::ValueText(m_value);
}

void CPanel::sizeRequest()
{
    if (m_relay)
        m_relay->FirePanelSetSize(m_key);
}

void CPanel::redrawRequest(const char16_t* property)
{
    if (m_relay)
        m_relay->FirePanelDirty(m_key, property);
}

void CPanel::requestByAutoSize(const char16_t* property)
{
    // New content may need another width, which can move the neighbours. At a fixed width a redraw
    // of this panel is enough.
    if (m_autoSize) {
        sizeRequest();
        return;
    }
    redrawRequest(property);
}

HRESULT CPanel::get_Key(BSTR* pVal) { return textOut(m_key, pVal); }

HRESULT CPanel::get_Caption(BSTR* pVal) { return textOut(CaptionText(), pVal); }

HRESULT CPanel::put_Caption(BSTR newVal)
{
    // The caption has no store of its own: the text replaces the value, whatever its type was, and
    // get_Caption reads it back through the format. The old value is cleared first because the
    // assignment below would not free it.
    VariantClear(&m_value);
    m_value = Variant(Bstr(std::u16string_view(newVal ? newVal : u"", SysStringLen(newVal)))).detach();
    requestByAutoSize(u"Value");
    return S_OK;
}

HRESULT CPanel::get_Value(VARIANT* pVal)
{
    if (!pVal)
        return E_POINTER;
    VariantInit(pVal);
    return VariantCopy(pVal, &m_value);
}

HRESULT CPanel::put_Value(VARIANT newVal)
{
    // Follows a by-reference variant, so the panel holds the value itself and not a pointer into
    // the caller's variable.
    if (HRESULT hr = VariantCopyInd(&m_value, &newVal); FAILED(hr))
        return hr;
    requestByAutoSize(u"Value");
    return S_OK;
}

HRESULT CPanel::get_Format(VARIANT* pVal)
{
    if (!pVal)
        return E_POINTER;
    VariantInit(pVal);
    return VariantCopy(pVal, &m_format);
}

HRESULT CPanel::put_Format(VARIANT newVal)
{
    if (HRESULT hr = VariantCopyInd(&m_format, &newVal); FAILED(hr))
        return hr;
    requestByAutoSize(u"Format");
    return S_OK;
}

HRESULT CPanel::get_PictureAlign(ESBPictureAlignments* pVal) { return valueOut(kPictureAlign, pVal); }

// Accepted and ignored, so that a client which sets it does not fail.
HRESULT CPanel::put_PictureAlign(ESBPictureAlignments) { return S_OK; }

HRESULT CPanel::get_Tag(VARIANT* pVal)
{
    if (!pVal)
        return E_POINTER;
    VariantInit(pVal);
    return VariantCopy(pVal, &m_tag);
}

HRESULT CPanel::put_Tag(VARIANT newVal) { return VariantCopyInd(&m_tag, &newVal); }

// The reference itself: an object stays the same object.
HRESULT CPanel::putref_Tag(VARIANT newVal) { return VariantCopyInd(&m_tag, &newVal); }

HRESULT CPanel::get_Freez(VARIANT_BOOL* pVal) { return flagOut(m_frozen, pVal); }

HRESULT CPanel::put_Freez(VARIANT_BOOL newVal)
{
    // Only the step from frozen to unfrozen asks the bar for anything. The flag has to be down
    // before the request, since the bar does not draw a frozen panel.
    if (!m_frozen || newVal != VARIANT_FALSE)
        return storeFlag(m_frozen, newVal);
    m_frozen = false;
    requestByAutoSize(u"Value");
    return S_OK;
}

HRESULT CPanel::get_Visible(VARIANT_BOOL* pVal) { return flagOut(m_visible, pVal); }

HRESULT CPanel::put_Visible(VARIANT_BOOL newVal)
{
    storeFlag(m_visible, newVal);
    if (m_relay)
        m_relay->FireVisible(m_key, m_visible);
    return S_OK;
}

HRESULT CPanel::get_AutoFit(VARIANT_BOOL* pVal) { return flagOut(m_autoFit, pVal); }

// Only taking the auto-fit counts; a panel loses it when another one takes it.
HRESULT CPanel::put_AutoFit(VARIANT_BOOL newVal)
{
    if (m_autoFit || newVal == VARIANT_FALSE)
        return S_OK;
    m_autoFit = true;
    // An auto-fit panel does not size itself to its text; put_AutoSize likewise does nothing while
    // auto-fit is on.
    m_autoSize = false;
    // Comes before the size request: the former holder has to drop its flag before the bar lays
    // out the row.
    if (m_relay)
        m_relay->FirePanelSetAutoFit(m_key, true);
    sizeRequest();
    return S_OK;
}

HRESULT CPanel::get_AutoSize(VARIANT_BOOL* pVal) { return flagOut(m_autoSize, pVal); }

HRESULT CPanel::put_AutoSize(VARIANT_BOOL newVal)
{
    if (m_autoFit)
        return S_OK;
    storeFlag(m_autoSize, newVal);
    // Switching it off asks for nothing, so the panel keeps the width last measured.
    if (m_autoSize)
        sizeRequest();
    return S_OK;
}

HRESULT CPanel::get_Bounded(VARIANT_BOOL* pVal) { return flagOut(m_bounded, pVal); }

HRESULT CPanel::put_Bounded(VARIANT_BOOL newVal)
{
    storeFlag(m_bounded, newVal);
    if (m_relay)
        m_relay->FirePanelSetBound(m_key, m_bounded);
    return S_OK;
}

HRESULT CPanel::get_Font(IFontDisp** pVal) { return objectOut(m_font, pVal); }

// The panel keeps a copy; the put always ends unfrozen.
HRESULT CPanel::putref_Font(IFontDisp* newVal)
{
    m_frozen = true;
    if (newVal)
        m_font = CloneFont(newVal);
    else if (auto font = ComObject<CStdFont>::make())
        m_font = static_cast<IFontDisp*>(font.get());
    // Lowered before the request, or the bar would skip the redraw.
    m_frozen = false;
    redrawRequest(u"Font");
    return S_OK;
}

HRESULT CPanel::scaled(float ratio, LONG pixels, float* pVal) { return valueOut(ratio * static_cast<float>(pixels), pVal); }

HRESULT CPanel::get_Left(float* pVal) { return scaled(m_scaleRatioX, m_bound.left, pVal); }

HRESULT CPanel::get_Width(float* pVal) { return scaled(m_scaleRatioX, m_bound.right - m_bound.left, pVal); }

HRESULT CPanel::put_Width(float newVal)
{
    // Ignored without an error when negative, or when the width is governed by auto-fit or by the
    // text.
    if (newVal < 0 || m_autoFit || m_autoSize)
        return S_OK;
    // The left edge stays and the right one moves: at 15 units per pixel, 1500 gives 100 pixels.
    // The bar then corrects the inner rectangle and the neighbours.
    m_bound.right = m_bound.left + RoundHalfEven(newVal / m_scaleRatioX);
    sizeRequest();
    return S_OK;
}

HRESULT CPanel::get_ScaleLeft(float* pVal) { return scaled(m_scaleRatioX, m_inner.left, pVal); }
HRESULT CPanel::get_ScaleTop(float* pVal) { return scaled(m_scaleRatioY, m_inner.top, pVal); }
HRESULT CPanel::get_ScaleWidth(float* pVal) { return scaled(m_scaleRatioX, m_inner.right - m_inner.left, pVal); }
HRESULT CPanel::get_ScaleHeight(float* pVal) { return scaled(m_scaleRatioY, m_inner.bottom - m_inner.top, pVal); }

// The reverse of scaled: a value of 60 at 15 units per pixel is stored as 4 pixels and reads back
// as 60. Fractions of a pixel are lost.
HRESULT CPanel::putIndent(LONG& field, float ratio, float value, const char16_t* property)
{
    field = RoundHalfEven(value / ratio);
    requestByAutoSize(property);
    return S_OK;
}

HRESULT CPanel::get_IndentLeft(float* pVal) { return scaled(m_scaleRatioX, m_indent.left, pVal); }
HRESULT CPanel::put_IndentLeft(float newVal) { return putIndent(m_indent.left, m_scaleRatioX, newVal, u"IndentLeft"); }
HRESULT CPanel::get_IndentTop(float* pVal) { return scaled(m_scaleRatioY, m_indent.top, pVal); }
HRESULT CPanel::put_IndentTop(float newVal) { return putIndent(m_indent.top, m_scaleRatioY, newVal, u"IndentTop"); }
HRESULT CPanel::get_IndentRight(float* pVal) { return scaled(m_scaleRatioX, m_indent.right, pVal); }
HRESULT CPanel::put_IndentRight(float newVal) { return putIndent(m_indent.right, m_scaleRatioX, newVal, u"IndentRight"); }
HRESULT CPanel::get_IndentBottom(float* pVal) { return scaled(m_scaleRatioY, m_indent.bottom, pVal); }
HRESULT CPanel::put_IndentBottom(float newVal) { return putIndent(m_indent.bottom, m_scaleRatioY, newVal, u"IndentBottom"); }

HRESULT CPanel::Refresh()
{
    sizeRequest();
    return S_OK;
}

void CPanel::OnPanelSetAutoFit(const std::u16string& key, bool autoFitValue)
{
    // The panel that announces is in the list too, so its own key is passed over. A false value
    // changes nothing.
    if (key != m_key && m_autoFit && autoFitValue)
        m_autoFit = false;
}

void CPanel::OnSetScaleMode(float scaleRatioX, float scaleRatioY)
{
    // The pixel geometry is untouched; only the numbers a client reads and writes change.
    m_scaleRatioX = scaleRatioX;
    m_scaleRatioY = scaleRatioY;
}

} // namespace xinfostrip
