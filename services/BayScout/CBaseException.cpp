#include "services/BayScout/CBaseException.h"

#include <ctime>

namespace ReraError {
namespace {

SYSTEMTIME localTimeNow()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    ::localtime_r(&now.tv_sec, &local);
    return SYSTEMTIME{static_cast<WORD>(local.tm_year + 1900), static_cast<WORD>(local.tm_mon + 1),
        static_cast<WORD>(local.tm_wday), static_cast<WORD>(local.tm_mday), static_cast<WORD>(local.tm_hour),
        static_cast<WORD>(local.tm_min), static_cast<WORD>(local.tm_sec), static_cast<WORD>(now.tv_nsec / 1000000)};
}

} // namespace

CBaseException::CBaseException() : m_CreationTime(localTimeNow()) { }

CBaseException::CBaseException(const std::exception& e) : CBaseException()
{
    const char* text = e.what();
    m_Message = text ? text : "";
}

CBaseException::CBaseException(const CBaseException& other)
    : CSignaturedException<0>(other), m_Message(other.m_Message), m_ClassCode(other.m_ClassCode),
      m_Incomplete(other.m_Incomplete), m_CreationTime(other.m_CreationTime)
{
}

CBaseException& CBaseException::operator=(const CBaseException& other)
{
    if (this == &other)
        return *this;
    std::exception::operator=(other);
    try {
        m_Message = other.m_Message;
    } catch (...) {
        m_Incomplete = true;
        throw;
    }
    m_ClassCode = other.m_ClassCode;
    m_Incomplete = other.m_Incomplete;
    m_ErrorCode = other.m_ErrorCode;
    return *this;
}

} // namespace ReraError
