#include "app/Duve/dialogs/CContextualSetupDUVE.h"

#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/files/GraphicContext.h"
#include "app/SetupModel/DamagedSettings.h"
#include "app/SetupModel/SetupPath.h"
#include "files/HiveFile/HiveFile.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/MemoryStream.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

const char kRoot[] = "CONTEXT";
const CString kStores = CString(kRoot) + "\\TRACESTORES";
constexpr LONG kNoQuantity = static_cast<LONG>(0x80000000u);

CString documentPath(int n) { return kStores + "\\TRACESTORE " + CString(std::to_string(n)); }
CString childPath(const CString& parent, const char* group, const char* item, int index)
{
    return parent + "\\" + group + "\\" + item + " " + CString(std::to_string(index));
}

std::string nativePath(const CString& path)
{
    const auto native = FileSystemPath(path);
    if (!native)
        throw std::runtime_error("the context path names no drive");
    return *native;
}

void removeFile(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// A folder, a FIFO or a device, or a link to one.
bool isNoFile(std::filesystem::file_type type)
{
    using enum std::filesystem::file_type;
    return type == directory || type == fifo || type == character || type == block || type == socket;
}

// What the context's place or a document's holds that no save wrote is kept aside and named, as a
// settings file that does not read is: deleted, a file would be lost without a word, a FIFO
// replaced by a file, and a folder would refuse every later save.
void setAsideWhatIsThere(const std::filesystem::path& file, const std::string& problem, const std::string& loss)
{
    std::error_code error;
    const auto type = std::filesystem::status(file, error).type();
    if (type == std::filesystem::file_type::directory)
        return SetDamagedFileAside(file, "it is a folder", loss);
    if (isNoFile(type))
        return SetDamagedFileAside(file, "it is no file but a device or pipe", loss);
    SetDamagedFileAside(file, problem, loss);
}

// Every document file of the context at `path` from `fromIndex` on, whatever save left it there,
// but the files numbered in `kept`.
void removeDocumentFiles(const std::string& path, int fromIndex, const std::set<int>& kept = {})
{
    const std::filesystem::path context(path);
    const std::string prefix = context.filename().string() + "_F_";
    std::error_code error;
    std::filesystem::directory_iterator it(context.parent_path().empty() ? "." : context.parent_path(), error);
    std::vector<std::filesystem::path> found;
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
            continue;
        if (std::stoi(digits) >= fromIndex)
            found.push_back(it->path());
    }
    // A file's copy of no document left is taken away; anything else there is no copy of ours.
    for (const auto& file : found) {
        std::error_code ignored;
        if (isNoFile(std::filesystem::status(file, ignored).type()))
            setAsideWhatIsThere(file, {}, {});
        else if (!kept.contains(std::stoi(file.filename().string().substr(prefix.size()))))
            removeFile(file.string());
    }
}

// After a failed call: what the thread's error object says, else `otherwise`.
std::string failureText(const char* otherwise)
{
    ComPtr<IErrorInfo> info;
    Bstr text;
    if (GetErrorInfo(0, info.put()) != S_OK || FAILED(info->GetDescription(text.put())) || text.utf8().empty())
        return otherwise;
    return text.utf8();
}

class ContextTree {
public:
    ContextTree() { m_tree = object_calls::Create<IRegistryFile>(CLSID_RegistryFile); }

    bool load(const std::string& path) { return SUCCEEDED(m_tree->Load(Bstr::fromUtf8(path), VARIANT_TRUE)); }
    void save(const std::string& path) { throwIfFailed(m_tree->Save(Bstr::fromUtf8(path), VARIANT_TRUE), m_tree.get()); }

