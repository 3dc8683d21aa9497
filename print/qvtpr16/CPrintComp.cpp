/*
 * Fits logical report pages into positions on a shared sheet, which the sheet object behind the
 * printer DC keeps track of. BeginPage and EndPage bracket each logical page with that object's
 * calls, and the header, footer and page number are handled only when a page starts at position 0.
 */
#include "print/qvtpr16/CPrintComp.h"

namespace qvtp {

CPrintComp::CPrintComp(int printFooter) : CPrintUser(printFooter)
{
    SetPageCountShown(0);
    SetSheetColumns(2);
}

int CPrintComp::StartDeviceDocument(const DOCINFOW& info) { return Sheet()->BeginDocumentOnDevice(&info); }

POINT CPrintComp::PageOrigin() const
{
    POINT origin {};
    if (HasPrinterDC())
        Sheet()->GetPageOrigin(&origin);
    return origin;
}

void CPrintComp::BeginPage()
{
    const bool drawing = !IsMeasureOnly() && HasPrinterDC();
    // Taken before BeginSheetPage, so the test below uses the position as it stood on entry.
    const int position = HasPrinterDC() ? Sheet()->GetSheetPosition() : 0;
    if (drawing)
        Sheet()->BeginSheetPage();
    if (position == 0 && drawing) {
        if (GetPageHeaderFooter(kHeaderFlag))
            PrintPageHeader(2);
        if (GetPageHeaderFooter(0))
            PrintPageFooter(0);
        SetPageNumber(GetPageNumber() + 1);
    }
    StartPageContent();
}

void CPrintComp::EndPage()
{
    CloseSectionOnPage();
    if (!IsMeasureOnly() && HasPrinterDC())
        Sheet()->EndSheetPage(ItemFinished());
}

template <class Draw>
void CPrintComp::AcrossSheet(Draw draw)
{
    // A right margin of 50 becomes 100 during draw, then 50 again for the page content.
    const int right = GetMargin(kMarginRight, kPageUnits);
    SetMargin(kMarginRight, 2 * right);
    draw();
    SetMargin(kMarginRight, right);
}

void CPrintComp::PrintPageHeader(int fontSlot)
{
    AcrossSheet([&] { CPrint::PrintPageHeader(fontSlot); });
}

void CPrintComp::PrintPageFooter(int fontSlot)
{
    AcrossSheet([&] { CPrintUser::PrintPageFooter(fontSlot); });
}

} // namespace qvtp
