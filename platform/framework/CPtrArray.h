#pragma once
// An array of untyped pointers; it never owns what they point to.

#include "platform/framework/CArray.h"

class CPtrArray : public CArray<void*, void*> {
};
