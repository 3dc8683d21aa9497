#pragma once
// The translator: initialised once with a dictionary and a language file, it answers a term in
// the context of a form and a component with the chosen language's text, and adjusts the caller's
// font for Chinese, Russian and Bulgarian.

#include "platform/com/ComObject.h"
#include "platform/com/MethodFrame.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"
#include "services/XLinguist/CLanguages.h"
#include "services/XLinguist/LanguageFiles.h"
#include "services/XLinguist/XLinguist.h"
#include "services/XLinguist/XLinguistModule.h"

#include <string>

namespace xlinguist {

struct IFont;

class CTranslator : public ObjectRoot,
                    public DispatchImpl<ITranslator>,
                    public SupportsErrorInfo<ITranslator>,
                    public ReportsErrors<CTranslator>,
                    public XLinguistObject {
public:
    using Interfaces = InterfaceList<ITranslator, Entry<IDispatch, ITranslator>, ISupportErrorInfo>;

    CTranslator() { Reset(); }

    static const ErrorSource& errorSource();

    HRESULT Translate(BSTR Term, IDispatch* Font, BSTR ContextForm, BSTR ContextComponent, BSTR* pVal) override;
    HRESULT get_State(ETranslatorState* pVal) override;
    HRESULT get_InitInfo(IInitInfo** pVal) override;
    HRESULT get_Languages(ILanguages** pVal) override;
    HRESULT Initialize(BSTR DictionaryFileName, BSTR LanguageFileName, VARIANT* LanguageID, BSTR ChineseFontName,
        double ChineseFontSize) override;

private:
    void Reset();
    void checkFiles(BSTR dictionaryFileName, BSTR languageFileName);
    void loadLanguages(BSTR languageFileName);
    void applyChineseFont(IFont* font);
    void applyCyrillicCharset(IFont* font);

    ETranslatorState m_State = tsUninitialized;
    LONG m_LanguageID = 0;
    LONG m_NativeLine = -1;
    LONG m_LanguageLine = -1;
    LONG m_EnglishLine = 0;
    LONG m_LineCount = 0;
    std::u16string m_ChineseFontName;
    CY m_ChineseFontSize{};
    Dictionary m_Dictionary;
    ComPtr<IInitInfo> m_InitInfo;
    ComPtr<ComObject<CLanguages>> m_Languages;
};

} // namespace xlinguist