    LONG readLong(const CString& path, const char* tag, LONG fallback)
    {
        LONG value = fallback;
        throwIfFailed(m_tree->ReadLong(wide(path), wide(tag), fallback, &value), m_tree.get());
        return value;
    }
    // None when the tag is missing: two defaults would both come back.
    std::optional<LONG> readOptionalLong(const CString& path, const char* tag)
    {
        const LONG value = readLong(path, tag, -1);
        if (value == -1 && readLong(path, tag, -2) == -2)
            return std::nullopt;
        return value;
    }
    CString readText(const CString& path, const char* tag)
    {
        Bstr value;
        throwIfFailed(m_tree->ReadBSTR(wide(path), wide(tag), Bstr(u""), value.put()), m_tree.get());
        return CString(value.utf8());
    }
    void writeLong(const CString& path, const char* tag, LONG value)
    {
        throwIfFailed(m_tree->WriteLong(wide(path), wide(tag), value), m_tree.get());
    }
    void writeText(const CString& path, const char* tag, const CString& value)
    {
        throwIfFailed(m_tree->WriteBSTR(wide(path), wide(tag), wide(value)), m_tree.get());
    }

private:
    static Bstr wide(const CString& text) { return Bstr::fromUtf8(text.str()); }
    ComPtr<IRegistryFile> m_tree;
};

bool isDirty(ITraceStore* document)
{
    auto persist = object_calls::Require<IPersistStreamInit>(document);
    return persist->IsDirty() == S_OK;
}

template <class T>
void appendBytes(std::string& bytes, const T& value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// What a save would write of the record: its document, as its stream gives it (far cheaper than
// the compressed file), and each trace's view, which the save puts into the document.
std::size_t fingerprintOf(const CTraceStoreInfo& record)
{
    auto persist = object_calls::Require<IPersistStreamInit>(record.GetDocument());
    const ComPtr<IStream> stream = createMemoryStream();
    throwIfFailed(persist->Save(stream.get(), FALSE), persist.get());
    const auto saved = MemoryStream::bytesOf(stream.get());
    if (!saved)
        throwIfFailed(E_UNEXPECTED);
    std::string bytes(saved->begin(), saved->end());
    for (int i = 0; i < record.GetFiberCount(); ++i) {
        const CFiberInfo* fiber = record.GetFiberInfo(i);
        for (int j = 0; fiber && j < fiber->GetTraceCount(); ++j) {
            const CTraceInfo* trace = fiber->GetTraceInfo(j);
            const auto& view = trace->GetViewState();
            appendBytes(bytes, view.values);
            appendBytes(bytes, view.extraA);
            appendBytes(bytes, view.extraB);
            appendBytes(bytes, trace->GetZoomOnEvent());
            appendBytes(bytes, trace->GetEventTableSelectedItemIndex());
        }
    }
    return std::hash<std::string>{}(bytes);
}

// The program's stamp is on the document already: its copy needs no stamp of this run.
bool stampedByThisProgram(ITraceStore* document)
{
    const CString& stamp = GetSoftwareStamp();
    Bstr version;
    return stamp.IsEmpty() || (SUCCEEDED(document->get_SaveSoftwareVersion(version.put())) && version.utf8() == stamp.str());
}

// The file as it is on disk; none when it is no regular file.
std::optional<CTraceStoreInfo::ContextCopy> fileState(const std::string& file, int index)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    CTraceStoreInfo::ContextCopy copy;
    copy.fileIndex = index;
    copy.fileSize = std::filesystem::file_size(file, error);
    copy.written = std::filesystem::last_write_time(file, error);
    if (error)
        return std::nullopt;
    return copy;
}

// The copy reopened into this record is in `file` as it was, and the document is unchanged since.
bool copyIsCurrent(const CTraceStoreInfo& record, const std::string& file, int index)
{
    const auto& copy = record.m_contextCopy;
    const auto state = fileState(file, index);
    return copy.fileIndex == index && state && state->fileSize == copy.fileSize && state->written == copy.written
        && fingerprintOf(record) == copy.fingerprint;
}

// Of the documents saved as they are, a start reopens the current one and the newest others, this
// many in all; the older ones stay where they were saved. Every run that measured would otherwise
// add one more to every later start.
constexpr int kSavedDocumentsReopened = 3;

