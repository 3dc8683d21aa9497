/*
 * Moves six job texts between the record, a key tree and the file-access library. Both Read
 * overloads go through the setters, so they store each text and set its bit, even for an empty or
 * unchanged text. Both Write overloads take the fields directly and never look at the bits, so a
 * save writes all six texts whether or not they were modified.
 */
#include "files/TraceTranscoder/FileModel/JobInfo.h"

#include "files/TraceTranscoder/FileModel/LibraryTextCuts.h"
#include "files/TraceTranscoder/FileModel/Marked.h"
#include "files/TraceTranscoder/TraceFileLibrary.h"

namespace transcoder {

// Each setter owns one bit, and together they make 0x3F, the value SetModified(true) stores. Two
// setters sharing a bit would make their changes indistinguishable.
void CJobInfo::SetJobNumber(std::string value) { SetMarkedText(m_JobNumber, std::move(value), m_ModifiedBits, 0x01); }
void CJobInfo::SetMaintenanceReason(std::string value) { SetMarkedText(m_MaintenanceReason, std::move(value), m_ModifiedBits, 0x02); }
void CJobInfo::SetUsernameA(std::string value) { SetMarkedText(m_UsernameA, std::move(value), m_ModifiedBits, 0x04); }
void CJobInfo::SetUsernameB(std::string value) { SetMarkedText(m_UsernameB, std::move(value), m_ModifiedBits, 0x08); }
void CJobInfo::SetCustomerName(std::string value) { SetMarkedText(m_CustomerName, std::move(value), m_ModifiedBits, 0x10); }
void CJobInfo::SetCompanyName(std::string value) { SetMarkedText(m_CompanyName, std::move(value), m_ModifiedBits, 0x20); }

// Leaves all six bits set, because a text is marked even when equal to the held one. A caller that
// wants the record to count as unmodified after loading has to call SetModified(false) afterwards.
void CJobInfo::Read(const CTreeAccess& tree, const std::string& path)
{
    SetCompanyName(tree.ReadText(path, "COMPANY NAME"));
    SetCustomerName(tree.ReadText(path, "CUSTOMER NAME"));
    SetJobNumber(tree.ReadText(path, "JOB NUMBER"));
    SetMaintenanceReason(tree.ReadText(path, "MAINTENANCE REASON"));
    SetUsernameA(tree.ReadText(path, "USERNAME A"));
    SetUsernameB(tree.ReadText(path, "USERNAME B"));
}

void CJobInfo::Write(const CTreeAccess& tree, const std::string& path) const
{
    // The key names must match those in the tree Read letter for letter, or a saved text is not
    // found again.
    tree.WriteText(path, "COMPANY NAME", m_CompanyName);
    tree.WriteText(path, "CUSTOMER NAME", m_CustomerName);
    tree.WriteText(path, "JOB NUMBER", m_JobNumber);
    tree.WriteText(path, "MAINTENANCE REASON", m_MaintenanceReason);
    tree.WriteText(path, "USERNAME A", m_UsernameA);
    tree.WriteText(path, "USERNAME B", m_UsernameB);
}

void CJobInfo::Read(const TraceFileFunctions& l)
{
    // LibraryText turns a null answer into an empty string, which std::string could not be built
    // from directly.
    SetCompanyName(LibraryText(l.data_GetCompanyName()));
    SetCustomerName(LibraryText(l.data_GetCustomerName()));
    SetJobNumber(LibraryText(l.data_GetJobNumber()));
    SetMaintenanceReason(LibraryText(l.data_GetMaintenanceReason()));
    SetUsernameA(LibraryText(l.data_GetUsernameA()));
    SetUsernameB(LibraryText(l.data_GetUsernameB()));
}

void CJobInfo::Write(const TraceFileFunctions& l) const
{
    // Each text is set and then fetched back to see how much was kept. The last argument names the
    // field in the note about a cut and is also the key looked up in the format's widths, so
    // changing it here alone would lose that width.
    WriteLibraryText(l.data_SetCompanyName, l.data_GetCompanyName, m_CompanyName, "company name");
    WriteLibraryText(l.data_SetCustomerName, l.data_GetCustomerName, m_CustomerName, "customer name");
    WriteLibraryText(l.data_SetJobNumber, l.data_GetJobNumber, m_JobNumber, "job number");
    WriteLibraryText(l.data_SetMaintenanceReason, l.data_GetMaintenanceReason, m_MaintenanceReason, "maintenance reason");
    WriteLibraryText(l.data_SetUsernameA, l.data_GetUsernameA, m_UsernameA, "user name A");
    WriteLibraryText(l.data_SetUsernameB, l.data_GetUsernameB, m_UsernameB, "user name B");
}

} // namespace transcoder
