// Type information of coclasses and the class information that objects give of themselves.

#include "platform/com/ComObject.h"
#include "platform/dispatch/ProvideClassInfoImpl.h"
#include "platform/dispatch/tests/Sample.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr CLSID kUnlistedClsid = makeGuid("{5D1C6A10-3B7E-4F0A-9C61-2E8D4B7A1CFF}");
constexpr GUID kStale = makeGuid("{11111111-2222-3333-4444-555555555555}");

ITypeInfo* coclassInfo(REFCLSID clsid)
{
    ITypeInfo* info = nullptr;
    EXPECT_EQ(TypeLib_DuveSample().GetTypeInfoOfGuid(clsid, &info), S_OK);
    return info;
}

std::string typeName(ITypeInfo* info)
{
    Bstr name;
    EXPECT_EQ(info->GetDocumentation(MEMBERID_NIL, name.put(), nullptr, nullptr, nullptr), S_OK);
    return name.utf8();
}

struct ImplType {
    INT flags;
    IID iid;
    const char* name; // empty: no loaded library describes it
};

struct CoclassCase {
    const char* name;
    CLSID clsid;
    std::vector<ImplType> implTypes;
};

std::vector<CoclassCase> declaredCoclasses()
{
    return {
        {"Sample", CLSID_Sample,
            {{IMPLTYPEFLAG_FDEFAULT, IID__ISample, "_ISample"},
                {IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE, IID__ISampleEvents, "_ISampleEvents"}}},
        {"SampleCollection", CLSID_SampleCollection,
            {{IMPLTYPEFLAG_FDEFAULT, _ISampleCollection2::iid, "_ISampleCollection2"},
                {0, _ISampleCollection::iid, "_ISampleCollection"}}},
        // ILabel is described by the other loaded library, DuveSampleBase.
        {"SampleLabel", CLSID_SampleLabel,
            {{IMPLTYPEFLAG_FDEFAULT, IID_ILabel, "ILabel"}, {0, IID_IPersistStreamInit, ""}}},
    };
}

TEST(CoclassTypeInfoTest, AttributesNameTheCoclassAndCountItsInterfaces)
{
    for (const CoclassCase& c : declaredCoclasses()) {
        SCOPED_TRACE(c.name);
        ITypeInfo* info = coclassInfo(c.clsid);
        ASSERT_NE(info, nullptr);
        TYPEATTR* attr = nullptr;
        ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
        EXPECT_EQ(attr->typekind, TKIND_COCLASS);
        EXPECT_EQ(attr->guid, c.clsid);
        EXPECT_EQ(attr->cImplTypes, c.implTypes.size());
        EXPECT_EQ(attr->cFuncs, 0) << "a coclass has no members of its own";
        info->ReleaseTypeAttr(attr);
        EXPECT_EQ(typeName(info), c.name);
    }
}

TEST(CoclassTypeInfoTest, ImplTypesCarryTheirFlagsAndReachTheInterfaces)
{
    for (const CoclassCase& c : declaredCoclasses()) {
        ITypeInfo* info = coclassInfo(c.clsid);
        ASSERT_NE(info, nullptr);
        for (UINT index = 0; index < c.implTypes.size(); ++index) {
            const ImplType& expected = c.implTypes[index];
            SCOPED_TRACE(std::string(c.name) + " #" + std::to_string(index));
            INT flags = -1;
            ASSERT_EQ(info->GetImplTypeFlags(index, &flags), S_OK);
            EXPECT_EQ(flags, expected.flags);
            HREFTYPE refType = 0;
            ASSERT_EQ(info->GetRefTypeOfImplType(index, &refType), S_OK);
            ComPtr<ITypeInfo> target;
            if (!*expected.name) {
                EXPECT_EQ(info->GetRefTypeInfo(refType, target.put()), TYPE_E_ELEMENTNOTFOUND)
                    << "the runtime's own interfaces are in no loaded library";
                EXPECT_EQ(target.get(), nullptr);
                continue;
            }
            ASSERT_EQ(info->GetRefTypeInfo(refType, target.put()), S_OK);
            GUID iid{};
            EXPECT_EQ(target->GetGuid(&iid), S_OK);
            EXPECT_EQ(iid, expected.iid);
            EXPECT_EQ(typeName(target.get()), expected.name);
        }
    }
}