// One document of the context as read, before anything open is touched.
struct StoredDocument {
    ComPtr<ITraceStore> document;
    CString path;
    CString name;
    LONG modified = 1;
    LONG format = TraceStoreFormat;
    CString treePath;
    // Its place in the context, which the current document's index names, and its file's number.
    LONG position = 0;
    LONG fileIndex = 0;
    bool reference = false;
    CTraceStoreInfo::ContextCopy copy;
};

void saveFiberStates(ContextTree& tree, const CString& parent, const CTraceStoreInfo& record)
{
    for (int i = 0; i < record.GetFiberCount(); ++i) {
        const CFiberInfo* fiber = record.GetFiberInfo(i);
        const CString fiberPath = childPath(parent, "FIBERS", "FIBER", i);
        tree.writeLong(fiberPath, "ISREFERENCE", fiber->IsSelected());
        for (int j = 0; j < fiber->GetTraceCount(); ++j)
            tree.writeLong(childPath(fiberPath, "TRACES", "TRACE", j), "ISVISIBLE", fiber->GetTraceInfo(j)->IsVisible() ? 1 : 0);
    }
}

void restoreFiberStates(ContextTree& tree, const CString& parent, CTraceStoreInfo& record)
{
    for (int i = 0; i < record.GetFiberCount(); ++i) {
        CFiberInfo* fiber = record.GetFiberInfo(i);
        const CString fiberPath = childPath(parent, "FIBERS", "FIBER", i);
        fiber->SetSelected(tree.readLong(fiberPath, "ISREFERENCE", 0) != 0 ? 1 : 0);
        for (int j = 0; j < fiber->GetTraceCount(); ++j)
            fiber->GetTraceInfo(j)->SetVisible(tree.readLong(childPath(fiberPath, "TRACES", "TRACE", j), "ISVISIBLE", 1) != 0);
    }
}

// Each fibre's tag is written: the first one missing ends the document's fibres.
bool holdsReference(ContextTree& tree, const CString& store)
{
    for (int i = 0;; ++i) {
        const auto selected = tree.readOptionalLong(childPath(store, "FIBERS", "FIBER", i), "ISREFERENCE");
        if (!selected)
            return false;
        if (*selected != 0)
            return true;
    }
}

// Saved as it is, in a file that is still there, and no reference: the context is not its only
// copy, and a Start would not keep it.
bool savedAsItIs(const StoredDocument& stored)
{
    if (stored.modified != 0 || stored.reference || stored.name.IsEmpty())
        return false;
    const auto native = FileSystemPath(stored.name);
    std::error_code error;
    return native && std::filesystem::is_regular_file(*native, error);
}

// Every other document comes back; of those saved as they are, the current one and the newest.
void leaveOldSavedDocuments(std::vector<StoredDocument>& stored, LONG currentPosition)
{
    int reopened = static_cast<int>(std::count_if(stored.begin(), stored.end(),
        [&](const StoredDocument& d) { return d.position == currentPosition && savedAsItIs(d); }));
    std::vector<StoredDocument> kept;
    for (auto it = stored.rbegin(); it != stored.rend(); ++it) {
        if (it->position != currentPosition && savedAsItIs(*it) && reopened++ >= kSavedDocumentsReopened)
            continue;
        kept.insert(kept.begin(), std::move(*it));
    }
    stored = std::move(kept);
}

