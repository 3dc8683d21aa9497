#include "instrument/InstrumentOrca/InstrumentErrors.h"

#include "platform/com/ErrorInfo.h"
#include "platform/server/ComApi.h"

#include <cstdio>

namespace instrument_orca {

namespace {

// Each text ends with %0, as in the message-table resource: formatting adds no line break.
const MessageTable kMessages{
    {0xC0040400, "The module has not been initialized.%0"},
    {0xC0040401, "The module is currently intializing.%0"},
    {0xC0040402, "The module is busy.%0"},
    {0xC0040403, "The module has been disconnected.%0"},
    {0xC0040404, "The module is defective.%0"},
    {0xC0040405, "The stream type given in the Load function is incorrect.%0"},
    {0xC0040406, "Invalid stream version.  The version read is %1!d!.%0"},
    {0xC0040407, "The module has already been initialized.%0"},
    {0xC0040468, "Data not available. You must load a trace or perform an acquisition.%0"},
    {0xC0040469, "Invalid indice of refraction (IOR): %1!s!.  Must be between %2!s! and %3!s!.%0"},
    {0xC0040470, "Invalid helix factor: %1!s!.  Must be between %2!s! and %3!s!.%0"},
    {0xC0040471, "Invalid reflective back scattering (RBS): %1!s!.  Must be between %2!s! and %3!s!.%0"},
    {0xC0040472, "Invalid event index. Must be between 1 and %1!d!.%0"},
    {0xC0040477, "The trace must be analysed to perform this operation.%0"},
    {0xC0040478, "VFL not present on this module.%0"},
    {0xC0040479, "Timeout occured while waiting for ready state.%0"},
    {0xC004047A, "This feature is not available on this module.%0"},
    {0xC004047B, "Invalid reflectance threshold: %1!s!.  Must be between %2!s! and %3!s!.%0"},
    {0xC004047C, "Invalid splice loss threshold: %1!s!.  Must be between %2!s! and %3!s!.%0"},
    {0xC004047D, "Invalid end of fiber threshold: %1!s!.  Must be between %2!s! and %3!s!.%0"},
};

bool isEmpty(IErrorInfo* info, HRESULT (IErrorInfo::*read)(BSTR*))
{
    Bstr text;
    return SUCCEEDED((info->*read)(text.put())) && text.length() == 0;
}

// Fills an empty source (and then the interface) and an empty description of an error object.
void complete(IErrorInfo* info, REFCLSID clsid, REFIID iid, HRESULT code)
{
    auto writer = comQuery<ICreateErrorInfo>(info);
    if (!writer)
        return;
    if (isEmpty(info, &IErrorInfo::GetSource)) {
        if (clsid != GUID_NULL)
            writer->SetSource(Bstr(errorSourceName(clsid)));
        writer->SetGUID(iid);
    }
    if (isEmpty(info, &IErrorInfo::GetDescription))
        writer->SetDescription(Bstr::fromUtf8(systemErrorText(code)));
}

} // namespace

const MessageTable& instrumentMessages()
{
    return kMessages;
}

HRESULT reportError(REFCLSID clsid, REFIID iid, HRESULT code, MessageInserts inserts)
{
    try {
        const auto text = messageText(&kMessages, code, inserts);
        // A code without a text must not leave an earlier call's error object to be read as its own.
        SetErrorInfo(0, text ? makeErrorInfo(iid, errorSourceName(clsid), utf8ToUtf16(*text)).get() : nullptr);
    } catch (...) {
        // Reporting runs inside exception handlers: the code is what the caller must get.
    }
    return code;
}

HRESULT reportComError(REFCLSID clsid, REFIID iid, const ComError& error)
{
    try {
        SetErrorInfo(0, makeComErrorInfo(clsid, iid, error).errorInfo());
    } catch (...) {
        // As in reportError.
    }
    return error.code();
}

ComError makeComErrorInfo(REFCLSID clsid, REFIID iid, const ComError& error)
{
    IErrorInfo* info = error.errorInfo();
    if (!info) {
        const std::u16string source = clsid != GUID_NULL ? errorSourceName(clsid) : std::u16string();
        return ComError(error.code(), makeErrorInfo(iid, source, utf8ToUtf16(systemErrorText(error.code()))));
    }
    complete(info, clsid, iid, error.code());
    return ComError(error.code(), info);
}

void createInstanceOrRaise(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object)
{
    const HRESULT hr = CoCreateInstance(clsid, outer, context, iid, object);
    if (FAILED(hr))
        throwCreationError(clsid, hr);
}

std::string formatG(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string formatFixed2(double value)
{
    // Wide enough for any double: the text has no limit of its own.
    char text[400];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

} // namespace instrument_orca
