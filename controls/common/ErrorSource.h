#pragma once
// The error convention of controls that name where a failure passed: a failure goes on with its
// number and description, its source prefixed by the procedure's name ("Class:Procedure:"), so
// that a nested failure carries the chain of procedures it passed through.

#include "platform/com/Types.h"

#include <string_view>

// hr unchanged; when it is a failure, the thread's error object raised again with the prefix
// before its source.
HRESULT PrefixErrorSource(HRESULT hr, std::u16string_view prefix);
