#include "print/qvtpr16/CPrintUser.h"

#include "platform/controls/ImageApi.h"
#include "platform/gdi/PrinterApi.h"

#include <QString>

#include <cstdio>
#include <ctime>

namespace qvtp {

CPrintUser::CPrintUser(int printFooter) : m_printFooter(printFooter)
{
    SetHeaderText(kCompanyLine, "Rera M. P. Devices Inc.");
    SetReportTitle("DUVE REPORT");
}

int CPrintUser::CreatePrinterDC()
{
    ResetDC();
    if (!m_job || m_job->m_printerName.empty())
        return 0;
    CheckThermalPrinter(m_job->m_printerName.c_str());
    const std::u16string name = QString::fromStdString(m_job->m_printerName).toStdU16String();
    HANDLE printer = nullptr;
    if (!OpenPrinterW(name.c_str(), &printer, nullptr))
        return 0;
    std::vector<BYTE> settings;
    if (!m_thermal) {
        const LONG size = DocumentPropertiesW(nullptr, printer, name.c_str(), nullptr, nullptr, 0);
        if (size > 0) {
            settings.resize(std::size_t(size));
            auto* mode = reinterpret_cast<DEVMODEW*>(settings.data());
            DocumentPropertiesW(nullptr, printer, name.c_str(), mode, nullptr, DM_OUT_BUFFER);
            mode->dmOrientation = m_job->m_orientation;
            mode->dmPaperSize = m_job->m_paperSize;
            mode->dmFields = DM_ORIENTATION | DM_PAPERSIZE;
            DocumentPropertiesW(nullptr, printer, name.c_str(), mode, mode, DM_IN_BUFFER | DM_OUT_BUFFER);
        }
    }
    ClosePrinter(printer);
    const auto* mode = settings.empty() ? nullptr : reinterpret_cast<const DEVMODEW*>(settings.data());
    if (!AttachDC(CreateDCW(u"WINSPOOL", name.c_str(), nullptr, mode))) {
        ResetDC();
        return 0;
    }
    return 1;
}

std::string CPrintUser::SignedDate(const char* format) const
{
    if (!m_fixedDate.empty())
        return std::string(format).substr(0, std::string(format).find('%')) + m_fixedDate;
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char buffer[128];
    std::strftime(buffer, sizeof buffer, format, &local);
    return buffer;
}

void CPrintUser::PrintAt(int x, int y, int fontSlot, int align, const std::string& text)
{
    SetPosition(x, y);
    ClearLine();
    AppendText(text.c_str());
    PrintLine(fontSlot, align, 0, 0, 1);
}

void CPrintUser::NormalFooter(int f, int lh)
{
    const int left = GetMargin(kMarginLeft, kPageUnits);
    const int y = GetMargin(kMarginBottom, kPageUnits) + 3 * lh;
    PrintAt(left, y, f, kAlignLeft,
        m_printFooter ? m_signatureLabel + "  :  _________________________" : std::string(39, ' '));
    std::string date = m_printFooter ? m_dateLabel : std::string(4, ' ');
    if (m_signed)
        date += SignedDate("  :  %B %d, %Y");
    else
        date += m_printFooter ? "  :  _____________________________" : std::string(34, ' ');
    PrintAt(GetX(kPageUnits), y, f, kAlignRight, date);
    NewLine(1, f);
    const int line = GetY(kPageUnits);
    PrintAt(left, line, f, kAlignLeft, m_printFooter ? GetHeaderText(kCompanyLine) : std::string());
    PrintAt(4250, line, f, kAlignCentre, m_printFooter ? GetHeaderText(kSecondHeaderLine) : std::string());
    if (!GetPageCountShown())
        return;
    char count[64];
    std::snprintf(count, sizeof count, " %d / %d", GetPageNumber(), GetPageTotal());
    PrintAt(GetX(kPageUnits), line, f, kAlignRight, m_pageLabel + count);
}

void CPrintUser::ThermalFooter(int f, int lh)
{
    const int left = GetMargin(kMarginLeft, kPageUnits);
    const int bottom = GetMargin(kMarginBottom, kPageUnits);
    PrintAt(left, bottom + lh, f, kAlignLeft, m_printFooter ? m_signatureLabel + " : ______________" : std::string(26, ' '));
    NewLine(1, f);
    PrintAt(left, GetY(kPageUnits), 7, kAlignLeft, m_printFooter ? GetHeaderText(kCompanyLine) : std::string());
    std::string date = m_printFooter ? m_dateLabel : std::string(4, ' ');
    if (m_signed)
        date += SignedDate(" :  %B %d, %Y");
    else
        date += m_printFooter ? "       : _______________" : std::string(24, ' ');
    PrintAt(left, bottom + 4 * lh, f, kAlignLeft, date);
    NewLine(1, f);
    PrintAt(left, GetY(kPageUnits), 7, kAlignLeft, m_printFooter ? GetHeaderText(kSecondHeaderLine) : std::string());
}

void CPrintUser::PrintPageFooter(int fontSlot)
{
    if (m_job)
        CheckThermalPrinter(m_job->m_printerName.c_str());
    const int useMargins = GetUseMargins();
    SetUseMargins(0);
    ClearLine();
    const int lh = GetLineHeight(fontSlot);
    if (m_thermal)
        ThermalFooter(fontSlot, lh);
    else
        NormalFooter(fontSlot, lh);
    SetUseMargins(useMargins);
    if (m_signed && FooterDrawsSignature() && !IsMeasureOnly())
        DrawSignature();
}

void CPrintUser::DrawSignature()
{
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageW(nullptr,
        QString::fromStdString(m_signaturePath).toStdU16String().c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    if (!bitmap || !HasPrinterDC())
        return;
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    StretchBlt(GetPrinterDC()->GetSafeHdc(), PageToDeviceX(1300), PageToDeviceY(9400), PageToDeviceX(3500),
        PageToDeviceY(300), memory, 0, 0, 250, 30, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

} // namespace qvtp
