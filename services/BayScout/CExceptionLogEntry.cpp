#include "services/BayScout/CExceptionLogEntry.h"

#include "services/BayScout/CForeignException.h"
#include "services/BayScout/LogWriter.h"

#include <unistd.h>

namespace ReraError {
namespace {

// Computer names are at most 15 characters, as NetBIOS keeps them.
constexpr std::size_t kComputerNameLength = 15;

std::string computerName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return std::string(name).substr(0, kComputerNameLength);
}

const char* titleOf(CExceptionLogEntry::Kind kind)
{
    switch (kind) {
    case CExceptionLogEntry::Kind::Base:
        return " EXCEPTION LOG (CBaseException-derived):\n";
    case CExceptionLogEntry::Kind::Contract:
        return " EXCEPTION LOG (CDBCException-derived):\n";
    case CExceptionLogEntry::Kind::Foreign:
        return " EXCEPTION LOG (Foreign to framework):\n";
    case CExceptionLogEntry::Kind::Any:
        break;
    }
    return " EXCEPTION LOG (...):\n";
}

const char* textOf(const char* text)
{
    return text ? text : "";
}

} // namespace

CExceptionLogEntry::CExceptionLogEntry(Kind kind, const std::exception& exception, std::string comment,
    const char* file, int line, LONG errorCode)
    : m_Kind(kind), m_Exception(exception), m_Comment(std::move(comment)), m_File(textOf(file)), m_Line(line),
      m_ComputerName(computerName()), m_ProcessId(static_cast<DWORD>(::getpid())),
      m_ThreadId(static_cast<DWORD>(::gettid())), m_ErrorCode(errorCode)
{
}

void CExceptionLogEntry::Log() const
{
    LogPrintf("\n===================================================\n");
    LogPrintf("%s", titleOf(m_Kind));
    LogPrintf("===================================================\n");
    LogPrintf("\tError Code = 0x%X\n", static_cast<unsigned>(m_ErrorCode));
    if (m_Kind == Kind::Foreign) {
        const auto& foreign = static_cast<const CForeignException&>(m_Exception);
        LogPrintf("\tExceptionClassCode = 0x%X\n", static_cast<unsigned>(foreign.ForeignClassCode()));
    }
    if (m_Kind != Kind::Any)
        LogPrintf("\tError Message = '%s'\n", textOf(m_Exception.what()));
    LogPrintf("\tDevelopper's comment = '%s'\n", m_Comment.c_str());
    LogPrintf("\tFile = '%s', Line = '%d'\n", m_File.c_str(), m_Line);
    LogPrintf("\tComputer = '%s', Process = '0x%X', Thread = '0x%X'\n", m_ComputerName.c_str(), m_ProcessId,
        m_ThreadId);
    LogPrintf("===================================================\n\n");
}

} // namespace ReraError
