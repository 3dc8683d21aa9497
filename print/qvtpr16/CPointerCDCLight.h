#pragma once
// The device context of the light page style: a title page alone on its sheet, then the light
// report's items in columns, the left half of a sheet and then its right half. It owns the
// physical sheet and moves each logical page into its half by the viewport origin.

#include "platform/framework/CDC.h"

namespace qvtp {

class CPointerCDCLight : public CDC {
public:
    explicit CPointerCDCLight(int titlePage) : m_titlePage(titlePage) { }

    int BeginDocumentOnDevice(const DOCINFOW* info);
    // Ends the open sheet, then the document.
    int EndDocumentOnDevice();
    // A device page when a sheet is due, then the origin of the logical page's half.
    void BeginSheetPage();
    // The sheet ends after the title page and after its right half; a left half with items on it
    // leaves the sheet open for the right half.
    int EndSheetPage();
    void GetPageOrigin(POINT* point) const
    {
        point->x = m_originX;
        point->y = m_originY;
    }
    int IsTitlePage() const { return m_titlePage; }
    void SetTitlePage(int flag) { m_titlePage = flag; }
    void ToggleHalf() { m_rightHalf = !m_rightHalf; }
    void CountLightItem() { ++m_itemCount; }
    // Whether the last BeginSheetPage started a device page.
    bool StartedSheet() const { return m_startedSheet; }

private:
    void EndSheet();

    int m_columns = 2;
    int m_deviceWidth = 0;
    int m_halfWidth = 0;
    int m_originX = 0;
    int m_originY = 0;
    int m_pagesBegun = 0;
    int m_titlePage = 0;
    int m_rightHalf = 0;
    int m_itemCount = 0;
    int m_newSheet = 1;
    bool m_sheetOpen = false;
    bool m_startedSheet = false;
};

} // namespace qvtp
