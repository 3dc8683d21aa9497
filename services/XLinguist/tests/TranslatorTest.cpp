// The translator as clients drive it: what Initialize settles for each kind of request and
// language file, the failures that leave an earlier initialisation in force, the lookup by term
// and contexts, and the font rules of Chinese, Russian and Bulgarian.

#include "XLinguistTestSupport.h"

#include "platform/com/ComObject.h"
#include "platform/com/VariantValue.h"
#include "services/XLinguist/XLinguistModule.h"

namespace xlinguist_test {
namespace {

// The dictionary most cases use: term OPEN in every language column, and a row with contexts.
std::string standardDictionary()
{
    // Fields are counted from zero: term, form and component are 0 to 2 and the languages start at
    // 3. The appended "Apri" is field 9, one past what row() writes, and is reached only when a
    // language file has an eighth line.
    return lines({row("OPEN", "", "", "Open (en)", "Ouvrir", "Öffnen", "打开", "Открыть", "Отвори") + "\tApri",
        row("OPEN", "Main", "Button", "Open here", "Ouvrir ici", "Hier öffnen", "在此打开", "Открыть здесь",
            "Отвори тук")});
}

// Each test gets a new folder, new files and a new translator that has not been initialised. Tests
// choose the language themselves, and may replace m_languageFile before they initialise.
class Translator : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_languageFile = m_folder.write("languages.txt", standardLanguageFile());
        m_dictionary = m_folder.write("dictionary.txt", standardDictionary());
        m_translator = createTranslator();
        // createTranslator reports a failure without stopping, so the fatal check here keeps the
        // test body from using a null pointer.
        ASSERT_TRUE(m_translator);
    }

    HRESULT initializeAs(LONG languageId, const char16_t* fontName = nullptr, double fontSize = 0)
    {
        // Both paths are read from the members at call time, so a test that assigns a new language
        // file has it used by the next call.
        return initialize(m_translator.get(), m_dictionary, m_languageFile, languageId, fontName, fontSize);
    }

    ETranslatorState state()
    {
        ETranslatorState value = tsUninitialized;
        // get_State has to succeed in every state, also before Initialize, unlike get_InitInfo and
        // get_Languages.
        EXPECT_EQ(m_translator->get_State(&value), S_OK);
        return value;
    }

    // Only for an initialised translator: before that get_InitInfo fails, and the expectation here
    // fails with it.
    ComPtr<IInitInfo> initInfo()
    {
        ComPtr<IInitInfo> info;
        EXPECT_EQ(m_translator->get_InitInfo(info.put()), S_OK);
        return info;
    }

    TestFolder m_folder;
    std::u16string m_languageFile;
    std::u16string m_dictionary;
    ComPtr<ITranslator> m_translator;
};

// Takes the getter as a pointer to member, so one helper reads each text property and checks its
// result code.
std::u16string textOf(HRESULT (IInitInfo::*getter)(BSTR*), IInitInfo* info)
{
    Bstr value;
    EXPECT_EQ((info->*getter)(value.put()), S_OK);
    return std::u16string(value.view());
}

LONG languageIdOf(IInitInfo* info)
{
    // Starts at -1 because 0 is a real answer: it is reported for a language name outside the
    // table.
    LONG id = -1;
    EXPECT_EQ(info->get_LanguageID(&id), S_OK);
    return id;
}

// One request and everything it must settle. The translation shows which dictionary column was
// chosen, which can differ from what the reported language suggests: without a usable column the
// term itself comes back while English is reported.
struct OutcomeCase {
    std::string languageFile;
    Variant request;
    std::u16string translation;
    LONG reportedId;
    std::u16string reportedName;
    ETranslatorState state;
    const char* why;
};

