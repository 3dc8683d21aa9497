#pragma once
// The compressed page style: two logical report pages side by side on one sheet, each half the
// sheet wide with half-size text; header, footer and page number once per sheet, across both.

#include "print/qvtpr16/CPointerCDC.h"
#include "print/qvtpr16/CPrintUser.h"

namespace qvtp {

class CPrintComp : public CPrintUser {
public:
    explicit CPrintComp(int printFooter);

    void BeginPage() override;
    void EndPage() override;
    void PrintPageHeader(int fontSlot) override;
    void PrintPageFooter(int fontSlot) override;
    // The origin of the logical page being drawn, in device pixels.
    POINT PageOrigin() const;

protected:
    std::unique_ptr<CDC> MakeDC() override { return std::make_unique<CPointerCDC>(); }
    int StartDeviceDocument(const DOCINFOW& info) override;

private:
    CPointerCDC* Sheet() { return static_cast<CPointerCDC*>(GetPrinterDC()); }
    const CPointerCDC* Sheet() const { return static_cast<const CPointerCDC*>(GetPrinterDC()); }
    // Header and footer span both halves: the right margin doubled around them.
    template <class Draw>
    void AcrossSheet(Draw draw);
};

} // namespace qvtp
