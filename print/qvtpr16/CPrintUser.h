#pragma once
// The page engine the library prints with: the job's printer, and the report footer with the
// signature and date fields, the company lines and the page count (a narrower layout on the
// LTP1245 thermal printer).

#include "print/qvtpr16/CPrint.h"
#include "print/qvtpr16/PrintTarget.h"

#include <chrono>
#include <optional>
#include <string>

namespace qvtp {

class CPrintUser : public CPrint {
public:
    explicit CPrintUser(int printFooter);

    int CreatePrinterDC() override;
    void PrintPageFooter(int fontSlot) override;
    virtual int GetPageCountShown() const { return m_pageCountShown; }
    virtual void SetPageCountShown(int flag) { m_pageCountShown = flag; }

    void SetSignatureLabel(const char* text) { m_signatureLabel = text ? text : ""; }
    void SetDateLabel(const char* text) { m_dateLabel = text ? text : ""; }
    void SetPageLabel(const char* text) { m_pageLabel = text ? text : ""; }
    void SetSignature(int isSigned, const char* bitmapPath)
    {
        m_signed = isSigned;
        m_signaturePath = bitmapPath ? bitmapPath : "";
    }
    // Not owned.
    void SetJob(const PrintTarget* job)
    {
        m_job = job;
        SetOutputFile(job ? job->m_outputFile : std::string());
    }
    // The day the footer dates its pages with; none: today.
    void SetFooterDay(std::optional<std::chrono::year_month_day> day) { m_footerDay = day; }
    // Set: the footer prints today's date in the user's form whether signed or not (the report
    // engine's pages); clear: only a signed page is dated, the others get a line to write on.
    void SetDatedFooter(int flag) { m_datedFooter = flag; }

protected:
    const std::string& SignatureLabel() const { return m_signatureLabel; }
    const std::string& DateLabel() const { return m_dateLabel; }
    const std::string& PageLabel() const { return m_pageLabel; }
    int IsSigned() const { return m_signed; }
    std::string SignedDate(const char* format) const;
    // The footer's date field: the label, then the date, its blank line, or blanks.
    std::string DateField(bool thermal) const;
    // Whether the footer draws the signature bitmap under its signature line.
    virtual bool FooterDrawsSignature() const { return true; }

private:
    void NormalFooter(int fontSlot, int lineHeight);
    void ThermalFooter(int fontSlot, int lineHeight);
    void PrintAt(int x, int y, int fontSlot, int align, const std::string& text);
    void DrawSignature();

    const PrintTarget* m_job = nullptr;
    std::string m_signatureLabel = "Signature";
    std::string m_dateLabel = "Date";
    std::string m_pageLabel = "Page";
    int m_signed = 0;
    std::string m_signaturePath;
    int m_pageCountShown = 1;
    int m_printFooter = 1;
    std::optional<std::chrono::year_month_day> m_footerDay;
    int m_datedFooter = 0;
};

} // namespace qvtp
