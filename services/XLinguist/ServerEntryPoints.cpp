// The server entry points of XLinguist and what it registers: four programmable classes, of which
// clients create only the Translator; the others come from its properties.

#include "platform/com/ClassFactory.h"
#include "platform/registry/CaseFold.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/server/Registration.h"
#include "platform/server/ServerExports.h"
#include "services/XLinguist/CTranslator.h"
#include "services/XLinguist/XLinguist.h"
#include "services/XLinguist/XLinguistModule.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

using namespace xlinguist;

const server::ClassEntry kClasses[] = {
    {CLSID_Translator, "XLinguist.Translator.1", "XLinguist.Translator", "Translator Class", "Both", true,
        ClassFactory<CTranslator>::getClassObject},
    {CLSID_Languages, "XLinguist.Languages.1", "XLinguist.Languages", "Languages Class", "Both", true, nullptr},
    {CLSID_Language, "XLinguist.Language.1", "XLinguist.Language", "Language Class", "Both", true, nullptr},
    {CLSID_InitInfo, "XLinguist.InitInfo.1", "XLinguist.InitInfo", "InitInfo Class", "Both", true, nullptr},
};

const server::TypeLibEntry kTypeLib{LIBID_XLinguist, 1, 0, "Rera XLinguist v1.0"};

} // namespace

DUVE_SERVER_ENTRY HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    return server::getClassObject(kClasses, clsid, riid, ppv);
}

DUVE_SERVER_ENTRY HRESULT DllCanUnloadNow()
{
    return serverModule().canUnloadNowResult();
}

// An existing class key is replaced whole: what an older registration left below it (another
// kind of server, a stale sub-key) goes. The keys are written first and the rest removed after, so
// that a client creating the class meanwhile always finds it.
DUVE_SERVER_ENTRY HRESULT DllRegisterServer()
{
    static constexpr std::string_view kClassSubKeys[] = {
        "ProgID", "VersionIndependentProgID", "InprocServer32", "TypeLib", "Programmable"};
    const HRESULT hr =
        server::registerServer(kClasses, server::modulePathOf(static_cast<const void*>(kClasses)), &kTypeLib);
    if (FAILED(hr))
        return hr;
    for (const auto& entry : kClasses) {
        const std::string classKey = "CLSID\\" + guidToString(entry.clsid);
        for (const auto& name : registry::subKeyNames(HKEY_CLASSES_ROOT, classKey)) {
            const auto written = [&](std::string_view key) {
                return registry::foldCase(utf8ToUtf16(key)) == registry::foldCase(utf8ToUtf16(name));
            };
            if (std::any_of(std::begin(kClassSubKeys), std::end(kClassSubKeys), written))
                continue;
            if (LONG status = registry::deleteTree(HKEY_CLASSES_ROOT, classKey + "\\" + name))
                return HRESULT_FROM_WIN32(static_cast<std::uint32_t>(status));
        }
    }
    return S_OK;
}

DUVE_SERVER_ENTRY HRESULT DllUnregisterServer()
{
    return server::unregisterServer(kClasses, &kTypeLib);
}