TEST_F(Translator, InitializeSettlesTheColumnTheReportedLanguageAndTheState)
{
    const std::string standard = standardLanguageFile();
    // The Italian line is number 7 when native is 0. A line's dictionary field is its number plus
    // 2, so Italian reads field 9, "Apri".
    const std::string withItalian = standard + lines({languageLine("Italian", "Italiano")});
    const std::string noNative = lines({languageLine("English"), languageLine("French")});
    // Here native is not the first line and English stands before it, so there is no English line
    // to fall back to in the place where one is looked for.
    const std::string englishFirst = lines({languageLine("English"), languageLine("native"), languageLine("French")});
    // Sub-languages share the low ten bits of the identifier. 3084 is 0x0C0C and 1036 is 0x040C,
    // both with primary language 0x0C, so 3084 takes the French column but keeps its own number
    // and ends as tsInitializedDefault. 1041 has no line at all, so it is reported as 1033 and
    // counts as plainly initialised.
    const OutcomeCase cases[] = {
        {standard, Variant(1036), u"Ouvrir", 1036, u"French", tsInitialized, "French by identifier"},
        {standard, Variant(u"FRENCH"), u"Ouvrir", 1036, u"French", tsInitialized, "French by name"},
        {standard, Variant(3084), u"Ouvrir", 3084, u"French", tsInitializedDefault, "a French sub-language"},
        {standard, Variant(2052), u"打开", 2052, u"Chinese, Simplified", tsInitialized, "simplified Chinese"},
        {standard, Variant(1033), u"Open (en)", 1033, u"English", tsInitialized, "English"},
        {standard, Variant(2057), u"Open (en)", 2057, u"English", tsInitializedDefault, "British English"},
        {standard, Variant(1041), u"Open (en)", 1033, u"English", tsInitialized,
            "a language without a line falls back to English"},
        {noNative, Variant(1036), u"OPEN", 1033, u"English", tsInitializedDefault, "no native line: no column"},
        {englishFirst, Variant(1041), u"OPEN", 1033, u"English", tsInitializedDefault,
            "no English line after the first: no column"},
        {withItalian, Variant(u"Italian"), u"Apri", 0, u"", tsInitialized,
            "a name outside the table takes the line also outside it"},
        {standard, Variant(u"Italian"), u"Open (en)", 1033, u"English", tsInitialized,
            "a name outside the table without such a line falls back"},
    };
    // One translator runs through all the cases, so each also proves that a new Initialize
    // replaces the column, language and state of the one before.
    for (const auto& c : cases) {
        m_languageFile = m_folder.write("languages.txt", c.languageFile);
        // The case is const, so the call gets a pointer into a copy. Initialize is called directly
        // because the request may be a number or a name, and initializeAs takes numbers only.
        Variant request = c.request;
        ASSERT_EQ(m_translator->Initialize(Bstr(std::u16string_view(m_dictionary)),
                      Bstr(std::u16string_view(m_languageFile)), request.get(), nullptr, 0),
            S_OK)
            << c.why;
        EXPECT_EQ(translate(m_translator.get(), u"OPEN"), c.translation) << c.why;
        auto info = initInfo();
        EXPECT_EQ(languageIdOf(info.get()), c.reportedId) << c.why;
        EXPECT_EQ(textOf(&IInitInfo::get_LanguageName, info.get()), c.reportedName) << c.why;
        EXPECT_EQ(state(), c.state) << c.why;
    }
}

TEST_F(Translator, InitInfoReportsTheFilesAsPassedAndTheChineseFontAfterItsDefaults)
{
    // The size is a minimum of 12 as well as a default: 0 and 8 both become 12, while 12.5 and 14
    // stay. The name is replaced only when it is null or empty.
    const struct {
        const char16_t* name;
        double size;
        const char16_t* reportedName;
        double reportedSize;
        const char* why;
    } cases[] = {
        {nullptr, 0, u"SimSun", 12, "both left out"},
        {u"", 14, u"SimSun", 14, "an empty name; a size above 12 stays"},
        {u"KaiTi", 8, u"KaiTi", 12, "a size below 12 becomes 12"},
        {u"KaiTi", 12.5, u"KaiTi", 12.5, "currency keeps fractions"},
    };
    for (const auto& c : cases) {
        // The language is French on purpose: the Chinese font settings are recorded and reported
        // whatever language is chosen.
        ASSERT_EQ(initializeAs(1036, c.name, c.size), S_OK) << c.why;
        auto info = initInfo();
        EXPECT_EQ(textOf(&IInitInfo::get_ChineseFontName, info.get()), c.reportedName) << c.why;
        double size = 0;
        EXPECT_EQ(info->get_ChineseFontSize(&size), S_OK);
        // Exact comparison of doubles holds here because 12, 12.5 and 14 have exact binary forms.
        // A size such as 12.1 would need a tolerance.
        EXPECT_EQ(size, c.reportedSize) << c.why;
        EXPECT_EQ(textOf(&IInitInfo::get_DictionaryFileName, info.get()), m_dictionary);
        EXPECT_EQ(textOf(&IInitInfo::get_LanguageFileName, info.get()), m_languageFile);
    }
}

