#pragma once
// Small conversions the members of the module classes share: output checks, booleans, texts of
// the system code page, arrays for the caller, and the engine lock held for a read.

#include "modules/ModuleOrcaD/ModuleOrcaDModule.h"
#include "modules/ModuleOrcaD/engine/CDuveModule.h"
#include "platform/com/AnsiCodePage.h"
#include "platform/com/Bstr.h"
#include "platform/com/SafeArrayValue.h"

#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace module_orcad {

template <class T>
void requireOutput(T* pointer)
{
    if (!pointer)
        ThrowError(E_POINTER);
}

inline VARIANT_BOOL toVariantBool(bool value)
{
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

// A null text gives a null BSTR.
inline BSTR ansiBstr(const char* text)
{
    if (!text)
        return nullptr;
    const std::u16string wide = fromAnsiCodePage(text);
    BSTR result = SysAllocStringLen(wide.c_str(), static_cast<UINT>(wide.size()));
    if (!result)
        ThrowError(E_OUTOFMEMORY);
    return result;
}

inline BSTR ansiBstr(const std::string& text)
{
    return ansiBstr(text.c_str());
}

inline std::string narrowText(BSTR text)
{
    return toAnsiCodePage(std::u16string_view(text ? text : u"", SysStringLen(text)));
}

// A one-dimensional array of the values for the caller, lower bound 0, empty when there are none.
template <class T>
SAFEARRAY* arrayFor(std::span<const T> values)
{
    SafeArrayValue array = SafeArrayValue::fromSpan(values);
    if (!array)
        ThrowError(E_OUTOFMEMORY);
    return array.detach();
}

template <class T>
SAFEARRAY* arrayFor(const std::vector<T>& values)
{
    return arrayFor(std::span<const T>(values));
}

// "%X.%X.%X.%X" of the module's FPGA version fields.
inline std::string fpgaVersionText(CDuveModule& engine)
{
    BYTE major = 0, minor = 0, revision = 0, build = 0;
    engine.GetFpgaVersion(major, minor, revision, build);
    char text[100];
    std::snprintf(text, sizeof text, "%X.%X.%X.%X", major, minor, revision, build);
    return text;
}

// The engine lock held while a member reads an engine record.
class EngineLockGuard {
public:
    explicit EngineLockGuard(CDuveModule& engine) : m_engine(engine) { m_engine.Lock(); }
    ~EngineLockGuard() { m_engine.Unlock(); }
    EngineLockGuard(const EngineLockGuard&) = delete;
    EngineLockGuard& operator=(const EngineLockGuard&) = delete;

private:
    CDuveModule& m_engine;
};

} // namespace module_orcad
