// Saving and loading trace files through the file converter, and where files without a folder of
// their own are placed.

#include "instrument/InstrumentOrca/InstrumentOrca.h"

#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/com/ComError.h"
#include "platform/moniker/ShellFolders.h"
#include "platform/registry/RegistryHelpers.h"

#include <sys/stat.h>

#include <algorithm>

namespace instrument_orca {

namespace {

// ERROR_FILENAME_EXCED_RANGE: a placed name that does not fit a platform path.
constexpr HRESULT kPathTooLong = HRESULT_FROM_WIN32(206);

bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}

// A name that names its folder itself: on this platform one that starts at the root (a drive
// letter, as Windows names have them, counts the same).
bool hasFolderOfItsOwn(const std::string& name)
{
    return (!name.empty() && name.front() == '/')
        || (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])));
}

// The base name and extension: what follows the last separator of either kind.
std::string lastElement(const std::string& name)
{
    const auto last = std::find_if(name.rbegin(), name.rend(), isSeparator);
    return std::string(last.base(), name.end());
}

std::string withForwardSeparators(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The instrument's data folder: "DataPath" of the shell's settings with "DUVE" glued to it, else
// the shared documents folder and "InstrumentOrca".
std::string dataFolder()
{
    if (auto configured = registry::readString(HKEY_LOCAL_MACHINE, "software\\Rera\\Shell\\1.0", "DataPath")) {
        if (configured->size() < MAX_PATH)
            return withForwardSeparators(*configured) + "DUVE";
    }
    char16_t documents[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_COMMON_DOCUMENTS, nullptr, 0, documents)))
        raiseError(E_UNEXPECTED);
    return utf16ToUtf8(documents) + "/InstrumentOrca";
}

std::string makeFullPath(BSTR fileName)
{
    const std::string name = Bstr(fileName).utf8();
    if (hasFolderOfItsOwn(name)) {
        if (name.size() >= MAX_PATH)
            raiseError(kPathTooLong);
        return name;
    }
    const std::string folder = dataFolder();
    ::mkdir(folder.c_str(), 0777);
    std::string path = folder;
    if (!isSeparator(path.back()))
        path += '/';
    path += lastElement(name);
    if (path.size() >= MAX_PATH)
        raiseError(kPathTooLong);
    return path;
}

::ESaveFormat converterFormat(ESaveFormat format)
{
    switch (format) {
    case Binary: return ::TraceStoreFormat;
    case Bellcore: return ::Bellcore;
    case Qvt250: return ::Qvt250;
    case Qvt270: return ::Qvt270;
    case Bellcore100: return ::Bellcore100;
    case Qvt290: return ::Qvt290;
    default: raiseError(E_UNEXPECTED);
    }
}

} // namespace

HRESULT CInstrumentOrca::SaveFile(BSTR FileName)
{
    return frame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents&) {
        const std::string path = makeFullPath(FileName);
        std::lock_guard lock(objectLock());
        ComPtr<ITraceStore> data = m_Results;
        // With nothing held, only a completed acquisition is saved, and not kept.
        if (!data) {
            if (!m_Module || !m_ResultsPending || readModuleState() != Ready)
                raiseError(kNoData);
            data = FetchModuleResults();
        }
        const ::ESaveFormat format = converterFormat(m_SaveFormat);
        auto converter = createOrRaise<ITraceTranscoder>(CLSID_TraceTranscoder);
        throwIfFailed(converter->SaveToFile(data, Bstr::fromUtf8(path), format, m_OverwriteFile ? -1 : 0), converter.get());
        m_FileName = utf8ToUtf16(path);
    });
}

HRESULT CInstrumentOrca::LoadFile(BSTR FileName)
{
    return frame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents& events) {
        const std::string path = makeFullPath(FileName);
        std::lock_guard lock(objectLock());
        auto converter = createOrRaise<ITraceTranscoder>(CLSID_TraceTranscoder);
        ComPtr<ITraceStore> data;
        throwIfFailed(converter->LoadFromFile(Bstr::fromUtf8(path), data.put()), converter.get());
        m_Results = data;
        m_FileName = utf8ToUtf16(path);
        const Bstr loaded = Bstr::fromUtf8(path);
        events.push_back([this, loaded] { Fire_FileLoaded(loaded); });
    });
}

HRESULT CInstrumentOrca::get_SaveFormat(ESaveFormat* pVal)
{
    return readStored(IInstrumentOrcaDispatch::iid, m_SaveFormat, pVal);
}

HRESULT CInstrumentOrca::put_SaveFormat(ESaveFormat newVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents& events) {
        if (newVal != Binary && newVal != Bellcore && newVal != Qvt250 && newVal != Qvt270 && newVal != Bellcore100
            && newVal != Qvt290)
            raiseError(E_INVALIDARG);
        if (newVal == m_SaveFormat)
            return;
        m_SaveFormat = newVal;
        events.push_back([this, newVal] { Fire_SaveFormatChanged(newVal); });
    });
}

HRESULT CInstrumentOrca::get_OverwriteFile(VARIANT_BOOL* pVal)
{
    return readStoredFlag(IInstrumentOrcaDispatch::iid, m_OverwriteFile, pVal);
}

HRESULT CInstrumentOrca::put_OverwriteFile(VARIANT_BOOL newVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents& events) {
        if ((newVal != 0) == m_OverwriteFile)
            return;
        m_OverwriteFile = newVal != 0;
        events.push_back([this, newVal] { Fire_OverwriteFileChanged(newVal); });
    });
}

} // namespace instrument_orca
