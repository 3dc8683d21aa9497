// What the generator writes from Sample.idl: identifiers, enums, slot order and the library.

#include "platform/dispatch/tests/Sample.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

// Compares the code generated from the sample declarations with values written out by hand: GUID
// constants and enum values, C++ inheritance, the InterfaceDesc tables reached through
// DispatchTraits, and the type library object. Relations between types are checked at compile
// time, the rest at run time. The closing tests add a second, namespaced header that reuses type
// names of the first, and turn the member-list macros into text.
TEST(GeneratedHeaderTest, IdentifiersMatchTheDeclarations)
{
    struct Case {
        GUID generated;
        const char* declared;
    } cases[] = {
        {IID__ISample, "{5D1C6A10-3B7E-4F0A-9C61-2E8D4B7A1C02}"},
        {_ISampleCollection::iid, "{5D1C6A10-3B7E-4F0A-9C61-2E8D4B7A1C03}"},
        {IID__ISampleEvents, "{5D1C6A10-3B7E-4F0A-9C61-2E8D4B7A1C04}"},
        {IID_ILabel, "{5D1C6A10-3B7E-4F0A-9C61-2E8D4B7A1C01}"},
        {CLSID_Sample, "{5D1C6A10-3B7E-4F0A-9C61-2E8D4B7A1C05}"},
        {CLSID_SampleCollection, "{5D1C6A10-3B7E-4F0A-9C61-2E8D4B7A1C06}"},
        {LIBID_DuveSample, "{5D1C6A10-3B7E-4F0A-9C61-2E8D4B7A1C00}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(guidToString(c.generated), c.declared);
    EXPECT_EQ(uuidof<_ISample>(), IID__ISample);
}

TEST(GeneratedHeaderTest, InterfacesDeriveAsDeclared)
{
    static_assert(std::is_base_of_v<IDispatch, _ISample>);
    static_assert(std::is_base_of_v<IDispatch, _ISampleEvents>);
    // ILabel derives from IUnknown alone, so a label travels in a VARIANT as VT_UNKNOWN and not as
    // VT_DISPATCH.
    static_assert(std::is_base_of_v<IUnknown, ILabel> && !std::is_base_of_v<IDispatch, ILabel>);
    static_assert(std::is_same_v<_ISamplePtr, ComPtr<_ISample>>);
    // Enum values travel as 32-bit integers, so the enum has to be exactly as wide as a LONG.
    static_assert(sizeof(EShape) == sizeof(LONG));
    EXPECT_EQ(Round, 0);
    EXPECT_EQ(Square, 1);
    EXPECT_EQ(Star, 5);
}

TEST(GeneratedHeaderTest, DescriptionKeepsSlotOrderAndIdentifiers)
{
    const InterfaceDesc& desc = DispatchTraits<_ISampleCollection>::desc();
    // Fatal, because the loop below indexes cases by the number of funcs and would run past its
    // four rows.
    ASSERT_EQ(desc.funcs.size(), 4u);
    struct Case {
        const char16_t* name;
        MEMBERID id;
        INVOKEKIND kind;
        // Counts the result parameter too: Item has Index and pVal, which makes 2.
        size_t params;
    } cases[] = {
        {u"Item", DISPID_VALUE, INVOKE_PROPERTYGET, 2},
        {u"_NewEnum", DISPID_NEWENUM, INVOKE_PROPERTYGET, 1},
        {u"Count", 1, INVOKE_PROPERTYGET, 1},
        {u"Add", 2, INVOKE_FUNC, 1},
    };
    for (size_t i = 0; i < desc.funcs.size(); ++i) {
        EXPECT_EQ(std::u16string_view(desc.funcs[i].name), cases[i].name);
        EXPECT_EQ(desc.funcs[i].memberId, cases[i].id);
        EXPECT_EQ(desc.funcs[i].kind, cases[i].kind);
        EXPECT_EQ(desc.funcs[i].params.size(), cases[i].params);
    }
    EXPECT_TRUE(desc.funcs[0].params[1].isRetval());

    const InterfaceDesc& label = DispatchTraits<ILabel>::desc();
    EXPECT_EQ(label.kind, TKIND_INTERFACE);
    EXPECT_EQ(label.funcs[0].memberId, label.funcs[1].memberId) << "get and put of a property share an identifier";

    const InterfaceDesc& events = DispatchTraits<_ISampleEvents>::desc();
    EXPECT_EQ(events.kind, TKIND_DISPATCH);
    // An out parameter is described by the type it points to, VT_BOOL without VT_BYREF; its
    // direction is kept apart and read by isOut.
    EXPECT_EQ(events.funcs[2].params[1].vt, VT_BOOL);
    EXPECT_TRUE(events.funcs[2].params[1].isOut());
}

TEST(GeneratedHeaderTest, LibraryCarriesWhatRegistrationWrites)
{
    const TypeLib& library = TypeLib_DuveSample();
    EXPECT_EQ(library.name(), u"DuveSample");
    EXPECT_EQ(library.libid(), LIBID_DuveSample);
    EXPECT_EQ(library.majorVersion(), 1);
    EXPECT_EQ(library.minorVersion(), 2);
    EXPECT_EQ(library.helpString(), u"Duve dispatch sample 1.2 Type Library");
    EXPECT_EQ(library.helpStringUtf8(), "Duve dispatch sample 1.2 Type Library");
    // The lookup gives the same library object, compared by address, and goes by library
    // identifier: the GUID of an interface finds nothing.
    EXPECT_EQ(TypeLib::find(LIBID_DuveSample), &library);
    EXPECT_EQ(TypeLib::find(IID__ISample), nullptr);

    ITypeInfo* info = nullptr;
    ASSERT_EQ(library.GetTypeInfoOfGuid(IID__ISampleEvents, &info), S_OK);
    Bstr name;
    info->GetName(name.put());
    EXPECT_EQ(name.utf8(), "_ISampleEvents");
    EXPECT_EQ(library.GetTypeInfoOfGuid(IID_ILabel, &info), TYPE_E_ELEMENTNOTFOUND) << "ILabel belongs to another file";

    const CoclassDesc* sample = library.findCoclass(CLSID_Sample);
    ASSERT_NE(sample, nullptr);
    ASSERT_EQ(sample->interfaces.size(), 2u);
    // The event interface comes second in the list and carries the source flag, which marks it as
    // one the class calls and does not implement.
    EXPECT_EQ(*sample->interfaces[1].iid, IID__ISampleEvents);
    EXPECT_EQ(sample->interfaces[1].flags, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
}

} // namespace

// A namespaced file's names shadow the global ones of its imports inside the namespace only.
#include "platform/dispatch/tests/SampleTwin.h"

namespace {

TEST(GeneratedHeaderTest, NamespacedDeclarationsStandBesideTheGlobalOnes)
{
    static_assert(!std::is_same_v<twin::ILabel, ILabel>);
    // Oval is an unscoped enumerator, so it is visible as twin::Oval, and its type shows which
    // EShape it belongs to.
    static_assert(std::is_same_v<decltype(twin::Oval), twin::EShape>);
    EXPECT_EQ(guidToString(twin::IID_ILabel), "{5D1C6A10-3B7E-4F0A-9C61-2E8D4B7A1C11}");
    EXPECT_EQ(guidToString(IID_ILabel), "{5D1C6A10-3B7E-4F0A-9C61-2E8D4B7A1C01}");
    EXPECT_EQ(twin::TypeLib_DuveSampleTwin().libid(), twin::LIBID_DuveSampleTwin);
    const InterfaceDesc& desc = DispatchTraits<twin::ILabel>::desc();
    ASSERT_EQ(desc.funcs.size(), 2u);
    // Compares addresses, not GUID values: the parameter must refer to the twin's own constant and
    // not to that of the global ILabel.
    EXPECT_EQ(desc.funcs[1].params[1].iid, &twin::ILabel::iid);
    EXPECT_EQ(desc.iid, twin::ILabel::iid);
    EXPECT_EQ(DispatchTraits<ILabel>::desc().iid, ILabel::iid);
}

// Two steps are needed because # does not expand its operand. DUVE_TEXT expands the list first and
// then passes it on; DUVE_TEXT_OF alone would give the name of the list macro as text.
#define DUVE_TEXT_OF(...) #__VA_ARGS__
#define DUVE_TEXT(list) DUVE_TEXT_OF(list)

// A class implementing an interface names its member list: the interface's own members, in slot
// order, as overrides; a derived interface's list leaves its base's members to the base's list.
TEST(GeneratedHeaderTest, EachInterfaceListsItsOwnMembersAsOverrides)
{
    // Stringizing turns whitespace between tokens into one space, so the layout of the generated
    // macro does not matter here.
    EXPECT_STREQ(DUVE_TEXT(DUVE_OVERRIDES__ISampleCollection),
        "HRESULT get_Item(LONG Index, IDispatch** pVal) override; HRESULT get__NewEnum(IUnknown** pVal) override; "
        "HRESULT get_Count(LONG* pVal) override; HRESULT Add(IDispatch* Item) override;");
    EXPECT_STREQ(DUVE_TEXT(DUVE_OVERRIDES__ISampleCollection2), "HRESULT Clear() override;");
}

} // namespace
