/*
 * Implements the root object of the scripting runtime as a thin layer over the path-name
 * functions, the drive table and CFolder. Path questions go through nameOf and yes-or-no questions
 * through answer, so argument handling and error reporting are alike within each group. The
 * remaining methods create drive, folder and collection objects and hand the caller the reference.
 * Failures are thrown inside methodFrame, which supplies the HRESULT that is returned.
 */
#include "platform/scripting/CFileSystemObject.h"

#include "platform/com/ComObject.h"
#include "platform/drives/DriveTable.h"
#include "platform/scripting/CDrive.h"
#include "platform/scripting/CDrives.h"
#include "platform/scripting/CFolder.h"
#include "platform/scripting/PathNames.h"

namespace scripting {

const ErrorSource& CFileSystemObject::errorSource()
{
    static const ErrorSource source{CLSID_FileSystemObject, &messageTable()};
    return source;
}

// Runs a text-to-text function on the path and copies its result out. A null BSTR arrives at the
// function as empty text, because viewOf maps it so; a null result pointer is rejected by putText.
template <class Name>
HRESULT CFileSystemObject::nameOf(BSTR path, BSTR* result, Name name)
{
    return methodFrame(this, IID_IFileSystem, [&] { putText(name(viewOf(path)), result); });
}

// The result pointer is checked before the test runs, so a null one costs no file-system access.
// VARIANT_TRUE is -1, not 1, hence the explicit choice instead of a cast from bool.
template <class Test>
HRESULT CFileSystemObject::answer(VARIANT_BOOL* result, Test test)
{
    return methodFrame(this, IID_IFileSystem, [&] {
        if (!result)
            throwError(E_POINTER);
        *result = test() ? VARIANT_TRUE : VARIANT_FALSE;
    });
}

HRESULT CFileSystemObject::get_Drives(IDriveCollection** ppdrives)
{
    return methodFrame(this, IID_IFileSystem, [&] {
        // ListDrives runs on each call, so a new collection shows drives that have come or gone
        // since an earlier one.
        if (!ppdrives)
            throwError(E_POINTER);
        *ppdrives = ComObject<CDrives>::make(drives::ListDrives()).detach();
    });
}

HRESULT CFileSystemObject::BuildPath(BSTR Path, BSTR Name, BSTR* pbstrResult)
{
    // The qualification is needed: inside the class a bare BuildPath would find this method and
    // not the free function.
    return methodFrame(this, IID_IFileSystem, [&] { putText(scripting::BuildPath(viewOf(Path), viewOf(Name)), pbstrResult); });
}

HRESULT CFileSystemObject::GetDriveName(BSTR Path, BSTR* pbstrResult) { return nameOf(Path, pbstrResult, DriveName); }
HRESULT CFileSystemObject::GetParentFolderName(BSTR Path, BSTR* pbstrResult) { return nameOf(Path, pbstrResult, ParentFolderName); }
HRESULT CFileSystemObject::GetFileName(BSTR Path, BSTR* pbstrResult) { return nameOf(Path, pbstrResult, FileName); }
HRESULT CFileSystemObject::GetBaseName(BSTR Path, BSTR* pbstrResult) { return nameOf(Path, pbstrResult, BaseName); }
HRESULT CFileSystemObject::GetExtensionName(BSTR Path, BSTR* pbstrResult) { return nameOf(Path, pbstrResult, ExtensionName); }

HRESULT CFileSystemObject::DriveExists(BSTR DriveSpec, VARIANT_BOOL* pfExists)
{
    return answer(pfExists, [&] {
        const auto letter = LetterOfDriveName(viewOf(DriveSpec));
        // A malformed name answers false and raises no error, unlike GetDrive. The && also keeps
        // an empty optional from being dereferenced.
        return letter && drives::DriveOfLetter(*letter).has_value();
    });
}

HRESULT CFileSystemObject::FileExists(BSTR FileSpec, VARIANT_BOOL* pfExists)
{
    return answer(pfExists, [&] { return FileIsThere(viewOf(FileSpec)); });
}

HRESULT CFileSystemObject::FolderExists(BSTR FolderSpec, VARIANT_BOOL* pfExists)
{
    return answer(pfExists, [&] { return FolderIsThere(viewOf(FolderSpec)); });
}

HRESULT CFileSystemObject::GetDrive(BSTR DriveSpec, IDrive** ppdrive)
{
    return methodFrame(this, IID_IFileSystem, [&] {
        if (!ppdrive)
            throwError(E_POINTER);
        *ppdrive = nullptr;
        // Two failures are kept apart: "CC" is no drive name and gives E_INVALID_CALL, while "Q:"
        // without such a drive gives E_DEVICE_UNAVAILABLE.
        const auto letter = LetterOfDriveName(viewOf(DriveSpec));
        if (!letter)
            throwError(E_INVALID_CALL);
        auto drive = drives::DriveOfLetter(*letter);
        if (!drive)
            throwError(E_DEVICE_UNAVAILABLE);
        *ppdrive = ComObject<CDrive>::make(std::move(*drive)).detach();
    });
}

HRESULT CFileSystemObject::GetFolder(BSTR FolderPath, IFolder** ppfolder)
{
    return methodFrame(this, IID_IFileSystem, [&] {
        if (!ppfolder)
            throwError(E_POINTER);
        *ppfolder = nullptr;
        // CFolder::open returns null for a missing path and for a file alike, so both end as
        // E_PATH_NOT_FOUND.
        auto folder = CFolder::open(viewOf(FolderPath));
        if (!folder)
            throwError(E_PATH_NOT_FOUND);
        *ppfolder = folder.detach();
    });
}

} // namespace scripting
