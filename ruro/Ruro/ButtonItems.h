#pragma once
// The items drawn on a graphic button's face, each placed by its flag bits, and the four lists
// that hold them (the item added last is the first of its list).

#include "ruro/Ruro/CDib.h"

#include "platform/framework/CBitmap.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CObject.h"
#include "platform/framework/CString.h"

#include <deque>
#include <memory>

class CButtonString : public CObject {
public:
    CButtonString(const CString& text, int x, int y, UINT flags) : m_text(text), m_x(x), m_y(y), m_flags(flags) { }

    CString m_text;
    int m_x = 0;
    int m_y = 0;
    UINT m_flags = 0;
    CFont* m_pFont = nullptr;
};

class CButtonBitmap : public CObject {
public:
    CButtonBitmap(CBitmap* bitmap, int x, int y, UINT flags, BOOL owned, CBitmap* disabled)
        : m_pBitmap(bitmap), m_x(x), m_y(y), m_flags(flags), m_bOwned(owned), m_pDisabled(disabled)
    {
    }
    ~CButtonBitmap() override;
    CButtonBitmap(const CButtonBitmap&) = delete;
    CButtonBitmap& operator=(const CButtonBitmap&) = delete;

    CBitmap* m_pBitmap = nullptr;
    int m_x = 0;
    int m_y = 0;
    UINT m_flags = 0;
    BOOL m_bOwned = FALSE;
    CBitmap* m_pDisabled = nullptr;
};

class CButtonIcon : public CObject {
public:
    CButtonIcon(HICON icon, int x, int y, UINT flags, BOOL owned)
        : m_hIcon(icon), m_x(x), m_y(y), m_flags(flags), m_bOwned(owned)
    {
    }
    ~CButtonIcon() override;
    CButtonIcon(const CButtonIcon&) = delete;
    CButtonIcon& operator=(const CButtonIcon&) = delete;

    HICON m_hIcon = nullptr;
    int m_x = 0;
    int m_y = 0;
    UINT m_flags = 0;
    BOOL m_bOwned = FALSE;
};

class CButtonDIB : public CObject {
public:
    CButtonDIB(std::unique_ptr<CDib> dib, int x, int y, UINT flags)
        : m_pDib(std::move(dib)), m_x(x), m_y(y), m_flags(flags)
    {
    }

    std::unique_ptr<CDib> m_pDib;
    int m_x = 0;
    int m_y = 0;
    UINT m_flags = 0;
};

// One complete set of face items.
struct CButtonItemLists {
    std::deque<std::unique_ptr<CButtonString>> strings;
    std::deque<std::unique_ptr<CButtonIcon>> icons;
    std::deque<std::unique_ptr<CButtonBitmap>> bitmaps;
    std::deque<std::unique_ptr<CButtonDIB>> dibs;
};
