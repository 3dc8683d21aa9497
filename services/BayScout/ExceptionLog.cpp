/*
 * Reports the exception in flight and passes it on in a form the framework knows. OnUnexpected
 * lets contract failures through as they are and leaves the rest to translateAndLog; both write
 * through LogException, which picks the kind of entry by looking up the object's address in the
 * registries, so the reference must be to the live object.
 */
#include "services/BayScout/ExceptionLog.h"

#include "services/BayScout/CDBCException.h"
#include "services/BayScout/CExceptionLogEntry.h"
#include "services/BayScout/CForeignException.h"

namespace ReraError {
namespace {

// The "bad exception" of a handler that found nothing of the framework in flight.
class CBadException : public std::bad_exception {
public:
    const char* what() const noexcept override { return "bad exception"; }
};

void logEntry(CExceptionLogEntry::Kind kind, const std::exception& e, const char* comment,
    const std::source_location& where, LONG errorCode)
{
    CExceptionLogEntry entry(kind, e, comment ? comment : "", where.file_name(), static_cast<int>(where.line()),
        errorCode);
    entry.Log();
}

// Works in two layers: the inner try turns the exception into one of the framework's, the outer
// one logs the result. A std::runtime_error is logged twice, before and after its translation to
// CForeignException; a thrown int matches no inner handler and leaves as CBadException.
[[noreturn]] void translateAndLog()
{
    try {
        try {
            throw;
        } catch (const CBaseException& e) {
            throw CBaseException(e);
        } catch (const std::exception& e) {
            LogException(e, "Exception Translated in the unexpected handler");
            throw CForeignException(e);
        }
    } catch (const CForeignException& e) {
        LogException(e, "Foreign exception");
        throw;
    } catch (const CBaseException& e) {
        LogException(e, "Base exception");
        throw;
    } catch (...) {
        throw CBadException();
    }
}

} // namespace

void OnUnexpected()
{
    // A bare throw with nothing in flight would end the program through std::terminate.
    if (!std::current_exception())
        throw CBadException();
    try {
        throw;
    } catch (const CDBCException& e) {
        LogException(e, "DBC failure");
        throw;
    } catch (...) {
        translateAndLog();
    }
}

void LogException(const std::exception& e, const char* comment, std::source_location where)
{
    if (signatureRegistry(kBaseSignature).Contains(&e))
        return logEntry(CExceptionLogEntry::Kind::Base, e, comment, where, 0);
    if (signatureRegistry(kContractSignature).Contains(&e))
        return logEntry(CExceptionLogEntry::Kind::Contract, e, comment, where, 0);
    if (signatureRegistry(kMarkerSignature).Contains(&e))
        return logEntry(CExceptionLogEntry::Kind::Any, e, comment, where, 0);
    // An exception that already is a CForeignException is copied, not wrapped a second time.
    const auto* carried = dynamic_cast<const CForeignException*>(&e);
    const CForeignException foreign = carried ? *carried : CForeignException(e);
    logEntry(CExceptionLogEntry::Kind::Foreign, foreign, comment, where, foreign.ForeignClassCode());
}

} // namespace ReraError
