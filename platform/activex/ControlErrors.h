#pragma once
// The standard errors of control members (facility 10, the error numbers of the automation
// runtime): a value out of range, a property set at the wrong time, an arithmetic overflow, and
// an element that is not there.

#include "platform/com/Types.h"

inline constexpr HRESULT CTL_E_OVERFLOW = hresultOf(0x800A0006);
inline constexpr HRESULT CTL_E_INVALIDPROPERTYVALUE = hresultOf(0x800A017C);
inline constexpr HRESULT CTL_E_SETNOTSUPPORTEDATRUNTIME = hresultOf(0x800A017E);
inline constexpr HRESULT CTL_E_SETNOTPERMITTED = hresultOf(0x800A0183);
inline constexpr HRESULT CTL_E_ELEMENTNOTFOUND = hresultOf(0x800A0154);