TEST(CoclassTypeInfoTest, ReachedInterfaceServesItsMembers)
{
    ITypeInfo* sample = coclassInfo(CLSID_Sample);
    ASSERT_NE(sample, nullptr);
    HREFTYPE refType = 0;
    ASSERT_EQ(sample->GetRefTypeOfImplType(0, &refType), S_OK);
    ComPtr<ITypeInfo> dual;
    ASSERT_EQ(sample->GetRefTypeInfo(refType, dual.put()), S_OK);

    TYPEATTR* attr = nullptr;
    ASSERT_EQ(dual->GetTypeAttr(&attr), S_OK);
    EXPECT_EQ(attr->typekind, TKIND_DISPATCH);
    EXPECT_EQ(attr->cFuncs, DispatchTraits<_ISample>::desc().funcs.size());
    EXPECT_EQ(attr->cImplTypes, 0) << "the members of the bases are listed among the interface's own";
    dual->ReleaseTypeAttr(attr);

    Bstr name(u"ratio");
    LPOLESTR names[] = {name.get()};
    MEMBERID id = 0;
    EXPECT_EQ(dual->GetIDsOfNames(names, 1, &id), S_OK);
    EXPECT_EQ(id, 1);
}

TEST(CoclassTypeInfoTest, PositionsBeyondTheListAreNotFound)
{
    ITypeInfo* sample = coclassInfo(CLSID_Sample);
    ASSERT_NE(sample, nullptr);
    ITypeInfo* dual = &DispatchTraits<_ISample>::typeInfo();
    struct Case {
        const char* what;
        ITypeInfo* info;
        UINT index;
    } cases[] = {
        {"past the coclass's two interfaces", sample, 2},
        {"far past them", sample, 0xFFFFFFFF},
        {"an interface lists none", dual, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        INT flags = 0;
        EXPECT_EQ(c.info->GetImplTypeFlags(c.index, &flags), TYPE_E_ELEMENTNOTFOUND);
        HREFTYPE refType = 0;
        EXPECT_EQ(c.info->GetRefTypeOfImplType(c.index, &refType), TYPE_E_ELEMENTNOTFOUND);
        ITypeInfo* target = dual;
        EXPECT_EQ(c.info->GetRefTypeInfo(c.index, &target), TYPE_E_ELEMENTNOTFOUND);
        EXPECT_EQ(target, nullptr);
    }
}

TEST(CoclassTypeInfoTest, NullAnswerPointersAreRefused)
{
    ITypeInfo* sample = coclassInfo(CLSID_Sample);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->GetTypeAttr(nullptr), E_POINTER);
    EXPECT_EQ(sample->GetImplTypeFlags(0, nullptr), E_POINTER);
    EXPECT_EQ(sample->GetRefTypeOfImplType(0, nullptr), E_POINTER);
    EXPECT_EQ(sample->GetRefTypeInfo(0, nullptr), E_POINTER);
    EXPECT_EQ(sample->GetDocumentation(MEMBERID_NIL, nullptr, nullptr, nullptr, nullptr), S_OK)
        << "every answer of GetDocumentation is optional";
}

TEST(TypeInfoDocumentationTest, MembersGiveTheirNameAndHelpText)
{
    ITypeInfo& dual = DispatchTraits<_ISample>::typeInfo();
    struct Case {
        MEMBERID memberId;
        HRESULT hr;
        const char* name;
        const char* doc; // null: no help text
    } cases[] = {
        {MEMBERID_NIL, S_OK, "_ISample", nullptr},
        {1, S_OK, "Ratio", "Get or set the ratio"},
        {2, S_OK, "Name", nullptr},
        {0x0C, S_OK, "Raise", nullptr},
        {99, TYPE_E_ELEMENTNOTFOUND, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.memberId);
        Bstr name, doc, helpFile;
        DWORD helpContext = 7;
        ASSERT_EQ(dual.GetDocumentation(c.memberId, name.put(), doc.put(), &helpContext, helpFile.put()), c.hr);
        if (FAILED(c.hr))
            continue;
        EXPECT_EQ(name.utf8(), c.name);
        if (c.doc)
            EXPECT_EQ(doc.utf8(), c.doc);
        else
            EXPECT_TRUE(doc.isNull());
        EXPECT_EQ(helpContext, 0u);
        EXPECT_TRUE(helpFile.isNull());
    }
}

