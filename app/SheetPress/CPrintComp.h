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
    // Whether the document's fonts are half their point size from its start.
    virtual bool HalfSizeFromStart() const { return true; }
    // The fonts of the sheet's header and footer, made before them, and the page body's after.
    virtual void SheetFonts();
    virtual void BodyFonts();
    void ArialFont(int slot, int points, int weight, double factor = 1.0);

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
    explicit CPrintLight(int printFooter);

    int BeginDocument(const char* name) override;
    // The blocks' tables: the first of a document halves the point scale; each makes font 0
    // anew at 13 points and the frame pen from it.
    void CompactMode();

protected:
    bool FooterDrawsSignature() const override { return false; }
    // Full-size fonts until the first table: the sheets' titles and the blocks' frames keep them.
    bool HalfSizeFromStart() const override { return false; }
    // The footer's font 0 at 20 points of the halved scale, before the first table too.
    void SheetFonts() override;
    void BodyFonts() override { }

private:
    bool m_compact = false;
};

} // namespace shp
