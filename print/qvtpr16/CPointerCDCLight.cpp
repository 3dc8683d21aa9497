#include "print/qvtpr16/CPointerCDCLight.h"

namespace qvtp {

int CPointerCDCLight::BeginDocumentOnDevice(const DOCINFOW* info)
{
    m_deviceWidth = GetDeviceCaps(HORZRES);
    return StartDoc(info);
}

int CPointerCDCLight::EndDocumentOnDevice()
{
    if (m_sheetOpen)
        EndSheet();
    return EndDoc();
}

// Every sheet after the first shared one starts here too, and in its left half: the original
// started a device page only for the title page or before the first item and kept the right half
// selected after a shared sheet ended.
void CPointerCDCLight::BeginSheetPage()
{
    m_startedSheet = m_newSheet && !m_sheetOpen;
    if (m_startedSheet) {
        StartPage();
        m_sheetOpen = true;
    }
    m_newSheet = 0;
    ++m_pagesBegun;
    m_halfWidth = static_cast<int>(m_deviceWidth - 2 * (m_deviceWidth * 0.05)) / m_columns;
    m_originY = 0;
    m_originX = m_rightHalf && !m_titlePage ? static_cast<int>(m_halfWidth * 0.05 + m_halfWidth)
                                            : static_cast<int>(m_halfWidth * 0.05);
    SetViewportOrg(m_originX, m_originY);
}

void CPointerCDCLight::EndSheet()
{
    m_newSheet = 1;
    m_rightHalf = 0;
    m_sheetOpen = false;
    EndPage();
}

int CPointerCDCLight::EndSheetPage()
{
    if (m_titlePage) {
        m_titlePage = 0;
        EndSheet();
    } else if (m_pagesBegun == 0 || m_rightHalf) {
        EndSheet();
    } else if (m_itemCount >= 1) {
        m_newSheet = 0;
        m_rightHalf = 1;
    } else {
        m_newSheet = 0;
    }
    return 1;
}

} // namespace qvtp
