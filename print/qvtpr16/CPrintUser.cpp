/*
 * Opens the device context for the job's printer and prints the footer under each report page.
 * CreatePrinterDC must succeed before anything can be drawn. PrintPageFooter then picks the
 * thermal or the normal layout, and both send every field through PrintAt. The footer, signed and
 * dated flags decide whether a field carries text, a line to write on or blanks. The signature
 * bitmap goes on last, on top of the printed text.
 */
#include "print/qvtpr16/CPrintUser.h"

#include "platform/controls/ImageApi.h"
#include "platform/gdi/PrinterApi.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <cstdio>
#include <ctime>

namespace qvtp {

CPrintUser::CPrintUser(int printFooter) : m_printFooter(printFooter)
{
    SetHeaderText(kCompanyLine, "Rera M. P. Devices Inc.");
    SetReportTitle("DUVE REPORT");
}

// Returns 1 with a context attached. Returns 0 when there is no job, no printer name, or the
// printer or its context cannot be opened.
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
        // A mode of 0 returns the size in bytes. The driver may append private data to DEVMODEW,
        // so the buffer is sized from this answer and not from sizeof.
        const LONG size = DocumentPropertiesW(nullptr, printer, name.c_str(), nullptr, nullptr, 0);
        if (size > 0) {
            settings.resize(std::size_t(size));
            auto* mode = reinterpret_cast<DEVMODEW*>(settings.data());
            DocumentPropertiesW(nullptr, printer, name.c_str(), mode, nullptr, DM_OUT_BUFFER);
            mode->dmOrientation = m_job->m_orientation;
            mode->dmPaperSize = m_job->m_paperSize;
            // dmFields names the members the driver is to take from the input. The next call
            // merges them into its settings and writes the result back over the same buffer.
            mode->dmFields = DM_ORIENTATION | DM_PAPERSIZE;
            DocumentPropertiesW(nullptr, printer, name.c_str(), mode, mode, DM_IN_BUFFER | DM_OUT_BUFFER);
        }
    }
    ClosePrinter(printer);
    // The pointer looks into settings, which must stay alive until CreateDCW returns. A thermal
    // printer leaves settings empty, and null then selects the driver's defaults.
    const auto* mode = settings.empty() ? nullptr : reinterpret_cast<const DEVMODEW*>(settings.data());
    if (!AttachDC(CreateDCW(u"WINSPOOL", name.c_str(), nullptr, mode))) {
        ResetDC();
        return 0;
    }
    return 1;
}

namespace {

std::chrono::year_month_day today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, so 124 and 2 become March 2024.
    return std::chrono::year_month_day {std::chrono::year(local.tm_year + 1900),
        std::chrono::month(unsigned(local.tm_mon + 1)), std::chrono::day(unsigned(local.tm_mday))};
}

} // namespace

// Only year, month and day are filled in. The format must not ask for a weekday or a time.
std::string CPrintUser::SignedDate(const char* format) const
{
    const auto day = m_footerDay.value_or(today());
    std::tm date {};
    date.tm_year = int(day.year()) - 1900;
    date.tm_mon = int(unsigned(day.month())) - 1;
    date.tm_mday = int(unsigned(day.day()));
    char buffer[128];
    std::strftime(buffer, sizeof buffer, format, &date);
    return buffer;
}

std::string CPrintUser::DateField(bool thermal) const
{
    // A dated footer prints the date in the default locale's short form, whether or not the page
    // is signed.
    if (m_datedFooter) {
        // Unsigned pages are dated too; without the footer the thermal roll keeps the date alone.
        if (!m_printFooter && !thermal)
            return std::string(38, ' ');
        const auto day = m_footerDay.value_or(today());
        const QDate date(int(day.year()), int(unsigned(day.month())), int(unsigned(day.day())));
        return (m_printFooter ? m_dateLabel : std::string(4, ' ')) + " : "
            + QLocale().toString(date, QLocale::ShortFormat).toStdString();
    }
    // Four blanks stand in for the label when the footer is off. A signed page still gets its
    // date, for example "Date  :  March 05, 2024" on a normal page with the footer on.
    std::string date = m_printFooter ? m_dateLabel : std::string(4, ' ');
    if (m_signed)
        return date + SignedDate(thermal ? " :  %B %d, %Y" : "  :  %B %d, %Y");
    if (!m_printFooter)
        return date + std::string(thermal ? 24 : 34, ' ');
    return date + (thermal ? "       : _______________" : "  :  _____________________________");
}

