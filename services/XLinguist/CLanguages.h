#pragma once
// The languages of the language file, ordered by English name with A to Z equal to a to z (not
// in file order); Item positions and the enumerator follow that order.

#include "platform/com/MethodFrame.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"
#include "services/XLinguist/CLanguage.h"
#include "services/XLinguist/XLinguist.h"
#include "services/XLinguist/XLinguistModule.h"

#include <map>
#include <string>

namespace xlinguist {

class CLanguages : public ObjectRoot,
                   public DispatchImpl<ILanguages>,
                   public SupportsErrorInfo<ILanguages>,
                   public ReportsErrors<CLanguages>,
                   public XLinguistObject {
public:
    using Interfaces = InterfaceList<ILanguages, Entry<IDispatch, ILanguages>, ISupportErrorInfo>;

    static const ErrorSource& errorSource();

    HRESULT get__NewEnum(IUnknown** ppLanguage) override;
    HRESULT get_Item(VARIANT* LanguageIndex, ILanguage** pVal) override;
    HRESULT get_Count(LONG* pVal) override;
    HRESULT IsSupported(VARIANT* LanguageID, VARIANT_BOOL* pVal) override;

    // The loader's calls, made while no client holds the collection. A name that equals an
    // earlier one without regard to case replaces that entry's values and keeps its key.
    void AddLanguage(LONG languageId, const std::u16string& englishName, const std::u16string& nativeName);
    void clear();

private:
    // Orders keys as the narrow locale's case-blind comparison does.
    struct CaseBlindLess {
        bool operator()(const std::u16string& a, const std::u16string& b) const;
    };

    ComPtr<ILanguage> languageAt(LONG position) const;
    const LanguageEntry* entryWithId(LONG languageId) const;

    std::map<std::u16string, LanguageEntry, CaseBlindLess> m_entries;
};

} // namespace xlinguist
