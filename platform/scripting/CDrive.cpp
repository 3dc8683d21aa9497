/*
 * Answers a script's questions about one drive from the stored m_drive and the drives functions.
 * The interface methods run their work inside methodFrame and return its result, so the lambdas
 * report failure through throwError and not through a return value. Path, letter, share name and
 * type are answered without asking whether the drive is ready. Volume name, file system and serial
 * number go through requireReady first, and the sizes depend on drives::SpaceOf finding the drive.
 */
#include "platform/scripting/CDrive.h"

#include "platform/com/Variant.h"
#include "platform/com/VariantValue.h"
#include "platform/scripting/CFolder.h"

namespace scripting {

// Built on the first call and shared by the drive objects. It stores the address of the message
// table, which therefore has to outlive it.
const ErrorSource& CDrive::errorSource()
{
    static const ErrorSource source{CLSID_FileSystemObject, &messageTable()};
    return source;
}

void CDrive::requireReady() const
{
    if (!drives::IsReady(m_drive))
        throwError(E_DISK_NOT_READY);
}

HRESULT CDrive::get_Path(BSTR* pbstrPath)
{
    return methodFrame(this, IID_IDrive, [&] { putText(std::u16string{m_drive.letter, u':'}, pbstrPath); });
}

HRESULT CDrive::get_DriveLetter(BSTR* pbstrLetter)
{
    // The parentheses matter: they ask for one copy of the letter, while braces would make a
    // string of the character 1 followed by the letter.
    return methodFrame(this, IID_IDrive, [&] { putText(std::u16string(1, m_drive.letter), pbstrLetter); });
}

HRESULT CDrive::get_ShareName(BSTR* pbstrShareName)
{
    return methodFrame(this, IID_IDrive, [&] { putText({}, pbstrShareName); });
}

// The enumerator's number goes straight to the script, so renumbering the kinds would change what
// scripts see.
HRESULT CDrive::get_DriveType(LONG* pdt)
{
    return methodFrame(this, IID_IDrive, [&] {
        if (!pdt)
            throwError(E_POINTER);
        *pdt = static_cast<LONG>(m_drive.kind);
    });
}

HRESULT CDrive::get_RootFolder(IFolder** ppfolder)
{
    return methodFrame(this, IID_IDrive, [&] {
        if (!ppfolder)
            throwError(E_POINTER);
        *ppfolder = nullptr;
        // The output is already null at this point, so a failed open leaves no stray pointer.
        // Letter C gives "C:\", with the backslash that means the root. On success, detach passes
        // the reference to the caller, who must release it.
        auto folder = CFolder::open(std::u16string{m_drive.letter, u':', u'\\'});
        if (!folder)
            throwError(E_DISK_NOT_READY);
        *ppfolder = folder.detach();
    });
}

// The three size getters share this body, and the member pointer selects which number of the space
// record is returned.
HRESULT CDrive::putSize(VARIANT* out, ULONGLONG drives::Space::*field)
{
    return methodFrame(this, IID_IDrive, [&] {
        if (!out)
            throwError(E_POINTER);
        // Leaves a valid empty variant if the drive turns out not to be ready. It does not release
        // earlier contents, so the caller must not pass a variant that still owns something.
        VariantInit(out);
        const auto space = drives::SpaceOf(m_drive.root);
        if (!space)
            throwError(E_DISK_NOT_READY);
        // The runtime gives sizes as doubles: they pass 2^31 bytes.
        *out = Variant(static_cast<double>((*space).*field)).detach();
    });
}

HRESULT CDrive::get_AvailableSpace(VARIANT* pvarAvail) { return putSize(pvarAvail, &drives::Space::available); }
HRESULT CDrive::get_FreeSpace(VARIANT* pvarFree) { return putSize(pvarFree, &drives::Space::free); }
HRESULT CDrive::get_TotalSize(VARIANT* pvarTotal) { return putSize(pvarTotal, &drives::Space::total); }

HRESULT CDrive::get_VolumeName(BSTR* pbstrName)
{
    return methodFrame(this, IID_IDrive, [&] {
        requireReady();
        putText(m_drive.volumeName, pbstrName);
    });
}

HRESULT CDrive::get_FileSystem(BSTR* pbstrFileSystem)
{
    return methodFrame(this, IID_IDrive, [&] {
        requireReady();
        // The file system name is held as UTF-8, while a BSTR carries UTF-16.
        putText(utf8ToUtf16(m_drive.fileSystem), pbstrFileSystem);
    });
}

HRESULT CDrive::get_SerialNumber(LONG* pulSerialNumber)
{
    return methodFrame(this, IID_IDrive, [&] {
        // Checked before readiness, so a null pointer gives E_POINTER even for a drive that is not
        // ready.
        if (!pulSerialNumber)
            throwError(E_POINTER);
        requireReady();
        *pulSerialNumber = 0;
    });
}

// Does not use requireReady, because here a drive that is not ready is an answer, VARIANT_FALSE,
// and not an error.
HRESULT CDrive::get_IsReady(VARIANT_BOOL* pfReady)
{
    return methodFrame(this, IID_IDrive, [&] {
        if (!pfReady)
            throwError(E_POINTER);
        *pfReady = drives::IsReady(m_drive) ? VARIANT_TRUE : VARIANT_FALSE;
    });
}

} // namespace scripting
