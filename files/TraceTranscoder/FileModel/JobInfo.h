/*
 * Holds six texts and a byte with one modified bit for each, loaded from and saved to either a key
 * tree or the file-access library. The setters are the way in for callers and for both loads, and
 * the const Write overloads change neither texts nor bits.
 */
#pragma once
// The job texts of a trace.

#include "files/TraceTranscoder/FileModel/TreeAccess.h"

#include <cstdint>
#include <string>

namespace transcoder {

struct TraceFileFunctions;

class CJobInfo {
public:
    const std::string& JobNumber() const { return m_JobNumber; }
    const std::string& MaintenanceReason() const { return m_MaintenanceReason; }
    const std::string& UsernameA() const { return m_UsernameA; }
    const std::string& UsernameB() const { return m_UsernameB; }
    const std::string& CustomerName() const { return m_CustomerName; }
    const std::string& CompanyName() const { return m_CompanyName; }
    std::uint8_t ModifiedBits() const { return m_ModifiedBits; }

    void SetJobNumber(std::string value);
    void SetMaintenanceReason(std::string value);
    void SetUsernameA(std::string value);
    void SetUsernameB(std::string value);
    void SetCustomerName(std::string value);
    void SetCompanyName(std::string value);
    // 0x3F is six one-bits, one for each text. The byte has two bits left for further fields.
    void SetModified(bool flag) { m_ModifiedBits = flag ? 0x3F : 0; }

    // Path of the trace's DOCUMENTATION key.
    void Read(const CTreeAccess& tree, const std::string& path);
    void Write(const CTreeAccess& tree, const std::string& path) const;
    // Marks every text as modified, as the tree overload does.
    void Read(const TraceFileFunctions& library);
    void Write(const TraceFileFunctions& library) const;

private:
    std::string m_JobNumber;
    std::string m_MaintenanceReason;
    std::string m_UsernameA;
    std::string m_UsernameB;
    std::string m_CustomerName;
    std::string m_CompanyName;
    std::uint8_t m_ModifiedBits = 0;
};

} // namespace transcoder
