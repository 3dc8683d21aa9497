#pragma once
// The class object of a class T: creates ComObject<T> instances, stand-alone or aggregated,
// and counts LockServer calls in T's server module.

#include "platform/com/ComObject.h"

template <class T>
class ClassFactory : public ObjectRoot, public IClassFactory {
public:
    using Interfaces = InterfaceList<IClassFactory>;
    static constexpr bool kKeepsServerLoaded = false;

    // DllGetClassObject's answer for T.
    static HRESULT getClassObject(REFIID riid, void** ppv) { return ComObject<ClassFactory>::createInstance(nullptr, riid, ppv); }

    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override
    {
        return ComObject<T>::createInstance(outer, riid, ppv);
    }

    HRESULT LockServer(BOOL lock) override
    {
        if (lock)
            serverModuleOf<T>().lock();
        else
            serverModuleOf<T>().unlock();
        return S_OK;
    }
};
