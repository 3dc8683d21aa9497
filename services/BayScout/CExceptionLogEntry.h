#pragma once
// One report of an exception in the log: which exception, the developer's comment, where it was
// reported, on which computer, process and thread, and an error code. The kind decides the title
// and the lines that follow it.

#include "platform/com/Types.h"

#include <exception>
#include <string>

namespace ReraError {

class CExceptionLogEntry {
public:
    enum class Kind {
        Base,     // a framework exception
        Contract, // a contract failure
        Foreign,  // an exception from outside the framework, carried as a CForeignException
        Any,      // an object the framework marks but knows nothing of
    };

    // Takes the computer name, the process and the thread when it is made.
    CExceptionLogEntry(Kind kind, const std::exception& exception, std::string comment, const char* file, int line,
        LONG errorCode);

    // Writes the entry through LogPrintf: ten lines, the Foreign kind one more (its class code),
    // the Any kind one fewer (no message).
    void Log() const;

private:
    Kind m_Kind;
    const std::exception& m_Exception;
    std::string m_Comment;
    std::string m_File;
    int m_Line;
    std::string m_ComputerName;
    DWORD m_ProcessId;
    DWORD m_ThreadId;
    LONG m_ErrorCode;
};

} // namespace ReraError
