/*
 * Loads and saves setup records as a 16-bit version followed by fields. Load fetches the bytes and
 * hands them to LoadImage, which reads them into a clone and assigns the clone only on success.
 * Reading, writing and resetting to defaults all walk the same VisitFields table with different
 * visitors, so a change to the table changes all three. Another version is not an error at the top
 * level: the record applies its own rule, and the load succeeds with m_readFields false.
 */
#include "app/SetupModel/COTDRSerialize.h"

#include "app/SetupModel/DamagedSettings.h"
#include "app/SetupModel/RecordVisitors.h"
#include "app/SetupModel/SetupPath.h"
#include "platform/com/AtomicFile.h"
#include "platform/com/BoundedRead.h"

#include <cerrno>
#include <cstring>
#include <string>

BOOL COTDRSerialize::Load(LPCTSTR path, CFileException* error)
{
    const auto file = path && *path ? FileSystemPath(path) : std::nullopt;
    if (path && *path && !file)
        return refuse(RecordError(RecordName(), 0, "the path names no drive"));
    // No setup file comes near the bound: a larger one, or a device that never ends, is refused
    // without reading it whole.
    const auto read = file ? ReadFileWithin(*file, { kLargestSetupFile, 0, nullptr }) : BoundedRead {};
    if (read.m_outcome == BoundedReadOutcome::TooLarge)
        return refuse(RecordError(RecordName(), 0, "the file is larger than any setup file"));
    if (read.m_outcome == BoundedReadOutcome::Failed) {
        // Without a path there is no read error to pass on, so ENOENT stands in. The caller's
        // exception is filled only in this branch; other refusals are told through GetLoadError
        // alone.
        const int failure = file ? read.m_error : ENOENT;
        if (error)
            *error = CFileException(CFileException::OsErrorToException(failure), failure, path);
        return refuse(RecordError(RecordName(), 0,
            failure == ENOENT ? "the file cannot be opened" : "the file cannot be read (" + std::string(std::strerror(failure)) + ")"));
    }
    return LoadImage(read.m_bytes);
}

BOOL COTDRSerialize::LoadImage(std::span<const BYTE> bytes)
{
    auto copy = CloneRecord();
    RecordReader in(bytes);
    bool read = false;
    try {
        read = copy->Read(in);
    } catch (const RecordError& error) {
        return refuse(error);
    }
    // The assignment may also overwrite the base's load results with those of the clone, so this
    // load's results are set after it.
    AssignRecord(*copy);
    m_loadedVersion = copy->m_loadedVersion;
    m_loadError.reset();
    m_readFields = read;
    m_unreadBytes = in.left();
    return TRUE;
}

BOOL COTDRSerialize::refuse(RecordError error)
{
    // Only the error is recorded; m_readFields and m_unreadBytes still describe the last
    // successful load.
    m_loadError = std::move(error);
    return FALSE;
}

std::vector<BYTE> COTDRSerialize::SaveImage()
{
    RecordWriter out;
    Write(out);
    return out.bytes();
}

BOOL COTDRSerialize::Save(LPCTSTR path, CFileException* error)
{
    const auto file = path && *path ? FileSystemPath(path) : std::nullopt;
    // A missing path and one that cannot be resolved both count as ENOENT, and nothing is written.
    const int failure = file ? WriteFileAtomically(*file, SaveImage()) : ENOENT;
    if (failure == 0)
        return TRUE;
    if (error)
        *error = CFileException(CFileException::OsErrorToException(failure), failure, path);
    return FALSE;
}

BOOL COTDRSerialize::SaveIfPath(LPCTSTR path)
{
    if (!path || !*path)
        return FALSE;
    return Save(path);
}

BOOL COTDRSerialize::LoadOrSetAside(LPCTSTR path)
{
    // Load must be tested first, since m_readFields is stale after a refusal. A successful load
    // clears m_loadError, so its absence below means the file was of another version.
    if (Load(path) && m_readFields)
        return TRUE;
    SetDamagedSettingsAside(path, m_loadError ? std::string(m_loadError->what()) : OtherVersionText(m_loadedVersion));
    return FALSE;
}

BOOL COTDRSerialize::LoadOrDefault(LPCTSTR path)
{
    if (LoadOrSetAside(path))
        return TRUE;
    // A file of another version has had the record's rule for it.
    if (m_loadError)
        SetDefaults();
    return FALSE;
}

void COTDRSerialize::SetDefaults()
{
    DefaultsVisitor defaults;
    VisitFields(defaults);
}

bool COTDRSerialize::Read(RecordReader& in)
{
    in.enter(RecordName());
    const auto at = in.offset();
    const auto unsure = in.takeUnsure();
    m_loadedVersion = in.u16();
    // A doubt noted earlier by the reader becomes an error only if the version here does not
    // match; the error points at the version's offset.
    if (!unsure.empty() && m_loadedVersion != m_version)
        in.failAt(at, unsure + ", or " + RecordName() + " has version " + std::to_string(m_loadedVersion));
    const bool read = ReadFields(in, m_loadedVersion);
    in.leave();
    return read;
}

bool COTDRSerialize::ReadFields(RecordReader& in, WORD version)
{
    // Only the version has been consumed at this point; the other version's fields stay unread.
    if (version != m_version) {
        OnOtherVersion();
        return false;
    }
    ReadVisitor fields(in);
    VisitFields(fields);
    return true;
}

void COTDRSerialize::Write(RecordWriter& out)
{
    // The record's current version is written, not the one last loaded.
    out.u16(m_version);
    WriteFields(out);
}

void COTDRSerialize::WriteFields(RecordWriter& out)
{
    WriteVisitor fields(out);
    VisitFields(fields);
}
