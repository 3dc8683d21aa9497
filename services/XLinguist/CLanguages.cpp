/*
 * Keeps the languages of a language file in a map sorted by case-blind English name and serves
 * them by position, by name or as an enumeration. LoadLanguageFile fills it through clear and
 * AddLanguage; after that the COM methods only read. Names and identifiers given by callers go
 * through LanguageIDFromVariant, and each language is handed out as a fresh CLanguage copied from
 * its entry.
 */
#include "services/XLinguist/CLanguages.h"

#include "platform/com/EnumVariant.h"
#include "platform/com/VariantValue.h"
#include "services/XLinguist/KnownLanguages.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace xlinguist {
namespace {

// Decides how get_Item reads its argument: text is looked up as a language name, anything else is
// taken as a position.
bool holdsText(const VARIANT& value)
{
    return value.vt == VT_BSTR || value.vt == (VT_BYREF | VT_BSTR)
        || (value.vt == (VT_BYREF | VT_VARIANT) && value.pvarVal && value.pvarVal->vt == VT_BSTR);
}

} // namespace

const ErrorSource& CLanguages::errorSource()
{
    static const ErrorSource source{CLSID_Languages, &messageTable()};
    return source;
}

bool CLanguages::CaseBlindLess::operator()(const std::u16string& a, const std::u16string& b) const
{
    // Characters above 0xFF all lower to the same mark, so names that differ only in such
    // characters count as one key.
    return lowerNarrow(a) < lowerNarrow(b);
}

void CLanguages::AddLanguage(LONG languageId, const std::u16string& englishName, const std::u16string& nativeName)
{
    ObjectLock::Guard guard(objectLock());
    // On a duplicate name try_emplace finds the earlier entry and leaves its key alone; the
    // assignment below then overwrites the values in both cases.
    auto [it, added] = m_entries.try_emplace(englishName);
    it->second = LanguageEntry{languageId, englishName, nativeName};
}

void CLanguages::clear()
{
    ObjectLock::Guard guard(objectLock());
    m_entries.clear();
}

ComPtr<ILanguage> CLanguages::languageAt(LONG position) const
{
    // The position is zero-based and must lie below the entry count; get_Item checks that before
    // it calls.
    auto it = std::next(m_entries.begin(), position);
    return ComObject<CLanguage>::make(it->second);
}

const LanguageEntry* CLanguages::entryWithId(LONG languageId) const
{
    // Scans in name order, so the first name wins if several entries share an identifier. The
    // pointer refers into the map and lasts until the entry is removed.
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
        [&](const auto& entry) { return entry.second.languageId == languageId; });
    return it == m_entries.end() ? nullptr : &it->second;
}

HRESULT CLanguages::get__NewEnum(IUnknown** ppLanguage)
{
    return xlinguistFrame(this, IID_ILanguages, [&] {
        if (!ppLanguage)
            throwError(E_INVALIDARG);
        *ppLanguage = nullptr;
        // An empty collection is an error here, not an enumerator without items.
        if (m_entries.empty())
            throwError(E_FAIL);
        std::vector<Variant> languages;
        for (const auto& entry : m_entries)
            languages.emplace_back(static_cast<IDispatch*>(ComObject<CLanguage>::make(entry.second).get()));
        // These are plain copies of the VARIANT structures and own no reference. The languages
        // vector must therefore live until createEnumVariant has returned.
        std::vector<VARIANT> values;
        for (const auto& language : languages)
            values.push_back(*language.get());
        ComPtr<IEnumVARIANT> enumerator;
        throwIfFailed(createEnumVariant(values, enumerator.put()));
        *ppLanguage = enumerator.detach();
    });
}

HRESULT CLanguages::get_Item(VARIANT* LanguageIndex, ILanguage** pVal)
{
    return xlinguistFrame(this, IID_ILanguages, [&]() -> HRESULT {
        if (!LanguageIndex || !pVal)
            throwError(E_INVALIDARG);
        *pVal = nullptr;
        if (holdsText(*LanguageIndex)) {
            const LONG id = LanguageIDFromVariant(*LanguageIndex);
            // Names the table does not know are stored with identifier 0, so 0 must not be
            // searched for or an unknown name would match one of them.
            const LanguageEntry* entry = id ? entryWithId(id) : nullptr;
            if (!entry)
                throwError(E_INVALIDARG);
            *pVal = ComObject<CLanguage>::make(*entry).detach();
            return S_OK;
        }
        // A number is a one-based position, never an identifier: 2 is the second name in order,
        // and 1036 is refused unless there are that many entries.
        const LONG position = LanguageIDFromVariant(*LanguageIndex);
        // A position out of range is refused without an error object, as it always was.
        if (position < 1 || position > static_cast<LONG>(m_entries.size()))
            return E_INVALIDARG;
        *pVal = languageAt(position - 1).detach();
        return S_OK;
    });
}

HRESULT CLanguages::get_Count(LONG* pVal)
{
    return xlinguistFrame(this, IID_ILanguages, [&] {
        if (!pVal)
            throwError(E_INVALIDARG);
        *pVal = static_cast<LONG>(m_entries.size());
    });
}

HRESULT CLanguages::IsSupported(VARIANT* LanguageID, VARIANT_BOOL* pVal)
{
    return xlinguistFrame(this, IID_ILanguages, [&] {
        if (!LanguageID || !pVal)
            throwError(E_INVALIDARG);
        *pVal = VARIANT_FALSE;
        const LONG id = LanguageIDFromVariant(*LanguageID);
        // Here a number is an identifier, unlike in get_Item: 1036 asks for French. An unknown
        // name gives 0 and the answer stays VARIANT_FALSE.
        if (id != 0 && entryWithId(id))
            *pVal = VARIANT_TRUE;
    });
}

} // namespace xlinguist
