#pragma once
// The light page style of many traces in little room: a title page, then the light report's
// items in half-sheet columns with half-size text; header and footer on the title page and on
// the first sheet of items only.

#include "print/qvtpr16/CPointerCDCLight.h"
#include "print/qvtpr16/CPrintUser.h"

namespace qvtp {

class CPrintLight : public CPrintUser {
public:
    CPrintLight(int printFooter, int coverPage);

    int BeginDocument(const char* name) override;
    int EndDocument() override;
    void BeginPage() override;
    void EndPage() override;
    void PrintPageFooter(int fontSlot) override;

    // Null before the first document.
    CPointerCDCLight* Sheet() { return static_cast<CPointerCDCLight*>(GetPrinterDC()); }
    // The items' columns: half the width, half the text, once a pass.
    void ScaleForItems();
    // The signature picture of the title page, 2000 x 1300 pixels in black and white; nothing
    // when it does not load.
    void DrawSignatureImage(const std::string& path);

protected:
    std::unique_ptr<CDC> MakeDC() override { return std::make_unique<CPointerCDCLight>(m_coverPage); }
    int StartDeviceDocument(const DOCINFOW& info) override;

private:
    void DecorateSheet();

    int m_coverPage;
    bool m_itemsDecorated = false;
    bool m_scaled = false;
};

} // namespace qvtp
