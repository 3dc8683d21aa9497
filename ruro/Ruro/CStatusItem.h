/*
 * Defines the item base class and four drawable kinds. The base keeps id, width, state, visibility
 * and pane id, and a user of the items calls GetOutputWidth for the room needed and DrawItem to
 * paint. Setters only store values; a change shows at the next draw.
 */
#pragma once
// The items a status bar pane lays out from left to right: the abstract item, and texts, icons,
// bitmaps and resource pictures. None of them owns the picture, icon or font it is given.

#include "ruro/Ruro/CDib.h"

#include "platform/framework/CBitmap.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CObject.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CString.h"

class CStatusItem : public CObject {
public:
    CStatusItem(UINT id, UINT width) : m_nID(id), m_nWidth(width) { }

    virtual void DrawItem(CDC* pDC, CRect& rect) = 0;
    // Returns the fixed width by default. Only the text item overrides it, because its width can
    // depend on the content.
    virtual UINT GetOutputWidth(CDC*) { return m_nWidth; }

    UINT ReturnID() const { return m_nID; }
    UINT Width() const { return m_nWidth; }
    void ChangeWidth(UINT width) { m_nWidth = width; }
    int ReturnState() const { return m_nState; }
    void ChangeState(int state) { m_nState = state; }
    void HideShow(BOOL visible) { m_bVisible = visible; }
    BOOL IsVisible() const { return m_bVisible; }
    void SetPaneID(UINT id) { m_nPaneID = id; }
    UINT GetPaneID() const { return m_nPaneID; }

protected:
    // Shared by the derived items to erase their rectangle in the system's button face colour.
    static void FillItemRect(CDC* pDC, const CRect& rect) { pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE)); }

    UINT m_nID;
    UINT m_nWidth;
    // Only stored and returned here; no item's drawing depends on it.
    int m_nState = 1;
    BOOL m_bVisible = 1;
    UINT m_nPaneID = 0;
};

class CStatusItemText : public CStatusItem {
public:
    CStatusItemText(UINT id, const char* text, UINT width, UINT format)
        : CStatusItem(id, width), m_strText(text), m_nFormat(format)
    {
    }

    void DrawItem(CDC* pDC, CRect& rect) override;
    UINT GetOutputWidth(CDC* pDC) override;
    void ChangeText(const CString& text) { m_strText = text; }
    CString GetText() const { return m_strText; }
    void SetFont(CFont* font) { m_pFont = font; }
    // TRUE makes GetOutputWidth measure the current text, FALSE makes it return the fixed width.
    void SetCalcMethod(BOOL measured) { m_bCalcMethod = measured; }

private:
    CString m_strText;
    UINT m_nFormat;
    BOOL m_bCalcMethod = 0;
    // Null means that the font already selected in the device context is used.
    CFont* m_pFont = nullptr;
};

class CStatusItemIcon : public CStatusItem {
public:
    CStatusItemIcon(UINT id, UINT width, HICON icon) : CStatusItem(id, width), m_hIcon(icon) { }

    void DrawItem(CDC* pDC, CRect& rect) override;
    // Null is accepted and leaves just the filled background.
    void ChangeIcon(HICON icon) { m_hIcon = icon; }
    HICON GetIcon() const { return m_hIcon; }

private:
    HICON m_hIcon;
};

class CStatusItemBitmap : public CStatusItem {
public:
    CStatusItemBitmap(UINT id, UINT width, CBitmap* bitmap) : CStatusItem(id, width), m_pBitmap(bitmap) { }

    void DrawItem(CDC* pDC, CRect& rect) override;
    void ChangeBitmap(CBitmap* bitmap)
    {
        // Null is ignored and the present bitmap stays; HideShow is the way to make it disappear.
        // The pointer is borrowed, so the bitmap must outlive its use here.
        if (bitmap)
            m_pBitmap = bitmap;
    }
    CBitmap* GetBitmap() const { return m_pBitmap; }

private:
    CBitmap* m_pBitmap;
};

class CStatusItemDIB : public CStatusItem {
public:
    CStatusItemDIB(UINT id, UINT width, CDib* dib) : CStatusItem(id, width), m_pDib(dib) { }

    void DrawItem(CDC* pDC, CRect& rect) override;
    void ChangeBitmap(CDib* dib)
    {
        // Keeps the present picture when given null, like the bitmap item.
        if (dib)
            m_pDib = dib;
    }
    CDib* GetDib() const { return m_pDib; }

private:
    CDib* m_pDib;
};
