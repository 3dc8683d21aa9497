/*
 * Prints a report as a title page followed by half-width item pages, leaving the device work to
 * the CPointerCDCLight object behind Sheet(). BeginDocument clears two flags, after which
 * ScaleForItems shrinks the layout once and BeginPage decorates one sheet of items. In
 * measure-only mode, or without a printer DC, the device steps are skipped while the page content
 * is still laid out. EndDocument stores the page total that the footer can show.
 */
#include "print/qvtpr16/CPrintLight.h"

#include "platform/controls/ImageApi.h"
#include "platform/gdi/GdiApi.h"

#include <QString>

#include <cstdio>
#include <ctime>

namespace qvtp {

CPrintLight::CPrintLight(int printFooter, int coverPage) : CPrintUser(printFooter), m_coverPage(coverPage)
{
    SetPageCountShown(0);
}

int CPrintLight::StartDeviceDocument(const DOCINFOW& info) { return Sheet()->BeginDocumentOnDevice(&info); }

int CPrintLight::BeginDocument(const char* name)
{
    // Cleared here so that a drawing pass after a measuring pass scales and decorates afresh.
    m_itemsDecorated = false;
    m_scaled = false;
    return CPrintUser::BeginDocument(name);
}

int CPrintLight::EndDocument()
{
    // Stored before the early return, so that a measuring pass also leaves its total for the
    // footers of a later pass.
    SetPageTotal(GetPageNumber());
    if (IsMeasureOnly() || !HasPrinterDC())
        return 1;
    return Sheet()->EndDocumentOnDevice() > 0 ? 1 : 0;
}

void CPrintLight::ScaleForItems()
{
    // Halving again would leave a quarter of the width, so a repeated call in the same pass does
    // nothing.
    if (m_scaled)
        return;
    m_scaled = true;
    HalveWidth();
    // Integer division turns a factor of 1 into 0; the lower bound keeps it at 1.
    SetPointsToPixels(std::max(1, PointsToPixels() / 2));
}

void CPrintLight::DrawSignatureImage(const std::string& path)
{
    if (path.empty() || IsMeasureOnly() || !HasPrinterDC())
        return;
    // Loaded at its own size and stretched onto the page: the loader's own scaling of a picture
    // this large runs on Qt's thread pool, whose locking the thread checker cannot see.
    auto* bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, QString::fromStdString(path).toStdU16String().c_str(),
        IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_MONOCHROME));
    if (!bitmap)
        return;
    BITMAP size {};
    GetObjectW(bitmap, sizeof size, &size);
    const HDC printer = GetPrinterDC()->GetSafeHdc();
    HDC memory = CreateCompatibleDC(printer);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // The position is converted from page units, while 2000 by 1300 goes to the device context as
    // it stands.
    StretchBlt(printer, PageToDeviceX(2650), PageToDeviceY(2250), 2000, 1300, memory, 0, 0, size.bmWidth,
        size.bmHeight, SRCCOPY);
    // A bitmap cannot be deleted while it is selected into a DC, so the old object goes back
    // first.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

// The header and footer over the whole sheet, at the narrow margins of the light report.
void CPrintLight::DecorateSheet()
{
    // Saved because the light margins hold for the header and footer alone; the items need these
    // values back.
    const int left = GetMargin(kMarginLeft, kPageUnits);
    const int right = GetMargin(kMarginRight, kPageUnits);
    SetMargin(kMarginLeft, 230);
    SetMargin(kMarginRight, 9220);
    if (GetPageHeaderFooter(kHeaderFlag))
        PrintPageHeader(2);
    if (GetPageHeaderFooter(0))
        PrintPageFooter(0);
    SetMargin(kMarginLeft, left);
    SetMargin(kMarginRight, right);
}

void CPrintLight::BeginPage()
{
    const bool drawing = !IsMeasureOnly() && HasPrinterDC();
    if (drawing) {
        Sheet()->BeginSheetPage();
        if (Sheet()->IsTitlePage()) {
            if (GetPageHeaderFooter(kHeaderFlag))
                PrintPageHeader(2);
            if (GetPageHeaderFooter(0))
                PrintPageFooter(0);
            SetPageNumber(GetPageNumber() + 1);
        } else if (Sheet()->StartedSheet() && !m_itemsDecorated) {
            m_itemsDecorated = true;
            // Drawn from the sheet's left edge, whichever half the page is in.
            POINT origin {};
            Sheet()->GetPageOrigin(&origin);
            GetPrinterDC()->SetViewportOrg(0, 0);
            DecorateSheet();
            // The content that follows must land in the page's own half again.
            GetPrinterDC()->SetViewportOrg(origin.x, origin.y);
        }
    }
    StartPageContent();
}

void CPrintLight::EndPage()
{
    // The section is closed while the sheet page is still open on the device.
    CloseSectionOnPage();
    if (!IsMeasureOnly() && HasPrinterDC())
        Sheet()->EndSheetPage();
}

void CPrintLight::PrintPageFooter(int f)
{
    const int useMargins = GetUseMargins();
    // The footer lies three lines past the bottom margin, so margins are off until it has printed.
    SetUseMargins(0);
    ClearLine();
    const int lh = GetLineHeight(f);
    const int left = GetMargin(kMarginLeft, kPageUnits);
    const int y = GetMargin(kMarginBottom, kPageUnits) + 3 * lh;
    auto printAt = [&](int x, int top, int align, const std::string& text) {
        SetPosition(x, top);
        ClearLine();
        AppendText(text.c_str());
        PrintLine(f, align, 0, 0, 1);
    };
    printAt(left, y, kAlignLeft, SignatureLabel() + "  :  _________________________");
    printAt(GetX(kPageUnits), y, kAlignRight,
        DateLabel() + (IsSigned() ? SignedDate("  :  %B %d, %Y") : std::string("  :  _____________________________")));
    NewLine(1, f);
    const int line = GetY(kPageUnits);
    printAt(left, line, kAlignLeft, GetHeaderText(kCompanyLine));
    printAt(4250, line, kAlignCentre, GetHeaderText(kSecondHeaderLine));
    if (GetPageCountShown()) {
        char count[64];
        // Gives for example " 3 / 12"; the total is the one last stored by EndDocument.
        std::snprintf(count, sizeof count, " %d / %d", GetPageNumber(), GetPageTotal());
        printAt(GetX(kPageUnits), line, kAlignRight, PageLabel() + count);
    }
    SetUseMargins(useMargins);
}

} // namespace qvtp
