/*
 * Lists a folder's sub-folders once, in CFolders::of, and serves lookups, enumeration and the
 * count from the stored names. Folder objects are not kept: each is opened from the folder path
 * and a name when asked for, so the disk is checked again at that moment. The names stay fixed,
 * and a folder created later appears after a new listing is made.
 */
#include "platform/scripting/CFolders.h"

#include "platform/com/ComObject.h"
#include "platform/com/EnumVariant.h"
#include "platform/com/VariantValue.h"
#include "platform/drives/DriveTable.h"
#include "platform/scripting/CFolder.h"
#include "platform/scripting/PathNames.h"
#include "platform/vbrt/Strings.h"

#include <algorithm>
#include <filesystem>

namespace scripting {

const ErrorSource& CFolders::errorSource()
{
    static const ErrorSource source{CLSID_FileSystemObject, &messageTable()};
    return source;
}

ComPtr<IFolderCollection> CFolders::of(const std::u16string& folderPath)
{
    const auto native = drives::NativePath(folderPath);
    if (!native)
        return nullptr;
    std::error_code error;
    // An empty native path stands for the current directory. With the error code a missing or
    // unreadable folder gives null here instead of an exception.
    std::filesystem::directory_iterator entries(native->empty() ? "." : *native, error);
    if (error)
        return nullptr;
    std::vector<std::u16string> names;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        std::error_code kindError;
        // is_directory follows symbolic links, so a link to a folder is listed. An entry whose
        // kind cannot be read answers false and is skipped.
        if (name.starts_with('.') || !entry.is_directory(kindError))
            continue;
        names.push_back(utf8ToUtf16(name));
    }
    // Text comparison gives alpha, Beta, traces, where plain code order would put Beta first.
    // Names equal but for case, such as "Beta" and "beta", fall back to code order, so the result
    // does not depend on the order the directory was read in.
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
        const int order = vb::StrComp(a, b, vb::Compare::Text);
        return order != 0 ? order < 0 : a < b;
    });
    return ComObject<CFolders>::make(folderPath, std::move(names));
}

HRESULT CFolders::get_Item(VARIANT Key, IFolder** ppfolder)
{
    return methodFrame(this, IID_IFolderCollection, [&] {
        if (!ppfolder)
            throwError(E_POINTER);
        *ppfolder = nullptr;
        Variant key;
        // A key held by reference is resolved first; anything but a string is refused, so there is
        // no access by position.
        if (FAILED(VariantCopyInd(key.get(), &Key)) || key.vt() != VT_BSTR)
            throwError(E_INVALID_CALL);
        const std::u16string_view name = viewOf(key.bstrValue());
        for (const auto& known : m_names) {
            // The first match wins. With both "Beta" and "beta" on disk, either spelling finds
            // "Beta", which sorts first.
            if (vb::StrComp(known, name, vb::Compare::Text) != 0)
                continue;
            // Opened with the listed name, not the caller's, so the key "BETA" yields a path
            // ending in "Beta".
            auto folder = CFolder::open(BuildPath(m_folderPath, known));
            if (!folder)
                throwError(E_PATH_NOT_FOUND);
            *ppfolder = folder.detach();
            return;
        }
        throwError(E_PATH_NOT_FOUND);
    });
}

HRESULT CFolders::get__NewEnum(IUnknown** ppenum)
{
    return methodFrame(this, IID_IFolderCollection, [&] {
        if (!ppenum)
            throwError(E_POINTER);
        *ppenum = nullptr;
        std::vector<Variant> folders;
        for (const auto& name : m_names) {
            // A folder gone since the listing is left out.
            if (auto folder = CFolder::open(BuildPath(m_folderPath, name)))
                folders.emplace_back(static_cast<IDispatch*>(folder.get()));
        }
        // These are shallow copies without references of their own; the variants in folders must
        // stay alive until the enumerator has been created.
        std::vector<VARIANT> values;
        for (const auto& folder : folders)
            values.push_back(*folder.get());
        ComPtr<IEnumVARIANT> enumerator;
        if (HRESULT hr = createEnumVariant(values, enumerator.put()); FAILED(hr))
            throwError(hr);
        *ppenum = enumerator.detach();
    });
}

// Counts the listed names, so it can exceed what the enumerator yields once a listed folder has
// gone.
HRESULT CFolders::get_Count(LONG* plCount)
{
    return methodFrame(this, IID_IFolderCollection, [&] {
        if (!plCount)
            throwError(E_POINTER);
        *plCount = static_cast<LONG>(m_names.size());
    });
}

} // namespace scripting
