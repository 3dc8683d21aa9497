// The languages collection a translator hands out: its order, Item by position or name,
// IsSupported, the enumerator, and the refusals.

#include "XLinguistTestSupport.h"

#include "platform/com/VariantValue.h"

#include <vector>

namespace xlinguist_test {
namespace {

// One translator serves the whole test, so a second languagesOf call initialises the same object
// again and hands out the collection of the newer load.
class Languages : public ::testing::Test {
protected:
    ComPtr<ILanguages> languagesOf(const std::string& languageFile)
    {
        // An empty dictionary is enough, since these tests look only at the languages.
        const auto dictionary = m_folder.write("dictionary.txt", "");
        const auto file = m_folder.write("languages.txt", languageFile);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns one.
        EXPECT_EQ(initialize(m_translator.get(), dictionary, file, 1033), S_OK);
        ComPtr<ILanguages> languages;
        EXPECT_EQ(m_translator->get_Languages(languages.put()), S_OK);
        return languages;
    }

    static HRESULT item(ILanguages* languages, Variant index, ComPtr<ILanguage>& language)
    {
        return languages->get_Item(index.get(), language.put());
    }

    // Every failure of get_Item becomes the one text "(none)", so a test that cares about the
    // status code has to call get_Item itself.
    static std::u16string englishNameAt(ILanguages* languages, Variant index)
    {
        ComPtr<ILanguage> language;
        if (FAILED(item(languages, std::move(index), language)))
            return u"(none)";
        Bstr name;
        language->get_EnglishName(name.put());
        return std::u16string(name.view());
    }

    static bool isSupported(ILanguages* languages, Variant id)
    {
        // Starts as true so that a call that succeeds without writing its answer is not taken for
        // a "no".
        VARIANT_BOOL answer = VARIANT_TRUE;
        EXPECT_EQ(languages->IsSupported(id.get(), &answer), S_OK);
        return answer == VARIANT_TRUE;
    }

