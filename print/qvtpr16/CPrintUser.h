#pragma once
// The page engine the library prints with: the job's printer, and the report footer with the
// signature and date fields, the company lines and the page count (a narrower layout on the
// LTP1245 thermal printer).

#include "print/qvtpr16/CPrint.h"
#include "print/qvtpr16/PrintTarget.h"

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
    // The date the footer prints when signed; empty: today.
    void SetFixedDate(std::string date) { m_fixedDate = std::move(date); }

protected:
    const std::string& SignatureLabel() const { return m_signatureLabel; }
    const std::string& DateLabel() const { return m_dateLabel; }
    const std::string& PageLabel() const { return m_pageLabel; }
    int IsSigned() const { return m_signed; }
    std::string SignedDate(const char* format) const;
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
    std::string m_fixedDate;
};

} // namespace qvtp
