#include "services/BayScout/CSEH_Exception.h"

namespace ReraError {
namespace {

struct CodeText {
    DWORD code;
    const char* text;
};

// The texts as the framework has always written them, spelling included: log readers know them.
constexpr CodeText kTexts[] = {
    {0x80000001, "\t EXCEPTION_GUARD_PAGE:  A very deep and not well documented Windows Memory Management error has occured."},
    {0x80000002, "\t EXCEPTION_DATATYPE_MISALIGNMENT:  The thread attempted to read or write data that is misaligned on "
                 "hardware that does not provide alignment. For example, 16-bit values must be aligned on 2-byte "
                 "boundaries, 32-bit values on 4-byte boundaries, and so on."},
    {0x80000003, "\t EXCEPTION_BREAKPOINT:  A breakpoint was encountered."},
    {0x80000004, "\t EXCEPTION_SINGLE_STEP:  A trace trap or other single-instruction mechanism signaled that one "
                 "instruction has been executed."},
    {0xC0000005, "\t EXCEPTION_ACCESS_VIOLATION:  The thread attempted to read from or write to a virtual address for "
                 "which it does not have the appropriate access."},
    {0xC0000006, "\t EXCEPTION_IN_PAGE_ERROR:  The thread tried to access a page that was not present, and the system "
                 "was unable to load the page. For example, this exception might occur if a network connection is lost "
                 "while running a program over the network."},
    {0xC0000008, "\t EXCEPTION_INVALID_HANDLE:  A very deep and not well documented Windows Memory Management error has "
                 "occured."},
    {0xC000001D, "\t EXCEPTION_ILLEGAL_INSTRUCTION:  The thread tried to execute an invalid instruction."},
    {0xC0000025, "\t EXCEPTION_NONCONTINUABLE_EXCEPTION:  The thread attempted to continue execution after a "
                 "noncontinuable exception occurred."},
    {0xC0000026, "\t EXCEPTION_INVALID_DISPOSITION:  An exception handler returned an invalid disposition to the "
                 "exception dispatcher. Programmers using a high-level language such as C should never encounter this "
                 "exception."},
    {0xC000008C, "\t EXCEPTION_ARRAY_BOUNDS_EXCEEDED:  The thread attempted to access an array element that is out of "
                 "bounds, and the underlying hardware supports bounds checking."},
    {0xC000008D, "\t EXCEPTION_FLT_DENORMAL_OPERAND:  One of the operands in a floating-point operation is denormal. A "
                 "denormal value is one that is too small to represent as a standard floating-point value."},
    {0xC000008E, "\t EXCEPTION_FLT_DIVIDE_BY_ZERO:  The thread attempted to divide a floating-point value by a "
                 "floating-point divisor of zero."},
    {0xC000008F, "\t EXCEPTION_FLT_INEXACT_RESULT:  The result of a floating-point operation cannot be represented "
                 "exactly as a decimal fraction."},
    {0xC0000090, "\t EXCEPTION_FLT_INVALID_OPERATION:  This exception represents any floating-point exception not "
                 "included in this list."},
    {0xC0000091, "\t EXCEPTION_FLT_OVERFLOW:  The exponent of a floating-point operation is greater than the magnitude "
                 "allowed by the corresponding type."},
    {0xC0000092, "\t EXCEPTION_FLT_STACK_CHECK:  The stack overflowed or underflowed as the result of a floating-point "
                 "operation."},
    {0xC0000093, "\t EXCEPTION_FLT_UNDERFLOW:  The exponent of a floating-point operation is less than the magnitude "
                 "allowed by the corresponding type."},
    {0xC0000094, "\t EXCEPTION_INT_DIVIDE_BY_ZERO:  The thread attempted to divide an integer value by an integer "
                 "divisor of zero."},
    {0xC0000095, "\t EXCEPTION_INT_OVERFLOW:  The result of an integer operation caused a carry out of the most "
                 "significant bit of the result."},
    {0xC0000096, "\t EXCEPTION_PRIV_INSTRUCTION:  The thread attempted to execute an instruction whose operation is not "
                 "allowed in the current machine mode."},
    {0xC00000FD, "\t EXCEPTION_STACK_OVERFLOW:  The thread used up its stack."},
};

} // namespace

const char* StructuredExceptionText(DWORD code)
{
    for (const auto& entry : kTexts)
        if (entry.code == code)
            return entry.text;
    return "\t Unknown Win32 Exception Code";
}

CSEH_Exception::CSEH_Exception(DWORD code) : m_Code(code)
{
    m_ClassCode = 1;
    m_ErrorCode = static_cast<LONG>(code);
    try {
        m_Message = "Win32 SEH exception.";
        m_Message += StructuredExceptionText(code);
    } catch (...) {
        m_Incomplete = true;
    }
}

} // namespace ReraError
