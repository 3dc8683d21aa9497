/*
 * Holds the version check, content list, path mapping and header text shared by the settings
 * records.
 */
#include "print/qvtpr16/PrintSetupBody.h"

#include "platform/drives/DriveTable.h"

#include <QString>

#include <cstring>
#include <optional>
#include <string>

namespace qvtp {

bool ReadsBody(const CSerialize& record)
{
    if (record.GetLoadedMajorVersion() != record.GetMajorVersion())
        return false;
    if (record.GetLoadedMinorVersion() > record.GetMinorVersion())
        return false;
    // Revisions compare as signed bytes: a loaded 0xFF counts as -1 and so is not newer than 0. At
    // an older minor version the revision is ignored.
    return !(record.GetLoadedMinorVersion() == record.GetMinorVersion()
        && static_cast<signed char>(record.GetLoadedRevision()) > static_cast<signed char>(record.GetRevision()));
}

void SerializeContent(CArchive& archive, std::vector<int>& content)
{
    // One function handles both directions, so the count and codes are written and read in the
    // same order.
    if (archive.IsStoring()) {
        archive << static_cast<int>(content.size());
        for (int code : content)
            archive << code;
        return;
    }
    int count = 0;
    archive >> count;
    // Old entries are dropped first, so loading replaces the list.
    content.clear();
    for (int i = 0; i < count; ++i) {
        int code = 0;
        archive >> code;
        content.push_back(code);
    }
}

namespace {

std::optional<std::string> nativePath(const CString& path)
{
    return drives::NativePath(QString::fromUtf8(path.GetString()).toStdU16String());
}

} // namespace

int LoadRecord(CSerialize& record, const CString& path)
{
    const auto native = nativePath(path);
    // An unmapped path gives 0 without Load being called.
    return native && record.Load(native->c_str()) ? 1 : 0;
}

int SaveRecord(CSerialize& record, const CString& path)
{
    const auto native = nativePath(path);
    return native && record.Save(native->c_str()) ? 1 : 0;
}

void SetHeaderText(CSerialize& record, const char* text)
{
    // The length excludes the terminating null.
    record.SetHeader(reinterpret_cast<const BYTE*>(text), static_cast<UINT>(std::strlen(text)));
}

} // namespace qvtp
