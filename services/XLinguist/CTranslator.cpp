/*
 * Loads a language file and a dictionary for one chosen language, then answers terms from memory.
 * Initialize checks its arguments, wipes the old state, lets loadLanguages find the positions of
 * the native and the chosen language, and uses them to pick the dictionary columns. m_State is set
 * last, so a load that throws leaves the object uninitialized, and get_InitInfo and get_Languages
 * refuse until it is set. Translate reads what Initialize stored and touches the caller's font
 * only when it has found a translation.
 */
#include "services/XLinguist/CTranslator.h"

#include "platform/com/VariantValue.h"
#include "services/XLinguist/CInitInfo.h"
#include "services/XLinguist/CLanguages.h"
#include "services/XLinguist/KnownLanguages.h"
#include "services/XLinguist/OleFont.h"
#include "services/XLinguist/TextFileReader.h"

namespace xlinguist {
namespace {

constexpr LONG kDefaultSubLanguage = 0x400;
// Currency counts ten-thousandths: 12 points.
constexpr LONGLONG kMinimumChineseFontSize = 12 * 10000;
constexpr char16_t kDefaultChineseFontName[] = u"SimSun";

// The identifier with the default sub-language, except for Chinese, whose sub-languages are
// languages of their own.
LONG normalised(LONG requested)
{
    if (requested == 0 || primaryLanguage(requested) == kPrimaryChinese)
        return requested;
    // 2060 has primary language 12, so it becomes 12 | 0x400 = 1036, the French the table knows.
    // Chinese 2052 and 1028 pass unchanged above.
    return primaryLanguage(requested) | kDefaultSubLanguage;
}

CY currencyOf(double points)
{
    // 12.5 points become 125000; a number that does not fit the currency type throws.
    Variant value(points);
    throwIfFailed(value.changeType(VT_CY));
    return value.get()->cyVal;
}

} // namespace

const ErrorSource& CTranslator::errorSource()
{
    static const ErrorSource source{CLSID_Translator, &messageTable()};
    return source;
}

void CTranslator::Reset()
{
    // Only this object's references are dropped, so clients that hold the old objects keep them.
    m_InitInfo = nullptr;
    m_Languages = nullptr;
    m_Dictionary.clear();
    m_NativeLine = -1;
    m_LanguageLine = -1;
    m_LanguageID = kEnglishUs;
    m_ChineseFontName.clear();
    m_ChineseFontSize = CY{};
    m_LineCount = 0;
    m_EnglishLine = 0;
    m_State = tsUninitialized;
}

void CTranslator::checkFiles(BSTR dictionaryFileName, BSTR languageFileName)
{
    // The language file is checked first, so it is the one named in the error when both are
    // missing.
    for (BSTR name : {languageFileName, dictionaryFileName})
        if (!FileExists(viewOf(name)))
            throwError(E_DATA_FILE_NOT_FOUND, toUtf8(name));
}

void CTranslator::loadLanguages(BSTR languageFileName)
{
    // The file is read into a new collection that is stored only after the load succeeded. Clients
    // of an earlier collection never see it change.
    auto languages = ComObject<CLanguages>::make();
    const auto lines = LoadLanguageFile(*languages, m_LanguageID, viewOf(languageFileName));
    m_NativeLine = lines.nativeLine;
    m_LanguageLine = lines.languageLine;
    m_EnglishLine = lines.englishLine;
    m_LineCount = lines.lineCount;
    m_Languages = languages;
}

HRESULT CTranslator::Initialize(BSTR DictionaryFileName, BSTR LanguageFileName, VARIANT* LanguageID,
    BSTR ChineseFontName, double ChineseFontSize)
{
    return xlinguistFrame(this, IID_ITranslator, [&] {
        if (!LanguageID)
            throwError(E_INVALIDARG);
        checkFiles(DictionaryFileName, LanguageFileName);
        // Refused before anything changes: a value that is no identifier is not read as 0.
        LONG requested = LanguageIDFromVariant(*LanguageID);
        const CY fontSize = currencyOf(ChineseFontSize);

        // From here the old dictionary is gone. The file checks and both conversions come before
        // this, so bad arguments leave a working translator as it was.
        Reset();
        m_LanguageID = normalised(requested);
        m_ChineseFontName = viewOf(ChineseFontName);
        m_ChineseFontSize = fontSize;
        loadLanguages(LanguageFileName);

        // The chosen language is not in the file but English is, so English takes its place.
        // Setting requested as well keeps the comparison at the end from seeing a difference.
        if (m_LanguageLine == -1 && m_NativeLine >= 0 && m_EnglishLine > 0) {
            requested = m_LanguageID = kEnglishUs;
            m_LanguageLine = m_EnglishLine;
        }
        // Without both positions there are no columns to read. The dictionary stays empty and
        // Translate gives every term back unchanged.
        if (m_LanguageLine < 0 || m_NativeLine < 0)
            requested = m_LanguageID = kEnglishUs;
        else
            m_Dictionary = LoadDictionary(m_NativeLine, m_LanguageLine, viewOf(DictionaryFileName));

        // A request for 10 points is 100000 and is raised to 120000.
        if (m_ChineseFontSize.int64 < kMinimumChineseFontSize)
            m_ChineseFontSize.int64 = kMinimumChineseFontSize;
        if (m_ChineseFontName.empty())
            m_ChineseFontName = kDefaultChineseFontName;

        m_InitInfo = ComObject<CInitInfo>::make(InitValues{std::u16string(viewOf(DictionaryFileName)),
            std::u16string(viewOf(LanguageFileName)), requested, LanguageNameFromID(requested), m_ChineseFontName,
            m_ChineseFontSize}).get();
        // A replaced sub-language also counts as default: 2060 was loaded as 1036, so the two
        // differ, while a request for 1036 ends as tsInitialized.
        if (m_LanguageLine == -1 || m_NativeLine == -1 || requested != m_LanguageID)
            m_State = tsInitializedDefault;
        else
            m_State = tsInitialized;
    });
}

HRESULT CTranslator::Translate(BSTR Term, IDispatch* Font, BSTR ContextForm, BSTR ContextComponent, BSTR* pVal)
{
    return xlinguistFrame(this, IID_ITranslator, [&] {
        if (!pVal)
            throwError(E_INVALIDARG);
        *pVal = nullptr;
        // The key must match exactly, case included. Before Initialize the dictionary is empty, so
        // each term takes the path below.
        auto found = m_Dictionary.find(composeKey(viewOf(Term), viewOf(ContextForm), viewOf(ContextComponent)));
        // An unknown term is answered with a copy of itself, and a null term with null. The font
        // is left alone.
        if (found == m_Dictionary.end()) {
            *pVal = Bstr::attach(Term ? SysAllocStringLen(Term, SysStringLen(Term)) : nullptr).detach();
            if (Term && !*pVal)
                throwError(E_OUTOFMEMORY);
            return;
        }
        if (Font) {
            ComPtr<IFont> font;
            // A font that fails here ends the call before any text is allocated, so the result
            // stays null.
            throwIfFailed(Font->QueryInterface(IID_IFont, font.putVoid()));
            const LONG primary = primaryLanguage(m_LanguageID);
            if (primary == kPrimaryChinese)
                applyChineseFont(font.get());
            else if (primary == kPrimaryRussian || primary == kPrimaryBulgarian)
                applyCyrillicCharset(font.get());
        }
        *pVal = Bstr(std::u16string_view(found->second)).detach();
    });
}

void CTranslator::applyChineseFont(IFont* font)
{
    CY size{};
    Bstr name;
    throwIfFailed(font->get_Size(&size), font);
    throwIfFailed(font->get_Name(name.put()), font);
    // The name is written only when it differs, and the size is only ever raised to the configured
    // minimum, never reduced.
    if (name.isNull() || name.view() != m_ChineseFontName)
        throwIfFailed(font->put_Name(Bstr(std::u16string_view(m_ChineseFontName))), font);
    // A size the font refuses leaves it as it was.
    if (size.int64 < m_ChineseFontSize.int64)
        font->put_Size(m_ChineseFontSize);
}

void CTranslator::applyCyrillicCharset(IFont* font)
{
    SHORT charset = 0;
    throwIfFailed(font->get_Charset(&charset), font);
    if (charset != RUSSIAN_CHARSET)
        throwIfFailed(font->put_Charset(RUSSIAN_CHARSET), font);
}

HRESULT CTranslator::get_State(ETranslatorState* pVal)
{
    return xlinguistFrame(this, IID_ITranslator, [&] {
        if (!pVal)
            throwError(E_INVALIDARG);
        *pVal = m_State;
    });
}

HRESULT CTranslator::get_InitInfo(IInitInfo** pVal)
{
    return xlinguistFrame(this, IID_ITranslator, [&] {
        // The state is tested before the pointer, so an uninitialized translator reports
        // E_NOT_INITIALIZED even for a null pointer.
        if (m_State == tsUninitialized)
            throwError(E_NOT_INITIALIZED);
        if (!pVal)
            throwError(E_INVALIDARG);
        throwIfFailed(m_InitInfo.copyTo(pVal));
    });
}

HRESULT CTranslator::get_Languages(ILanguages** pVal)
{
    return xlinguistFrame(this, IID_ITranslator, [&] {
        if (m_State == tsUninitialized)
            throwError(E_NOT_INITIALIZED);
        if (!pVal)
            throwError(E_INVALIDARG);
        *pVal = m_Languages.get();
        (*pVal)->AddRef();
    });
}

} // namespace xlinguist
