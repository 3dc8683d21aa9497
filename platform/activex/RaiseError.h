#pragma once
// Failing a control member the way the automation runtime raises an error: the number as the
// HRESULT and the source and description in the thread's error object, for the caller (or its
// EXCEPINFO) to read.

#include "platform/com/Types.h"

#include <string>
#include <string_view>

HRESULT RaiseError(HRESULT code, std::u16string_view source, std::u16string_view description);

// The source and description of the thread's error object, which is taken (as GetErrorInfo
// does); empty texts when there is none.
struct ErrorText {
    std::u16string source;
    std::u16string description;
};
ErrorText TakeErrorText();
