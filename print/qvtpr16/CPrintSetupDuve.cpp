/*
 * Keeps the DUVE print options and moves them to and from their settings file in one of two
 * layouts. The version given at construction is fixed for the object's life and is asked through
 * IsReport wherever the layouts differ: defaults, copying, default file name and serialization.
 * LoadFile and SaveFile work out the path and hand the record to shared helpers, and Serialize
 * then picks the legacy or the report body. In each body the write and read sequences mirror each
 * other field by field, so a change to one needs the same change in the other.
 */
#include "print/qvtpr16/CPrintSetupDuve.h"

#include "print/qvtpr16/PrintSetupBody.h"

#include "platform/gdi/PrinterApi.h"

#include <QString>

#include <string>

namespace qvtp {
namespace {

// Version 10's content items with a pass/fail section, and the selected-event flag.
constexpr int kReportBodySince = 8;
constexpr int kSelectedEventSince = 9;
constexpr int kPassFailSince = 10;
// When an older report file is read, an item with this identifier is followed by an added item
// with the identifier below.
constexpr int kEventTableItem = 6;
constexpr int kPassFailItem = 22;

} // namespace

CString DefaultPrinterName()
{
    // The first call has no buffer and only asks for the length, which counts the closing null; it
    // stays 0 when there is no default printer.
    DWORD size = 0;
    GetDefaultPrinterW(nullptr, &size);
    if (size == 0)
        return CString();
    std::u16string name(size, u'\0');
    if (!GetDefaultPrinterW(name.data(), &size))
        return CString();
    // Cuts the string at its terminator, as the buffer was sized to hold the null too and the
    // conversion would otherwise carry it along.
    name.resize(std::char_traits<char16_t>::length(name.c_str()));
    return CString(QString::fromStdU16String(name).toUtf8().constData());
}

CPrintSetupDuve::CPrintSetupDuve(Version version) : m_version(version)
{
    SetHeaderText(*this, "RERA_PRINTSETUP_DUVE");
    SetDefaults();
}

// This form makes a version 7 record; a report record that needs a folder or name gets them
// through SetFolderAndName.
CPrintSetupDuve::CPrintSetupDuve(const CString& folder, const CString& fileName) : CPrintSetupDuve(Legacy)
{
    SetFolderAndName(folder, fileName);
}

// The base is built afresh instead of copied, so the header text and version numbers are set again
// here. The version member has to be in place before CopyOptions, which decides by it how much to
// copy.
CPrintSetupDuve::CPrintSetupDuve(const CPrintSetupDuve& other) : CSerialize(), m_version(other.m_version)
{
    SetHeaderText(*this, "RERA_PRINTSETUP_DUVE");
    SetMajorVersion(other.GetMajorVersion());
    SetMinorVersion(other.GetMinorVersion());
    CopyOptions(other);
}

// The target keeps its own version, header, folder and file name; only options are taken over.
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
    // The version tested is the target's, not the source's. A version 7 record assigned from a
    // version 10 one therefore takes the shared options above and keeps its own values for those
    // below.
    if (!IsReport())
        return;
    m_strSignatureFile = other.m_strSignatureFile;
    m_nReserved = other.m_nReserved;
    m_bPrintFooter = other.m_bPrintFooter;
    m_nMultiTraceContent = other.m_nMultiTraceContent;
    m_bZoom = other.m_bZoom;
    m_bMarkers = other.m_bMarkers;
    m_bReference = other.m_bReference;
    m_bPageNumberOnly = other.m_bPageNumberOnly;
    m_nPrintRange = other.m_nPrintRange;
    m_bUseZoomAndMarkersOfSelectedEvent = other.m_bUseZoomAndMarkersOfSelectedEvent;
}

// Resets the options and version numbers but leaves the folder and file name, so the record still
// belongs to the same file. It asks the system for the default printer on each call.
void CPrintSetupDuve::SetDefaults()
{
    SetMajorVersion(m_version);
    SetMinorVersion(0);
    SetRevision(0);
    m_aContent.clear();
    // A report record starts with an empty list, a version 7 one with sections 1, 2 and 3
    // selected.
    if (!IsReport())
        m_aContent = { { 1, 1 }, { 2, 1 }, { 3, 1 } };
    m_nAddToTitle = 0;
    m_bZoomMarkers = 1;
    m_bPrintABBA = 0;
    m_bFiberSpanOnly = 0;
    m_nCopies = 1;
    m_strSignatureFile = CString();
    m_bUseSignature = 0;
    m_bAddWavelengthToTitle = 0;
    m_bLinearityErrorOnly = 1;
    m_nReserved = 1;
    m_bPrintFooter = 1;
    m_bCoverPage = 0;
    m_nPrintMode = 0;
    m_nMultiTraceInfo = 0;
    m_nMultiTraceContent = 0;
    m_nTracesPerSheet = 0;
    m_strPrinterName = DefaultPrinterName();
    m_nPaperSize = 0;
    m_nOrientation = 1;
    m_bZoom = 0;
    m_bMarkers = 0;
    m_bReference = 0;
    m_bPageNumberOnly = 0;
    m_nPrintRange = 0;
    m_bUseZoomAndMarkersOfSelectedEvent = 0;
}

void CPrintSetupDuve::SetFolderAndName(const CString& folder, const CString& fileName)
{
    m_strFolder = folder;
    m_strFileName = fileName;
}

