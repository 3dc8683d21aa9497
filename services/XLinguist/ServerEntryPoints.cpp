// The server entry points of XLinguist and what it registers: four programmable classes, of which
// clients create only the Translator; the others come from its properties.

#include "platform/com/ClassFactory.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/server/Registration.h"
#include "services/XLinguist/CTranslator.h"
#include "services/XLinguist/XLinguist.h"
#include "services/XLinguist/XLinguistModule.h"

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

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    return server::getClassObject(kClasses, clsid, riid, ppv);
}

extern "C" HRESULT DllCanUnloadNow()
{
    return serverModule().canUnloadNowResult();
}

// An existing class key is replaced whole, so that nothing an older registration left below it
// (another server path, a stale sub-key) survives.
extern "C" HRESULT DllRegisterServer()
{
    for (const auto& entry : kClasses)
        if (LONG status = registry::deleteTree(HKEY_CLASSES_ROOT, "CLSID\\" + guidToString(entry.clsid)))
            return HRESULT_FROM_WIN32(static_cast<std::uint32_t>(status));
    return server::registerServer(kClasses, server::modulePathOf(static_cast<const void*>(kClasses)), &kTypeLib);
}

extern "C" HRESULT DllUnregisterServer()
{
    return server::unregisterServer(kClasses, &kTypeLib);
}
