/*
 * Supplies the fixed-width integer names, HRESULT codes and Win32 error numbers that the COM code
 * is written against. LONG and ULONG are 32 bits even where the platform's own long has 64.
 * Statuses travel as signed HRESULTs whose top bit marks failure, and small helpers build them,
 * take them apart and convert Win32 errors into them. Apart from these, one NaN bit pattern marks
 * a double as not set and is recognised by its bits alone.
 */
#pragma once
// Basic types and status codes of the component runtime, with the Windows names and values
// so that code written against the COM conventions reads unchanged.

#include <cstdint>
#include <limits>
#include <bit>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using USHORT = std::uint16_t;
using SHORT = std::int16_t;
using UINT = std::uint32_t;
using INT = std::int32_t;
using ULONG = std::uint32_t;
using LONG = std::int32_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using BOOL = std::int32_t;
using HRESULT = std::int32_t;
using SCODE = std::int32_t;
using LCID = std::uint32_t;
using DISPID = std::int32_t;
using MEMBERID = std::int32_t;
using VARTYPE = std::uint16_t;
using VARIANT_BOOL = std::int16_t;
using DATE = double;
using OLECHAR = char16_t;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
// A BSTR points at the first character; the byte length sits in the four bytes before it.
using BSTR = OLECHAR*;

// QuadPart and the two halves share the same eight bytes, with LowPart first, which fits a
// little-endian machine. HighPart is signed because it carries the sign: -1 is LowPart 0xFFFFFFFF
// with HighPart -1.
union LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
};

// The unsigned form, as copyStream takes for sizes and byte counts: 0x100000000 is LowPart 0 with
// HighPart 1.
union ULARGE_INTEGER {
    struct {
        DWORD LowPart;
        DWORD HighPart;
    } u;
    ULONGLONG QuadPart;
};

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
// All sixteen bits are set, so VARIANT_TRUE does not equal TRUE; comparing with VARIANT_FALSE
// works for either convention.
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// Only the sign counts, so S_FALSE is a success as well; code that must tell it from S_OK has to
// compare the value itself.
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// Nothing is masked, so a code above 0xFFFF would run into the facility bits. Severity 1,
// FACILITY_ITF and code 0x200 give 0x80040200, the value of CONNECT_E_NOCONNECTION.
constexpr HRESULT MAKE_HRESULT(unsigned severity, unsigned facility, unsigned code)
{
    return static_cast<HRESULT>((severity << 31) | (facility << 16) | code);
}
// Shifted as an unsigned value so that no sign bits move in; the mask then drops the severity and
// the two bits below it. 0x80070005 gives 7, FACILITY_WIN32.
constexpr unsigned HRESULT_FACILITY(HRESULT hr) { return (static_cast<std::uint32_t>(hr) >> 16) & 0x1FFF; }
constexpr unsigned HRESULT_CODE(HRESULT hr) { return static_cast<std::uint32_t>(hr) & 0xFFFF; }

inline constexpr unsigned FACILITY_ITF = 4;
inline constexpr unsigned FACILITY_WIN32 = 7;
inline constexpr unsigned FACILITY_DISPATCH = 2;
inline constexpr unsigned FACILITY_STORAGE = 3;

// Lets codes be written in their usual hexadecimal form: 0x80004005 is too large for a positive
// HRESULT, and the cast yields the negative number with the same bits.
constexpr HRESULT hresultOf(std::uint32_t code) { return static_cast<HRESULT>(code); }

