// The language table and the conversions between language names and identifiers.

#include "XLinguistTestSupport.h"

#include "platform/com/ComError.h"
#include "platform/com/ComObject.h"
#include "platform/com/VariantValue.h"
#include "services/XLinguist/KnownLanguages.h"

namespace xlinguist_test {
namespace {

struct TableEntry {
    LONG id;
    const char16_t* name;
};

// Written in the same order as kKnownLanguages, because the test compares the two index by index.
constexpr TableEntry kTable[] = {
    {1033, u"English"}, {2052, u"Chinese, Simplified"}, {1028, u"Chinese, Traditional"}, {1036, u"French"},
    {1031, u"German"}, {1034, u"Spanish"}, {1042, u"Korean"}, {1041, u"Japanese"}, {1049, u"Russian"},
    {1026, u"Bulgarian"}, {1029, u"Czech"},
};

TEST(KnownLanguages, TheElevenEntriesRoundTripTheirNamesAndIdentifiers)
{
    // Asserted and not merely expected, since the loop uses one index for both tables.
    ASSERT_EQ(std::size(kTable), kKnownLanguages.size());
    for (std::size_t i = 0; i < std::size(kTable); ++i) {
        EXPECT_EQ(kKnownLanguages[i], kTable[i].id) << "the table's order decides which entry a name matches";
        EXPECT_EQ(LanguageNameFromID(kTable[i].id), kTable[i].name);
        EXPECT_EQ(LanguageIDFromName(kTable[i].name), kTable[i].id);
        EXPECT_EQ(LanguageIDFromName(lowerNarrow(kTable[i].name)), kTable[i].id) << "names match without regard to case";
    }
}

// An id of 0 is the answer for a name that matches no entry.
struct NameCase {
    const char16_t* name;
    LONG id;
    const char* why;
};

TEST(KnownLanguages, OnlyTheWholeNameMatches)
{
    const NameCase cases[] = {
        {u"FRENCH", 1036, "upper case"},
        {u"chinese, simplified", 2052, "a Chinese script"},
        {u" French", 0, "a leading space"},
        {u"French ", 0, "a trailing space"},
        {u"French (Canada)", 0, "a country added"},
        {u"Italian", 0, "a language outside the table"},
        {u"", 0, "no name"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageIDFromName(c.name), c.id) << c.why;
}

// An empty name is the answer for an identifier that has none.
struct IdCase {
    LONG id;
    const char16_t* name;
    const char* why;
};

// The low ten bits of an identifier are the primary language and the bits above them the
// sub-language. 3084 is 3 * 1024 + 12 and 1036 is 1 * 1024 + 12, so both are French. For Chinese,
// primary language 4, the sub-language has to be looked at too: 1028, 2052 and 3076 are
// sub-languages 1, 2 and 3.
TEST(KnownLanguages, NamesComeFromThePrimaryLanguageExceptForChinese)
{
    const IdCase cases[] = {
        {1028, u"Chinese, Traditional", "sub-language 1 of Chinese"},
        {2052, u"Chinese, Simplified", "sub-language 2 of Chinese"},
        {3076, u"", "Chinese of Hong Kong has no name"},
        {3084, u"French", "a French sub-language"},
        {2057, u"English", "British English"},
        {1040, u"", "Italian is not a language the platform names here"},
        {0, u"", "no language"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageNameFromID(c.id), c.name) << c.why;
}

// An object that is neither a number nor a text.
class Opaque : public ObjectRoot, public IUnknown {
public:
    using Interfaces = InterfaceList<IUnknown>;
};

TEST(KnownLanguages, VariantsGiveNamesOrNumbersAndRefuseWhatIsNeither)
{
    Bstr french(u"french");
    // The variant below only points at this variable, which in turn borrows the string from the
    // Bstr, so both have to outlive the call.
    BSTR held = french.get();
    VARIANT byReference{};
    byReference.vt = VT_BYREF | VT_BSTR;
    byReference.pbstrVal = &held;
    EXPECT_EQ(LanguageIDFromVariant(byReference), 1036) << "a name held by reference";
    // The digits are looked up as a name, match no entry and give 0, whereas the same value as an
    // integer or a double is taken as the identifier.
    EXPECT_EQ(LanguageIDFromVariant(*Variant(u"1036").get()), 0) << "a text is a name, never a number";
    EXPECT_EQ(LanguageIDFromVariant(*Variant(3084).get()), 3084) << "any number, in the table or not";
    EXPECT_EQ(LanguageIDFromVariant(*Variant(1036.0).get()), 1036);

    auto opaque = ComObject<Opaque>::make();
    Variant object(static_cast<IUnknown*>(opaque.get()));
    VARIANT null{};
    null.vt = VT_NULL;
    // The casts give both elements one pointer type, without which the braced list has no type to
    // deduce.
    for (const VARIANT* refused : {static_cast<const VARIANT*>(object.get()), static_cast<const VARIANT*>(&null)}) {
        // Returning normally is the failure here, even with 0. Which failure code the error
        // carries is left open.
        try {
            LanguageIDFromVariant(*refused);
            ADD_FAILURE() << "a value of type " << refused->vt << " was read as an identifier";
        } catch (const ComError& error) {
            EXPECT_TRUE(FAILED(error.code()));
        }
    }
}

TEST(KnownLanguages, NarrowLowerCasingTouchesOnlyLettersAndWideCharacters)
{
    // É is U+00C9, within the first 256 characters, so it survives the narrowing but is not
    // lowered.
    EXPECT_EQ(lowerNarrow(u"AZaz09 ,Éé"), u"azaz09 ,Éé") << "the classic locale lowers A to Z only";
    // One question mark stands for each of the seven Cyrillic letters, so different names of equal
    // length can become the same text.
    EXPECT_EQ(lowerNarrow(u"Русский"), u"???????") << "characters past the first 256 are narrowed away";
}

} // namespace
} // namespace xlinguist_test
