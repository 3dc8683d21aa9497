/*
 * Implements a folder object that holds nothing but its path text, together with the two checks
 * for folders and files. CFolder::open is the gate: it checks that the folder is there and settles
 * the form of the path before an object is made. Name, parent and root state are then worked out
 * from that text, while the parent and the sub-folders are looked up on disk at each call.
 */
#include "platform/scripting/CFolder.h"

#include "platform/com/ComObject.h"
#include "platform/drives/DriveTable.h"
#include "platform/scripting/CFolders.h"
#include "platform/scripting/PathNames.h"

#include <filesystem>

namespace scripting {

namespace {

std::filesystem::file_status statusOf(std::u16string_view path)
{
    const auto native = drives::NativePath(path);
    // A path without a native form, or with an empty one, counts as not found, so the empty path
    // names no folder.
    if (!native || native->empty())
        return std::filesystem::file_status(std::filesystem::file_type::not_found);
    // This overload does not throw. The error itself is dropped because the returned status
    // already shows that no directory was determined.
    std::error_code error;
    return std::filesystem::status(*native, error);
}

} // namespace

bool FolderIsThere(std::u16string_view path) { return std::filesystem::is_directory(statusOf(path)); }

bool FileIsThere(std::u16string_view path)
{
    // One status answers both questions, so they cannot disagree. Whatever exists and is no
    // directory counts as a file, devices included.
    const auto status = statusOf(path);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

const ErrorSource& CFolder::errorSource()
{
    static const ErrorSource source{CLSID_FileSystemObject, &messageTable()};
    return source;
}

ComPtr<IFolder> CFolder::open(std::u16string_view path)
{
    if (!FolderIsThere(path))
        return nullptr;
    std::u16string trimmed = WithoutTrailingSeparators(path);
    // "D:" becomes "D:\", so a drive's folder carries its root separator. "D:\traces\" was already
    // cut to "D:\traces", and "D:\" keeps its separator as part of the root.
    if (trimmed.size() == 2 && trimmed[1] == u':')
        trimmed += u'\\';
    return ComObject<CFolder>::make(std::move(trimmed));
}

HRESULT CFolder::get_Path(BSTR* pbstrPath)
{
    return methodFrame(this, IID_IFolder, [&] { putText(m_path, pbstrPath); });
}

HRESULT CFolder::get_Name(BSTR* pbstrName)
{
    return methodFrame(this, IID_IFolder, [&] { putText(FileName(m_path), pbstrName); });
}

HRESULT CFolder::get_IsRootFolder(VARIANT_BOOL* pfRootFolder)
{
    return methodFrame(this, IID_IFolder, [&] {
        // Decided from the text alone: "D:\" has no parent text and is a root, "D:\traces" has
        // "D:\" and is not.
        if (!pfRootFolder)
            throwError(E_POINTER);
        *pfRootFolder = ParentFolderName(m_path).empty() ? VARIANT_TRUE : VARIANT_FALSE;
    });
}

HRESULT CFolder::get_SubFolders(IFolderCollection** ppfolders)
{
    return methodFrame(this, IID_IFolder, [&] {
        if (!ppfolders)
            throwError(E_POINTER);
        *ppfolders = nullptr;
        // The listing is taken now, and it fails if the folder has been removed since this object
        // was opened.
        auto folders = CFolders::of(m_path);
        if (!folders)
            throwError(E_PATH_NOT_FOUND);
        *ppfolders = folders.detach();
    });
}

HRESULT CFolder::get_ParentFolder(IFolder** ppfolder)
{
    return methodFrame(this, IID_IFolder, [&] {
        if (!ppfolder)
            throwError(E_POINTER);
        *ppfolder = nullptr;
        const std::u16string parent = ParentFolderName(m_path);
        if (parent.empty())
            return; // a root has none (Nothing)
        // Going through open checks the disk again, so a parent that has vanished is an error and
        // not a stale object.
        auto folder = open(parent);
        if (!folder)
            throwError(E_PATH_NOT_FOUND);
        *ppfolder = folder.detach();
    });
}

} // namespace scripting