constexpr HRESULT HRESULT_FROM_WIN32(std::uint32_t error)
{
    // Zero stays S_OK, and a value with the top bit set passes through unchanged, so converting an
    // HRESULT again does not alter a failure. Error 5 becomes 0x80070005, which is E_ACCESSDENIED.
    return static_cast<HRESULT>(error) <= 0 ? static_cast<HRESULT>(error)
                                            : static_cast<HRESULT>((error & 0xFFFF) | (FACILITY_WIN32 << 16) | 0x80000000u);
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = hresultOf(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = hresultOf(0x80004002);
inline constexpr HRESULT E_POINTER = hresultOf(0x80004003);
inline constexpr HRESULT E_ABORT = hresultOf(0x80004004);
inline constexpr HRESULT E_FAIL = hresultOf(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = hresultOf(0x8000FFFF);
inline constexpr HRESULT E_ACCESSDENIED = hresultOf(0x80070005);
inline constexpr HRESULT E_HANDLE = hresultOf(0x80070006);
// Equals the conversion of ERROR_OUTOFMEMORY (14). ERROR_NOT_ENOUGH_MEMORY (8) converts to
// 0x80070008 instead, which does not compare equal to this.
inline constexpr HRESULT E_OUTOFMEMORY = hresultOf(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = hresultOf(0x80070057);
inline constexpr HRESULT CO_E_NOTINITIALIZED = hresultOf(0x800401F0);
inline constexpr HRESULT CO_E_CLASSSTRING = hresultOf(0x800401F3);
inline constexpr HRESULT CO_E_DLLNOTFOUND = hresultOf(0x800401F8);
inline constexpr HRESULT CO_E_ERRORINDLL = hresultOf(0x800401F9);
inline constexpr HRESULT CO_E_OBJNOTCONNECTED = hresultOf(0x800401FD);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = hresultOf(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = hresultOf(0x80040111);
inline constexpr HRESULT REGDB_E_READREGDB = hresultOf(0x80040150);
inline constexpr HRESULT REGDB_E_WRITEREGDB = hresultOf(0x80040151);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = hresultOf(0x80040154);
inline constexpr HRESULT REGDB_E_IIDNOTREG = hresultOf(0x80040155);
inline constexpr HRESULT SELFREG_E_CLASS = hresultOf(0x80040201);
inline constexpr HRESULT CONNECT_E_NOCONNECTION = hresultOf(0x80040200);
// The same number as SELFREG_E_CLASS: FACILITY_ITF codes take their meaning from the interface
// that returns them, and one switch cannot have both as cases.
inline constexpr HRESULT CONNECT_E_ADVISELIMIT = hresultOf(0x80040201);
inline constexpr HRESULT CONNECT_E_CANNOTCONNECT = hresultOf(0x80040202);
inline constexpr HRESULT OLE_E_BLANK = hresultOf(0x80040007);
inline constexpr HRESULT STG_E_INVALIDFUNCTION = hresultOf(0x80030001);
inline constexpr HRESULT STG_E_FILENOTFOUND = hresultOf(0x80030002);
inline constexpr HRESULT STG_E_PATHNOTFOUND = hresultOf(0x80030003);
// The low word is that of ERROR_ACCESS_DENIED, but the facility is storage, so this differs from
// E_ACCESSDENIED.
inline constexpr HRESULT STG_E_ACCESSDENIED = hresultOf(0x80030005);
inline constexpr HRESULT STG_E_INVALIDPOINTER = hresultOf(0x80030009);
inline constexpr HRESULT STG_E_INSUFFICIENTMEMORY = hresultOf(0x80030008);
inline constexpr HRESULT STG_E_WRITEFAULT = hresultOf(0x8003001D);
inline constexpr HRESULT STG_E_READFAULT = hresultOf(0x8003001E);
inline constexpr HRESULT STG_E_SEEKERROR = hresultOf(0x80030019);
inline constexpr HRESULT STG_E_MEDIUMFULL = hresultOf(0x80030070);
inline constexpr HRESULT STG_E_INVALIDPARAMETER = hresultOf(0x80030057);
inline constexpr HRESULT STG_E_FILEALREADYEXISTS = hresultOf(0x80030050);
inline constexpr HRESULT STG_E_INVALIDFLAG = hresultOf(0x800300FF);
inline constexpr HRESULT DISP_E_UNKNOWNINTERFACE = hresultOf(0x80020001);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = hresultOf(0x80020003);
inline constexpr HRESULT DISP_E_PARAMNOTFOUND = hresultOf(0x80020004);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = hresultOf(0x80020005);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = hresultOf(0x80020006);
inline constexpr HRESULT DISP_E_NONAMEDARGS = hresultOf(0x80020007);
inline constexpr HRESULT DISP_E_BADVARTYPE = hresultOf(0x80020008);
inline constexpr HRESULT DISP_E_EXCEPTION = hresultOf(0x80020009);
inline constexpr HRESULT DISP_E_OVERFLOW = hresultOf(0x8002000A);
inline constexpr HRESULT DISP_E_BADINDEX = hresultOf(0x8002000B);
inline constexpr HRESULT DISP_E_UNKNOWNLCID = hresultOf(0x8002000C);
inline constexpr HRESULT DISP_E_ARRAYISLOCKED = hresultOf(0x8002000D);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = hresultOf(0x8002000E);
inline constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = hresultOf(0x8002000F);
// The TYPE_E codes share facility 2 with the DISP_E ones; their low words start at 0x8000 or
// above.
inline constexpr HRESULT TYPE_E_ELEMENTNOTFOUND = hresultOf(0x8002802B);
inline constexpr HRESULT TYPE_E_LIBNOTREGISTERED = hresultOf(0x8002801D);
inline constexpr HRESULT TYPE_E_CANTLOADLIBRARY = hresultOf(0x80029C4A);

// Win32 error codes, as the registry calls return them.
inline constexpr LONG ERROR_SUCCESS = 0;
// Win32 errors are positive, so FAILED is false for them; compare with ERROR_SUCCESS or convert
// with HRESULT_FROM_WIN32 first.
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_PATH_NOT_FOUND = 3;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr LONG ERROR_OUTOFMEMORY = 14;
inline constexpr LONG ERROR_WRITE_FAULT = 29;
inline constexpr LONG ERROR_READ_FAULT = 30;
inline constexpr LONG ERROR_SHARING_VIOLATION = 32;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_DISK_FULL = 112;
inline constexpr LONG ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_NO_MORE_ITEMS = 259;
inline constexpr LONG ERROR_BADDB = 1009;
inline constexpr LONG ERROR_BADKEY = 1010;
inline constexpr LONG ERROR_CANTOPEN = 1011;
inline constexpr LONG ERROR_CANTREAD = 1012;
inline constexpr LONG ERROR_CANTWRITE = 1013;
inline constexpr LONG ERROR_KEY_DELETED = 1018;
inline constexpr LONG ERROR_KEY_HAS_CHILDREN = 1020;
inline constexpr LONG ERROR_NO_UNICODE_TRANSLATION = 1113;
inline constexpr LONG ERROR_MOD_NOT_FOUND = 126;
inline constexpr LONG ERROR_PROC_NOT_FOUND = 127;

// The data model's "not set" value: the quiet NaN with exactly these bits, which stored images
// carry. std::numeric_limits<double>::quiet_NaN() has the sign bit clear, so it is not this value.
inline constexpr std::uint64_t kNotSetBits = 0xFFF8000000000000ull;
inline constexpr double kNotSet = std::bit_cast<double>(kNotSetBits);
// The bits are compared because a NaN is unequal even to itself, so `value == kNotSet` would be
// false for every value. A NaN with other bits, such as 0x7FF8000000000000, does not count as not
// set.
inline bool isNotSet(double value) { return std::bit_cast<std::uint64_t>(value) == kNotSetBits; }
