/*
 * Keeps the print options and turns them into a versioned settings record and back. Defaults,
 * copying and archiving each go through the same set of fields, so the three must be kept in step.
 * The archive has no field names: reading depends on taking the values in exactly the order they
 * were written, and the loaded major version decides which of them are there.
 */
#include "app/SheetPress/CPrintSetupDuve.h"

#include "platform/gdi/PrinterApi.h"

#include <QString>

#include <cstring>
#include <string>

namespace shp {
namespace {

constexpr char kHeader[] = "RERA_PRINTSETUP_DUVE";
constexpr int kPassFailSince = 10;
constexpr int kSelectedEventSince = 9;
constexpr int kBodySince = 8;

} // namespace

CString DefaultPrinterName()
{
    // The first call has no buffer and only asks for the needed length; a length still 0 means
    // there is no default printer, and the name stays empty.
    DWORD size = 0;
    GetDefaultPrinterW(nullptr, &size);
    if (size == 0)
        return CString();
    std::u16string name(size, u'\0');
    if (!GetDefaultPrinterW(name.data(), &size))
        return CString();
    // The length includes the terminating null, so the string is cut at it before conversion.
    name.resize(std::char_traits<char16_t>::length(name.c_str()));
    return CString(QString::fromStdU16String(name).toUtf8().constData());
}

CPrintSetupDuve::CPrintSetupDuve()
{
    // sizeof counts the terminating null too, so the header is 21 bytes long, not 20.
    SetHeader(reinterpret_cast<const BYTE*>(kHeader), sizeof kHeader);
    InitWithDefault();
}

CPrintSetupDuve::CPrintSetupDuve(const CPrintSetupDuve& other) : CSerialize()
{
    // CopyOptions carries neither header nor version, so a copy has to set both itself.
    SetHeader(reinterpret_cast<const BYTE*>(kHeader), sizeof kHeader);
    SetMajorVersion(kMajorVersion);
    CopyOptions(other);
}

CPrintSetupDuve& CPrintSetupDuve::operator=(const CPrintSetupDuve& other)
{
    if (this != &other)
        CopyOptions(other);
    return *this;
}

// An option missing from this list would keep its old value in the target without any error.
void CPrintSetupDuve::CopyOptions(const CPrintSetupDuve& other)
{
    m_nAddToTitle = other.m_nAddToTitle;
    m_bPrintABBA = other.m_bPrintABBA;
    m_bFiberSpan = other.m_bFiberSpan;
    m_nCopies = other.m_nCopies;
    m_aContent = other.m_aContent;
    m_strSignatureFile = other.m_strSignatureFile;
    m_bUseSignature = other.m_bUseSignature;
    m_bAddWaveLengthToTitle = other.m_bAddWaveLengthToTitle;
    m_nReserved = other.m_nReserved;
    m_bPrintFooter = other.m_bPrintFooter;
    m_bCoverPage = other.m_bCoverPage;
    m_nReportStyle = other.m_nReportStyle;
    m_nMultiTraceContent = other.m_nMultiTraceContent;
    m_nTracesPerSheet = other.m_nTracesPerSheet;
    m_strPrinterName = other.m_strPrinterName;
    m_nPaperSize = other.m_nPaperSize;
    m_nOrientation = other.m_nOrientation;
    m_bZoom = other.m_bZoom;
    m_bMarkers = other.m_bMarkers;
    m_bReference = other.m_bReference;
    m_bPageNumberOnly = other.m_bPageNumberOnly;
    m_nPrintRange = other.m_nPrintRange;
    m_bUseZoomAndMarkersOfSelectedEvent = other.m_bUseZoomAndMarkersOfSelectedEvent;
}

void CPrintSetupDuve::InitWithDefault()
{
    SetMajorVersion(kMajorVersion);
    SetMinorVersion(0);
    SetRevision(0);
    m_nAddToTitle = 0;
    m_bPrintABBA = 0;
    m_bFiberSpan = 0;
    m_nCopies = 1;
    m_aContent.clear();
    m_strSignatureFile = CString();
    m_bUseSignature = 0;
    m_bAddWaveLengthToTitle = 0;
    m_nReserved = 1;
    m_bPrintFooter = 1;
    m_bCoverPage = 0;
    m_nReportStyle = 0;
    m_nMultiTraceContent = 0;
    m_nTracesPerSheet = 0;
    // The system is asked at each reset, so the default follows the printer set at that moment.
    m_strPrinterName = DefaultPrinterName();
    m_nPaperSize = 0;
    m_nOrientation = 1;
    m_bZoom = 0;
    m_bMarkers = 0;
    m_bReference = 0;
    m_bPageNumberOnly = 0;
    m_nPrintRange = PrintAllTraces;
    m_bUseZoomAndMarkersOfSelectedEvent = 0;
}

CString CPrintSetupDuve::GetPath() const
{
    // No separator is put in between, so the folder has to end with one.
    return m_strFolder + (m_strFileName.IsEmpty() ? CString(kDefaultFileName) : m_strFileName);
}

void CPrintSetupDuve::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        // The count goes first because the reader needs it to know where the pairs end and the
        // options begin.
        archive << static_cast<int>(m_aContent.size());
        for (const auto& item : m_aContent)
            archive << item.nSelected << item.nContentId;
        archive << m_nAddToTitle << m_bPrintABBA << m_bFiberSpan << m_nCopies << m_strSignatureFile << m_bUseSignature
                << m_bAddWaveLengthToTitle << m_nReserved << m_bPrintFooter << m_bCoverPage << m_nReportStyle
                << m_nMultiTraceContent << m_nTracesPerSheet << m_strPrinterName << m_nPaperSize << m_nOrientation
                << m_bZoom << m_bMarkers << m_bReference << m_bPageNumberOnly << m_nPrintRange
                << m_bUseZoomAndMarkersOfSelectedEvent;
        return;
    }
    const int version = GetLoadedMajorVersion();
    // A record older than version 8 is not read further, and the current options stay.
    if (version < kBodySince)
        return;
    int count = 0;
    archive >> count;
    m_aContent.clear();
    for (int i = 0; i < count; ++i) {
        defStructPrintContent item;
        archive >> item.nSelected >> item.nContentId;
        // A version 9 file with one event table item therefore loads as two items, the second
        // already selected.
        m_aContent.push_back(item);
        // Files before the pass/fail section knew no place for it: it follows the event table.
        if (item.nContentId == ContentEventTable && version < kPassFailSince)
            m_aContent.push_back({ ContentPassFail, 1 });
    }
    archive >> m_nAddToTitle >> m_bPrintABBA >> m_bFiberSpan >> m_nCopies >> m_strSignatureFile >> m_bUseSignature
        >> m_bAddWaveLengthToTitle >> m_nReserved >> m_bPrintFooter >> m_bCoverPage >> m_nReportStyle
        >> m_nMultiTraceContent >> m_nTracesPerSheet >> m_strPrinterName >> m_nPaperSize >> m_nOrientation >> m_bZoom
        >> m_bMarkers >> m_bReference >> m_bPageNumberOnly >> m_nPrintRange;
    // Reading this from a version 8 file would run past its last value; the option keeps what it
    // had.
    if (version >= kSelectedEventSince)
        archive >> m_bUseZoomAndMarkersOfSelectedEvent;
}

} // namespace shp
