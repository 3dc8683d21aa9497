#pragma once
// VARIANT, SAFEARRAY and DATE, with the Windows type codes and call names.

#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

struct IDispatch;
struct IRecordInfo;

enum VARENUM : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_DECIMAL = 14,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_VOID = 24,
    VT_HRESULT = 25,
    VT_PTR = 26,
    VT_SAFEARRAY = 27,
    VT_CARRAY = 28,
    VT_USERDEFINED = 29,
    VT_LPSTR = 30,
    VT_LPWSTR = 31,
    VT_RECORD = 36,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
    VT_TYPEMASK = 0x0FFF,
};

struct SAFEARRAYBOUND {
    ULONG cElements;
    LONG lLbound;
};

// fFeatures flags.
enum : USHORT {
    FADF_AUTO = 0x0001,
    FADF_STATIC = 0x0002,
    FADF_EMBEDDED = 0x0004,
    FADF_FIXEDSIZE = 0x0010,
    FADF_RECORD = 0x0020,
    FADF_HAVEIID = 0x0040,
    FADF_HAVEVARTYPE = 0x0080,
    FADF_BSTR = 0x0100,
    FADF_UNKNOWN = 0x0200,
    FADF_DISPATCH = 0x0400,
    FADF_VARIANT = 0x0800,
};

// rgsabound holds cDims entries; as on Windows, the first entry is the rightmost dimension.
struct SAFEARRAY {
    USHORT cDims;
    USHORT fFeatures;
    ULONG cbElements;
    ULONG cLocks;
    void* pvData;
    SAFEARRAYBOUND rgsabound[1];
};

struct CY {
    LONGLONG int64;
};

// 16 bytes on every platform: the DECIMAL form of the Windows union is left out and a record
// holds its data only (its information sits in front of it, see RecordInfo.h), so an array of
// VT_VARIANT has 16-byte elements as on 32-bit Windows.
struct VARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        LONGLONG llVal;
        ULONGLONG ullVal;
        LONG lVal;
        ULONG ulVal;
        INT intVal;
        UINT uintVal;
        SHORT iVal;
        USHORT uiVal;
        BYTE bVal;
        char cVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        CY cyVal;
        DATE date;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
        BYTE* pbVal;
        SHORT* piVal;
        LONG* plVal;
        float* pfltVal;
        double* pdblVal;
        VARIANT_BOOL* pboolVal;
        SCODE* pscode;
        DATE* pdate;
        BSTR* pbstrVal;
        IUnknown** ppunkVal;
        IDispatch** ppdispVal;
        SAFEARRAY** pparray;
        VARIANT* pvarVal;
        void* byref;
        void* pvRecord;
    };
};
static_assert(sizeof(VARIANT) == 16);
using VARIANTARG = VARIANT;

// VariantChangeType(Ex) flags.
enum : USHORT {
    VARIANT_NOVALUEPROP = 0x01,
    VARIANT_ALPHABOOL = 0x02,
    VARIANT_NOUSEROVERRIDE = 0x04,
    VARIANT_LOCALBOOL = 0x10,
};

void VariantInit(VARIANT* v);
HRESULT VariantClear(VARIANT* v);
HRESULT VariantCopy(VARIANT* destination, const VARIANT* source);
// Copies the value a by-reference VARIANT points at.
HRESULT VariantCopyInd(VARIANT* destination, const VARIANT* source);
// Conversions use the invariant culture ("." decimal separator; "True"/"False" for VT_BOOL text),
// whatever the locale: the values land in files and peers, not on screen.
HRESULT VariantChangeType(VARIANT* destination, const VARIANT* source, USHORT flags, VARTYPE vt);
HRESULT VariantChangeTypeEx(VARIANT* destination, const VARIANT* source, LCID lcid, USHORT flags, VARTYPE vt);

// Bytes one value of this type takes as a SAFEARRAY element or behind a VT_BYREF pointer;
// 0 for a type that has no such form here (VT_EMPTY, VT_NULL, VT_DECIMAL, VT_RECORD ...).
ULONG vartypeSize(VARTYPE vt);

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, const SAFEARRAYBOUND* bounds);
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG elements);
// Not in Windows: a vector whose plain elements are left unset, for a caller that writes every
// one at once (strings, objects and variants still start as nothing).
SAFEARRAY* SafeArrayCreateVectorForOverwrite(VARTYPE vt, LONG lowerBound, ULONG elements);
HRESULT SafeArrayAllocDescriptor(UINT dims, SAFEARRAY** out);
HRESULT SafeArrayAllocDescriptorEx(VARTYPE vt, UINT dims, SAFEARRAY** out);
HRESULT SafeArrayAllocData(SAFEARRAY* array);
HRESULT SafeArrayDestroy(SAFEARRAY* array);
HRESULT SafeArrayDestroyData(SAFEARRAY* array);
HRESULT SafeArrayDestroyDescriptor(SAFEARRAY* array);
HRESULT SafeArrayLock(SAFEARRAY* array);
HRESULT SafeArrayUnlock(SAFEARRAY* array);
HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data);
HRESULT SafeArrayUnaccessData(SAFEARRAY* array);
HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* vt);
UINT SafeArrayGetDim(SAFEARRAY* array);
UINT SafeArrayGetElemsize(SAFEARRAY* array);
HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dim, LONG* bound);
HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dim, LONG* bound);
// indices: one per dimension, leftmost dimension first.
HRESULT SafeArrayGetElement(SAFEARRAY* array, const LONG* indices, void* value);
HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, const void* value);
HRESULT SafeArrayPtrOfIndex(SAFEARRAY* array, const LONG* indices, void** element);
// Changes the bound held in rgsabound[0] (the rightmost dimension), as on Windows.
HRESULT SafeArrayRedim(SAFEARRAY* array, const SAFEARRAYBOUND* bound);
HRESULT SafeArrayCopy(SAFEARRAY* source, SAFEARRAY** out);
HRESULT SafeArrayCopyData(SAFEARRAY* source, SAFEARRAY* destination);

// DATE: days since 1899-12-30, the fraction the time of day (negative dates count the day
// backwards and the time forwards, as OLE Automation does).
struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
// Years 100 to 9999. Milliseconds are ignored on the way in; the way out rounds to the nearest
// second and gives wMilliseconds 0, as Windows does.
INT SystemTimeToVariantTime(const SYSTEMTIME* time, DATE* date);
INT VariantTimeToSystemTime(DATE date, SYSTEMTIME* time);
// Text form of dates, whatever the locale: "YYYY-MM-DD HH:MM:SS", the time left out at
// midnight; unlike Windows, the date is written even for a time alone. Reading also takes "YYYY/MM/DD", "M/D/YYYY" (two-digit years: 00-29 are 20xx,
// 30-99 are 19xx), a time alone (on 1899-12-30), and times "H:MM[:SS]" with an optional AM/PM.
// The locale and flags are accepted for the Windows signatures and not used.
inline constexpr ULONG LOCALE_NOUSEROVERRIDE = 0x80000000;
HRESULT VarDateFromStr(LPCOLESTR text, LCID lcid, ULONG flags, DATE* date);
HRESULT VarBstrFromDate(DATE date, LCID lcid, ULONG flags, BSTR* text);
// Seconds since 1970-01-01 UTC <-> DATE, both ways in UTC.
DATE dateFromUnixTime(double seconds);
double unixTimeFromDate(DATE date);
// The current time as DATE, in local time as the platform's GetLocalTime gives it.
DATE currentLocalDate();
