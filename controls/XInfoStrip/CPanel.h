/*
 * Gives the panel two faces: the _CPanel interface for clients, whose puts mostly end in a request
 * to the bar, and plain members for the bar, whose setters store without a word so that layout
 * does not set off more layout. InitPanel comes before other use, as it supplies the key and the
 * relay that requests need. The rectangles are set by the bar, apart from the right edge that
 * put_Width moves and the indents.
 */
#pragma once
// One panel of the panel status bar: what it shows (a value through a format, a picture, colours,
// edge and text flags, a font), its behaviour flags and its geometry in pixels with the ratios to
// the bar's scale mode. A panel never draws or moves itself: it tells the bar through the relay
// what each change needs.

#include "controls/XInfoStrip/CEvents.h"
#include "controls/XInfoStrip/XInfoStrip.h"
#include "controls/XInfoStrip/XInfoStripModule.h"
#include "platform/activex/OleColor.h"
#include "platform/activex/OleObjects.h"
#include "platform/com/ObjectRoot.h"
#include "platform/com/Variant.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/activex/StoredProperty.h"

#include <string>

namespace xinfostrip {

// The listener base is private, so the panel alone can hand itself to the relay as a listener.
// Panels are reference counted, and a client may hold one after the bar has let it go.
class CPanel : public ObjectRoot, public DispatchImpl<_CPanel>, public XInfoStripObject, private CEvents::PanelListener {
public:
    using Interfaces = InterfaceList<_CPanel, Entry<IDispatch, _CPanel>>;

    CPanel();
    ~CPanel();

    HRESULT get_Key(BSTR* pVal) override;
    HRESULT get_Caption(BSTR* pVal) override;
    HRESULT put_Caption(BSTR newVal) override;
    HRESULT get_Value(VARIANT* pVal) override;
    HRESULT put_Value(VARIANT newVal) override;
    HRESULT get_Format(VARIANT* pVal) override;
    HRESULT put_Format(VARIANT newVal) override;
    // The last argument is the request that goes with a change: picture, frame and border ask
    // according to auto-size, while colour, alignment and the enabled state ask for a redraw.
    DUVE_STORED_PROPERTY_REF(_CPanel, Picture, m_picture, requestByAutoSize(u"Picture"))
    HRESULT get_PictureAlign(ESBPictureAlignments* pVal) override;
    HRESULT put_PictureAlign(ESBPictureAlignments newVal) override;
    // Needs no request: the bar compares this text with the extender's whenever it updates the
    // hover panel.
    DUVE_STORED_PROPERTY(_CPanel, ToolTipText, m_toolTip)
    HRESULT get_Tag(VARIANT* pVal) override;
    HRESULT put_Tag(VARIANT newVal) override;
    HRESULT putref_Tag(VARIANT newVal) override;
    HRESULT get_Freez(VARIANT_BOOL* pVal) override;
    HRESULT put_Freez(VARIANT_BOOL newVal) override;
    DUVE_STORED_PROPERTY(_CPanel, ForeColor, m_foreColor, redrawRequest(u"ForeColor"))
    DUVE_STORED_PROPERTY(_CPanel, FrameType, m_frameType, requestByAutoSize(u"FrameType"))
    DUVE_STORED_PROPERTY(_CPanel, BorderStyle, m_borderStyle, requestByAutoSize(u"BorderStyle"))
    DUVE_STORED_PROPERTY(_CPanel, TextAlign, m_textAlign, redrawRequest(u"TextAlign"))
    DUVE_STORED_PROPERTY(_CPanel, Enabled, m_enabled, redrawRequest(u"Enabled"))
    HRESULT get_Visible(VARIANT_BOOL* pVal) override;
    HRESULT put_Visible(VARIANT_BOOL newVal) override;
    HRESULT get_AutoFit(VARIANT_BOOL* pVal) override;
    HRESULT put_AutoFit(VARIANT_BOOL newVal) override;
    HRESULT get_AutoSize(VARIANT_BOOL* pVal) override;
    HRESULT put_AutoSize(VARIANT_BOOL newVal) override;
    HRESULT get_Bounded(VARIANT_BOOL* pVal) override;
    HRESULT put_Bounded(VARIANT_BOOL newVal) override;
    HRESULT get_Font(IFontDisp** pVal) override;
    HRESULT putref_Font(IFontDisp* newVal) override;
    HRESULT get_Left(float* pVal) override;
    HRESULT get_Width(float* pVal) override;
    HRESULT put_Width(float newVal) override;
    HRESULT get_ScaleLeft(float* pVal) override;
    HRESULT get_ScaleTop(float* pVal) override;
    HRESULT get_ScaleWidth(float* pVal) override;
    HRESULT get_ScaleHeight(float* pVal) override;
    HRESULT get_IndentLeft(float* pVal) override;
    HRESULT put_IndentLeft(float newVal) override;
    HRESULT get_IndentTop(float* pVal) override;
    HRESULT put_IndentTop(float newVal) override;
    HRESULT get_IndentRight(float* pVal) override;
    HRESULT put_IndentRight(float newVal) override;
    HRESULT get_IndentBottom(float* pVal) override;
    HRESULT put_IndentBottom(float newVal) override;
    HRESULT Refresh() override;

