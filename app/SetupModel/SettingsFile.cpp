#include "app/SetupModel/SettingsFile.h"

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

std::vector<BYTE> restOf(CArchive& archive)
{
    std::vector<BYTE> bytes;
    BYTE chunk[4096];
    for (UINT read = 0; (read = archive.Read(chunk, sizeof chunk)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + read);
    return bytes;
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

void SettingsFile::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        RecordWriter out;
        WriteVisitor fields(out);
        VisitFields(fields);
        archive.Write(out.bytes().data(), static_cast<UINT>(out.bytes().size()));
        return;
    }
    const auto bytes = restOf(archive);
    RecordReader in(bytes, m_fieldsOffset);
    in.enter(RecordName());
    try {
        if (ReadsVersion(GetLoadedMajorVersion()))
            ReadFields(in);
        else
            OnOtherVersion();
    } catch (const RecordError& error) {
        m_loadError = error;
        throw CArchiveException(CArchiveException::badIndex);
    }
    AfterLoad();
}

void SettingsFile::ReadFields(RecordReader& in)
{
    ReadVisitor fields(in);
    VisitFields(fields);
}