TEST_F(Translator, AMissingFileFailsBeforeAnythingChanges)
{
    // French is set up first and the failing calls ask for German, so any part of the failed call
    // that took effect would show as a different translation.
    ASSERT_EQ(initializeAs(1036), S_OK);
    const std::u16string missing = m_folder.path("missing.txt");
    // named is the path the message must contain. When both files are missing it tells which is
    // checked first, and with empty names the brackets in the message stay empty.
    const struct {
        std::u16string dictionary;
        std::u16string languageFile;
        std::u16string named;
        const char* why;
    } cases[] = {
        {missing, m_languageFile, missing, "a missing dictionary"},
        {missing, m_folder.path("gone.txt"), m_folder.path("gone.txt"), "both missing: the language file first"},
        {u"", u"", u"", "empty names do not exist"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(initialize(m_translator.get(), c.dictionary, c.languageFile, 1031), E_DATA_FILE_NOT_FOUND) << c.why;
        // The error object belongs to the thread, so it is taken right after the failing call and
        // before translate calls the server again.
        auto error = takeError();
        EXPECT_EQ(error.description, "Imput data file <" + utf16ToUtf8(c.named) + "> not found.") << c.why;
        EXPECT_EQ(error.source, "XLinguist.Translator.1");
        EXPECT_EQ(error.iid, IID_ITranslator);
        EXPECT_EQ(translate(m_translator.get(), u"OPEN"), u"Ouvrir") << c.why << ": the French initialisation holds";
        EXPECT_EQ(state(), tsInitialized);
    }
}

TEST_F(Translator, AValueThatIsNoLanguageIsRefusedAndChangesNothing)
{
    ASSERT_EQ(initializeAs(1036), S_OK);
    VARIANT null{};
    // The variant is zeroed, so code that read its number without looking at the type would see
    // language 0.
    null.vt = VT_NULL;
    EXPECT_EQ(m_translator->Initialize(Bstr(std::u16string_view(m_dictionary)), Bstr(std::u16string_view(m_languageFile)),
                  &null, nullptr, 0),
        DISP_E_TYPEMISMATCH)
        << "a null value is not read as language 0";
    EXPECT_EQ(takeError().source, "XLinguist.Translator.1");
    // A missing variant pointer is a different failure from a variant of the wrong type, and has
    // its own code. Neither disturbs the French initialisation checked below.
    EXPECT_EQ(m_translator->Initialize(Bstr(std::u16string_view(m_dictionary)), Bstr(std::u16string_view(m_languageFile)),
                  nullptr, nullptr, 0),
        E_INVALIDARG);
    EXPECT_EQ(translate(m_translator.get(), u"OPEN"), u"Ouvrir");
    EXPECT_EQ(languageIdOf(initInfo().get()), 1036);
}

TEST_F(Translator, ABadLanguageFileLeavesTheTranslatorUninitialised)
{
    ASSERT_EQ(initializeAs(1036), S_OK);
    // The second line has six fields where languageLine writes seven. The first line is well
    // formed, so the fault is met only after reading has begun.
    m_languageFile = m_folder.write("languages.txt", lines({languageLine("native"), "a\tb\tc\td\te\tf"}));
    EXPECT_EQ(initializeAs(1036), E_INVALID_LANGUAGE_FILE);
    EXPECT_EQ(takeError().description, "Invalid language file format for <" + utf16ToUtf8(m_languageFile) + ">.");
    // Unlike a missing file or a wrong language value, a malformed language file does end the
    // earlier initialisation: lookups return the term and the object getters fail.
    EXPECT_EQ(state(), tsUninitialized);
    EXPECT_EQ(translate(m_translator.get(), u"OPEN"), u"OPEN");
    // The unary plus turns each lambda into a plain function pointer. Two lambdas have two
    // distinct types, and the braced list needs one common type to loop over.
    for (auto getter : {+[](ITranslator* t) { ComPtr<IInitInfo> i; return t->get_InitInfo(i.put()); },
             +[](ITranslator* t) { ComPtr<ILanguages> l; return t->get_Languages(l.put()); }}) {
        EXPECT_EQ(getter(m_translator.get()), E_NOT_INITIALIZED);
        EXPECT_EQ(takeError().description, "Illegal method call. The translator object hasn't been initialized.");
    }
}

TEST_F(Translator, BeforeInitializeTermsComeBackAndFontsStayAlone)
{
    EXPECT_EQ(state(), tsUninitialized);
    auto font = ComObject<TestFont>::make();
    EXPECT_EQ(translate(m_translator.get(), u"OPEN", font.get()), u"OPEN");
    EXPECT_EQ(font->changes, 0);
    Bstr result;
    // The result pointer is checked even when there is no dictionary to look in.
    EXPECT_EQ(m_translator->Translate(Bstr(u"OPEN"), nullptr, nullptr, nullptr, nullptr), E_INVALIDARG);
    // A null BSTR and an empty one both read as empty text, so isNull is needed to tell that the
    // null was kept.
    EXPECT_EQ(m_translator->Translate(nullptr, nullptr, nullptr, nullptr, result.put()), S_OK);
    EXPECT_TRUE(result.isNull()) << "a null term comes back as it came";
}

TEST_F(Translator, OneLookupByTermAndBothContexts)
{
    ASSERT_EQ(initializeAs(1036), S_OK);
    // The term and both contexts form one key that must match whole. Null and empty contexts are
    // equal, so ("OPEN", null, null) finds the plain row, but ("OPEN", "Main", null) matches
    // neither row and the term comes back.
    const struct {
        const char16_t* form;
        const char16_t* component;
        const char16_t* answer;
        const char* why;
    } cases[] = {
        {nullptr, nullptr, u"Ouvrir", "no contexts: the row without contexts"},
        {u"", u"", u"Ouvrir", "empty contexts are absent ones"},
        {u"Main", u"Button", u"Ouvrir ici", "both contexts: their own row"},
        {u"Main", nullptr, u"OPEN", "one context of two: no row"},
        {u"Other", u"Button", u"OPEN", "another form: no fallback to the plain row"},
        {u"main", u"button", u"OPEN", "contexts compare with case"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(translate(m_translator.get(), u"OPEN", nullptr, c.form, c.component), c.answer) << c.why;
    EXPECT_EQ(translate(m_translator.get(), u"open"), u"open") << "terms compare with case";
}

TEST_F(Translator, ChineseSetsTheFontNameAndRaisesTheSize)
{
    // Both font values differ from the defaults, so the results can come only from what was passed
    // here.
    ASSERT_EQ(initializeAs(2052, u"KaiTi", 14), S_OK);
    // Sizes are in ten-thousandths of a point: 10 points are 100000 and rise to 140000, while
    // 200000 is above the minimum and stays. CLOSE is not in the dictionary, and without a
    // translation the font is not touched.
    const struct {
        LONGLONG size;
        const char16_t* term;
        LONGLONG sizeAfter;
        const char16_t* nameAfter;
        const char* why;
    } cases[] = {
        {10 * 10000, u"OPEN", 14 * 10000, u"KaiTi", "a smaller font grows to the Chinese size"},
        {20 * 10000, u"OPEN", 20 * 10000, u"KaiTi", "a larger font keeps its size"},
        {10 * 10000, u"CLOSE", 10 * 10000, u"Arial", "a term without a row leaves the font alone"},
    };
    for (const auto& c : cases) {
        // A new font for each case starts as Arial with nothing changed, so no case inherits the
        // name set by the one before.
        auto font = ComObject<TestFont>::make();
        font->size = c.size;
        translate(m_translator.get(), c.term, font.get());
        EXPECT_EQ(font->size, c.sizeAfter) << c.why;
        EXPECT_EQ(font->name, c.nameAfter) << c.why;
    }
}

TEST_F(Translator, ChineseFontFailures)
{
    // No font is given, so the Chinese defaults apply: SimSun and 12 points, which is 120000
    // against the 200000 set below.
    ASSERT_EQ(initializeAs(2052), S_OK);
    auto font = ComObject<TestFont>::make();
    font->name = u"SimSun";
    font->size = 20 * 10000;
    EXPECT_EQ(translate(m_translator.get(), u"OPEN", font.get()), u"打开");
    // changes counts the successful setter calls, so 0 proves that nothing was written, not merely
    // that the values came out equal.
    EXPECT_EQ(font->changes, 0) << "the right name and a large size need no change";

    // get_Name now answers null, so the font has to be given a name, and the refused size must not
    // stop the translation.
    font->nullName = true;
    font->size = 10 * 10000;
    font->sizeFailure = E_FAIL;
    EXPECT_EQ(translate(m_translator.get(), u"OPEN", font.get()), u"打开") << "a size the font refuses is ignored";
    EXPECT_EQ(font->name, u"SimSun") << "an absent name differs from the Chinese one";

    font->name = u"Arial";
    // The name is treated more strictly than the size: when the font refuses it, Translate returns
    // the font's own code and leaves the result null.
    font->nameFailure = E_ACCESSDENIED;
    Bstr result;
    EXPECT_EQ(m_translator->Translate(Bstr(u"OPEN"), font.get(), nullptr, nullptr, result.put()), E_ACCESSDENIED);
    EXPECT_TRUE(result.isNull());
}

TEST_F(Translator, RussianAndBulgarianSetTheCyrillicCharacterSetAndFrenchLeavesItAlone)
{
    // The test font starts with character set 0, so the 0 expected for French means untouched.
    // Bulgarian shares the Russian character set because both are written in Cyrillic.
    const struct {
        LONG language;
        SHORT charsetAfter;
        const char* why;
    } cases[] = {
        {1049, RUSSIAN_CHARSET, "Russian"},
        {1026, RUSSIAN_CHARSET, "Bulgarian"},
        {1036, 0, "French"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(initializeAs(c.language), S_OK);
        auto font = ComObject<TestFont>::make();
        translate(m_translator.get(), u"OPEN", font.get());
        EXPECT_EQ(font->charset, c.charsetAfter) << c.why;
        // Only the character set may change; raising the size and replacing the name belong to
        // Chinese.
        EXPECT_EQ(font->name, u"Arial") << c.why;
        EXPECT_EQ(font->size, 10 * 10000) << c.why;
    }
    ASSERT_EQ(initializeAs(1049), S_OK);
    auto refusing = ComObject<TestFont>::make();
    refusing->charsetFailure = E_FAIL;
    // The helper writes failure codes as unsigned decimals, so E_FAIL, 0x80004005, reads "failed
    // 2147500037".
    EXPECT_EQ(translate(m_translator.get(), u"OPEN", refusing.get()), u"failed " + utf8ToUtf16(std::to_string(0x80004005u)));
}

// A dispatch object that is no font.
class NotAFont : public ObjectRoot, public IDispatch {
public:
    using Interfaces = InterfaceList<IDispatch>;
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
};

TEST_F(Translator, AnObjectThatIsNoFontIsRefused)
{
    ASSERT_EQ(initializeAs(1049), S_OK);
    // The object lists only IDispatch in its Interfaces. That fits the type of Translate's font
    // parameter, but a query for the font interface finds nothing.
    auto object = ComObject<NotAFont>::make();
    Bstr result;
    EXPECT_EQ(m_translator->Translate(Bstr(u"OPEN"), object.get(), nullptr, nullptr, result.put()), E_NOINTERFACE);
    EXPECT_EQ(takeError().source, "XLinguist.Translator.1");
}

TEST_F(Translator, ScriptClientsCallThroughDispatchWithTheDefaults)
{
    ComPtr<IDispatch> dispatch;
    ASSERT_EQ(m_translator->QueryInterface(IID_IDispatch, dispatch.putVoid()), S_OK);
    // Arguments travel last first.
    Variant initializeArguments[] = {Variant(u"french"), Variant(Bstr(std::u16string_view(m_languageFile))),
        Variant(Bstr(std::u16string_view(m_dictionary)))};
    // Three arguments for a method with five: the font name and size are left out and must be
    // filled in by the server. The cast treats the array as plain VARIANTs, which works only while
    // Variant adds no data members of its own.
    DISPPARAMS initializeCall{reinterpret_cast<VARIANT*>(initializeArguments), nullptr, 3, 0};
    // Calls go by number, 5 for Initialize and 1 for Translate, so renumbering the interface would
    // break this test and clients bound to those numbers.
    ASSERT_EQ(dispatch->Invoke(5, IID_NULL, 0, DISPATCH_METHOD, &initializeCall, nullptr, nullptr, nullptr), S_OK);

    Variant term(u"OPEN");
    DISPPARAMS translateCall{term.get(), nullptr, 1, 0};
    Variant answer;
    // Only the term is passed; font, form and component are left out. The translation, an out
    // parameter in the direct call, arrives here as the call's return value.
    ASSERT_EQ(dispatch->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &translateCall, answer.put(), nullptr, nullptr), S_OK);
    EXPECT_EQ(std::u16string(answer.bstrValue()), u"Ouvrir");
    double size = 0;
    initInfo()->get_ChineseFontSize(&size);
    // 12 shows that the size left out of the Initialize call became the default.
    EXPECT_EQ(size, 12);
}

} // namespace
} // namespace xlinguist_test