// The parts are joined as they are. The version 7 default name brings its own backslash, so the
// folder must come without one; the report default does not, so there, and with a file name that
// has no leading backslash, the folder must end in one.
CString CPrintSetupDuve::GetPath() const
{
    if (!m_strFileName.IsEmpty())
        return m_strFolder + m_strFileName;
    return m_strFolder + (IsReport() ? CString("OTDRPRINT.CFG") : CString("\\PRNOTDR.CFG"));
}

int CPrintSetupDuve::LoadFile() { return LoadRecord(*this, GetPath()); }
int CPrintSetupDuve::SaveFile() { return SaveRecord(*this, GetPath()); }

void CPrintSetupDuve::Serialize(CArchive& archive)
{
    if (IsReport())
        SerializeReport(archive);
    else
        SerializeLegacy(archive);
}

void CPrintSetupDuve::SerializeLegacy(CArchive& archive)
{
    // A file whose body is not to be read leaves all options as they were, normally the defaults.
    if (archive.IsLoading() && !ReadsBody(*this))
        return;
    // This layout stores bare identifiers, so the list is carried through a plain vector in both
    // directions. The selected flag is lost on the way: an item { 5, 0 } is written as 5 and comes
    // back as { 5, 1 }.
    std::vector<int> codes;
    for (const auto& item : m_aContent)
        codes.push_back(item.nContentId);
    SerializeContent(archive, codes);
    if (archive.IsStoring()) {
        // The file puts the linearity flag before the wavelength flag, unlike the order of the
        // members. The fields have no tags, so a swap here would make existing files load into the
        // wrong options.
        archive << m_nAddToTitle << m_bZoomMarkers << m_bPrintABBA << m_bFiberSpanOnly << m_nCopies
                << m_strSignatureFile << m_bUseSignature << m_bLinearityErrorOnly << m_bAddWavelengthToTitle
                << m_bCoverPage << m_nPrintMode << m_nMultiTraceInfo << m_nTracesPerSheet << m_strPrinterName
                << m_nPaperSize << m_nOrientation << m_bPrintFooter;
        return;
    }
    m_aContent.clear();
    for (int code : codes)
        m_aContent.push_back({ code, 1 });
    archive >> m_nAddToTitle >> m_bZoomMarkers >> m_bPrintABBA >> m_bFiberSpanOnly >> m_nCopies >> m_strSignatureFile
        >> m_bUseSignature >> m_bLinearityErrorOnly >> m_bAddWavelengthToTitle >> m_bCoverPage >> m_nPrintMode
        >> m_nMultiTraceInfo >> m_nTracesPerSheet >> m_strPrinterName >> m_nPaperSize >> m_nOrientation
        >> m_bPrintFooter;
}

// Any newer file is read as version 10; an older one keeps every option as it was.
void CPrintSetupDuve::SerializeReport(CArchive& archive)
{
    if (archive.IsStoring()) {
        // The count goes first because the reader needs it to know where the list ends. Within an
        // item the selected flag precedes the identifier, the reverse of the struct's order.
        archive << static_cast<int>(m_aContent.size());
        for (const auto& item : m_aContent)
            archive << item.nSelected << item.nContentId;
        archive << m_nAddToTitle << m_bPrintABBA << m_bFiberSpanOnly << m_nCopies << m_strSignatureFile << m_bUseSignature
                << m_bAddWavelengthToTitle << m_nReserved << m_bPrintFooter << m_bCoverPage << m_nPrintMode
                << m_nMultiTraceContent << m_nTracesPerSheet << m_strPrinterName << m_nPaperSize << m_nOrientation
                << m_bZoom << m_bMarkers << m_bReference << m_bPageNumberOnly << m_nPrintRange
                << m_bUseZoomAndMarkersOfSelectedEvent;
        return;
    }
    // The version of the loaded file, not of this record, decides which parts are present in the
    // stream.
    const int version = GetLoadedMajorVersion();
    if (version < kReportBodySince)
        return;
    int count = 0;
    archive >> count;
    m_aContent.clear();
    for (int i = 0; i < count; ++i) {
        defStructPrintContent item;
        archive >> item.nSelected >> item.nContentId;
        // For example, a version 9 file listing 1, 6, 5 is loaded as 1, 6, 22, 5, with 22 selected
        // even if 6 was not.
        m_aContent.push_back(item);
        // Files before the pass/fail section knew no place for it: it follows the event table.
        if (item.nContentId == kEventTableItem && version < kPassFailSince)
            m_aContent.push_back({ kPassFailItem, 1 });
    }
    // The zoom-markers flag, the linearity flag and the version 7 multi-trace choice are not in
    // this layout, so loading leaves them at their current values.
    archive >> m_nAddToTitle >> m_bPrintABBA >> m_bFiberSpanOnly >> m_nCopies >> m_strSignatureFile >> m_bUseSignature
        >> m_bAddWavelengthToTitle >> m_nReserved >> m_bPrintFooter >> m_bCoverPage >> m_nPrintMode
        >> m_nMultiTraceContent >> m_nTracesPerSheet >> m_strPrinterName >> m_nPaperSize >> m_nOrientation >> m_bZoom
        >> m_bMarkers >> m_bReference >> m_bPageNumberOnly >> m_nPrintRange;
    // A version 8 file ends before this flag; reading it there would run past the data, so the
    // member keeps its value.
    if (version >= kSelectedEventSince)
        archive >> m_bUseZoomAndMarkersOfSelectedEvent;
}

} // namespace qvtp
