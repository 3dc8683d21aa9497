/*
 * Opens and saves trace files, choosing between the trace library and the older tree layout, and
 * turns the failures of both into one set of file-access codes. Open tries the library first and
 * goes on to the tree only when the type is unknown; Save picks the path by its save code. In both
 * directions CDataAccess works on a cable of its list, while the manager creates the tree object
 * and handles its COM errors. Two members carry details beside the code: m_ReadProblem for a load
 * and m_CutTexts for texts or totals a save left out.
 */
#include "files/TraceTranscoder/FileModel/DataAccess.h"

#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/FileModel/FileCodes.h"
#include "files/TraceTranscoder/FileModel/LibraryTextCuts.h"
#include "files/TraceTranscoder/FileModel/TraceSettings.h"
#include "files/TraceTranscoder/TraceFileLibrary.h"
#include "files/TraceTranscoder/TranscoderErrors.h"
#include "files/TraceTranscoder/TreeDocument.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace transcoder {

namespace {

// A slot of the library for one load or save, cleared however the call ends.
class SlotScope {
public:
    explicit SlotScope(const TraceFileFunctions& library)
        : m_library(library), m_slot(library.file_FindNextAvailableIndex())
    {
        // The library's data calls take no slot and act on the current one, so this has to come
        // before them and the scope has to outlive them.
        m_library.file_SetCurrentIndex(m_slot);
    }
    // A copy would clear the same slot a second time, perhaps after another load had taken it.
    SlotScope(const SlotScope&) = delete;
    SlotScope& operator=(const SlotScope&) = delete;
    ~SlotScope() { m_library.file_ClearMemoryOfIndex(m_slot); }

private:
    const TraceFileFunctions& m_library;
    std::int32_t m_slot;
};

EFrameFileType typeOfGroup(std::uint32_t group)
{
    switch (group) {
    case 1: return EFrameFileType::Qvt270;
    case 2: return EFrameFileType::Bellcore;
    case 3: return EFrameFileType::Tektronix;
    case 4: return EFrameFileType::LaserPrecision;
    case 5: return EFrameFileType::Qvt250;
    case 6: return EFrameFileType::BellcoreOthers;
    default: return EFrameFileType::None;
    }
}

// A failure of a tree file as a file-access code: its system error when it has one.
std::uint32_t treeFailureCode(IRegistryFile* tree, HRESULT error)
{
    LONG systemError = 0;
    // The system error is the more exact one, but there may be no tree, the query may fail, or it
    // may give 0; in those cases the HRESULT decides.
    if (tree && SUCCEEDED(tree->GetLastSystemError(&systemError)) && systemError != 0)
        return SystemErrorToFileCode(static_cast<std::uint32_t>(systemError));
    return TreeErrorToFileCode(error);
}

constexpr std::int32_t kQvt250SaveFormat = 5;

// The ".qvt250" tree reads three texts in fewer characters than the record holds, and leaves out
// the texts of the job, the user names and the fibre's other identifiers.
const FormatTextWidths& qvt250TextWidths()
{
    // The keys are the labels given when each text is written, and a width of 0 leaves the text
    // out.
    static const FormatTextWidths widths {
        { "model name", 26 }, { "model type", 26 }, { "manufacturing date", 11 }, { "user name A", 0 },
        { "user name B", 0 }, { "fibre type", 0 }, { "cable manufacturer", 0 }, { "company name", 0 },
        { "construction comment", 0 }, { "maintenance reason", 0 }, { "ribbon identifier", 0 },
        { "colour identifier", 0 },
    };
    return widths;
}

} // namespace

void SplitPath(const std::string& path, std::string& folder, std::string& name)
{
    // Either kind of slash counts, and the folder keeps its last one: "data/a.sor" gives "data/"
    // and "a.sor", while "a.sor" alone gives an empty folder.
    const auto separator = path.find_last_of("/\\");
    folder = separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
    name = separator == std::string::npos ? path : path.substr(separator + 1);
}

std::uint32_t SystemErrorToFileCode(std::uint32_t error)
{
    // 0 has to stay 0, since SaveTraceFile passes its result through here even on success. The
    // cases from 0x20000001 on have the bit that Windows reserves for application codes, so they
    // cannot clash with system errors.
    switch (error) {
    case 0: return 0;
    case 2: return 61441;
    case 3: return 61442;
    case 5: return 61443;
    case 8:
    case 14: return 61444;
    case 13: return 61445;
    case 15: return 61446;
    case 19: return 61447;
    case 21: return 61448;
    case 23: return 61449;
    case 29: return 61456;
    case 30: return 61458;
    case 31: return 61459;
    case 32:
    case 33: return 61460;
    case 50:
    case 0x20000002: return 61464;
    case 80:
    case 183: return 61461;
    case 112: return 61462;
    case 1392: return 61457;
    case 0x20000001: return 61463;
    case 0x20000003: return 61465;
    default: return 61440;
    }
}

