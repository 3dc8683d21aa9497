#pragma once
// A button whose face is drawn from lists of texts, icons, bitmaps and palette pictures, each
// placed by flag bits; up and down looks, a square or rounded shape and a disabled look.

#include "ruro/Ruro/ButtonItems.h"
#include "ruro/Ruro/CBasicButton.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CRect.h"

class CButtonGraph : public CBasicButton {
    DECLARE_DYNCREATE(CButtonGraph)

public:
    // Shape bits of m_nStyle: the left end round or shallow, the right end round or shallow;
    // 0 is a plain rectangle.
    static constexpr UINT kRoundLeft = 1;
    static constexpr UINT kRoundRight = 2;
    static constexpr UINT kShallowLeft = 4;
    static constexpr UINT kShallowRight = 8;

    CButtonGraph();
    ~CButtonGraph() override = default;

    // A push button with its caption centred.
    BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL Create(int nMode, LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id, UINT sizeOfButton,
        UINT nStyle);

    void AddString(const CString& text, UINT flags, int x = 0, int y = 0, CFont* font = nullptr);
    void DelString();
    CString GetFirstString() const;
    // rgbMask (not 0xFFFFFFFF) takes the button-face colour; idDisabled (not 0xFFFFFFFF) is the
    // disabled picture.
    void AddBitmap(UINT idBitmap, UINT flags, int x, int y, COLORREF rgbMask = 0xFFFFFFFF, UINT idDisabled = 0xFFFFFFFF);
    void AddBitmap(CBitmap* pBitmap, UINT flags, int x, int y, CBitmap* pDisabled = nullptr);
    void DelBitmap();
    // A system icon id (32512 to 32516), a ".ico" file path, or an icon resource name.
    void AddIcon(LPCTSTR name, UINT flags, int x, int y);
    void AddIcon(HICON hIcon, UINT flags, int x, int y);
    void AddDIB(UINT idBitmap, UINT flags, int x, int y);

    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    void SetShowDisableState(BOOL show) { m_bShowDisableState = show; }
    BOOL GetShowDisableState() const { return m_bShowDisableState; }
    void SetShowFocus(BOOL show) { m_bShowFocus = show; }
    BOOL GetShowFocus() const { return m_bShowFocus; }
    void ChangeStyle(UINT style) { m_nStyle = style; }
    UINT GetStyle() const { return m_nStyle; }
    void SetFaceColors(COLORREF up, COLORREF down) { m_rgbFaceUp = up; m_rgbFaceDown = down; }
    void SetTextColors(COLORREF up, COLORREF down) { m_rgbTextUp = up; m_rgbTextDown = down; }

    virtual BOOL GetExState() { return 1; }
    void DrawItem(DRAWITEMSTRUCT* item) override;

    // Where an item goes in the rectangle r: a picture of the given size, or a text of that
    // extent, by the placement flags and offsets.
    static CPoint PicturePosition(const CRect& r, CSize size, UINT flags, int x, int y);
    static CPoint TextPosition(const CRect& r, CSize size, UINT flags, int x, int y);
    // The text as measured: single ampersands dropped, doubled ones kept once.
    static CString WithoutMnemonics(const CString& text);

    const CButtonItemLists& shownItems() const { return *m_pLists; }

protected:
    void PreSubclassWindow() override;

    virtual void DrawFocus(DRAWITEMSTRUCT* item);
    virtual void BorderUp(DRAWITEMSTRUCT* item) { drawBorder(item, false); }
    virtual void BorderDown(DRAWITEMSTRUCT* item) { drawBorder(item, true); }
    virtual void TexteDown(DRAWITEMSTRUCT* item) { drawTexts(item, true); }
    virtual void TexteUp(DRAWITEMSTRUCT* item) { drawTexts(item, false); }
    virtual void IconDown(DRAWITEMSTRUCT* item) { drawIcons(item, true); }
    virtual void IconUp(DRAWITEMSTRUCT* item) { drawIcons(item, false); }
    virtual void BmpDown(DRAWITEMSTRUCT* item) { drawBitmaps(item, true); }
    virtual void BmpUp(DRAWITEMSTRUCT* item) { drawBitmaps(item, false); }
    virtual void DibDown(DRAWITEMSTRUCT* item) { drawDibs(item, true); }
    virtual void DibUp(DRAWITEMSTRUCT* item) { drawDibs(item, false); }
    // The dotted focus rectangle of the square shape.
    void FocusRect(CDC* dc, CRect rect);

    bool showsDisabled() const { return m_bShowDisableState && !IsWindowEnabled(); }

    // The lists of the shown set: the button's own, or another set's (CButtonGraph2s).
    CButtonItemLists* m_pLists = nullptr;
    CButtonItemLists m_ownLists;
    COLORREF m_rgbFaceDown;
    COLORREF m_rgbFaceUp;
    COLORREF m_rgbTextDown;
    COLORREF m_rgbTextUp;
    CFont* m_pFont = nullptr;
    UINT m_nStyle = 0;
    BOOL m_bShowFocus = TRUE;
    BOOL m_bShowDisableState = TRUE;

    DECLARE_MESSAGE_MAP()

private:
    void drawBorder(DRAWITEMSTRUCT* item, bool down);
    void drawShapedFace(CDC& dc, const CRect& r, bool down);
    void drawTexts(DRAWITEMSTRUCT* item, bool down);
    void drawIcons(DRAWITEMSTRUCT* item, bool down);
    void drawBitmaps(DRAWITEMSTRUCT* item, bool down);
    void drawDibs(DRAWITEMSTRUCT* item, bool down);
};

// Shared by the graphic buttons that keep several item sets.
std::unique_ptr<CButtonIcon> makeButtonIcon(LPCTSTR name, UINT flags, int x, int y);
std::unique_ptr<CButtonBitmap> makeButtonBitmap(UINT idBitmap, UINT flags, int x, int y, COLORREF rgbMask, UINT idDisabled);
