#include "app/SetupModel/COTDRSerialize.h"

#include "app/SetupModel/RecordVisitors.h"
#include "app/SetupModel/SetupPath.h"
#include "platform/com/AtomicFile.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Far above any setup file; a larger file is refused before it is read.
constexpr std::uintmax_t kLargestFile = 16u << 20;

std::optional<std::vector<BYTE>> readWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::vector<BYTE>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace

BOOL COTDRSerialize::Load(LPCTSTR path, CFileException* error)
{
    const auto file = path && *path ? FileSystemPath(path) : std::nullopt;
    if (path && *path && !file)
        return refuse(RecordError(RecordName(), 0, "the path names no drive"));
    std::error_code failure;
    if (file && std::filesystem::file_size(*file, failure) > kLargestFile && !failure)
        return refuse(RecordError(RecordName(), 0, "the file is larger than any setup file"));
    const auto bytes = file ? readWholeFile(*file) : std::nullopt;
    if (!bytes) {
        if (error)
            *error = CFileException(CFileException::fileNotFound, ENOENT, path);
        return refuse(RecordError(RecordName(), 0, "the file cannot be opened"));
    }
    return LoadImage(*bytes);
}

BOOL COTDRSerialize::LoadImage(std::span<const BYTE> bytes)
{
    auto copy = CloneRecord();
    RecordReader in(bytes);
    try {
        copy->Read(in);
    } catch (const RecordError& error) {
        return refuse(error);
    }
    AssignRecord(*copy);
    m_loadedVersion = copy->m_loadedVersion;
    m_loadError.reset();
    return TRUE;
}

BOOL COTDRSerialize::refuse(RecordError error)
{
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

BOOL COTDRSerialize::LoadOrDefault(LPCTSTR path)
{
    if (Load(path))
        return TRUE;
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
    if (!unsure.empty() && m_loadedVersion != m_version)
        in.failAt(at, unsure + ", or " + RecordName() + " has version " + std::to_string(m_loadedVersion));
    const bool read = ReadFields(in, m_loadedVersion);
    in.leave();
    return read;
}

bool COTDRSerialize::ReadFields(RecordReader& in, WORD version)
{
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
    out.u16(m_version);
    WriteFields(out);
}

void COTDRSerialize::WriteFields(RecordWriter& out)
{
    WriteVisitor fields(out);
    VisitFields(fields);
}
