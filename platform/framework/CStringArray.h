#pragma once
// An array of framework strings.

#include "platform/framework/CArray.h"
#include "platform/framework/CString.h"

class CStringArray : public CArray<CString, LPCTSTR> {
};
