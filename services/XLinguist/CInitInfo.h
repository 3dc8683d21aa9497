/*
 * Declares the read-only record that CTranslator::Initialize builds near its end and get_InitInfo
 * hands out. A later Initialize makes a new object, so a client that kept an earlier one still
 * sees the old values.
 */
#pragma once
// What the last Initialize of a translator settled: six values filled once, never changed.

#include "platform/com/MethodFrame.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"
#include "services/XLinguist/XLinguist.h"
#include "services/XLinguist/XLinguistModule.h"

#include <string>

namespace xlinguist {

struct InitValues {
    std::u16string dictionaryFileName;
    std::u16string languageFileName;
    // The identifier as requested, before the sub-language is normalised: 2060 stays 2060 although
    // the translator works with 1036. After a fall back to English it is 1033.
    LONG languageId = 0;
    std::u16string languageName;
    std::u16string chineseFontName;
    // Scaled by 10000, after the 12 point minimum was applied.
    CY chineseFontSize{};
};

class CInitInfo : public ObjectRoot,
                  public DispatchImpl<IInitInfo>,
                  public SupportsErrorInfo<IInitInfo>,
                  public XLinguistObject {
public:
    using Interfaces = InterfaceList<IInitInfo, Entry<IDispatch, IInitInfo>, ISupportErrorInfo>;

    explicit CInitInfo(InitValues values) : m_values(std::move(values)) { }

    HRESULT get_DictionaryFileName(BSTR* pVal) override;
    HRESULT get_LanguageFileName(BSTR* pVal) override;
    HRESULT get_LanguageID(LONG* pVal) override;
    HRESULT get_LanguageName(BSTR* pVal) override;
    HRESULT get_ChineseFontName(BSTR* pVal) override;
    HRESULT get_ChineseFontSize(double* pVal) override;

private:
    const InitValues m_values;
};

} // namespace xlinguist