TEST(TypeLibCoclassTest, CoclassesAreFoundByClsidAfterTheInterfaces)
{
    const TypeLib& library = TypeLib_DuveSample();
    ITypeInfo* info = nullptr;
    ASSERT_EQ(library.GetTypeInfo(library.typeInfoCount() - 1, &info), S_OK);
    TYPEKIND kind = TKIND_ENUM;
    EXPECT_EQ(info->GetTypeKind(&kind), S_OK);
    EXPECT_EQ(kind, TKIND_COCLASS);
    EXPECT_EQ(typeName(info), "SampleLabel");
    EXPECT_EQ(library.GetTypeInfoOfGuid(kUnlistedClsid, &info), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(info, nullptr);
}

// Objects that give class information, as a class would declare them.
template <const CLSID& Clsid, DefaultSourceGuid SourceGuid>
class InfoObject : public ObjectRoot, public ProvideClassInfoImpl<&TypeLib_DuveSample, Clsid, SourceGuid> {
public:
    using Interfaces = InterfaceList<IProvideClassInfo2, Entry<IProvideClassInfo, IProvideClassInfo2>>;
};

template <const CLSID& Clsid, DefaultSourceGuid SourceGuid = DefaultSourceGuid::Declared>
ComPtr<IProvideClassInfo2> makeInfoObject()
{
    return ComObject<InfoObject<Clsid, SourceGuid>>::make().template as<IProvideClassInfo2>();
}

TEST(ProvideClassInfoTest, BothInterfacesAreOneFace)
{
    auto object = makeInfoObject<CLSID_Sample>();
    ComPtr<IProvideClassInfo> first;
    ASSERT_EQ(object->QueryInterface(first.put()), S_OK);
    EXPECT_EQ(static_cast<IUnknown*>(first.get()), static_cast<IUnknown*>(object.get()));
}

TEST(ProvideClassInfoTest, ClassInfoIsTheCoclassTypeInfo)
{
    struct Case {
        const char* what;
        ComPtr<IProvideClassInfo2> object;
        HRESULT hr;
        ITypeInfo* expected;
    } cases[] = {
        {"listed coclass", makeInfoObject<CLSID_Sample>(), S_OK, coclassInfo(CLSID_Sample)},
        {"listed, source withheld", makeInfoObject<CLSID_SampleCollection, DefaultSourceGuid::Withheld>(), S_OK,
            coclassInfo(CLSID_SampleCollection)},
        {"class outside the library", makeInfoObject<kUnlistedClsid>(), TYPE_E_ELEMENTNOTFOUND, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ComPtr<ITypeInfo> info;
        EXPECT_EQ(c.object->GetClassInfo(info.put()), c.hr);
        EXPECT_EQ(info.get(), c.expected);
    }
}

TEST(ProvideClassInfoTest, GuidKindsGetTheirAnswers)
{
    constexpr DWORD kUnknownKind = 2;
    struct Case {
        const char* what;
        ComPtr<IProvideClassInfo2> object;
        DWORD kind;
        HRESULT hr;
        GUID guid;
    } cases[] = {
        {"declared default source", makeInfoObject<CLSID_Sample>(), GUIDKIND_DEFAULT_SOURCE_DISP_IID, S_OK,
            IID__ISampleEvents},
        {"unknown kind", makeInfoObject<CLSID_Sample>(), kUnknownKind, E_INVALIDARG, GUID_NULL},
        {"kind zero", makeInfoObject<CLSID_Sample>(), 0, E_INVALIDARG, GUID_NULL},
        {"coclass without a source", makeInfoObject<CLSID_SampleCollection>(), GUIDKIND_DEFAULT_SOURCE_DISP_IID,
            E_FAIL, GUID_NULL},
        {"class outside the library", makeInfoObject<kUnlistedClsid>(), GUIDKIND_DEFAULT_SOURCE_DISP_IID, E_FAIL,
            GUID_NULL},
        {"withheld source", makeInfoObject<CLSID_Sample, DefaultSourceGuid::Withheld>(),
            GUIDKIND_DEFAULT_SOURCE_DISP_IID, E_FAIL, GUID_NULL},
        {"withheld, unknown kind", makeInfoObject<CLSID_Sample, DefaultSourceGuid::Withheld>(), kUnknownKind, E_FAIL,
            GUID_NULL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GUID guid = kStale;
        EXPECT_EQ(c.object->GetGUID(c.kind, &guid), c.hr);
        EXPECT_EQ(guid, c.guid);
    }
}

TEST(ProvideClassInfoTest, NullAnswerPointersAreRefused)
{
    for (auto object : {makeInfoObject<CLSID_Sample>(), makeInfoObject<CLSID_Sample, DefaultSourceGuid::Withheld>()}) {
        EXPECT_EQ(object->GetClassInfo(nullptr), E_POINTER);
        EXPECT_EQ(object->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, nullptr), E_POINTER);
        EXPECT_EQ(object->GetGUID(0, nullptr), E_POINTER);
    }
}

} // namespace
