/*
 * Puts two logical pages on one device page. BeginDocumentOnDevice has to come first, as it
 * records the width that BeginSheetPage divides.
 */
#include "print/qvtpr16/CPointerCDC.h"

namespace qvtp {

int CPointerCDC::BeginDocumentOnDevice(const DOCINFOW* info)
{
    m_deviceWidth = GetDeviceCaps(HORZRES);
    return StartDoc(info);
}

void CPointerCDC::BeginSheetPage()
{
    if (m_sheetPosition % 2 == 0)
        StartPage();
    const int width = m_deviceWidth;
    m_pageWidth = static_cast<int>(width - 2 * (width * 0.05)) / m_columns;
    ++m_sheetPosition;
    // On a sheet 4800 pixels wide a logical page gets 2160; the left one starts at 108 and the
    // right one at 2354.
    m_originX = m_sheetPosition == 1 ? static_cast<int>(m_pageWidth * 0.05)
                                     : static_cast<int>(m_pageWidth - m_pageWidth * 0.01 + 2 * m_pageWidth * 0.05);
    m_originY = 0;
    SetViewportOrg(m_originX, m_originY);
}

int CPointerCDC::EndSheetPage(int itemFinished)
{
    if (m_sheetPosition % 2 == 1 && !itemFinished)
        return 0;
    m_sheetPosition = 0;
    return EndPage();
}

} // namespace qvtp