std::uint32_t TreeErrorToFileCode(HRESULT error)
{
    // For failures only: there is no case for success, and S_OK would come out as 61440.
    switch (static_cast<std::uint32_t>(error)) {
    case 0x80040201:
    case 0x80040209: return 61463;
    case 0x80040202:
    case 0x80040204: return 61473;
    case 0x80040203:
    case 0x80040206: return 61472;
    case 0x80040207: return 61460;
    default: return 61440;
    }
}

CCableData& CDataAccess::AppendCable(int)
{
    m_Cables.push_back(std::make_unique<CCableData>());
    m_CurrentCable = static_cast<int>(m_Cables.size()) - 1;
    return *m_Cables.back();
}

void CDataAccess::DeleteAllCables()
{
    m_Cables.clear();
    // With -1, GetCurrentCable gives null until another cable is appended.
    m_CurrentCable = -1;
}

CCableData* CDataAccess::GetCurrentCable() const
{
    if (m_CurrentCable < 0 || static_cast<std::size_t>(m_CurrentCable) >= m_Cables.size())
        return nullptr;
    return m_Cables[static_cast<std::size_t>(m_CurrentCable)].get();
}

std::uint32_t CDataAccess::LoadTraceFile(const std::string& path, EFrameFileType& type)
{
    // The whole load is inside the try, so any exception ends as an unknown type, which makes Open
    // go on to the tree layout.
    try {
        const auto& library = TraceFileLibrary();
        SlotScope slot(library);
        std::uint32_t group = 1;
        m_ReadProblem.clear();
        if (const auto error = library.file_Load(path.c_str(), &group)) {
            // The first call asks for the length and the second fills the text. A length of 12 is
            // passed on as 13 to make room for the closing null, which falls on the string's own
            // terminator; a negative length counts as 0.
            m_ReadProblem.resize(static_cast<std::size_t>(std::max(library.file_GetLastReadProblem(nullptr, 0), 0)));
            library.file_GetLastReadProblem(m_ReadProblem.data(), static_cast<std::int32_t>(m_ReadProblem.size() + 1));
            // What the file looked like, so that the caller can tell a damaged file of a kind.
            std::int32_t known = 0;
            std::uint32_t fileType = 0;
            // Both SOR groups count as Bellcore here. When the group is not known, `type` keeps
            // the caller's value, which Open has set to None.
            if (library.file_GetGroupTypeOrigin(path.c_str(), &known, &fileType, &group) == 0 && known)
                type = group == TFIO_GROUP_SOR_100 || group == TFIO_GROUP_SOR_200 ? EFrameFileType::Bellcore : typeOfGroup(group);
            return SystemErrorToFileCode(error);
        }
        std::string folder, name;
        SplitPath(path, folder, name);
        auto& cable = AppendCable(static_cast<int>(m_Cables.size()));
        // The last argument tells whether the group is one of the six that typeOfGroup can name.
        const auto code = cable.Read(library, folder, name, group >= 1 && group <= 6);
        type = typeOfGroup(group);
        if (code == 0) {
            std::int32_t known = 0;
            std::uint32_t fileType = 0, examined = 0;
            library.file_GetGroupTypeOrigin(path.c_str(), &known, &fileType, &examined);
            // `examined` starts at 0, so a query that fills in nothing leaves the cable's marks as
            // the read left them.
            if (examined == 1)
                cable.SetModified(true);
        }
        return code;
    } catch (...) {
        return kFileUnknownType;
    }
}

std::uint32_t CDataAccess::SaveTraceFile(const std::string& path, const std::string& softwareVersion,
    std::int32_t format, bool overwrite)
{
    const auto& library = TraceFileLibrary();
    SlotScope slot(library);
    m_CutTexts.clear();
    static const FormatTextWidths kWholeRecord;
    // Has to be alive while the cable is written, as that is when texts are cut and noted. The
    // list is emptied before it, so that notes of an earlier save do not remain.
    const LibraryTextCuts cuts(m_CutTexts, format == kQvt250SaveFormat ? qvt250TextWidths() : kWholeRecord);
    library.data_CreateNewFile(1);
    library.data_SetFileType(6);
    std::string folder, name;
    SplitPath(path, folder, name);
    // Without a current cable the new, empty file is still saved.
    if (auto* cable = GetCurrentCable())
        cable->Write(library, folder, name, softwareVersion);
    return SystemErrorToFileCode(library.file_Save(path.c_str(), format, overwrite ? 1 : 0));
}

std::uint32_t CDataAccess::LoadOlderTree(const std::string& path, const std::string& root, IRegistryFile* tree)
{
    const CTreeAccess access(tree);
    // Read before the cable, which hands this version on to its fibres and pairs.
    m_SoftwareVersion = access.ReadText(root, "SOFTWARE VERSION SAVE");
    std::string folder, name;
    SplitPath(path, folder, name);
    auto& cable = AppendCable(static_cast<int>(m_Cables.size()));
    const auto code = cable.Read(folder, name, root, access, m_SoftwareVersion);
    m_CurrentCable = static_cast<int>(m_Cables.size()) - 1;
    // The code alone reads as "Application error.  Code: 8007000d".
    constexpr const char* kMissingValue = "a value that every file of its layout holds is missing or out of range";
    m_ReadProblem = code == kFileInvalidData ? kMissingValue : "";
    return code;
}

