#pragma once
// The device context of the compressed page style: it owns the physical sheet and places two
// logical pages side by side on it, moving each into its half by the viewport origin. Drawing
// passes through unchanged.

#include "platform/framework/CDC.h"

namespace qvtp {

class CPointerCDC : public CDC {
public:
    // Records the sheet's size and starts the spooler document.
    int BeginDocumentOnDevice(const DOCINFOW* info);
    int EndDocumentOnDevice() { return EndDoc(); }
    // A device page when a sheet is due, then the origin of the next logical page.
    void BeginSheetPage();
    // 0 while only the left half is used and the content item goes on: the sheet stays open.
    int EndSheetPage(int itemFinished);
    void GetPageOrigin(POINT* point) const
    {
        point->x = m_originX;
        point->y = m_originY;
    }
    int GetSheetPosition() const { return m_sheetPosition; }

private:
    int m_columns = 2;
    int m_deviceWidth = 0;
    int m_pageWidth = 0;
    int m_originX = 0;
    int m_originY = 0;
    int m_sheetPosition = 0;
};

} // namespace qvtp
