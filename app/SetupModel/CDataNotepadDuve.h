#pragma once
// The notepad of a trace: 64 numbered lines (identification, job data, comment) and their file,
// "DUVE.NPD": records of a 16-bit line number, a 16-bit length and the line's single-byte text,
// ended by the line number 32000.

#include "platform/framework/CFile.h"
#include "platform/framework/CString.h"

#include <array>
#include <span>
#include <string>
#include <vector>

class CDataNotepadDuve {
public:
    static constexpr int kLineCount = 64;
    static constexpr SHORT kEnd = 32000;
    // The longest line a file holds; longer lines are cut on writing and skipped on reading.
    static constexpr int kLongestLine = 1999;
    enum Line {
        LocationA = 0,
        LocationB = 1,
        CableId = 2,
        FiberId = 3,
        FileName = 4,
        CableMaker = 5,
        FiberType = 7,
        SubsetId = 8,
        JobId = 9,
        TestDate = 10,
        TestTime = 11,
        Contractor = 12,
        Customer = 13,
        Reason = 14,
        OperatorA = 15,
        OperatorB = 16,
        UnitA = 17,
        SerialNumberA = 19,
        Comment = 29,
        Information = 62,
        ColorId = 63
    };

    CDataNotepadDuve() = default;
    virtual ~CDataNotepadDuve() = default;

    // `exclusions`: line numbers ended by 32000; none excludes nothing.
    virtual BOOL WriteTo(CFile& file, const SHORT* exclusions);
    virtual bool SaveFile(LPCTSTR path, const SHORT* exclusions);
    virtual BOOL ReadFrom(CFile& file);
    virtual bool LoadFile(LPCTSTR path);
    virtual void ClearExcept(const SHORT* exclusions);
    virtual void StampDateTime();

    std::vector<BYTE> Image(const SHORT* exclusions) const;
    // Reads records until the end record, a line number outside 0 to 63, a negative length or
    // the end of the bytes; the lines read before stay.
    void ReadImage(std::span<const BYTE> bytes);
    // Why the last read stopped before an end record; empty when it found one.
    const std::string& ReadProblem() const { return m_readProblem; }

    CString& operator[](int line) { return m_lines.at(static_cast<std::size_t>(line)); }
    const CString& operator[](int line) const { return m_lines.at(static_cast<std::size_t>(line)); }

private:
    std::array<CString, kLineCount> m_lines;
    std::string m_readProblem;
};
