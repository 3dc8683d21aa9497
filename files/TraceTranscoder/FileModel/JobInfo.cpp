#include "files/TraceTranscoder/FileModel/JobInfo.h"

#include "files/TraceTranscoder/FileModel/Marked.h"
#include "files/TraceTranscoder/TraceFileLibrary.h"

namespace transcoder {

void CJobInfo::SetJobNumber(std::string value) { SetMarkedText(m_JobNumber, std::move(value), m_ModifiedBits, 0x01); }
void CJobInfo::SetMaintenanceReason(std::string value) { SetMarkedText(m_MaintenanceReason, std::move(value), m_ModifiedBits, 0x02); }
void CJobInfo::SetUsernameA(std::string value) { SetMarkedText(m_UsernameA, std::move(value), m_ModifiedBits, 0x04); }
void CJobInfo::SetUsernameB(std::string value) { SetMarkedText(m_UsernameB, std::move(value), m_ModifiedBits, 0x08); }
void CJobInfo::SetCustomerName(std::string value) { SetMarkedText(m_CustomerName, std::move(value), m_ModifiedBits, 0x10); }
void CJobInfo::SetCompanyName(std::string value) { SetMarkedText(m_CompanyName, std::move(value), m_ModifiedBits, 0x20); }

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
    tree.WriteText(path, "COMPANY NAME", m_CompanyName);
    tree.WriteText(path, "CUSTOMER NAME", m_CustomerName);
    tree.WriteText(path, "JOB NUMBER", m_JobNumber);
    tree.WriteText(path, "MAINTENANCE REASON", m_MaintenanceReason);
    tree.WriteText(path, "USERNAME A", m_UsernameA);
    tree.WriteText(path, "USERNAME B", m_UsernameB);
}

void CJobInfo::Read(const TraceFileFunctions& l)
{
    SetCompanyName(LibraryText(l.data_GetCompanyName()));
    SetCustomerName(LibraryText(l.data_GetCustomerName()));
    SetJobNumber(LibraryText(l.data_GetJobNumber()));
    SetMaintenanceReason(LibraryText(l.data_GetMaintenanceReason()));
    SetUsernameA(LibraryText(l.data_GetUsernameA()));
    SetUsernameB(LibraryText(l.data_GetUsernameB()));
}

void CJobInfo::Write(const TraceFileFunctions& l) const
{
    l.data_SetCompanyName(m_CompanyName.c_str());
    l.data_SetCustomerName(m_CustomerName.c_str());
    l.data_SetJobNumber(m_JobNumber.c_str());
    l.data_SetMaintenanceReason(m_MaintenanceReason.c_str());
    l.data_SetUsernameA(m_UsernameA.c_str());
    l.data_SetUsernameB(m_UsernameB.c_str());
}

} // namespace transcoder
