// What "About" tells of the bound instrument: the platform's name when it gives one, the module's
// serial number, firmware and identifier when the module answers; the program's title otherwise.

#include "app/Duve/mainwin/AboutTexts.h"

#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/moniker/ProbeTypes.h"
#include "platform/remote/PlatformSetupTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Detaching gives up ownership of the new string, so whoever called the getter has to free it.
HRESULT text(const char* value, BSTR* out)
{
    *out = Bstr::fromUtf8(value).detach();
    return S_OK;
}

// Answers for the platform interface alone, which leaves the three module texts empty. Its two
// getters return different strings, so a title taken from the description would fail the
// comparison.
class PlatformOnly : public ObjectRoot, public IPlatformSetupObject {
public:
    static constexpr bool kKeepsServerLoaded = false;
    using Interfaces = InterfaceList<IPlatformSetupObject>;
    HRESULT get_RunningName(BSTR* out) override { return text("OTDR Slot 2", out); }
    HRESULT get_Description(BSTR* out) override { return text("Module OTDR", out); }
};

// Without the platform interface the title falls back to the one passed in. The methods that
// return E_NOTIMPL supply none of the compared texts.
class ModuleOnly : public ObjectRoot, public IMonoModuleInstrument {
public:
    static constexpr bool kKeepsServerLoaded = false;
    using Interfaces = InterfaceList<IMonoModuleInstrument>;
    HRESULT GetLocation(SHORT*, SHORT*, SHORT*, SHORT*) override { return E_NOTIMPL; }
    HRESULT RestoreDefaultConfig() override { return E_NOTIMPL; }
    HRESULT get_SerialNumber(BSTR* out) override { return text("SN-4471", out); }
    // The comma expression stores the number first and then yields S_OK as the result.
    HRESULT get_Identifier(LONG* out) override { return *out = 8125, S_OK; }
    HRESULT Disconnect() override { return E_NOTIMPL; }
    HRESULT GetLights(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT SetLights(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT get_FirmwareVersion(BSTR* out) override { return text("2.14", out); }
};

// One object offers both interfaces, and its values repeat those of the two classes above, so the
// expected texts are simply theirs combined.
class Both : public ObjectRoot, public IPlatformSetupObject, public IMonoModuleInstrument {
public:
    static constexpr bool kKeepsServerLoaded = false;
    using Interfaces = InterfaceList<IPlatformSetupObject, IMonoModuleInstrument>;
    HRESULT get_RunningName(BSTR* out) override { return text("OTDR Slot 2", out); }
    HRESULT get_Description(BSTR* out) override { return text("Module OTDR", out); }
    HRESULT GetLocation(SHORT*, SHORT*, SHORT*, SHORT*) override { return E_NOTIMPL; }
    HRESULT RestoreDefaultConfig() override { return E_NOTIMPL; }
    HRESULT get_SerialNumber(BSTR* out) override { return text("SN-4471", out); }
    HRESULT get_Identifier(LONG* out) override { return *out = 8125, S_OK; }
    HRESULT Disconnect() override { return E_NOTIMPL; }
    HRESULT GetLights(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT SetLights(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT get_FirmwareVersion(BSTR* out) override { return text("2.14", out); }
};

// The order is title, serial number, firmware, identifier, and the expected lists below must
// follow it. Each entry is an own copy, so the result stays valid after the temporary texts passed
// in are gone.
std::vector<std::string> shown(const AboutTexts& texts)
{
    return {std::string(texts.title), std::string(texts.serialNumber), std::string(texts.firmwareVersion),
        std::string(texts.moduleIdentifier)};
}

TEST(AboutTexts, EachTextComesFromTheInterfaceThatGivesIt)
{
    // These three holders must outlive the table of cases, which keeps only raw pointers to their
    // objects.
    const auto platform = ComObject<PlatformOnly>::make();
    const auto module = ComObject<ModuleOnly>::make();
    const auto both = ComObject<Both>::make();
    const struct {
        const char* name;
        // The object with two interfaces has two IUnknown bases, so a plain conversion would be
        // ambiguous; the casts in the table pick the interface it is handed over by.
        IUnknown* instrument;
        std::vector<std::string> texts;
    } cases[] = {
        {"no instrument", nullptr, {"DUVE QVT-Orca", "", "", ""}},
        {"platform name only", static_cast<IPlatformSetupObject*>(platform.get()), {"OTDR Slot 2", "", "", ""}},
        {"module only", static_cast<IMonoModuleInstrument*>(module.get()), {"DUVE QVT-Orca", "SN-4471", "2.14", "8125"}},
        {"both", static_cast<IMonoModuleInstrument*>(both.get()), {"OTDR Slot 2", "SN-4471", "2.14", "8125"}},
    };
    // The "both" case goes in through its module interface, so "OTDR Slot 2" can appear only if
    // the platform interface is asked for from there. The identifier 8125 is expected as the
    // decimal text "8125".
    for (const auto& c : cases)
        EXPECT_EQ(shown(ReadAboutTexts(c.instrument, "DUVE QVT-Orca")), c.texts) << c.name;
}

} // namespace
