/*
 * Fills a record of texts by querying one COM object for two interfaces in turn, beginning with
 * the caller's title and otherwise empty strings. A failed call is neither thrown nor reported:
 * the text it would have given keeps its starting value.
 */
#include "app/Duve/mainwin/AboutTexts.h"

#include "platform/com/Bstr.h"
#include "platform/moniker/ProbeTypes.h"
#include "platform/remote/PlatformSetupTypes.h"

#include <string>

AboutTexts ReadAboutTexts(IUnknown* instrument, const CString& title)
{
    AboutTexts texts { title, {}, {}, {} };
    if (!instrument)
        return texts;
    // The platform's name and the module's identity come from two interfaces; an instrument may
    // answer only one of them.
    ComPtr<IPlatformSetupObject> platform;
    if (SUCCEEDED(instrument->QueryInterface(IPlatformSetupObject::iid, platform.putVoid()))) {
        Bstr name;
        // A name that is null or empty counts as no name, so the caller's title stays.
        if (SUCCEEDED(platform->get_RunningName(name.put())) && name.get() && !name.utf8().empty())
            texts.title = name.utf8().c_str();
    }
    ComPtr<IMonoModuleInstrument> module;
    if (FAILED(instrument->QueryInterface(IMonoModuleInstrument::iid, module.putVoid())))
        return texts;
    Bstr serial;
    if (SUCCEEDED(module->get_SerialNumber(serial.put())))
        texts.serialNumber = serial.utf8().c_str();
    Bstr firmware;
    if (SUCCEEDED(module->get_FirmwareVersion(firmware.put())))
        texts.firmwareVersion = firmware.utf8().c_str();
    LONG identifier = 0;
    // Converted only on success; otherwise the text would read "0" instead of staying empty.
    if (SUCCEEDED(module->get_Identifier(&identifier)))
        texts.moduleIdentifier = std::to_string(identifier).c_str();
    return texts;
}
