/*
 * Declares the object that answers for one drive. It is built from one table entry, which it keeps
 * unchanged, and hands out its properties through IDrive. Those that need the disk depend on
 * requireReady.
 */
#pragma once
// A drive of the drive table. Its volume, file system, serial number and sizes fail with "Disk
// not ready" while its file system does not answer.

#include "platform/com/MethodFrame.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/drives/DriveTable.h"
#include "platform/scripting/Scripting.h"
#include "platform/scripting/ScriptingModule.h"

namespace scripting {

class CDrive : public ObjectRoot,
               public DispatchImpl<IDrive>,
               public SupportsErrorInfo<IDrive>,
               public ReportsErrors<CDrive>,
               public ScriptingObject {
public:
    using Interfaces = InterfaceList<IDrive, Entry<IDispatch, IDrive>, ISupportErrorInfo>;

    static const ErrorSource& errorSource();

    // Taken by value, so a collection can pass a copy of an entry it keeps while GetDrive moves in
    // one it no longer needs.
    explicit CDrive(drives::DriveEntry drive) : m_drive(std::move(drive)) { }

    HRESULT get_Path(BSTR* pbstrPath) override;
    HRESULT get_DriveLetter(BSTR* pbstrLetter) override;
    HRESULT get_ShareName(BSTR* pbstrShareName) override;
    HRESULT get_DriveType(LONG* pdt) override;
    HRESULT get_RootFolder(IFolder** ppfolder) override;
    HRESULT get_AvailableSpace(VARIANT* pvarAvail) override;
    HRESULT get_FreeSpace(VARIANT* pvarFree) override;
    HRESULT get_TotalSize(VARIANT* pvarTotal) override;
    HRESULT get_VolumeName(BSTR* pbstrName) override;
    HRESULT get_FileSystem(BSTR* pbstrFileSystem) override;
    HRESULT get_SerialNumber(LONG* pulSerialNumber) override;
    HRESULT get_IsReady(VARIANT_BOOL* pfReady) override;

private:
    // It returns no result, so a failure has to leave it as an exception.
    void requireReady() const;
    // The pointer to member chooses which figure of drives::Space is put into out, so one method
    // can serve several size properties.
    HRESULT putSize(VARIANT* out, ULONGLONG drives::Space::*field);

    const drives::DriveEntry m_drive;
};

} // namespace scripting