    TestFolder m_folder;
    ComPtr<ITranslator> m_translator = createTranslator();
};

// The file lists French, german, English, while positions and enumeration both follow the English
// names. Native names are collected from the enumerator, so Deutsch comes last because it is
// sorted as "german".
TEST_F(Languages, AreOrderedByEnglishNameNotByFileOrder)
{
    auto languages = languagesOf(lines({languageLine("native"), languageLine("French", "Français"),
        languageLine("german", "Deutsch"), languageLine("English", "English")}));
    EXPECT_EQ(englishNameAt(languages.get(), Variant(1)), u"English");
    EXPECT_EQ(englishNameAt(languages.get(), Variant(2)), u"French");
    EXPECT_EQ(englishNameAt(languages.get(), Variant(3)), u"german") << "case does not decide the order";

    ComPtr<IUnknown> unknown;
    ASSERT_EQ(languages->get__NewEnum(unknown.put()), S_OK);
    auto enumerator = unknown.as<IEnumVARIANT>();
    ASSERT_TRUE(enumerator);
    std::vector<std::u16string> enumerated;
    // The enumerator is asked for one element at a time; at the end Next no longer returns S_OK,
    // which ends the loop.
    for (Variant value; enumerator->Next(1, value.put(), nullptr) == S_OK;) {
        auto language = ComPtr<IDispatch>(value.dispatchValue()).as<ILanguage>();
        Bstr name;
        language->get_NativeName(name.put());
        enumerated.emplace_back(name.view());
    }
    EXPECT_EQ(enumerated, (std::vector<std::u16string>{u"English", u"Français", u"Deutsch"}));
}

// A text index is turned into an identifier through the language table, while a number counts
// entries from 1. Italian can therefore be reached as position 6 but not by name, and 1036 is far
// past the seven entries even though French is among them.
TEST_F(Languages, ItemTakesANameOrAPositionAndRefusesTheRest)
{
    auto languages = languagesOf(standardLanguageFile() + lines({languageLine("Italian", "Italiano")}));
    LONG count = 0;
    ASSERT_EQ(languages->get_Count(&count), S_OK);
    ASSERT_EQ(count, 7);
    const struct {
        Variant index;
        std::u16string name;
        bool errorObject;
        const char* why;
    } cases[] = {
        {Variant(u"french"), u"French", false, "a name in any case"},
        {Variant(u"FRENCH"), u"French", false, "a name in any case"},
        {Variant(6), u"Italian", false, "a language outside the table by position"},
        {Variant(u"Italian"), u"(none)", true, "a name outside the table"},
        {Variant(1036), u"(none)", false, "a number is a position"},
        {Variant(0), u"(none)", false, "positions count from 1"},
        {Variant(8), u"(none)", false, "one past the count"},
    };
    for (const auto& c : cases) {
        // The error object belongs to the thread and outlasts a call, so it is cleared before each
        // case; otherwise one left by the refused name would be counted against the numbers after
        // it.
        SetErrorInfo(0, nullptr);
        EXPECT_EQ(englishNameAt(languages.get(), c.index), c.name) << c.why;
        EXPECT_EQ(!takeError().description.empty(), c.errorObject) << c.why;
    }
    ComPtr<ILanguage> language;
    VARIANT null{};
    null.vt = VT_NULL;
    // A null variant is refused for its type before it could be converted to 0, and a null pointer
    // is refused with a different code.
    EXPECT_EQ(languages->get_Item(&null, language.put()), DISP_E_TYPEMISMATCH) << "no value is no position 0";
    EXPECT_EQ(languages->get_Item(nullptr, language.put()), E_INVALIDARG);
}

// 3084 and 1036 share the primary language French but are compared as whole numbers, so only 1036
// is found. Italian is in the collection with identifier 0, and asking by its name also gives 0;
// the two zeros must not count as a match.
TEST_F(Languages, IsSupportedComparesIdentifiersWithoutNormalising)
{
    auto languages = languagesOf(standardLanguageFile() + lines({languageLine("Italian")}));
    EXPECT_TRUE(isSupported(languages.get(), Variant(1036)));
    EXPECT_TRUE(isSupported(languages.get(), Variant(u"French")));
    EXPECT_FALSE(isSupported(languages.get(), Variant(3084))) << "a sub-language is another identifier";
    EXPECT_FALSE(isSupported(languages.get(), Variant(u"Italian"))) << "identifier 0 is never supported";
    EXPECT_FALSE(isSupported(languages.get(), Variant(0)));
    VARIANT null{};
    null.vt = VT_NULL;
    VARIANT_BOOL answer = VARIANT_FALSE;
    EXPECT_EQ(languages->IsSupported(&null, &answer), DISP_E_TYPEMISMATCH);
}

TEST_F(Languages, TheElevenTableLanguagesRoundTripThroughTheCollection)
{
    const struct {
        LONG id;
        const char* name;
    } table[] = {
        {1033, "English"}, {2052, "Chinese, Simplified"}, {1028, "Chinese, Traditional"}, {1036, "French"},
        {1031, "German"}, {1034, "Spanish"}, {1042, "Korean"}, {1041, "Japanese"}, {1049, "Russian"},
        {1026, "Bulgarian"}, {1029, "Czech"},
    };
    // The lines carry names only, so the identifiers checked below can come from nowhere but the
    // language table.
    std::string file = lines({languageLine("native")});
    for (const auto& entry : table)
        file += lines({languageLine(entry.name)});
    auto languages = languagesOf(file);
    for (const auto& entry : table) {
        ComPtr<ILanguage> language;
        // Asserted because the calls below go through the pointer, which a refusal would leave
        // empty.
        ASSERT_EQ(item(languages.get(), Variant(utf8ToUtf16(entry.name).c_str()), language), S_OK) << entry.name;
        LONG id = 0;
        Bstr name;
        language->get_LanguageID(&id);
        language->get_EnglishName(name.put());
        EXPECT_EQ(id, entry.id) << entry.name;
        EXPECT_EQ(name.utf8(), entry.name);
        EXPECT_TRUE(isSupported(languages.get(), Variant(entry.id))) << entry.name;
    }
}

// Names that differ only in case share one entry. The later line supplies the whole language
// object, so both names read back are from the second line.
TEST_F(Languages, ALaterLineOfTheSameNameReplacesTheEntryUnderItsFirstKey)
{
    // There is no native line here, and initialisation still succeeds.
    auto languages = languagesOf(lines({languageLine("French", "first"), languageLine("FRENCH", "second")}));
    LONG count = 0;
    languages->get_Count(&count);
    EXPECT_EQ(count, 1);
    ComPtr<ILanguage> language;
    ASSERT_EQ(item(languages.get(), Variant(1), language), S_OK);
    Bstr english;
    Bstr native;
    language->get_EnglishName(english.put());
    language->get_NativeName(native.put());
    EXPECT_EQ(english.utf8(), "FRENCH");
    EXPECT_EQ(native.utf8(), "second");
}

TEST_F(Languages, AnEmptyCollectionHasNoEnumerator)
{
    auto languages = languagesOf(lines({languageLine("native")}));
    // Starts at -1 so that the 0 expected below has to be written by the call.
    LONG count = -1;
    EXPECT_EQ(languages->get_Count(&count), S_OK);
    EXPECT_EQ(count, 0);
    ComPtr<IUnknown> enumerator;
    // An empty collection refuses the enumerator and does not return one that ends at once, so a
    // client should check the count before enumerating.
    EXPECT_EQ(languages->get__NewEnum(enumerator.put()), E_FAIL);
    EXPECT_EQ(takeError().source, "XLinguist.Languages.1");
}

// The second call loads the same translator again. The first collection must keep its own French
// entry and not be refilled, because a client may still hold it. In the second, German is at
// position 2 although it comes first in the file, since Czech sorts before it.
TEST_F(Languages, AnEarlierCollectionOutlivesTheNextInitialisation)
{
    auto first = languagesOf(lines({languageLine("French")}));
    auto second = languagesOf(lines({languageLine("German"), languageLine("Czech")}));
    EXPECT_EQ(englishNameAt(first.get(), Variant(1)), u"French");
    EXPECT_EQ(englishNameAt(second.get(), Variant(2)), u"German");
}

} // namespace
} // namespace xlinguist_test
