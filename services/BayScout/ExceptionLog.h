#pragma once
// The reporting half of the framework: the unexpected-exception handler, which logs the exception
// in flight and lets it go on as an exception of the framework, and the report of one exception.

#include <exception>
#include <source_location>

namespace ReraError {

// Called while an exception is being handled; never returns normally. What leaves it is a
// CDBCException, a CBaseException (a CForeignException for standard exceptions from outside the
// framework) or a std::bad_exception. The framework calls it explicitly: the language no longer
// has an unexpected handler.
[[noreturn]] void OnUnexpected();

// Writes one entry for the exception, of the kind its registration tells.
void LogException(const std::exception& e, const char* comment,
    std::source_location where = std::source_location::current());

} // namespace ReraError
