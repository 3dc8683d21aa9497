/*
 * Declares the object scripts start from, which declares no fields: each call works from its
 * arguments, the drive table and the file system. Objects it returns carry their own path or drive
 * entry and do not refer back to it.
 */
#pragma once
// The file-system object: drives, folders and path names. Paths are Windows paths on the drives
// of the drive table ("C:\", "D:\traces") or paths of the file system itself ("/tmp").

#include "platform/com/MethodFrame.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/scripting/Scripting.h"
#include "platform/scripting/ScriptingModule.h"

namespace scripting {

class CFileSystemObject : public ObjectRoot,
                          public DispatchImpl<IFileSystem>,
                          public SupportsErrorInfo<IFileSystem>,
                          public ReportsErrors<CFileSystemObject>,
                          public ScriptingObject {
public:
    using Interfaces = InterfaceList<IFileSystem, Entry<IDispatch, IFileSystem>, ISupportErrorInfo>;

    static const ErrorSource& errorSource();

    HRESULT get_Drives(IDriveCollection** ppdrives) override;
    HRESULT BuildPath(BSTR Path, BSTR Name, BSTR* pbstrResult) override;
    HRESULT GetDriveName(BSTR Path, BSTR* pbstrResult) override;
    HRESULT GetParentFolderName(BSTR Path, BSTR* pbstrResult) override;
    HRESULT GetFileName(BSTR Path, BSTR* pbstrResult) override;
    HRESULT GetBaseName(BSTR Path, BSTR* pbstrResult) override;
    HRESULT GetExtensionName(BSTR Path, BSTR* pbstrResult) override;
    // The three Exists methods give a missing or malformed name as VARIANT_FALSE with success; the
    // Get methods below turn the same case into an error.
    HRESULT DriveExists(BSTR DriveSpec, VARIANT_BOOL* pfExists) override;
    HRESULT FileExists(BSTR FileSpec, VARIANT_BOOL* pfExists) override;
    HRESULT FolderExists(BSTR FolderSpec, VARIANT_BOOL* pfExists) override;
    HRESULT GetDrive(BSTR DriveSpec, IDrive** ppdrive) override;
    HRESULT GetFolder(BSTR FolderPath, IFolder** ppfolder) override;

private:
    // Both templates are defined in the .cpp file, so they can be instantiated just there. Name is
    // called with a text view and returns the text to hand out.
    template <class Name>
    HRESULT nameOf(BSTR path, BSTR* result, Name name);
    // Test takes no arguments and its result is read as a bool.
    template <class Test>
    HRESULT answer(VARIANT_BOOL* result, Test test);
};

} // namespace scripting