// The documents the context lists, their tags read first so that only those that come back are
// loaded; a damaged file loses only its document.
std::vector<StoredDocument> readDocuments(ContextTree& tree, const CString& contextPath, LONG currentPosition)
{
    std::vector<StoredDocument> listed;
    const LONG quantity = tree.readLong(kStores, "QUANTITY", kNoQuantity);
    for (LONG n = 0; n < quantity; ++n) {
        StoredDocument stored;
        stored.treePath = documentPath(static_cast<int>(n));
        stored.position = n;
        stored.modified = tree.readLong(stored.treePath, "FILE MODIFY", 1);
        stored.path = tree.readText(stored.treePath, "FILE PATH");
        stored.name = tree.readText(stored.treePath, "FILENAME");
        stored.fileIndex = tree.readLong(stored.treePath, "TRACESTORE INDEX", n);
        stored.reference = holdsReference(tree, stored.treePath);
        listed.push_back(std::move(stored));
    }
    leaveOldSavedDocuments(listed, currentPosition);
    std::vector<StoredDocument> documents;
    for (StoredDocument& stored : listed) {
        try {
            const std::string file = nativePath(CContextualSetupDUVE::DocumentFileName(contextPath, stored.fileIndex));
            auto converter = object_calls::Create<ITraceTranscoder>(CLSID_TraceTranscoder);
            if (FAILED(converter->LoadFromFile(Bstr::fromUtf8(file), stored.document.put()))) {
                setAsideWhatIsThere(file, failureText("it is not a trace file"),
                    "the document it held is not reopened");
                continue;
            }
            ESaveFormat loaded = TraceStoreFormat;
            throwIfFailed(converter->get_Format(&loaded), converter.get());
            stored.format = tree.readLong(stored.treePath, "FILE FORMAT", loaded);
            if (auto copy = fileState(file, stored.fileIndex))
                stored.copy = *copy;
        } catch (const std::exception&) {
            continue;
        }
        if (stored.document)
            documents.push_back(std::move(stored));
    }
    return documents;
}

std::set<int> reopenedCopies(const CTraceStoreManager& data)
{
    std::set<int> files;
    for (int i = 0; i < data.GetDataInfoCount(); ++i) {
        if (const CTraceStoreInfo* record = data.GetDataInfo(i); record && record->m_contextCopy.fileIndex >= 0)
            files.insert(record->m_contextCopy.fileIndex);
    }
    return files;
}

int countModified(const CTraceStoreManager& data)
{
    int modified = 0;
    for (int i = 0; i < data.GetDataInfoCount(); ++i) {
        const CTraceStoreInfo* record = data.GetDataInfo(i);
        if (record && record->GetDocument() && isDirty(record->GetDocument()))
            ++modified;
    }
    return modified;
}

} // namespace

CString CContextualSetupDUVE::DocumentFileName(const CString& path, int index)
{
    return path + "_F_" + CString(std::to_string(index));
}