    // What the bar alone uses.
    void InitPanel(std::u16string key, EventsRef relay, IFontDisp* font, LONG frameType, LONG borderStyle,
        LONG textAlign, const VARIANT& autoFit);
    // For use while a panel is being set up, when a request would be early or would measure the
    // text too soon.
    void SetValueQuiet(const VARIANT& value);
    RECT GetBoundRect() const { return m_bound; }
    RECT GetInnerRect() const { return m_inner; }
    RECT GetIndentRect() const { return m_indent; }
    void SetBoundRect(const RECT& rect);
    void SetInnerRect(const RECT& rect) { m_inner = rect; }
    void SetIndentRect(const RECT& rect) { m_indent = rect; }
    const std::u16string& Key() const { return m_key; }
    std::u16string CaptionText() const;
    bool IsVisible() const { return m_visible; }
    bool IsAutoFit() const { return m_autoFit; }
    bool IsAutoSize() const { return m_autoSize; }
    bool IsBounded() const { return m_bounded; }
    bool IsFrozen() const { return m_frozen; }
    OLE_COLOR ForeColor() const { return m_foreColor; }
    // Font and Picture lend their pointers without adding a reference; a caller that keeps one
    // beyond the panel's next change must add its own.
    IFontDisp* Font() const { return m_font.get(); }
    IPictureDisp* Picture() const { return m_picture.get(); }
    LONG FrameType() const { return m_frameType; }
    LONG BorderStyle() const { return m_borderStyle; }
    LONG TextAlign() const { return m_textAlign; }
    const std::u16string& ToolTip() const { return m_toolTip; }

private:
    void OnPanelSetAutoFit(const std::u16string& key, bool autoFitValue) override;
    void OnSetScaleMode(float scaleRatioX, float scaleRatioY) override;

    void sizeRequest();
    void redrawRequest(const char16_t* property);
    void requestByAutoSize(const char16_t* property);
    static HRESULT scaled(float ratio, LONG pixels, float* pVal);
    HRESULT putIndent(LONG& field, float ratio, float value, const char16_t* property);

    // The name by which the bar finds the panel for each request. Clients have no put for it.
    std::u16string m_key;
    // Plain variants, zeroed so that they start as VT_EMPTY and can be copied over or cleared at
    // once. The destructor has to clear them.
    VARIANT m_value{};
    VARIANT m_format{};
    VARIANT m_tag{};
    ComPtr<IPictureDisp> m_picture;
    std::u16string m_toolTip;
    // Holds back drawing only: values are still stored and the row is still laid out.
    bool m_frozen = false;
    OLE_COLOR m_foreColor = 0;
    // Frame type and border style are passed to DrawEdge, the text alignment to DrawTextW.
    LONG m_frameType = 0;
    LONG m_borderStyle = 0;
    LONG m_textAlign = 0;
    bool m_enabled = false;
    bool m_visible = true;
    // A panel that takes this makes the others drop it through the relay.
    bool m_autoFit = false;
    bool m_autoSize = false;
    // Asks the bar to move the container's control of the same name onto this panel.
    bool m_bounded = false;
    ComPtr<IFontDisp> m_font;
    // Scale units in one pixel, across and down: a read multiplies by them and a put divides.
    float m_scaleRatioX;
    float m_scaleRatioY;
    // The whole panel in the bar's client pixels, with m_inner as the part left inside its edge.
    RECT m_bound{};
    RECT m_inner{};
    // Not a place in the bar but four margins in pixels, which TextArea takes together with the
    // inner rectangle.
    RECT m_indent{};
    // Shared, so that a panel a client still holds can detach itself after the bar is gone.
    EventsRef m_relay;
};

} // namespace xinfostrip
