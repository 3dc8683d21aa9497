#pragma once
// The internal file access frame: the cable sections of one load or one save, and the file
// families that fill them from files or write them: TraceFileIO's formats through the library's
// exported functions, and the older tree layout through a tree file. Every result is a
// file-access code (0 or 61440 to 61475).

#include "files/TraceTranscoder/FileModel/CableData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace transcoder {

// The frame's file-type codes of what a load found.
enum class EFrameFileType : int {
    None = -1,
    Qvt270 = 0,
    Bellcore = 1,
    Qvt250 = 2,
    Tektronix = 3,
    LaserPrecision = 4,
    GnNettest = 5,
    BellcoreOthers = 6,
    Bellcore100 = 7,
};

class CDataAccess {
public:
    std::vector<std::unique_ptr<CCableData>> m_Cables;
    int m_CurrentCable = -1;
    std::string m_SoftwareVersion;

    // Index -1 (or the number of cables) appends a new empty cable and makes it current.
    CCableData& AppendCable(int index);
    void DeleteAllCables();
    CCableData* GetCurrentCable() const;

    // TraceFileIO's family. A library that cannot be loaded reads nothing (61463).
    std::uint32_t LoadTraceFile(const std::string& path, EFrameFileType& type);
    // Save formats of the library: 5 ".qvt250", 0 the ".qvt270" binary with its events.
    std::uint32_t SaveTraceFile(const std::string& path, const std::string& softwareVersion, std::int32_t format,
        bool overwrite);
    // What the last save's file does not hold: texts cut to the library's field widths, values
    // the format has no place for.
    const std::vector<std::string>& CutTexts() const { return m_CutTexts; }
    // What the reader found wrong with the file the last LoadTraceFile or LoadOlderTree refused;
    // empty when it said nothing.
    const std::string& ReadProblem() const { return m_ReadProblem; }
    // The older tree layout under its root key.
    std::uint32_t LoadOlderTree(const std::string& path, const std::string& root, IRegistryFile* tree);
    std::uint32_t SaveOlderTree(const std::string& path, const std::string& softwareVersion, const std::string& root,
        IRegistryFile* tree, bool overwrite);

private:
    void noteSpanTotalsLeftOut(const CCableData& cable);

    std::vector<std::string> m_CutTexts;
    std::string m_ReadProblem;
};

// The frame of one load or one save.
class CDataAccessManager {
public:
    // TraceFileIO's formats, then the older tree layout.
    std::uint32_t Open(const std::string& path, EFrameFileType& type);
    // Save codes: 0 the older tree layout, 3 ".qvt250", 4 ".qvt270"; any other code writes nothing.
    std::uint32_t Save(const std::string& path, const std::string& softwareVersion, int saveCode, bool overwrite);

    CDataAccess& Frame() { return m_Frame; }

private:
    CDataAccess m_Frame;
};

inline constexpr char kOlderTreeRoot[] = "DUVE TESTS";

// Splits a path into its folder (with the separator) and its file name.
void SplitPath(const std::string& path, std::string& folder, std::string& name);
// The file-access code of a system error or of a TraceFileIO result.
std::uint32_t SystemErrorToFileCode(std::uint32_t error);
// The file-access code of a tree file's HRESULT.
std::uint32_t TreeErrorToFileCode(HRESULT error);

} // namespace transcoder
