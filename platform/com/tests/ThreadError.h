#pragma once
// What a test reads of the thread's error object after a failed call.

#include "platform/com/Bstr.h"
#include "platform/com/ErrorInfo.h"

#include <string>

namespace com_testing {

struct ThreadError {
    std::string source;
    std::string description;
    GUID iid {};
};

// Takes the thread's error object; an empty record when there is none.
inline ThreadError takeThreadError()
{
    ThreadError error;
    ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.put()) != S_OK || !info)
        return error;
    Bstr text;
    info->GetSource(text.put());
    error.source = text.utf8();
    info->GetDescription(text.put());
    error.description = text.utf8();
    info->GetGUID(&error.iid);
    return error;
}

} // namespace com_testing
