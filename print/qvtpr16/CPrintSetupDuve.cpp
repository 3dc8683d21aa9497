#include "print/qvtpr16/CPrintSetupDuve.h"

#include "print/qvtpr16/PrintSetupBody.h"

#include "platform/gdi/PrinterApi.h"

#include <QString>

namespace qvtp {
namespace {

constexpr WORD kMajorVersion = 7;
constexpr WORD kMinorVersion = 0;

CString defaultPrinterName()
{
    DWORD size = 0;
    GetDefaultPrinterW(nullptr, &size);
    if (size == 0)
        return CString();
    std::u16string name(size, u'\0');
    if (!GetDefaultPrinterW(name.data(), &size))
        return CString();
    name.resize(std::char_traits<char16_t>::length(name.c_str()));
    return CString(QString::fromStdU16String(name).toUtf8().constData());
}

} // namespace

CPrintSetupDuve::CPrintSetupDuve()
{
    SetHeaderText(*this, "RERA_PRINTSETUP_DUVE");
    SetDefaults();
}

CPrintSetupDuve::CPrintSetupDuve(const CString& folder, const CString& fileName) : CPrintSetupDuve()
{
    SetFolderAndName(folder, fileName);
}

CPrintSetupDuve::CPrintSetupDuve(const CPrintSetupDuve& other) : CSerialize()
{
    SetHeaderText(*this, "RERA_PRINTSETUP_DUVE");
    SetMajorVersion(other.GetMajorVersion());
    SetMinorVersion(other.GetMinorVersion());
    CopyOptions(other);
}

CPrintSetupDuve& CPrintSetupDuve::operator=(const CPrintSetupDuve& other)
{
    if (this != &other)
        CopyOptions(other);
    return *this;
}

void CPrintSetupDuve::CopyOptions(const CPrintSetupDuve& other)
{
    m_aContent = other.m_aContent;
    m_nAddToTitle = other.m_nAddToTitle;
    m_bZoomMarkers = other.m_bZoomMarkers;
    m_bPrintABBA = other.m_bPrintABBA;
    m_bFiberSpanOnly = other.m_bFiberSpanOnly;
    m_nCopies = other.m_nCopies;
    m_bUseSignature = other.m_bUseSignature;
    m_bAddWavelengthToTitle = other.m_bAddWavelengthToTitle;
    m_bLinearityErrorOnly = other.m_bLinearityErrorOnly;
    m_bCoverPage = other.m_bCoverPage;
    m_nPrintMode = other.m_nPrintMode;
    m_nMultiTraceInfo = other.m_nMultiTraceInfo;
    m_nTracesPerSheet = other.m_nTracesPerSheet;
    m_strPrinterName = other.m_strPrinterName;
    m_nPaperSize = other.m_nPaperSize;
    m_nOrientation = other.m_nOrientation;
}

void CPrintSetupDuve::SetDefaults()
{
    SetMajorVersion(kMajorVersion);
    SetMinorVersion(kMinorVersion);
    m_aContent = { 1, 2, 3 };
    m_nAddToTitle = 0;
    m_bZoomMarkers = 1;
    m_bPrintABBA = 0;
    m_bFiberSpanOnly = 0;
    m_nCopies = 1;
    m_strSignatureFile = CString();
    m_bUseSignature = 0;
    m_bAddWavelengthToTitle = 0;
    m_bLinearityErrorOnly = 1;
    m_bPrintFooter = 1;
    m_bCoverPage = 0;
    m_nPrintMode = 0;
    m_nMultiTraceInfo = 0;
    m_nTracesPerSheet = 0;
    m_strPrinterName = defaultPrinterName();
    m_nPaperSize = 0;
    m_nOrientation = 1;
}

void CPrintSetupDuve::SetFolderAndName(const CString& folder, const CString& fileName)
{
    m_strFolder = folder;
    m_strFileName = fileName;
}

CString CPrintSetupDuve::GetPath() const
{
    return m_strFolder + (m_strFileName.IsEmpty() ? CString("\\PRNOTDR.CFG") : m_strFileName);
}

int CPrintSetupDuve::LoadFile() { return LoadRecord(*this, GetPath()); }
int CPrintSetupDuve::SaveFile() { return SaveRecord(*this, GetPath()); }

void CPrintSetupDuve::Serialize(CArchive& archive)
{
    if (archive.IsLoading() && !ReadsBody(*this))
        return;
    SerializeContent(archive, m_aContent);
    if (archive.IsStoring()) {
        archive << m_nAddToTitle << m_bZoomMarkers << m_bPrintABBA << m_bFiberSpanOnly << m_nCopies
                << m_strSignatureFile << m_bUseSignature << m_bLinearityErrorOnly << m_bAddWavelengthToTitle
                << m_bCoverPage << m_nPrintMode << m_nMultiTraceInfo << m_nTracesPerSheet << m_strPrinterName
                << m_nPaperSize << m_nOrientation << m_bPrintFooter;
        return;
    }
    archive >> m_nAddToTitle >> m_bZoomMarkers >> m_bPrintABBA >> m_bFiberSpanOnly >> m_nCopies >> m_strSignatureFile
        >> m_bUseSignature >> m_bLinearityErrorOnly >> m_bAddWavelengthToTitle >> m_bCoverPage >> m_nPrintMode
        >> m_nMultiTraceInfo >> m_nTracesPerSheet >> m_strPrinterName >> m_nPaperSize >> m_nOrientation
        >> m_bPrintFooter;
}

} // namespace qvtp
