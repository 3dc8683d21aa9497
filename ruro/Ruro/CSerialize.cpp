/*
 * Stores an object in a file and reads it back, restoring the object if reading fails. Save goes
 * through writeTo and Load through readFrom, which must handle header, version and fields in the
 * same order. Both end in the virtual Serialize, where a derived class adds its fields. Load takes
 * an in-memory image of the object first, using that same Serialize.
 */
#include "ruro/Ruro/CSerialize.h"

#include "ruro/Ruro/MemoryFile.h"

#include <algorithm>
#include <tuple>

IMPLEMENT_SERIAL(CSerialize, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr int kArchiveBuffer = 4096;

} // namespace

// Clearing first pads a short header with zeros and makes a null pointer remove it; bytes beyond
// kHeaderSize are ignored.
void CSerialize::SetHeader(const BYTE* bytes, UINT length)
{
    m_header.fill(0);
    if (bytes)
        std::copy_n(bytes, std::min(length, kHeaderSize), m_header.begin());
}

BOOL CSerialize::Save(LPCSTR path, CFileException* error)
{
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, error))
        return FALSE;
    CArchive archive(&file, CArchive::store, kArchiveBuffer);
    writeTo(archive);
    // Closing the archive flushes its buffer into the file, so it has to come before closing the
    // file.
    archive.Close();
    file.Close();
    return TRUE;
}

BOOL CSerialize::Load(LPCSTR path, CFileException* error)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareExclusive, error))
        return FALSE;
    auto before = snapshot();
    auto loaded = std::tuple(m_loadedMajorVersion, m_loadedMinorVersion, m_loadedRevision);
    try {
        CArchive archive(&file, CArchive::load, kArchiveBuffer);
        // A header mismatch needs no restore, because nothing has been read into the object's
        // members yet.
        if (!readFrom(archive))
            return FALSE;
        archive.Close();
    } catch (const CException&) {
        // A truncated or corrupt file: what was read so far must not stay in the object.
        restore(before, loaded);
        return FALSE;
    }
    return TRUE;
}

// The version is written only behind a header. Loading decides by this object's own header and
// version, not by the file, so both must be set as they were for saving.
void CSerialize::writeTo(CArchive& archive)
{
    if (hasHeader()) {
        archive.Write(m_header.data(), kHeaderSize);
        if (hasVersion())
            SerializeMajMinRev(archive);
    }
    Serialize(archive);
}

bool CSerialize::readFrom(CArchive& archive)
{
    if (hasHeader()) {
        if (!CheckHeader(archive))
            return false;
        if (hasVersion())
            SerializeMajMinRev(archive);
    }
    Serialize(archive);
    return true;
}

// The object's image in its own current layout, read back with the loaded version set to the
// object's version so that a derived Serialize takes the current layout.
std::vector<BYTE> CSerialize::snapshot()
{
    MemoryFile memory;
    CArchive archive(&memory, CArchive::store, kArchiveBuffer);
    Serialize(archive);
    archive.Close();
    return memory.bytes();
}

// Serialize may overwrite the loaded version while reading the image, so the values from before
// the load are put back last.
void CSerialize::restore(const std::vector<BYTE>& image, const LoadedVersion& loaded)
{
    m_loadedMajorVersion = m_majorVersion;
    m_loadedMinorVersion = m_minorVersion;
    m_loadedRevision = m_revision;
    MemoryFile memory(image);
    CArchive archive(&memory, CArchive::load, kArchiveBuffer);
    Serialize(archive);
    std::tie(m_loadedMajorVersion, m_loadedMinorVersion, m_loadedRevision) = loaded;
}

void CSerialize::Serialize(CArchive& archive) { SerializeMajMinRev(archive); }

void CSerialize::SerializeMajMinRev(CArchive& archive)
{
    if (archive.IsLoading()) {
        archive >> m_loadedMajorVersion >> m_loadedMinorVersion >> m_loadedRevision;
        return;
    }
    archive << m_majorVersion << m_minorVersion << m_revision;
}

// Consumes the header bytes as it compares them, leaving the archive right behind the header on
// success. It stops at the first difference.
BOOL CSerialize::CheckHeader(CArchive& archive)
{
    for (BYTE expected : m_header) {
        BYTE byte = 0;
        archive >> byte;
        if (byte != expected)
            return FALSE;
    }
    return TRUE;
}
