/*
 * Serves a drive collection from the entries it was built with, without reading the drive table
 * again. CDrive objects are made anew for each request, so asking twice for one drive gives two
 * objects. LetterOfDriveName brings names to the upper-case letter that entries are compared by.
 */
#include "platform/scripting/CDrives.h"

#include "platform/com/ComObject.h"
#include "platform/com/EnumVariant.h"
#include "platform/com/VariantValue.h"
#include "platform/scripting/CDrive.h"

namespace scripting {

std::optional<char16_t> LetterOfDriveName(std::u16string_view name)
{
    const bool letter = !name.empty() && ((name[0] >= u'A' && name[0] <= u'Z') || (name[0] >= u'a' && name[0] <= u'z'));
    // The third character must be a separator: "C:\" and "C:/" pass, while "C:x" and "CC" do not.
    const bool form = name.size() == 1 || (name.size() == 2 && name[1] == u':') ||
                      (name.size() == 3 && name[1] == u':' && (name[2] == u'\\' || name[2] == u'/'));
    if (!letter || !form)
        return std::nullopt;
    // The letter test has passed, so anything from 'a' up is lower case: 'c' is 99, and 99 - 32 =
    // 67 is 'C'.
    return static_cast<char16_t>(name[0] >= u'a' ? name[0] - 32 : name[0]);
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
        // VariantCopyInd follows a by-reference variant, so a script's variable works as a key
        // like a literal. A number is refused, so items cannot be fetched by position.
        if (FAILED(VariantCopyInd(key.get(), &Key)) || key.vt() != VT_BSTR)
            throwError(E_INVALID_CALL);
        const auto letter = LetterOfDriveName(viewOf(key.bstrValue()));
        if (!letter)
            throwError(E_INVALID_CALL);
        for (const auto& drive : m_drives) {
            if (drive.letter == *letter) {
                *ppdrive = ComObject<CDrive>::make(drive).detach();
                return;
            }
        }
        // The name was well formed but no entry has its letter, which is a different error from a
        // malformed name such as "CC".
        throwError(E_DEVICE_UNAVAILABLE);
    });
}

HRESULT CDrives::get__NewEnum(IUnknown** ppenum)
{
    return methodFrame(this, IID_IDriveCollection, [&] {
        if (!ppenum)
            throwError(E_POINTER);
        *ppenum = nullptr;
        // The pointer returned by make is a temporary, so these variants are what refers to the
        // drives after each step.
        std::vector<Variant> drives;
        for (const auto& drive : m_drives)
            drives.emplace_back(static_cast<IDispatch*>(ComObject<CDrive>::make(drive).get()));
        // Plain VARIANT copies are shallow and own nothing, so the vector above must outlive the
        // createEnumVariant call.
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
