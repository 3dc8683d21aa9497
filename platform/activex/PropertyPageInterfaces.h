#pragma once
// Design-time property pages, with the Windows identifiers: a control names its pages by class
// id (ISpecifyPropertyPages), a property frame makes them, gives each a site and the objects to
// edit, shows one at a time and has the dirty ones apply.

#include "platform/com/Interfaces.h"
#include "platform/win/WinTypes.h"

// Texts from CoTaskMemAlloc, freed by the caller.
struct PROPPAGEINFO {
    ULONG cb = sizeof(PROPPAGEINFO);
    LPOLESTR pszTitle = nullptr;
    SIZE size{};
    LPOLESTR pszDocString = nullptr;
    LPOLESTR pszHelpFile = nullptr;
    DWORD dwHelpContext = 0;
};

// Class ids from CoTaskMemAlloc, freed by the caller.
struct CAUUID {
    ULONG cElems = 0;
    GUID* pElems = nullptr;
};

inline constexpr DWORD PROPPAGESTATUS_DIRTY = 0x1;
inline constexpr DWORD PROPPAGESTATUS_VALIDATE = 0x2;
inline constexpr DWORD PROPPAGESTATUS_CLEAN = 0x4;

struct IPropertyPageSite : IUnknown {
    static constexpr IID iid = makeGuid("{B196B28C-BAB4-101A-B69C-00AA00341D07}");
    virtual HRESULT OnStatusChange(DWORD flags) = 0;
    virtual HRESULT GetLocaleID(LCID* locale) = 0;
};

struct IPropertyPage : IUnknown {
    static constexpr IID iid = makeGuid("{B196B28D-BAB4-101A-B69C-00AA00341D07}");
    virtual HRESULT SetPageSite(IPropertyPageSite* site) = 0;
    // The page's window as a child of parent over rect (hidden until Show).
    virtual HRESULT Activate(HWND parent, const RECT* rect, BOOL modal) = 0;
    virtual HRESULT Deactivate() = 0;
    virtual HRESULT GetPageInfo(PROPPAGEINFO* info) = 0;
    virtual HRESULT SetObjects(ULONG count, IUnknown** objects) = 0;
    virtual HRESULT Show(UINT cmdShow) = 0;
    virtual HRESULT Move(const RECT* rect) = 0;
    // S_OK when the page holds changes not applied yet, S_FALSE otherwise.
    virtual HRESULT IsPageDirty() = 0;
    virtual HRESULT Apply() = 0;
};
inline constexpr IID IID_IPropertyPage = IPropertyPage::iid;

struct ISpecifyPropertyPages : IUnknown {
    static constexpr IID iid = makeGuid("{B196B28B-BAB4-101A-B69C-00AA00341D07}");
    virtual HRESULT GetPages(CAUUID* pages) = 0;
};

// The system's stock pages a control may name beside its own.
inline constexpr CLSID CLSID_StockFontPage = makeGuid("{7EBDAAE0-8120-11CF-899F-00AA00688B10}");
inline constexpr CLSID CLSID_StockColorPage = makeGuid("{7EBDAAE1-8120-11CF-899F-00AA00688B10}");
inline constexpr CLSID CLSID_StockPicturePage = makeGuid("{7EBDAAE2-8120-11CF-899F-00AA00688B10}");