std::uint32_t CDataAccess::SaveOlderTree(const std::string& path, const std::string& softwareVersion,
    const std::string& root, IRegistryFile* tree, bool overwrite)
{
    std::error_code ignored;
    // With the error code given, a failed check does not throw and counts as no file being there.
    if (!overwrite && std::filesystem::exists(path, ignored))
        return kFileAlreadyExists;
    const CTreeAccess access(tree);
    std::string folder, name;
    SplitPath(path, folder, name);
    access.WriteText(root, "SOFTWARE VERSION SAVE", softwareVersion);
    m_CutTexts.clear();
    if (auto* cable = GetCurrentCable()) {
        cable->Write(folder, name, softwareVersion, root, access);
        cable->SetModified(false);
        noteSpanTotalsLeftOut(*cable);
    }
    // Only the tree has been filled so far; Save writes it to the path once it gets this 0.
    return 0;
}

// The older tree layout has no place for the span totals: a load measures them anew.
void CDataAccess::noteSpanTotalsLeftOut(const CCableData& cable)
{
    // One flag for each kind of total over all traces, so three traces with a total ORL still name
    // it once.
    bool orl = false, loss = false, length = false;
    for (const auto& fiber : cable.m_Fibers) {
        for (std::size_t i = 0; fiber && i < fiber->m_Traces.size(); ++i) {
            if (const auto* trace = fiber->m_Traces[i].get()) {
                const auto& settings = trace->m_TraceSettings;
                orl = orl || storedTotal(settings.TotalOrl());
                loss = loss || storedTotal(settings.SpansLoss());
                length = length || storedTotal(settings.SpansLength());
            }
        }
    }
    std::string names;
    const std::pair<bool, const char*> totals[] = { { orl, "total ORL" }, { loss, "span loss" }, { length, "span length" } };
    for (const auto& [held, what] : totals)
        if (held)
            names += (names.empty() ? "" : ", ") + std::string(what);
    if (!names.empty())
        m_CutTexts.push_back("the trace's " + names + " left out (the format holds no span totals; a load measures them)");
}

std::uint32_t CDataAccessManager::Open(const std::string& path, EFrameFileType& type)
{
    type = EFrameFileType::None;
    auto code = m_Frame.LoadTraceFile(path, type);
    // Any other code is final, success included: a damaged file of a known kind is not tried as a
    // tree.
    if (code != kFileUnknownType)
        return code;
    ComPtr<IRegistryFile> tree;
    try {
        tree = createTreeFile();
    } catch (const ComError&) {
        return kFileTreeNotCreated;
    }
    try {
        call(tree.get(), &IRegistryFile::Load, Bstr::fromUtf8(path).get(), VARIANT_TRUE);
        return m_Frame.LoadOlderTree(path, kOlderTreeRoot, tree.get());
    } catch (const ComError& error) {
        // A file that is no tree either ends with the same code the library gave, so the caller
        // sees one answer for an unknown type.
        if (isNotATreeFile(error.code(), error.errorInfo()))
            return kFileUnknownType;
        return treeFailureCode(tree.get(), error.code());
    } catch (...) {
        return kFileGeneralFailure;
    }
}

std::uint32_t CDataAccessManager::Save(const std::string& path, const std::string& softwareVersion, int saveCode,
    bool overwrite)
{
    std::uint32_t code = 0;
    switch (saveCode) {
    case 0: {
        ComPtr<IRegistryFile> tree;
        try {
            tree = createTreeFile();
        } catch (const ComError&) {
            return kFileTreeNotCreated;
        }
        try {
            code = m_Frame.SaveOlderTree(path, softwareVersion, kOlderTreeRoot, tree.get(), overwrite);
            // Depends on the 0: when the path exists and may not be overwritten, nothing is
            // written to it.
            if (code == 0)
                saveTreeWithPreview(tree.get(), Bstr::fromUtf8(path));
        } catch (const ComError& error) {
            return treeFailureCode(tree.get(), error.code());
        }
        break;
    }
    case 3:
        // 5 is kQvt250SaveFormat, the format for which SaveTraceFile applies the narrower text
        // widths.
        code = m_Frame.SaveTraceFile(path, softwareVersion, 5, overwrite);
        break;
    case 4:
        // The library's whole binary form: every acquisition with its events (its pair form,
        // save format 6, drops the events).
        code = m_Frame.SaveTraceFile(path, softwareVersion, 0, overwrite);
        break;
    default:
        return 0;
    }
    if (code != 0)
        return code;
    // Reached only after a successful save, so a failed one leaves the marks set. Items with
    // m_Saved off keep theirs too.
    if (auto* cable = m_Frame.GetCurrentCable()) {
        for (auto& pair : cable->m_Bidirs)
            if (pair && pair->m_Saved)
                pair->SetModified(false);
        for (auto& fiber : cable->m_Fibers)
            if (fiber && fiber->m_Saved)
                fiber->SetModified(false);
    }
    return 0;
}

} // namespace transcoder