void CPrintUser::PrintAt(int x, int y, int fontSlot, int align, const std::string& text)
{
    SetPosition(x, y);
    ClearLine();
    AppendText(text.c_str());
    PrintLine(fontSlot, align, 0, 0, 1);
}

// The first row holds signature and date, three line heights below the bottom margin. The second
// holds the company lines and the page count.
void CPrintUser::NormalFooter(int f, int lh)
{
    const int left = GetMargin(kMarginLeft, kPageUnits);
    const int y = GetMargin(kMarginBottom, kPageUnits) + 3 * lh;
    PrintAt(left, y, f, kAlignLeft,
        m_printFooter ? m_signatureLabel + "  :  _________________________" : std::string(39, ' '));
    PrintAt(GetX(kPageUnits), y, f, kAlignRight, DateField(false));
    NewLine(1, f);
    // Read once, so that the three fields of this row share one height whatever PrintAt does to
    // the position.
    const int line = GetY(kPageUnits);
    PrintAt(left, line, f, kAlignLeft, m_printFooter ? GetHeaderText(kCompanyLine) : std::string());
    PrintAt(4250, line, f, kAlignCentre, m_printFooter ? GetHeaderText(kSecondHeaderLine) : std::string());
    // The page count does not depend on m_printFooter. Page 2 of 5 gives "Page 2 / 5" with the
    // default label.
    if (!GetPageCountShown())
        return;
    char count[64];
    std::snprintf(count, sizeof count, " %d / %d", GetPageNumber(), GetPageTotal());
    PrintAt(GetX(kPageUnits), line, f, kAlignRight, m_pageLabel + count);
}

// The narrow roll stacks its fields in one left column, and no page count is printed.
void CPrintUser::ThermalFooter(int f, int lh)
{
    const int left = GetMargin(kMarginLeft, kPageUnits);
    const int bottom = GetMargin(kMarginBottom, kPageUnits);
    PrintAt(left, bottom + lh, f, kAlignLeft, m_printFooter ? m_signatureLabel + " : ______________" : std::string(26, ' '));
    NewLine(1, f);
    PrintAt(left, GetY(kPageUnits), 7, kAlignLeft, m_printFooter ? GetHeaderText(kCompanyLine) : std::string());
    PrintAt(left, bottom + 4 * lh, f, kAlignLeft, DateField(true));
    NewLine(1, f);
    PrintAt(left, GetY(kPageUnits), 7, kAlignLeft, m_printFooter ? GetHeaderText(kSecondHeaderLine) : std::string());
}

void CPrintUser::PrintPageFooter(int fontSlot)
{
    if (m_job)
        CheckThermalPrinter(m_job->m_printerName.c_str());
    const int useMargins = GetUseMargins();
    // The footer lies below the bottom margin, so margins are switched off while it prints and the
    // caller's setting is put back afterwards.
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
    // The source is always the top left 250 by 30 pixels of the bitmap, scaled to a fixed place on
    // the page. Moving the footer rows does not move the picture.
    StretchBlt(GetPrinterDC()->GetSafeHdc(), PageToDeviceX(1300), PageToDeviceY(9400), PageToDeviceX(3500),
        PageToDeviceY(300), memory, 0, 0, 250, 30, SRCCOPY);
    // GDI cannot delete a bitmap that is still selected into a context, so the old object goes
    // back first.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

} // namespace qvtp
