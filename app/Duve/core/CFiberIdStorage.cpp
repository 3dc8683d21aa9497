/*
 * Keeps the identification entries in memory and writes them all to the file after each change.
 * LoadFrom must come first, since it supplies the path that later saves use. Load and Save rely on
 * Serialize for the fields and on the header and version set in the constructor.
 */
#include "app/Duve/core/CFiberIdStorage.h"

#include "app/SetupModel/SetupPath.h"

#include <cstring>

CFiberIdStorage::CFiberIdStorage()
{
    static constexpr char kHeader[] = "File Header FiberIdStorage Rera";
    SetHeader(reinterpret_cast<const BYTE*>(kHeader), static_cast<UINT>(std::strlen(kHeader)));
    SetMajorVersion(kMajorVersion);
    SetDefaults();
}

void CFiberIdStorage::SetDefaults()
{
    m_strName = CString();
    m_strNumber = kDefaultNumber;
    m_nOption = 0;
}

int CFiberIdStorage::LoadFrom(const CString& path)
{
    m_strPath = path;
    const auto file = FileSystemPath(path);
    // Defaults are set again after a failed load, so no values from before the call remain.
    if (!file || !Load(file->c_str()))
        SetDefaults();
    return 1;
}

void CFiberIdStorage::SaveName(const CString& name)
{
    m_strName = name;
    save();
}

void CFiberIdStorage::SaveNumber(const CString& number)
{
    m_strNumber = number;
    save();
}

void CFiberIdStorage::SaveOption(LONG option)
{
    m_nOption = option;
    save();
}

// Does nothing until LoadFrom has given a path.
void CFiberIdStorage::save()
{
    // A failed save keeps the values in memory; the next change tries again.
    if (m_strPath.IsEmpty())
        return;
    if (const auto file = FileSystemPath(m_strPath))
        Save(file->c_str());
}

void CFiberIdStorage::Serialize(CArchive& archive)
{
    // Reading must follow the same order and types; the option passes through int in both
    // directions.
    if (archive.IsStoring()) {
        archive << m_strName << m_strNumber << static_cast<int>(m_nOption);
        return;
    }
    // With another major version nothing is read and the members keep their present values.
    if (GetLoadedMajorVersion() != kMajorVersion)
        return;
    int option = 0;
    archive >> m_strName >> m_strNumber >> option;
    m_nOption = option;
}
