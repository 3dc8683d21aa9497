#pragma once
// The module's message table and the errors the module class raises with it: controller statuses
// mapped to HRESULTs, codes formatted with their inserts, and the errors carried by the Error event.

#include "modules/ModuleOrca/EngineTypes.h"
#include "platform/com/ComError.h"

#include <string>

namespace module_orca {

inline constexpr HRESULT kNotInitialized = hresultOf(0xC0040400);
inline constexpr HRESULT kBusy = hresultOf(0xC0040401);
inline constexpr HRESULT kNoAcquisitionWindow = hresultOf(0xC0040402);
inline constexpr HRESULT kInitializing = hresultOf(0xC0040403);
inline constexpr HRESULT kDisconnected = hresultOf(0xC0040404);
inline constexpr HRESULT kDefective = hresultOf(0xC0040405);
inline constexpr HRESULT kNotPresent = hresultOf(0xC0040406);
inline constexpr HRESULT kInvalidCombination = hresultOf(0xC0040407);
inline constexpr HRESULT kStopTimeout = hresultOf(0xC0040409);
inline constexpr HRESULT kAlreadyBound = hresultOf(0xC004040A);
inline constexpr HRESULT kOffsetError = hresultOf(0xC0042000);
inline constexpr HRESULT kChecksumError = hresultOf(0xC0042001);
inline constexpr HRESULT kApdDefective = hresultOf(0xC0042002);
inline constexpr HRESULT kReferenceLost = hresultOf(0xC0042003);
inline constexpr HRESULT kApdNotOptimal = hresultOf(0xC0042004);
inline constexpr HRESULT kLightDetected = hresultOf(0xC0042005);
inline constexpr HRESULT kRegisterProblem = hresultOf(0xC0042006);
inline constexpr HRESULT kEepromUnreadable = hresultOf(0xC0042007);
inline constexpr HRESULT kNotEnoughPower = hresultOf(0xC0042008);
inline constexpr HRESULT kInvalidSettings = hresultOf(0xC0042009);
inline constexpr HRESULT kInvalidMode = hresultOf(0xC004200A);
inline constexpr HRESULT kConnectorProblem = hresultOf(0xC004200B);
inline constexpr HRESULT kUnknownEngineError = hresultOf(0xC004200C);
inline constexpr HRESULT kInvalidWavelength = hresultOf(0xC004200D);
inline constexpr HRESULT kInvalidRange = hresultOf(0xC004200E);
inline constexpr HRESULT kInvalidPulse = hresultOf(0xC004200F);
inline constexpr HRESULT kNoData = hresultOf(0xC0042010);

inline constexpr const char16_t* kProgId = u"Rera.ModuleOrca.ModuleOrca.1";

const MessageTable& moduleMessages();
const ErrorSource& moduleErrorSource();

// The HRESULT a controller status is raised as; S_OK for the two success statuses.
HRESULT statusToHResult(EngineStatus status);

// Raises the status's HRESULT with the status as the message insert; nothing for success.
void raiseStatus(EngineStatus status);

template <class... Inserts>
[[noreturn]] void raiseHResult(HRESULT code, Inserts&&... inserts)
{
    throwError(&moduleMessages(), code, std::forward<Inserts>(inserts)...);
}

// The error of the Error event: source, description, help file and context, and the interface
// in braced text (the null GUID when the error has no object).
struct EventError {
    HRESULT code = S_OK;
    std::u16string source;
    std::u16string description;
    std::u16string helpFile;
    DWORD helpContext = 0;
    std::u16string interfaceText;
};

// An error of the module's own table, with its text, the class's ProgID as source, the null GUID.
EventError makeModuleEventError(HRESULT code, MessageInserts inserts = {});
// A caught error completed for the event: empty source and description filled, the interface
// given when the source had to be filled.
EventError completeEventError(const ComError& error, REFGUID iid);

// "%G m" / "%G s": how settings are written into the messages.
std::string formatSetting(double value, const char* unit);

} // namespace module_orca
