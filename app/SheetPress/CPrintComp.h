#pragma once
// Page engines of the compressed and multi-trace styles: two logical pages (or columns) side by
// side on each sheet, placed by the viewport origin, with the sheet's header and footer across
// its whole width and page numbers that count sheets.

#include "print/qvtpr16/CPrintUser.h"

namespace shp {

class CPrintComp : public qvtp::CPrintUser {
public:
    explicit CPrintComp(int printFooter);

    // Half the printable width and half-size fonts: each logical page is half a sheet.
    int BeginDocument(const char* name) override;
    int EndDocument() override;
    void BeginPage() override;
    void EndPage() override;
    void PrintPageHeader(int fontSlot) override;
    void PrintPageFooter(int fontSlot) override;

    // While set, the next logical page has a sheet of its own (the cover page).
    void SetSingleSheet(int flag) { m_singleSheet = flag; }
    // Logical pages started on the open sheet (0 when none is open).
    int GetLogicalPage() const { return m_logical; }
    // A horizontal position in ten-thousandths of the whole sheet, in a logical page's units.
    int SheetX(int sheetUnits) const { return sheetUnits * m_pagesAcross; }

protected:
    void StartDevicePage() override;
    void EndDevicePage() override;

private:
    void SheetHeaderAndFooter(int header, int footer);
    bool SheetEnds() const { return m_logical >= 2 || m_singleSheet; }

    int m_logical = 0;
    int m_singleSheet = 0;
    int m_pagesAcross = 1;
};

// The multi-trace engine: the same sheets, its columns filled by trace blocks. The signature
// bitmap is the cover's logo: the sheets' footers draw none.
class CPrintLight : public CPrintComp {
public:
    using CPrintComp::CPrintComp;

protected:
    bool FooterDrawsSignature() const override { return false; }
};

} // namespace shp
