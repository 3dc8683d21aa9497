#include "app/SetupModel/SettingsFile.h"

#include "app/SetupModel/DamagedSettings.h"
#include "app/SetupModel/RecordVisitors.h"
#include "app/SetupModel/SetupPath.h"

#include <cerrno>
#include <cstring>

namespace {

BOOL noDrive(LPCTSTR path, CFileException* error)
{
    if (error)
        *error = CFileException(CFileException::badPath, ENOENT, path);
    return FALSE;
}

} // namespace

SettingsFile::SettingsFile(const char* header, WORD majorVersion)
    : m_fieldsOffset(*header ? kHeaderSize + (majorVersion != 0 ? 5 : 0) : 0)
{
    SetHeader(reinterpret_cast<const BYTE*>(header), static_cast<UINT>(std::strlen(header) + 1));
    SetMajorVersion(majorVersion);
}

BOOL SettingsFile::Load(LPCTSTR path, CFileException* error)
{
    const auto native = FileSystemPath(path ? path : "");
    return native ? CSerialize::Load(native->c_str(), error) : noDrive(path, error);
}

BOOL SettingsFile::Save(LPCTSTR path, CFileException* error)
{
    const auto native = FileSystemPath(path ? path : "");
    return native ? CSerialize::Save(native->c_str(), error) : noDrive(path, error);
}

BOOL SettingsFile::LoadFile(LPCTSTR path)
{
    m_loadError.reset();
    if (Load(path))
        return TRUE;
    if (!m_loadError)
        m_loadError = RecordError(RecordName(), 0, "the file cannot be opened or is not of this kind");
    return FALSE;
}

BOOL SettingsFile::LoadFileOrSetAside(LPCTSTR path)
{
    if (LoadFile(path) && m_readFields)
        return TRUE;
    SetDamagedSettingsAside(path, m_loadError ? std::string(m_loadError->what()) : OtherVersionText(GetLoadedMajorVersion()));
    return FALSE;
}

void SettingsFile::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        RecordWriter out;
        WriteVisitor fields(out);
        VisitFields(fields);
        archive.Write(out.bytes().data(), static_cast<UINT>(out.bytes().size()));
        return;
    }
    std::vector<BYTE> bytes;
    if (!ReadRestWithin(archive, bytes)) {
        m_loadError = RecordError(RecordName(), 0, "the file is larger than any settings file");
        throw CArchiveException(CArchiveException::badIndex);
    }
    RecordReader in(bytes, m_fieldsOffset);
    in.enter(RecordName());
    try {
        m_readFields = ReadsVersion(GetLoadedMajorVersion());
        if (m_readFields)
            ReadFields(in);
        else
            OnOtherVersion();
    } catch (const RecordError& error) {
        m_loadError = error;
        throw CArchiveException(CArchiveException::badIndex);
    }
    m_unreadBytes = m_readFields ? in.left() : 0;
    AfterLoad();
}

void SettingsFile::ReadFields(RecordReader& in)
{
    ReadVisitor fields(in);
    VisitFields(fields);
}
