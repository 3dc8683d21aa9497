/*
 * Puts two report pages side by side on one sheet by halving the printable width and shifting the
 * viewport for the right one. m_logical counts the pages begun on the current sheet: the first
 * starts the device page and prints a header and footer across the full width, and the count
 * returns to 0 when the sheet ends. The light variant shares this path but changes the font scale.
 */
#include "app/SheetPress/CPrintComp.h"

#include "app/SheetPress/SheetPressLanguage.h"

#include "platform/gdi/GdiApi.h"

#include <algorithm>

namespace shp {

using namespace qvtp;

// The compressed sheets' footers carry no page number; the multi-trace ones do.
CPrintComp::CPrintComp(int printFooter) : CPrintUser(printFooter)
{
    SetPageCountShown(0);
}

CPrintLight::CPrintLight(int printFooter) : CPrintComp(printFooter)
{
    SetPageCountShown(1);
}

int CPrintComp::BeginDocument(const char* name)
{
    const int result = CPrintUser::BeginDocument(name);
    m_pagesAcross = HasPrinterDC() ? 2 : 1;
    if (HasPrinterDC()) {
        // A device 4800 pixels wide gives each page 2400. The point scale is halved only for
        // engines that ask for it from the start.
        SetPrintableSize(GetPrinterDC()->GetDeviceCaps(HORZRES) / 2, GetPrintableHeight());
        if (HalfSizeFromStart())
            SetPointsToPixels(PointsToPixels() / 2);
    }
    m_logical = 0;
    return result;
}

int CPrintComp::EndDocument()
{
    // A sheet holding only its left page ends with the document.
    if (m_logical > 0) {
        if (!IsMeasureOnly() && HasPrinterDC())
            GetPrinterDC()->EndPage();
        m_logical = 0;
    }
    return CPrintUser::EndDocument();
}

void CPrintComp::BeginPage()
{
    const bool firstOfSheet = m_logical == 0;
    const int header = GetPageHeaderFooter(kHeaderFlag);
    const int footer = GetPageHeaderFooter(kHeaderFlag + 1);
    const int number = GetPageNumber();
    ++m_logical;
    // The flags are off during the base call so that it prints no header or footer for a half
    // page. They are restored before the sheet's own are drawn.
    SetPageHeaderFooter(0, 0);
    CPrintUser::BeginPage();
    SetPageHeaderFooter(header, footer);
    if (!firstOfSheet) {
        SetPageNumber(number);
        return;
    }
    SetPageNumber(number);
    SheetHeaderAndFooter(header, footer);
    // A sheet begun at number 3 prints its footer with 3 and leaves 4. The right page puts back
    // the number it found, so the two pages advance it once.
    SetPageNumber(number + 1);
}

void CPrintComp::SheetHeaderAndFooter(int header, int footer)
{
    const int x = GetX(kPageUnits);
    const int y = GetY(kPageUnits);
    HDC hdc = HasPrinterDC() ? GetPrinterDC()->GetSafeHdc() : nullptr;
    POINT origin {};
    // The origin moves to the sheet's corner while header and footer are drawn. Origin, body font
    // and position are then restored for the page's content.
    if (hdc)
        SetViewportOrgEx(hdc, 0, 0, &origin);
    SheetFonts();
    if (header)
        PrintPageHeader(2);
    if (footer)
        PrintPageFooter(0);
    BodyFonts();
    if (hdc)
        SetViewportOrgEx(hdc, origin.x, origin.y, nullptr);
    SetPosition(x, y);
}

void CPrintComp::ArialFont(int slot, int points, int weight, double factor)
{
    CreateReportFont(slot, ShpString(10052).c_str(), 0, points, weight, 0, 0, factor);
}

// At the halved point scale: the header prints as 20 points of the normal report, the footer as
// 10, the body at half those.
void CPrintComp::SheetFonts()
{
    ArialFont(2, 40, 700);
    ArialFont(0, 20, 400);
}

void CPrintComp::BodyFonts()
{
    ArialFont(0, 10, 400);
    ArialFont(2, 20, 700);
    SelectFont(0);
}

int CPrintLight::BeginDocument(const char* name)
{
    m_compact = false;
    return CPrintComp::BeginDocument(name);
}

void CPrintLight::SheetFonts()
{
    ArialFont(0, 20, 400, m_compact ? 1.0 : 0.5);
    SelectFont(0);
}

void CPrintLight::CompactMode()
{
    // Halves the scale only on the first call for a document, and never below 1, as integer
    // division would turn 1 into 0.
    if (!m_compact)
        SetPointsToPixels(std::max(1, PointsToPixels() / 2));
    m_compact = true;
    ArialFont(0, 13, 400);
    SelectFont(0);
    if (HasPrinterDC())
        MakeFramePen();
}

void CPrintComp::EndPage()
{
    CPrintUser::EndPage();
    if (SheetEnds()) {
        // Reset only after the base call, so the page being ended is still counted while it
        // closes.
        m_logical = 0;
        m_singleSheet = 0;
    }
}

void CPrintComp::StartDevicePage()
{
    if (m_logical == 1)
        GetPrinterDC()->StartPage();
    // The right page starts no device page of its own: it shifts the origin by one page width,
    // such as 2400 pixels.
    const int x = m_logical == 1 ? 0 : GetPrintableWidth();
    SetViewportOrgEx(GetPrinterDC()->GetSafeHdc(), x, 0, nullptr);
}

void CPrintComp::EndDevicePage()
{
    if (SheetEnds())
        GetPrinterDC()->EndPage();
}

void CPrintComp::PrintPageHeader(int fontSlot)
{
    const int right = GetMargin(kMarginRight, kPageUnits);
    // Doubling the right margin position stretches the header over both halves, and the page's own
    // margin is put back afterwards.
    SetMargin(kMarginRight, 2 * right);
    CPrintUser::PrintPageHeader(fontSlot);
    SetMargin(kMarginRight, right);
}

void CPrintComp::PrintPageFooter(int fontSlot)
{
    const int right = GetMargin(kMarginRight, kPageUnits);
    SetMargin(kMarginRight, 2 * right);
    CPrintUser::PrintPageFooter(fontSlot);
    SetMargin(kMarginRight, right);
}

} // namespace shp
