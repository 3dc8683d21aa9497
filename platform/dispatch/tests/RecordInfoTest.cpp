/*
 * Checks record type information end to end with a four-field struct that covers a string, a
 * double, an integer and a nested variant. The fixture registers the type description, takes the
 * IRecordInfo that the registration hands out, and the tests write and read fields through it by
 * name. Conversion, deep copying, clearing and lookup by library, version and type are each
 * checked on records built by the same helpers.
 */
#include "platform/dispatch/RecordType.h"

#include "platform/com/Bstr.h"
#include "platform/com/VariantValue.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

struct Span {
    BSTR Name;
    double Length;
    LONG Count;
    VARIANT Note;
};

// The order of this table is the order GetFieldNames is expected to report, so moving a row breaks
// the checks on names[0] and names[3].
const RecordField kSpanFields[] = {
    { u"Name", VT_BSTR, offsetof(Span, Name) },
    { u"Length", VT_R8, offsetof(Span, Length) },
    { u"Count", VT_I4, offsetof(Span, Count) },
    { u"Note", VT_VARIANT, offsetof(Span, Note) },
};
constexpr GUID kSpanGuid = makeGuid("{7D0C4E2A-5B61-4F38-A9D2-1E6B3C8F0A41}");
constexpr GUID kSpanLibrary = makeGuid("{7D0C4E2A-5B61-4F38-A9D2-1E6B3C8F0A40}");
// The numbers 1, 2, 0 are the major version, minor version and locale that GetLibAttr must give
// back in the last test.
const RecordTypeDesc kSpan { u"Span", kSpanGuid, kSpanLibrary, 1, 2, 0, sizeof(Span), kSpanFields };

class RecordInfoTest : public ::testing::Test {
protected:
    // Declared before m_info because members are initialised in order and m_info is taken from
    // this registration. It also has to live as long as the raw pointer is used.
    RecordTypeRegistration m_registration { kSpan };
    IRecordInfo* m_info = m_registration.recordInfo();

    // A VT_RECORD value with every field set.
    Variant filledRecord()
    {
        Variant value = Variant::newRecord(m_info);
        Variant name(u"first span"), length(12.5), count(std::int32_t(3)), note(u"spliced");
        // EXPECT is used here since the ASSERT macros return without a value and cannot stand in a
        // function that returns one.
        EXPECT_EQ(m_info->PutField(INVOKE_PROPERTYPUT, value.get()->pvRecord, u"Name", name.get()), S_OK);
        EXPECT_EQ(m_info->PutField(INVOKE_PROPERTYPUT, value.get()->pvRecord, u"Length", length.get()), S_OK);
        EXPECT_EQ(m_info->PutField(INVOKE_PROPERTYPUT, value.get()->pvRecord, u"Count", count.get()), S_OK);
        EXPECT_EQ(m_info->PutField(INVOKE_PROPERTYPUT, value.get()->pvRecord, u"Note", note.get()), S_OK);
        return value;
    }

    // Reads a field and converts it to text, so a test can compare strings whatever the field
    // type; a Count of 7 comes back as "7".
    std::string text(void* record, const char16_t* field)
    {
        Variant value, asText;
        EXPECT_EQ(m_info->GetField(record, field, value.put()), S_OK);
        EXPECT_EQ(VariantChangeType(asText.get(), value.get(), 0, VT_BSTR), S_OK);
        return toUtf8(asText.bstrValue());
    }
};

