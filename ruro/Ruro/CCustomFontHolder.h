#pragma once
// Fonts sized in proportion to a reference rectangle that stands for a 640 x 480 screen, in the
// character set the user's language needs; shared by index.

#include "platform/framework/CDC.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CObject.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CSize.h"
#include "platform/registry/Registry.h"

#include <memory>
#include <vector>

class CCustomFontHolder : public CObject {
public:
    // The reference rectangle starts as the desktop's client rectangle.
    CCustomFontHolder();
    ~CCustomFontHolder() override;

    void SetReferenceRect(const CRect& rect) { m_reference = rect; }
    // The new font's index.
    int CreateFontA(int heightAt480, int widthAt640, int weight, LPCSTR face, HKEY root);
    CFont* GetFont(int index) const;
    void FlushFont();

    // The font width and height at which the text fills the box; 0 for a dimension the text does
    // not measure (an empty text has no width).
    CSize GetProportionnalFontSize(CDC* dc, CSize box, LPCSTR text) const;
    // An "Arial" font of that size, the caller's.
    CFont* GetProportionnalFont(CSize size) const;
    void ReleaseProportionnalFont(CFont* font) const;

    // The character set of a language setting ("0000040C", or "40c").
    static BYTE charSetOf(LPCSTR language);

private:
    std::vector<std::unique_ptr<CFont>> m_fonts;
    CRect m_reference;
};