bool CContextualSetupDUVE::Save(const CString& path, bool bidirectional)
{
    try {
        const std::string context = nativePath(path);
        // The old context goes first: a save that fails half-way must not leave it listing files
        // that were overwritten since.
        removeFile(context);
        const int count = m_pDataManager->GetDataInfoCount();
        if (count < 1) {
            removeDocumentFiles(context, 0);
            return true;
        }
        ContextTree tree;
        tree.writeLong(kRoot, "CURRENT TRACESTORE", m_pDataManager->GetCurrentIndex());
        if (!bidirectional) {
            const CTraceStoreInfo* current = m_pDataManager->GetCurrentDataInfo();
            const CFiberInfo* fiber = current ? current->GetCurrentFiberInfo() : nullptr;
            tree.writeLong(kRoot, "CURRENT FIBER", current ? current->GetCurrentFiberIndex() : 0);
            tree.writeLong(kRoot, "CURRENT TRACE", fiber ? fiber->GetCurrentTraceIndex() : 0);
        }
        tree.writeLong(kStores, "QUANTITY", count);
        for (int n = count - 1; n >= 0; --n) {
            CTraceStoreInfo* record = m_pDataManager->GetDataInfo(n);
            if (!record)
                continue;
            ITraceStore* document = record->GetDocument();
            if (!document)
                throwIfFailed(E_POINTER);
            const CString store = documentPath(n);
            tree.writeLong(store, "FILE MODIFY", isDirty(document) ? 1 : 0);
            tree.writeText(store, "FILE PATH", record->m_strSecond);
            tree.writeText(store, "FILENAME", record->m_strPath);
            tree.writeLong(store, "TRACESTORE INDEX", n);
            // Kept in the native format, which holds everything and can always be written again;
            // the format the document came from travels as a tag.
            tree.writeLong(store, "FILE FORMAT", record->m_nFormat);
            if (!bidirectional)
                saveFiberStates(tree, store, *record);
            const std::string file = nativePath(DocumentFileName(path, n));
            const bool copyCurrent = copyIsCurrent(*record, file, n);
            // The markers, zoom and window travel in the file, so the restart shows the traces as left.
            WriteGraphicContext(record);
            StampSoftwareVersionIfAny(record, GetSoftwareStamp());
            if (copyCurrent)
                continue;
            auto converter = object_calls::Create<ITraceTranscoder>(CLSID_TraceTranscoder);
            throwIfFailed(converter->SaveToFile(document, Bstr::fromUtf8(file), TraceStoreFormat, 1), converter.get());
        }
        removeDocumentFiles(context, count);
        tree.save(context);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool CContextualSetupDUVE::Restore(const CString& path, bool bidirectional, const ReplaceQuestion& replaceModified)
{
    std::string context;
    try {
        context = nativePath(path);
    } catch (const std::exception&) {
        return false;
    }
    bool replaced = false;
    try {
        ContextTree tree;
        if (!tree.load(context)) {
            setAsideWhatIsThere(context, failureText("it is not a working context"),
                "the documents open when the program last closed are not reopened");
        } else {
            const LONG currentStore = tree.readLong(kRoot, "CURRENT TRACESTORE", 0);
            const LONG currentFiber = tree.readLong(kRoot, "CURRENT FIBER", 0);
            const LONG currentTrace = tree.readLong(kRoot, "CURRENT TRACE", 0);
            std::vector<StoredDocument> stored = readDocuments(tree, path, currentStore);
            const int modified = stored.empty() ? 0 : countModified(*m_pDataManager);
            const bool replace = !stored.empty() && (modified == 0 || !replaceModified || replaceModified(modified));
            if (replace) {
                while (m_pDataManager->GetDataInfoCount() > 0)
                    m_pDataManager->DeleteDocument(m_pDataManager->GetDataInfoCount() - 1);
                // Where the current document is now, with the documents before it that did not come back.
                int current = -1;
                for (StoredDocument& entry : stored) {
                    try {
                        m_pDataManager->AddDocument(entry.document.get(), entry.name);
                        if (entry.position == currentStore)
                            current = m_pDataManager->GetCurrentIndex();
                        CTraceStoreInfo* record = m_pDataManager->GetCurrentDataInfo();
                        record->m_strPath = entry.name;
                        record->m_strSecond = entry.path;
                        record->m_nFormat = static_cast<int>(entry.format);
                        ReadGraphicContext(record);
                        if (!bidirectional)
                            restoreFiberStates(tree, entry.treePath, *record);
                        if (entry.modified != 0) {
                            // Writing the version back marks the object changed, as it was.
                            Bstr version;
                            throwIfFailed(entry.document->get_SaveSoftwareVersion(version.put()), entry.document.get());
                            throwIfFailed(entry.document->put_SaveSoftwareVersion(version.get()), entry.document.get());
                        }
                        if (entry.copy.fileIndex >= 0 && stampedByThisProgram(entry.document.get())) {
                            record->m_contextCopy = entry.copy;
                            record->m_contextCopy.fingerprint = fingerprintOf(*record);
                        }
                    } catch (const std::exception&) {
                    }
                }
                m_pDataManager->SetCurrentIndex(current);
                if (!bidirectional) {
                    if (CTraceStoreInfo* record = m_pDataManager->GetCurrentDataInfo()) {
                        if (currentFiber >= 0 && currentFiber < record->GetFiberCount())
                            record->SetCurrentFiber(currentFiber);
                        CFiberInfo* fiber = record->GetCurrentFiberInfo();
                        if (fiber && currentTrace >= 0 && currentTrace < fiber->GetTraceCount())
                            fiber->SetCurrentTrace(currentTrace);
                    }
                    m_pDataManager->SetModified(true);
                }
                replaced = true;
            }
        }
    } catch (const std::exception&) {
    }
    removeFile(context);
    // The files of the documents open stay for the next close, which writes only those of
    // documents changed since.
    removeDocumentFiles(context, 0, reopenedCopies(*m_pDataManager));
    return replaced;
}
