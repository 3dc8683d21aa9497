#include "platform/scripting/CDrives.h"

#include "platform/com/EnumVariant.h"
#include "platform/com/VariantValue.h"
#include "platform/scripting/CDrive.h"

namespace scripting {

std::optional<char16_t> LetterOfSpec(std::u16string_view spec)
{
    const bool letter = !spec.empty() && ((spec[0] >= u'A' && spec[0] <= u'Z') || (spec[0] >= u'a' && spec[0] <= u'z'));
    const bool form = spec.size() == 1 || (spec.size() == 2 && spec[1] == u':') ||
                      (spec.size() == 3 && spec[1] == u':' && (spec[2] == u'\\' || spec[2] == u'/'));
    if (!letter || !form)
        return std::nullopt;
    return static_cast<char16_t>(spec[0] >= u'a' ? spec[0] - 32 : spec[0]);
}

const ErrorSource& CDrives::errorSource()
{
    static const ErrorSource source{CLSID_FileSystemObject, &messageTable()};
    return source;
}

HRESULT CDrives::get_Item(VARIANT Key, IDrive** ppdrive)
{
    return methodFrame(this, IID_IDriveCollection, [&] {
        if (!ppdrive)
            throwError(E_POINTER);
        *ppdrive = nullptr;
        Variant key;
        if (FAILED(VariantCopyInd(key.get(), &Key)) || key.vt() != VT_BSTR)
            throwError(E_INVALID_CALL);
        const auto letter = LetterOfSpec(viewOf(key.bstrValue()));
        if (!letter)
            throwError(E_INVALID_CALL);
        for (const auto& drive : m_drives) {
            if (drive.letter == *letter) {
                *ppdrive = ComObject<CDrive>::make(drive).detach();
                return;
            }
        }
        throwError(E_DEVICE_UNAVAILABLE);
    });
}

HRESULT CDrives::get__NewEnum(IUnknown** ppenum)
{
    return methodFrame(this, IID_IDriveCollection, [&] {
        if (!ppenum)
            throwError(E_POINTER);
        *ppenum = nullptr;
        std::vector<Variant> drives;
        for (const auto& drive : m_drives)
            drives.emplace_back(static_cast<IDispatch*>(ComObject<CDrive>::make(drive).get()));
        std::vector<VARIANT> values;
        for (const auto& drive : drives)
            values.push_back(*drive.get());
        ComPtr<IEnumVARIANT> enumerator;
        if (HRESULT hr = createEnumVariant(values, enumerator.put()); FAILED(hr))
            throwError(hr);
        *ppenum = enumerator.detach();
    });
}

HRESULT CDrives::get_Count(LONG* plCount)
{
    return methodFrame(this, IID_IDriveCollection, [&] {
        if (!plCount)
            throwError(E_POINTER);
        *plCount = static_cast<LONG>(m_drives.size());
    });
}

} // namespace scripting
