#pragma once
// One language of a language file, as the collection hands it out: a copy of its entry that
// never changes and is not tied to the collection.

#include "platform/com/MethodFrame.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"
#include "services/XLinguist/XLinguist.h"
#include "services/XLinguist/XLinguistModule.h"

#include <string>

namespace xlinguist {

struct LanguageEntry {
    LONG languageId = 0;
    std::u16string englishName;
    std::u16string nativeName;
};

class CLanguage : public ObjectRoot,
                  public DispatchImpl<ILanguage>,
                  public SupportsErrorInfo<ILanguage>,
                  public XLinguistObject {
public:
    using Interfaces = InterfaceList<ILanguage, Entry<IDispatch, ILanguage>, ISupportErrorInfo>;

    explicit CLanguage(LanguageEntry entry) : m_entry(std::move(entry)) { }

    HRESULT get_LanguageID(LONG* pVal) override;
    HRESULT get_EnglishName(BSTR* pVal) override;
    HRESULT get_NativeName(BSTR* pVal) override;

private:
    const LanguageEntry m_entry;
};

// A copy of a text for an out parameter: E_POINTER without a place for it, E_OUTOFMEMORY when it
// cannot be made; no error object either way.
HRESULT copyText(const std::u16string& text, BSTR* out);

} // namespace xlinguist
