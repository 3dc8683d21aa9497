#pragma once
// The font interface of the OLE standard font object, which callers of Translate hand in through
// its dispatch interface. The platform declares no OLE font yet, so the interface is declared here
// with its Windows identifier and slot order; only name, size and character set are used.

#include "platform/com/Interfaces.h"

struct HFONT__;
struct HDC__;
struct TEXTMETRICW;

namespace xlinguist {

struct IFont : IUnknown {
    static constexpr IID iid = makeGuid("{BEF6E002-A874-101A-8BBA-00AA00300CAB}");
    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT put_Name(BSTR name) = 0;
    virtual HRESULT get_Size(CY* size) = 0;
    virtual HRESULT put_Size(CY size) = 0;
    virtual HRESULT get_Bold(BOOL* bold) = 0;
    virtual HRESULT put_Bold(BOOL bold) = 0;
    virtual HRESULT get_Italic(BOOL* italic) = 0;
    virtual HRESULT put_Italic(BOOL italic) = 0;
    virtual HRESULT get_Underline(BOOL* underline) = 0;
    virtual HRESULT put_Underline(BOOL underline) = 0;
    virtual HRESULT get_Strikethrough(BOOL* strikethrough) = 0;
    virtual HRESULT put_Strikethrough(BOOL strikethrough) = 0;
    virtual HRESULT get_Weight(SHORT* weight) = 0;
    virtual HRESULT put_Weight(SHORT weight) = 0;
    virtual HRESULT get_Charset(SHORT* charset) = 0;
    virtual HRESULT put_Charset(SHORT charset) = 0;
    virtual HRESULT get_hFont(HFONT__** font) = 0;
    virtual HRESULT Clone(IFont** clone) = 0;
    virtual HRESULT IsEqual(IFont* other) = 0;
    virtual HRESULT SetRatio(LONG logical, LONG himetric) = 0;
    virtual HRESULT QueryTextMetrics(TEXTMETRICW* metrics) = 0;
    virtual HRESULT AddRefHfont(HFONT__* font) = 0;
    virtual HRESULT ReleaseHfont(HFONT__* font) = 0;
    virtual HRESULT SetHdc(HDC__* dc) = 0;
};
inline constexpr IID IID_IFont = IFont::iid;

// The dispatch interface of the same object (the type libraries' Font).
inline constexpr IID IID_IFontDisp = makeGuid("{BEF6E003-A874-101A-8BBA-00AA00300CAB}");

// The Cyrillic character set.
inline constexpr SHORT RUSSIAN_CHARSET = 204;

} // namespace xlinguist
