/*
 * Turns controller statuses and caught COM errors into what clients of the module see. A status
 * goes through statusToHResult to a code, and raiseStatus throws that code with its text from the
 * message table. For the Error event, makeModuleEventError builds an error from a code alone,
 * while completeEventError starts from a caught error and fills the gaps in it.
 */
#include "modules/ModuleOrca/ModuleErrors.h"

#include "modules/ModuleInterfaces/ModuleInterfaces.h"
#include "platform/com/ErrorInfo.h"

#include <cstdio>

namespace module_orca {

namespace {

// Each text ends with %0, as in the message-table resource: formatting adds no line break.
const MessageTable kMessages{
    {0xC0040400, "The module has not been initialized.%0"},
    {0xC0040401, "The module is busy.%0"},
    {0xC0040402, "Unable to create the acquisition window.%0"},
    {0xC0040403, "The module is currently intializing.%0"},
    {0xC0040404, "The module has been disconnected.%0"},
    {0xC0040405, "The module is defective.%0"},
    {0xC0040406, "A DUVE module is not present at position Card:%1!d! Link:%2!d! Unit:%3!d! Slot:%4!d!.%0"},
    {0xC0040407, "The given combination of acquisition settings (Wavelength:%1!s!,Range:%2!s!,Pulse:%3!s!) is invalid.%0"},
    {0xC0040409, "A timeout occured while waiting for the acquisition to stop.%0"},
    {0xC004040A, "The module is already using the position at Card:%1!d! Link:%2!d! Unit:%3!d! Slot:%4!d!.%0"},
    {0xC0042000, "A offset error occurred on the module.%0"},
    {0xC0042001, "A checksum error occurred on the module.%0"},
    {0xC0042002, "The module APD is defective.%0"},
    {0xC0042003, "The module internal reference has been lost.%0"},
    {0xC0042004, "The module APD is not optimal.%0"},
    {0xC0042005, "Light has been detected in the fiber.%0"},
    {0xC0042006, "There is problem with the module's internal registers.%0"},
    {0xC0042007, "Unable to read the module EEPROM.%0"},
    {0xC0042008, "There is not enough power to perform the operation.%0"},
    {0xC0042009, "Invalid wavelength/range/pulse combination.%0"},
    {0xC004200A, "This mode of operation is invalid.%0"},
    {0xC004200B, "Problem detected on the module's fiber connector.  Please verify your connection.%0"},
    {0xC004200C, "A unknown error was returned by the acquisition DLL.  Code:%1!d!.%0"},
    {0xC004200D, "The given wavelength is invalid.%0"},
    {0xC004200E, "The given range is invalid.%0"},
    {0xC004200F, "The given pulse is invalid.%0"},
    {0xC0042010, "The module did not return any data.%0"},
};

std::u16string textOf(BSTR text)
{
    // The length comes from the BSTR itself, so embedded null characters are kept; a null BSTR
    // becomes an empty string.
    return text ? std::u16string(text, SysStringLen(text)) : std::u16string();
}

} // namespace

const MessageTable& moduleMessages()
{
    return kMessages;
}

const ErrorSource& moduleErrorSource()
{
    static const ErrorSource source{CLSID_ModuleOrca, &kMessages};
    return source;
}

// Several statuses can share one code, so the way back from an HRESULT to a status is not unique.
// A status without a case, such as 3017 or 55550, ends as kUnknownEngineError.
HRESULT statusToHResult(EngineStatus status)
{
    switch (status) {
    case status::kSuccess:
    case status::kThreadStarted:
        return S_OK;
    case 3019:
    case 3022:
        return kOffsetError;
    case 3020:
    case 3021:
        return kChecksumError;
    case 3023: return kApdDefective;
    case 3024: return kReferenceLost;
    case 3025: return kApdNotOptimal;
    case 3026: return kLightDetected;
    case 3027: return kRegisterProblem;
    case 3028: return kEepromUnreadable;
    case 3029:
    case 3109:
    case 3110:
    case 3112:
    case 3113:
        // This code has no entry in the module's message table, unlike the other failures returned
        // here.
        return E_UNEXPECTED;
    case 3030: return kNotEnoughPower;
    case 3031: return kNoData;
    case 3102: return kInvalidSettings;
    case 3103: return kNotInitialized;
    case 3104: return kBusy;
    case 3111: return kInvalidMode;
    case 3115: return kConnectorProblem;
    default: return kUnknownEngineError;
    }
}

void raiseStatus(EngineStatus status)
{
    const HRESULT code = statusToHResult(status);
    if (SUCCEEDED(code))
        return;
    // The status fills the %1!d! insert, which takes an int. Of the texts reached from here only
    // the one for kUnknownEngineError shows it: status 3017 ends in "Code:3017.".
    raiseHResult(code, int(status));
}

EventError makeModuleEventError(HRESULT code, MessageInserts inserts)
{
    EventError error;
    error.code = code;
    error.source = kProgId;
    // A code that the module's table does not hold gets the general application error text
    // instead.
    error.description = utf8ToUtf16(messageText(&kMessages, code, inserts).value_or(applicationErrorText(code)));
    error.interfaceText = utf8ToUtf16(guidToString(GUID_NULL));
    return error;
}

EventError completeEventError(const ComError& failure, REFGUID iid)
{
    EventError error;
    error.code = failure.code();
    // The caller's interface stands unless the error information supplies its own GUID below.
    GUID guid = iid;
    // An error without error information skips this block, and both source and description are
    // then filled by the fallbacks further down.
    if (IErrorInfo* info = failure.errorInfo()) {
        Bstr text;
        if (SUCCEEDED(info->GetSource(text.put())))
            error.source = textOf(text.get());
        if (SUCCEEDED(info->GetDescription(text.put())))
            error.description = textOf(text.get());
        if (SUCCEEDED(info->GetHelpFile(text.put())))
            error.helpFile = textOf(text.get());
        info->GetHelpContext(&error.helpContext);
        GUID own = GUID_NULL;
        // Taken only on success, so a failed GetGUID keeps the caller's interface.
        if (SUCCEEDED(info->GetGUID(&own)))
            guid = own;
    }
    if (error.source.empty()) {
        error.source = errorSourceName(CLSID_ModuleOrca);
        // Source and interface are replaced together: once the module class is named as the
        // source, a GUID taken from the error information is dropped too.
        guid = iid;
    }
    // Tested apart from the source, so an error that names its source but has no text keeps that
    // source and gains the system's text for its code.
    if (error.description.empty())
        error.description = utf8ToUtf16(systemErrorText(error.code));
    error.interfaceText = utf8ToUtf16(guidToString(guid));
    return error;
}

std::string formatSetting(double value, const char* unit)
{
    char text[51];
    // %G keeps six significant digits and drops trailing zeros, so 0.00000155 with unit "m" gives
    // "1.55E-06 m". Text beyond 50 characters is cut off, and the result is still terminated.
    std::snprintf(text, sizeof text, "%G %s", value, unit);
    return text;
}

} // namespace module_orca