TEST_F(RecordInfoTest, FieldsAreNamedInDeclarationOrderAndKeepTheirTypes)
{
    ULONG count = 0;
    // A null array asks only for the count; the second call passes that count as the room
    // available in names.
    ASSERT_EQ(m_info->GetFieldNames(&count, nullptr), S_OK);
    ASSERT_EQ(count, 4u);
    BSTR names[4] {};
    ASSERT_EQ(m_info->GetFieldNames(&count, names), S_OK);
    EXPECT_EQ(toUtf8(names[0]), "Name");
    EXPECT_EQ(toUtf8(names[3]), "Note");
    // The names belong to the caller, who has to free them one by one.
    for (BSTR name : names)
        SysFreeString(name);

    Variant record = filledRecord();
    void* data = record.get()->pvRecord;
    Variant length;
    ASSERT_EQ(m_info->GetField(data, u"Length", length.put()), S_OK);
    EXPECT_EQ(length.vt(), VT_R8);
    EXPECT_EQ(text(data, u"Name"), "first span");
    EXPECT_EQ(text(data, u"Note"), "spliced");

    // A text put into a number field is converted; one that is no number is refused.
    Variant words(u"many"), digits(u"7");
    EXPECT_EQ(m_info->PutField(INVOKE_PROPERTYPUT, data, u"Count", digits.get()), S_OK);
    EXPECT_EQ(text(data, u"Count"), "7");
    EXPECT_EQ(m_info->PutField(INVOKE_PROPERTYPUT, data, u"Count", words.get()), DISP_E_TYPEMISMATCH);
    // The refused put must leave the earlier 7 in place, not zero the field.
    EXPECT_EQ(text(data, u"Count"), "7");
    EXPECT_EQ(m_info->PutField(INVOKE_PROPERTYPUT, data, u"Missing", digits.get()), DISP_E_UNKNOWNNAME);
}

TEST_F(RecordInfoTest, NewRecordIsAFreshEmptyRecordOfItsType)
{
    const Variant fresh = Variant::newRecord(m_info);
    ASSERT_EQ(fresh.vt(), VT_RECORD);
    EXPECT_EQ(RecordInfoOf(fresh.recordValue()), m_info);
    EXPECT_EQ(text(fresh.recordValue(), u"Name"), "");
    EXPECT_EQ(text(fresh.recordValue(), u"Count"), "0");
    EXPECT_EQ(Variant(1).recordValue(), nullptr);
}

TEST_F(RecordInfoTest, RecordVariantsCopyDeeplyAndClearWithoutLeaks)
{
    Variant original = filledRecord();
    Variant copy(original);
    ASSERT_EQ(copy.vt(), VT_RECORD);
    ASSERT_NE(copy.get()->pvRecord, original.get()->pvRecord);
    // Only the original is renamed, so a copy that shared its string or its record memory would
    // now read "renamed".
    Variant changed(u"renamed");
    ASSERT_EQ(m_info->PutField(INVOKE_PROPERTYPUT, original.get()->pvRecord, u"Name", changed.get()), S_OK);
    EXPECT_EQ(text(copy.get()->pvRecord, u"Name"), "first span");
    EXPECT_EQ(RecordInfoOf(copy.get()->pvRecord), m_info);
    EXPECT_EQ(VariantClear(copy.get()), S_OK);
    EXPECT_EQ(copy.vt(), VT_EMPTY);
}

TEST_F(RecordInfoTest, RecordInformationIsFoundByItsLibraryAndType)
{
    IRecordInfo* found = nullptr;
    EXPECT_EQ(GetRecordInfoFromGuids(kSpanLibrary, 1, 0, 0, kSpanGuid, &found), S_OK);
    EXPECT_EQ(found, m_info);
    // The registered version is 1.2. Asking for 1.0 succeeds, asking for 1.3 fails because the
    // minor is too high, and major 2 does not match at all.
    EXPECT_EQ(GetRecordInfoFromGuids(kSpanLibrary, 1, 3, 0, kSpanGuid, &found), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(GetRecordInfoFromGuids(kSpanLibrary, 2, 0, 0, kSpanGuid, &found), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(GetRecordInfoFromGuids(kSpanGuid, 1, 0, 0, kSpanGuid, &found), TYPE_E_ELEMENTNOTFOUND);
    // An earlier lookup left m_info here, so null proves that a failed lookup resets the output.
    EXPECT_EQ(found, nullptr);

    ComPtr<IRecordTypeLib> library;
    ASSERT_EQ(m_info->QueryInterface(IID_IRecordTypeLib, library.putVoid()), S_OK);
    GUID libid {};
    WORD major = 0, minor = 0;
    // Starts at 1 so that the expected 0 can only come from GetLibAttr writing it.
    LCID lcid = 1;
    ASSERT_EQ(library->GetLibAttr(&libid, &major, &minor, &lcid), S_OK);
    EXPECT_EQ(libid, kSpanLibrary);
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 2);
    EXPECT_EQ(lcid, 0u);
}

} // namespace
