/*
 * Answers COM calls by turning strings, variants and byte arrays into operations on one in-memory
 * tree, and the tree's answers back into COM values. The interface methods other than
 * GetLastSystemError run their body inside frame, so the helpers here report failure by throwing.
 * Reads go through findValue or the tree's ReadValue, and writes end in writeValue. Loads and
 * saves of a whole tree pass their TreeResult to raiseIfFailed, which also keeps the system error
 * that GetLastSystemError hands out.
 */
#include "files/HiveFile/RegistryFile.h"

#include "files/HiveFile/HiveFileErrors.h"
#include "files/HiveFile/TreeFile.h"
#include "files/HiveFile/TreeImage.h"
#include "files/HiveFile/ValueText.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/LittleEndian.h"
#include "platform/com/SafeArrayValue.h"
#include "platform/com/VariantValue.h"

#include <algorithm>
#include <cstring>

namespace {

std::filesystem::path filePath(BSTR filename) { return std::filesystem::path(toUtf8(filename)); }

// Copies the value's own memory, so the byte order is the host's: on a little-endian machine the
// LONG 258 becomes 02 01 00 00. T must be trivially copyable for the memcpy to be valid.
template <class T>
std::vector<std::uint8_t> rawBytes(T value)
{
    std::vector<std::uint8_t> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

// Must run before the first store through the pointer, so that a null argument ends as E_POINTER
// instead of a crash.
template <class T>
void requirePointer(T* pointer)
{
    if (!pointer)
        CRegistryFile::throwError(E_POINTER);
}

// The tree answers a refused write with a bare false, without telling which limit was hit, so the
// text lists them all.
[[noreturn]] void raiseUnstorable(BSTR path, BSTR tag)
{
    const auto text = u"The value \"" + std::u16string(bstrView(tag)) + u"\" under \"" + std::u16string(bstrView(path))
        + u"\" cannot be stored: names hold at most 255 characters of codes 1 to 255, paths at most 259 characters,"
          u" and a path may not pass through a value.";
    throw ComError(E_INVALIDARG, makeErrorInfo(IID_IRegistryFile, kRegistryFileProgId, text));
}

} // namespace

ServerModule& HiveFileModule::serverModule()
{
    // Built on the first call and shared from then on by every class that derives from
    // HiveFileModule.
    static ServerModule module;
    return module;
}

const ErrorSource& CRegistryFile::errorSource()
{
    static const ErrorSource source { CLSID_RegistryFile, &hiveFileMessages() };
    return source;
}

void CRegistryFile::raiseIfFailed(const TreeResult& result, const std::string& fileName)
{
    if (result.ok())
        return;
    // A failure without a system error leaves the earlier number in place, and so does a success,
    // so a nonzero value may stem from an older call.
    if (result.systemError != 0)
        m_lastSystemError = result.systemError;
    // "Read has failed." alone hides what the reader found in a file it could open: a short file
    // or a damaged body; so does the system's text of the E_UNEXPECTED a header's version gives.
    const bool found = (result.code == ETreeResult::ReadFailed && result.systemError == 0)
        || result.code == ETreeResult::BadVersion;
    raiseHiveError(IID_IRegistryFile, kRegistryFileProgId, treeResultCode(result.code), fileName,
        found ? std::string_view(result.detail) : std::string_view());
}

// Returns null both for a missing folder and for a missing name; the false argument keeps a mere
// lookup from creating folders. The result may be a folder as well as a value, and it points into
// m_tree, so use it before anything that can free nodes.
const TreeNode* CRegistryFile::findValue(BSTR path, BSTR tag)
{
    TreeNode* parent = nullptr;
    TreeNode* folder = nullptr;
    if (!m_tree.WalkPath(bstrView(path), parent, folder, false))
        return nullptr;
    return m_tree.FindChild(*folder, bstrView(tag));
}

void CRegistryFile::writeValue(BSTR path, BSTR tag, std::span<const std::uint8_t> bytes, ENodeType kind)
{
    if (!m_tree.WriteValue(bstrView(path), bstrView(tag), bytes, kind))
        raiseUnstorable(path, tag);
}

void CRegistryFile::writeText(BSTR path, BSTR tag, std::u16string_view text)
{
    // Text is cut at its first NUL before it is turned into bytes, so u"ab\0cd" is stored as
    // u"ab".
    writeValue(path, tag, textBytes(upToNul(text)), UnicodeNode);
}

HRESULT CRegistryFile::Load(BSTR filename, VARIANT_BOOL readOnly)
{
    return frame([&] { raiseIfFailed(LoadTreeFromFile(m_tree, filePath(filename), readOnly != VARIANT_FALSE), toUtf8(filename)); });
}

HRESULT CRegistryFile::LoadPreview(BSTR filename, VARIANT_BOOL readOnly)
{
    // The preview lands in the same m_tree that Load fills; the object has no second place for it.
    return frame([&] { raiseIfFailed(LoadPreviewFromFile(m_tree, filePath(filename), readOnly != VARIANT_FALSE), toUtf8(filename)); });
}

HRESULT CRegistryFile::Save(BSTR filename, VARIANT_BOOL compress)
{
    return frame([&] { raiseIfFailed(SaveTreeToFile(m_tree, filePath(filename), compress != VARIANT_FALSE), toUtf8(filename)); });
}

HRESULT CRegistryFile::SaveWithPreview(BSTR filename, IUnknown* pIUnkRegFile)
{
    return frame([&] {
        requirePointer(pIUnkRegFile);
        ComPtr<IRegistryFile> preview;
        const HRESULT hr = pIUnkRegFile->QueryInterface(preview.put());
        // An object that is not a registry file is reported with the same code as a null pointer.
        if (hr == E_NOINTERFACE)
            throwError(E_POINTER);
        throwIfFailed(hr);
        // The preview comes through its interface as an image, so that both trees are written
        // in one go and a failure leaves the file as it was.
        SafeArrayValue image;
        if (const HRESULT saved = preview->SaveToMemory(image.put(), VARIANT_TRUE); FAILED(saved)) {
            // The failure happened inside the other object, so its system error is fetched and
            // kept here; otherwise this object's GetLastSystemError would know nothing of it.
            LONG systemError = 0;
            if (SUCCEEDED(preview->GetLastSystemError(&systemError)))
                m_lastSystemError = systemError;
            throwIfFailed(saved, preview.get());
        }
        // An array that cannot be read as bytes becomes an empty image, which leaves the verdict
        // to the reader below.
        const auto bytes = arrayBytes(image.get()).value_or(std::vector<std::uint8_t>());
        // A temporary tree that lives for this call only, so m_tree keeps the main content while
        // the preview is decoded. No file name goes with the reader's result, because what failed
        // would be the memory image and not the target file.
        CNodeTree previewTree;
        std::size_t consumed = 0;
        raiseIfFailed(TreeFileReader(previewTree, bytes, false, consumed));
        raiseIfFailed(SaveTreeWithPreview(previewTree, m_tree, filePath(filename)), toUtf8(filename));
    });
}

HRESULT CRegistryFile::ReadData(BSTR path, BSTR tag, VARIANT defaultData, VARIANT* pvData)
{
    return frame([&] {
        requirePointer(pvData);
        // The answer is gathered here and moved to the caller at the very end, so an error thrown
        // on the way leaves *pvData untouched.
        Variant result;
        const TreeNode* node = findValue(path, tag);
        if (!node) {
            // The caller keeps ownership of defaultData, so the result must be a copy of its own
            // and not share its string or array.
            throwIfFailed(VariantCopy(result.get(), &defaultData));
            *pvData = result.detach();
            return;
        }
        switch (node->kind) {
        case FolderNode:
            // A folder is answered with a null object pointer. CRegistryPropertyBag::readProperty
            // relies on this to tell a nested object from a plain value.
            result = Variant(static_cast<IUnknown*>(nullptr));
            break;
        case LongNode: {
            std::int32_t number = 0;
            // The size is bounded both ways: longer data is cut to 4 bytes, and shorter data
            // leaves the rest of number zero. On a little-endian machine the two bytes 05 01 read
            // as 261.
            std::memcpy(&number, node->data.data(), std::min<std::size_t>(node->data.size(), 4));
            result = Variant(number);
            break;
        }
        case DoubleNode: {
            double number = 0;
            std::memcpy(&number, node->data.data(), std::min<std::size_t>(node->data.size(), 8));
            result = Variant(number);
            break;
        }
        case ByteNode: {
            SAFEARRAY* bytes = byteVector(node->data);
            if (!bytes)
                throwError(E_OUTOFMEMORY);
            result = Variant(bytes);
            break;
        }
        case UnicodeNode: {
            const auto text = readUtf16(node->data);
            // The tree has no kind for dates; WriteData stores them as text. Only the type of the
            // default tells that the caller wants a date back, so with any other default the same
            // node is returned as a string.
            if (defaultData.vt == VT_DATE) {
                const auto date = parseDateText(text);
                if (!date)
                    throwError(DISP_E_TYPEMISMATCH);
                result = Variant::fromDate(*date);
                break;
            }
            // The stored terminator stays the last character, as callers of the original saw it.
            result = Variant(Bstr(std::u16string_view(text)));
            break;
        }
        default:
            raiseHiveError(IID_IRegistryFile, kRegistryFileProgId, E_TREE_UNSUPPORTED_TYPE);
        }
        *pvData = result.detach();
    });
}

HRESULT CRegistryFile::WriteData(BSTR path, BSTR tag, VARIANT vData)
{
    return frame([&] {
        // The type must match exactly, as nothing is converted: a VT_I2 or a by-reference variant
        // ends in the default branch.
        switch (vData.vt) {
        case VT_I4:
            return writeValue(path, tag, rawBytes(vData.lVal), LongNode);
        case VT_R8:
            return writeValue(path, tag, rawBytes(vData.dblVal), DoubleNode);
        case VT_BSTR:
            return writeText(path, tag, bstrView(vData.bstrVal));
        case VT_DATE: {
            // Stored as text that ReadData parses again when its default is a VT_DATE. A date that
            // has no text form is a type mismatch.
            const auto text = formatDateText(vData.date);
            if (!text)
                throwError(DISP_E_TYPEMISMATCH);
            return writeText(path, tag, *text);
        }
        case VT_ARRAY | VT_UI1: {
            const auto bytes = arrayBytes(vData.parray);
            if (!bytes)
                throwError(E_INVALIDARG);
            // An empty array writes nothing, so a value already under the tag stays; WriteBytes,
            // in contrast, passes an empty array on to the tree.
            if (!bytes->empty())
                writeValue(path, tag, *bytes, ByteNode);
            return;
        }
        default:
            raiseHiveError(IID_IRegistryFile, kRegistryFileProgId, E_TREE_UNSUPPORTED_TYPE);
        }
    });
}

HRESULT CRegistryFile::ReadLong(BSTR path, BSTR tag, LONG defaultData, LONG* pData)
{
    return frame([&] {
        requirePointer(pData);
        // Zeroed first, because ReadValue may leave the buffer as it was, and the memcpy below
        // copies it to the caller in either case.
        std::uint8_t bytes[4] = {};
        const auto fallback = rawBytes(defaultData);
        // The default travels as raw bytes in the same layout as a stored number. The false
        // argument asks for a read that does not create the value.
        m_tree.ReadValue(bstrView(path), bstrView(tag), std::span<const std::uint8_t>(fallback), bytes, false, LongNode);
        std::memcpy(pData, bytes, sizeof bytes);
    });
}

HRESULT CRegistryFile::WriteLong(BSTR path, BSTR tag, LONG data)
{
    return frame([&] { writeValue(path, tag, rawBytes(data), LongNode); });
}

HRESULT CRegistryFile::ReadDouble(BSTR path, BSTR tag, double defaultData, double* pData)
{
    return frame([&] {
        requirePointer(pData);
        // As in ReadLong, the buffer starts defined; eight zero bytes are the double 0.0.
        std::uint8_t bytes[8] = {};
        const auto fallback = rawBytes(defaultData);
        m_tree.ReadValue(bstrView(path), bstrView(tag), std::span<const std::uint8_t>(fallback), bytes, false, DoubleNode);
        std::memcpy(pData, bytes, sizeof bytes);
    });
}

HRESULT CRegistryFile::WriteDouble(BSTR path, BSTR tag, double data)
{
    return frame([&] { writeValue(path, tag, rawBytes(data), DoubleNode); });
}

HRESULT CRegistryFile::ReadBSTR(BSTR path, BSTR tag, BSTR defaultData, BSTR* pData)
{
    return frame([&] {
        requirePointer(pData);
        *pData = nullptr;
        // The text ends before its first NUL here, whereas ReadData keeps the stored terminator as
        // a character.
        if (const TreeNode* node = findValue(path, tag)) {
            *pData = Bstr(upToNul(readUtf16(node->data))).detach();
            return;
        }
        // With neither a value nor a default the output stays null, which COM callers treat as an
        // empty string.
        if (defaultData)
            *pData = Bstr(bstrView(defaultData)).detach();
    });
}

HRESULT CRegistryFile::WriteBSTR(BSTR path, BSTR tag, BSTR data)
{
    return frame([&] { writeText(path, tag, bstrView(data)); });
}

HRESULT CRegistryFile::ReadBytes(BSTR path, BSTR tag, SAFEARRAY** pData)
{
    return frame([&] {
        requirePointer(pData);
        *pData = nullptr;
        const TreeNode* node = findValue(path, tag);
        // A missing value gives an empty array and no error, so the caller cannot tell it from a
        // stored value of no bytes. A null array can thus only mean that allocation failed.
        SAFEARRAY* array = byteVector(node ? std::span<const std::uint8_t>(node->data) : std::span<const std::uint8_t>());
        if (!array)
            throwError(E_OUTOFMEMORY);
        *pData = array;
    });
}

HRESULT CRegistryFile::WriteBytes(BSTR path, BSTR tag, SAFEARRAY* data)
{
    return frame([&] {
        const auto bytes = arrayBytes(data);
        if (!bytes)
            throwError(E_INVALIDARG);
        writeValue(path, tag, *bytes, ByteNode);
    });
}

HRESULT CRegistryFile::DeletePath(BSTR path)
{
    // The tree's bool is not passed on, so the caller does not learn whether anything was deleted;
    // DeleteTag does the same.
    return frame([&] { m_tree.DeletePath(bstrView(path)); });
}

HRESULT CRegistryFile::DeleteTag(BSTR path, BSTR tag)
{
    return frame([&] { m_tree.DeleteTag(bstrView(path), bstrView(tag)); });
}

HRESULT CRegistryFile::Clear()
{
    return frame([&] { m_tree.Clear(); });
}

HRESULT CRegistryFile::LoadFromMemory(SAFEARRAY* psaMemory, VARIANT_BOOL readOnly)
{
    return frame([&] {
        const auto bytes = arrayBytes(psaMemory);
        if (!bytes)
            throwError(E_INVALIDARG);
        std::size_t consumed = 0;
        // The result is raised without a file name, since the image came from memory.
        raiseIfFailed(TreeFileReader(m_tree, *bytes, readOnly != VARIANT_FALSE, consumed));
    });
}

HRESULT CRegistryFile::SaveToMemory(SAFEARRAY** ppsaMemory, VARIANT_BOOL compress)
{
    return frame([&] {
        requirePointer(ppsaMemory);
        *ppsaMemory = nullptr;
        // The image is built in full before the array is allocated; the output was set to null
        // above and changes only once both have succeeded.
        std::vector<std::uint8_t> bytes;
        raiseIfFailed(TreeFileWriter(m_tree, compress != VARIANT_FALSE, bytes));
        SAFEARRAY* array = byteVector(bytes);
        if (!array)
            throwError(E_OUTOFMEMORY);
        *ppsaMemory = array;
    });
}

HRESULT CRegistryFile::InfoComponentGet(BSTR path, ULONG idx, BSTR* pName, ENodeType* pNodeType, VARIANT_BOOL* pFound)
{
    return frame([&] {
        requirePointer(pName);
        requirePointer(pNodeType);
        requirePointer(pFound);
        *pName = nullptr;
        *pNodeType = FolderNode;
        *pFound = VARIANT_FALSE;
        // No child at this index is an answer and not an error: the call succeeds with *pFound
        // false, so a caller can count idx up from 0 until that happens.
        const auto info = m_tree.ChildInfo(bstrView(path), idx);
        if (!info)
            return;
        // A kind no writer gives: a damaged file's node, named with its kind.
        if (info->kind < FolderNode || info->kind > UnicodeNode)
            raiseHiveError(IID_IRegistryFile, kRegistryFileProgId, E_UNEXPECTED, {},
                "the node \"" + utf16ToUtf8(info->name) + "\" is of kind " + std::to_string(info->kind)
                    + ", which no tree file holds");
        *pName = Bstr(std::u16string_view(info->name)).detach();
        *pNodeType = static_cast<ENodeType>(info->kind);
        *pFound = VARIANT_TRUE;
    });
}

HRESULT CRegistryFile::GetLastSystemError(LONG* pLastSystemError)
{
    // Runs without frame, as nothing here can throw.
    if (!pLastSystemError)
        return E_POINTER;
    *pLastSystemError = m_lastSystemError;
    return S_OK;
}
