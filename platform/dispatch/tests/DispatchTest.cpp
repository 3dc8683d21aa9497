// IDispatch served from the generated description of _ISample: names, conversions, errors.

#include "platform/dispatch/tests/ArgList.h"
#include "platform/dispatch/tests/SampleCollection.h"
#include "platform/dispatch/tests/SampleLabel.h"
#include "platform/dispatch/tests/SampleObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Calls the sample object the way a script host does, through GetIDsOfNames and Invoke, and checks
// values, error codes and ownership of what comes back. An ArgList collects arguments in
// declaration order; call turns it into DISPPARAMS and invokes m_dispatch, after which target
// gives the values written to by-reference arguments. getText builds on call to read a property
// back as text. Some tests set or read the same property through the direct interface, so that a
// fault in one path is not hidden by the other. The last test looks at the type description
// through ITypeInfo.
class DispatchTest : public ::testing::Test {
protected:
    HRESULT call(DISPID dispid, WORD flags, ArgList& args, VARIANT* result = nullptr, UINT* argError = nullptr,
        EXCEPINFO* excepInfo = nullptr)
    {
        // A put has to name its value, so params gets true for the two put flags and false for the
        // others. Invoke takes excepInfo before argError, the reverse of this helper's order.
        DISPPARAMS params = args.params(flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF));
        return m_dispatch->Invoke(dispid, IID_NULL, 0, flags, &params, result, excepInfo, argError);
    }

    // The property's value read back through IDispatch, as text.
    std::u16string getText(DISPID dispid)
    {
        ArgList none;
        VARIANT value{};
        EXPECT_EQ(call(dispid, DISPATCH_PROPERTYGET, none, &value), S_OK);
        VARIANT text{};
        // Converting to text lets one comparison serve numbers, strings and booleans: a LONG 7
        // becomes "7" and a true VARIANT_BOOL becomes "True".
        EXPECT_EQ(VariantChangeType(&text, &value, 0, VT_BSTR), S_OK);
        // SysStringLen gives 0 for a null BSTR, and the text is copied before VariantClear frees
        // it.
        std::u16string result(text.bstrVal, SysStringLen(text.bstrVal));
        VariantClear(&text);
        VariantClear(&value);
        return result;
    }

    ComPtr<ComObject<SampleObject>> m_object = ComObject<SampleObject>::make();
    ComPtr<IDispatch> m_dispatch = m_object.as<IDispatch>();
};

DISPID idOf(IDispatch* dispatch, const char16_t* name)
{
    // GetIDsOfNames takes non-const strings, so the name is copied into a buffer that can be
    // passed.
    std::u16string copy(name);
    LPOLESTR names[] = {copy.data()};
    // None of the members looked up has this identifier, so a call that leaves id unwritten shows
    // in the caller's comparison.
    DISPID id = 12345;
    EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK) << utf16ToUtf8(name);
    return id;
}

TEST_F(DispatchTest, NamesAreFoundWithoutRegardToCase)
{
    struct Case {
        const char16_t* name;
        DISPID id;
    } cases[] = {
        {u"Ratio", 1}, {u"ratio", 1}, {u"NAME", 2}, {u"cOuNt", 3}, {u"Scale", 9}, {u"Raise", 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(idOf(m_dispatch.get(), c.name), c.id) << utf16ToUtf8(c.name);

    auto collection = ComObject<SampleCollection>::make().as<IDispatch>();
    EXPECT_EQ(idOf(collection.get(), u"Item"), DISPID_VALUE);
    EXPECT_EQ(idOf(collection.get(), u"_newenum"), DISPID_NEWENUM);
}

TEST_F(DispatchTest, UnknownNamesGetDispidUnknown)
{
    std::u16string member = u"Scale", parameter = u"times", wrong = u"nothing";
    // The first name is the member and the others are its parameters. The call fails because of
    // the last one, yet the first two slots are filled: 9 for Scale and 1 for times, its second
    // parameter counted from 0.
    LPOLESTR names[] = {member.data(), parameter.data(), wrong.data()};
    DISPID ids[3] = {};
    EXPECT_EQ(m_dispatch->GetIDsOfNames(IID_NULL, names, 3, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], 9);
    EXPECT_EQ(ids[1], 1) << "a parameter's identifier is its position";
    EXPECT_EQ(ids[2], DISPID_UNKNOWN);

    LPOLESTR unknown[] = {wrong.data()};
    EXPECT_EQ(m_dispatch->GetIDsOfNames(IID_NULL, unknown, 1, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], DISPID_UNKNOWN);
    EXPECT_EQ(m_dispatch->GetIDsOfNames(IID__ISample, unknown, 1, 0, ids), DISP_E_UNKNOWNINTERFACE);
}

TEST_F(DispatchTest, PutConvertsTheArgumentToTheDeclaredType)
{
    struct Case {
        const char* what;
        DISPID dispid;
        std::function<void(ArgList&)> argument;
        std::u16string expected;
    } cases[] = {
        {"a BSTR into a double", 1, [](ArgList& a) { a.text(u"2.5"); }, u"2.5"},
        {"an I2 into a LONG", 3, [](ArgList& a) { a.i2(7); }, u"7"},
        {"a BSTR into a LONG", 3, [](ArgList& a) { a.text(u"12"); }, u"12"},
        {"an I4 into a BSTR", 2, [](ArgList& a) { a.i4(42); }, u"42"},
        {"an I4 into a VARIANT_BOOL", 4, [](ArgList& a) { a.i4(1); }, u"True"},
        {"an I2 into an enum", 5, [](ArgList& a) { a.i2(Star); }, u"5"},
    };
    for (const Case& c : cases) {
        ArgList args;
        c.argument(args);
        // The put stores the argument as the property's own type and getText reads it back, so the
        // text shows the converted value: I4 1 put into property 4 comes back as "True", not "1".
        EXPECT_EQ(call(c.dispid, DISPATCH_PROPERTYPUT, args), S_OK) << c.what;
        EXPECT_EQ(getText(c.dispid), c.expected) << c.what;
    }
}

TEST_F(DispatchTest, PutWithAByReferenceArgumentReadsThroughIt)
{
    ArgList args;
    args.byref(VT_I4);
    // The cast sets the variable behind the by-reference argument to 31 before the call, so the
    // property can get 31 only if Invoke follows the pointer.
    const_cast<VARIANT&>(args.target(0)).lVal = 31;
    EXPECT_EQ(call(3, DISPATCH_PROPERTYPUT, args), S_OK);
    LONG count = 0;
    m_object->get_Count(&count);
    EXPECT_EQ(count, 31);
}

TEST_F(DispatchTest, BadCallsAreRefusedWithTheirCode)
{
    // Of the three arguments given to member 9 the first has index 2 and the out argument index 0.
    // In the argError column 99 means that the call leaves the index alone, as it does for a wrong
    // count or an unknown member.
    struct Case {
        const char* what;
        DISPID dispid;
        WORD flags;
        std::function<void(ArgList&)> arguments;
        HRESULT expected;
        UINT argError; // rgvarg index, the last argument being 0
    } cases[] = {
        {"text that is no number, first of three", 9, DISPATCH_METHOD,
            [](ArgList& a) { a.text(u"abc").i2(1).byref(VT_R8); }, DISP_E_TYPEMISMATCH, 2},
        {"text that is no number, second of three", 9, DISPATCH_METHOD,
            [](ArgList& a) { a.r8(2).text(u"many").byref(VT_R8); }, DISP_E_TYPEMISMATCH, 1},
        {"an out argument passed by value", 9, DISPATCH_METHOD,
            [](ArgList& a) { a.r8(2).i2(1).r8(0); }, DISP_E_TYPEMISMATCH, 0},
        {"an out argument by reference to another type", 9, DISPATCH_METHOD,
            [](ArgList& a) { a.r8(2).i2(1).byref(VT_I4); }, DISP_E_TYPEMISMATCH, 0},
        {"a number where an interface goes", 6, DISPATCH_PROPERTYPUTREF,
            [](ArgList& a) { a.i4(3); }, DISP_E_TYPEMISMATCH, 0},
        {"an object that is no label", 6, DISPATCH_PROPERTYPUTREF,
            [](ArgList& a) { a.object(ComObject<SampleCollection>::make().as<IUnknown>().get()); }, DISP_E_TYPEMISMATCH, 0},
        {"too many arguments", 9, DISPATCH_METHOD,
            [](ArgList& a) { a.r8(1).i2(1).byref(VT_R8).i4(4); }, DISP_E_BADPARAMCOUNT, 99},
        {"a required argument left out", 9, DISPATCH_METHOD, [](ArgList&) { }, DISP_E_PARAMNOTOPTIONAL, 99},
        {"a required argument marked missing", 11, DISPATCH_METHOD,
            [](ArgList& a) { a.missing(); }, DISP_E_PARAMNOTOPTIONAL, 99},
        {"an unknown dispatch identifier", 99, DISPATCH_METHOD, [](ArgList&) { }, DISP_E_MEMBERNOTFOUND, 99},
        {"a put of a read-only property", 8, DISPATCH_PROPERTYPUT,
            [](ArgList& a) { a.r8(1); }, DISP_E_MEMBERNOTFOUND, 99},
        {"a put of a property set by reference only", 6, DISPATCH_PROPERTYPUT,
            [](ArgList& a) { a.object(nullptr); }, DISP_E_MEMBERNOTFOUND, 99},
        {"a method called as a property", 11, DISPATCH_PROPERTYGET,
            [](ArgList& a) { a.i4(1); }, DISP_E_MEMBERNOTFOUND, 99},
    };
    for (const Case& c : cases) {
        ArgList args;
        c.arguments(args);
        VARIANT result{};
        // Preset to the table's mark for an untouched index. The result is checked as well, since
        // a refused call must leave it VT_EMPTY.
        UINT argError = 99;
        EXPECT_EQ(call(c.dispid, c.flags, args, &result, &argError), c.expected) << c.what;
        EXPECT_EQ(argError, c.argError) << c.what;
        EXPECT_EQ(result.vt, VT_EMPTY) << c.what;
    }
}

TEST_F(DispatchTest, PropertyPutNeedsTheNamedValue)
{
    ArgList args;
    args.i4(5);
    // Passing false leaves the value unnamed, and a put without the named value is refused with
    // DISP_E_PARAMNOTFOUND.
    DISPPARAMS positional = args.params(false);
    EXPECT_EQ(m_dispatch->Invoke(3, IID_NULL, 0, DISPATCH_PROPERTYPUT, &positional, nullptr, nullptr, nullptr),
        DISP_E_PARAMNOTFOUND);
    // The same arguments with a wrong interface identifier give the other error, so that check
    // comes before the one for the named value.
    EXPECT_EQ(m_dispatch->Invoke(3, IID__ISample, 0, DISPATCH_PROPERTYPUT, &positional, nullptr, nullptr, nullptr),
        DISP_E_UNKNOWNINTERFACE);
}

TEST_F(DispatchTest, MethodFillsOutArgumentsAndTheResult)
{
    m_object->put_Ratio(1.5);
    ArgList args;
    args.r8(3).i2(4).byref(VT_R8);
    VARIANT result{};
    EXPECT_EQ(call(9, DISPATCH_METHOD, args, &result), S_OK);
    EXPECT_EQ(result.vt, VT_R8);
    // 3 times 4. The out argument gets 1.5, the ratio set above, which takes no part in the
    // product.
    EXPECT_EQ(result.dblVal, 12.0);
    EXPECT_EQ(args.target(0).dblVal, 1.5);
}

TEST_F(DispatchTest, OutArgumentByReferenceToAVariantGetsTheDeclaredType)
{
    m_object->put_Ratio(0.25);
    ArgList args;
    args.r8(3).i2(1).byref(VT_VARIANT);
    EXPECT_EQ(call(9, DISPATCH_METHOD, args), S_OK);
    // Behind a VARIANT reference the call also has to set the type, here VT_R8 as the parameter is
    // declared; a reference to a double has its type fixed by the caller.
    EXPECT_EQ(args.target(0).vt, VT_R8);
    EXPECT_EQ(args.target(0).dblVal, 0.25);
}

TEST_F(DispatchTest, NamedArgumentsGoToTheParameterOfTheirPosition)
{
    double before = -1;
    // Named arguments come first in rgvarg, in the order of the named array, and positional ones
    // follow. So args[0] pairs with named[0], args[1] with named[1], and args[2] is left for
    // parameter 0.
    VARIANT args[3] = {};
    args[0].vt = VT_I2; // times, named 1
    args[0].iVal = 4;
    args[1].vt = VT_BYREF | VT_R8; // before, named 2
    args[1].pdblVal = &before;
    args[2].vt = VT_R8; // factor, positional
    args[2].dblVal = 3;
    DISPID named[] = {1, 2};
    DISPPARAMS params{args, named, 3, 2};
    VARIANT result{};
    EXPECT_EQ(m_dispatch->Invoke(9, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr), S_OK);
    EXPECT_EQ(result.dblVal, 12.0);
    EXPECT_EQ(before, 0.0);

    // No parameter has position 7. It is the second named entry, so the reported index is 1.
    DISPID unknown[] = {1, 7};
    DISPPARAMS wrong{args, unknown, 3, 2};
    UINT argError = 99;
    EXPECT_EQ(m_dispatch->Invoke(9, IID_NULL, 0, DISPATCH_METHOD, &wrong, &result, nullptr, &argError),
        DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(argError, 1u);
}

TEST_F(DispatchTest, OptionalArgumentLeftOutTakesItsDefault)
{
    ArgList args;
    // The marker keeps the place of the second argument, so that the out argument stays third. 3
    // times the default 2 gives 6.
    args.r8(3).missing().byref(VT_R8);
    VARIANT result{};
    EXPECT_EQ(call(9, DISPATCH_METHOD, args, &result), S_OK);
    EXPECT_EQ(result.dblVal, 6.0) << "times defaults to 2";
}

TEST_F(DispatchTest, OptionalVariantLeftOutArrivesAsParamNotFound)
{
    struct Case {
        const char* what;
        std::function<void(ArgList&)> arguments;
        std::u16string expected;
    } cases[] = {
        {"no argument", [](ArgList&) { }, u"missing"},
        {"the missing marker", [](ArgList& a) { a.missing(); }, u"missing"},
        {"a value", [](ArgList& a) { a.i4(17); }, u"17"},
    };
    for (const Case& c : cases) {
        ArgList args;
        c.arguments(args);
        VARIANT result{};
        EXPECT_EQ(call(10, DISPATCH_METHOD, args, &result), S_OK) << c.what;
        // Leaving the argument off and passing the marker have to look the same to the method. The
        // type is asserted because the next line reads bstrVal, which means nothing for another
        // type.
        ASSERT_EQ(result.vt, VT_BSTR) << c.what;
        EXPECT_EQ(std::u16string(result.bstrVal, SysStringLen(result.bstrVal)), c.expected) << c.what;
        VariantClear(&result);
    }
}

TEST_F(DispatchTest, FailingMethodComesBackAsAnExceptionWithItsDescription)
{
    ArgList args;
    args.i4(E_INVALIDARG);
    EXCEPINFO info{};
    VARIANT result{};
    // Member 11 fails with the code it is given. With an EXCEPINFO the return value says only that
    // there was an exception, and the method's own code moves to scode.
    EXPECT_EQ(call(11, DISPATCH_METHOD, args, &result, nullptr, &info), DISP_E_EXCEPTION);
    EXPECT_EQ(info.scode, E_INVALIDARG);
    EXPECT_EQ(std::u16string(info.bstrDescription, SysStringLen(info.bstrDescription)), kSampleFailure);
    EXPECT_EQ(std::u16string(info.bstrSource, SysStringLen(info.bstrSource)), kSampleSource);
    // The caller owns these strings. SysFreeString accepts null, so the help file needs no test.
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrHelpFile);

    ComPtr<IErrorInfo> left;
    EXPECT_EQ(GetErrorInfo(0, left.put()), S_FALSE) << "the error object moved into the EXCEPINFO";
}

TEST_F(DispatchTest, FailingMethodWithoutExcepInfoReturnsItsOwnCode)
{
    ArgList args;
    args.i4(E_ACCESSDENIED);
    EXPECT_EQ(call(11, DISPATCH_METHOD, args), E_ACCESSDENIED);
    // Clears the error object of this thread, so that none can reach a later test that expects
    // GetErrorInfo to find nothing.
    SetErrorInfo(0, nullptr);
}

TEST_F(DispatchTest, InterfaceArgumentsAreAskedForTheirDeclaredInterface)
{
    auto label = ComObject<SampleLabel>::make();
    ArgList put;
    // The label goes in as a plain IUnknown, so the put works only if the call queries it for
    // ILabel, the declared type.
    put.object(label.as<IUnknown>().get());
    EXPECT_EQ(call(6, DISPATCH_PROPERTYPUTREF, put), S_OK);

    ArgList none;
    VARIANT result{};
    EXPECT_EQ(call(6, DISPATCH_PROPERTYGET, none, &result), S_OK);
    ASSERT_EQ(result.vt, VT_UNKNOWN) << "ILabel does not derive from IDispatch";
    EXPECT_TRUE(isSameObject(result.punkVal, label.as<IUnknown>().get()));
    VariantClear(&result);

    ArgList clear;
    // A null object is a valid argument for this property and empties it.
    clear.object(nullptr);
    EXPECT_EQ(call(6, DISPATCH_PROPERTYPUTREF, clear), S_OK);
    ComPtr<ILabel> held;
    m_object->get_Label(held.put());
    EXPECT_FALSE(held);
}

TEST_F(DispatchTest, ArrayPropertyTravelsAsSafeArray)
{
    SAFEARRAY* bytes = SafeArrayCreateVector(VT_UI1, 0, 3);
    BYTE* data = nullptr;
    SafeArrayAccessData(bytes, reinterpret_cast<void**>(&data));
    data[0] = 1;
    data[1] = 2;
    data[2] = 250;
    // Ends the access lock; VariantClear cannot destroy an array that is still locked.
    SafeArrayUnaccessData(bytes);
    VARIANT value{};
    value.vt = VT_ARRAY | VT_UI1;
    value.parray = bytes;
    ArgList put;
    put.value(value);
    // Frees the original array before the call, so the put relies on the list having a copy of its
    // own.
    VariantClear(&value);
    EXPECT_EQ(call(7, DISPATCH_PROPERTYPUT, put), S_OK);

    ArgList none;
    VARIANT result{};
    EXPECT_EQ(call(7, DISPATCH_PROPERTYGET, none, &result), S_OK);
    ASSERT_EQ(result.vt, VT_ARRAY | VT_UI1);
    LONG upper = 0;
    SafeArrayGetUBound(result.parray, 1, &upper);
    EXPECT_EQ(upper, 2);
    LONG index = 2;
    BYTE last = 0;
    SafeArrayGetElement(result.parray, &index, &last);
    EXPECT_EQ(last, 250);
    VariantClear(&result);
}

TEST_F(DispatchTest, CollectionAnswersValueAndNewEnum)
{
    auto collection = ComObject<SampleCollection>::make();
    collection->Add(m_dispatch.get());
    auto dispatch = collection.as<IDispatch>();

    ArgList index;
    index.i2(0);
    DISPPARAMS params = index.params();
    VARIANT item{};
    // Script callers often set both flags, as obj.Item(0) may be a method call or an indexed
    // property read. The property get must still be found.
    EXPECT_EQ(dispatch->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params, &item,
                  nullptr, nullptr),
        S_OK);
    ASSERT_EQ(item.vt, VT_DISPATCH);
    EXPECT_TRUE(isSameObject(item.pdispVal, m_dispatch.get()));
    // The failing call below uses item again, so its object is released first.
    VariantClear(&item);

    ArgList none;
    DISPPARAMS empty = none.params();
    VARIANT enumerator{};
    EXPECT_EQ(dispatch->Invoke(DISPID_NEWENUM, IID_NULL, 0, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &empty,
                  &enumerator, nullptr, nullptr),
        S_OK);
    EXPECT_EQ(enumerator.vt, VT_UNKNOWN);
    VariantClear(&enumerator);

    ArgList outOfRange;
    outOfRange.i4(5);
    DISPPARAMS bad = outOfRange.params();
    EXCEPINFO info{};
    // One element was added, so index 5 is out of range, and the E_INVALIDARG of the getter
    // arrives in scode.
    EXPECT_EQ(dispatch->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_PROPERTYGET, &bad, &item, &info, nullptr),
        DISP_E_EXCEPTION);
    EXPECT_EQ(info.scode, E_INVALIDARG);
}

TEST_F(DispatchTest, DerivedInterfaceDispatchesItsBaseMembersToo)
{
    auto collection = ComObject<SampleCollection>::make();
    collection->Add(m_dispatch.get());
    auto dispatch = collection.as<IDispatch>();
    EXPECT_EQ(idOf(dispatch.get(), u"Clear"), 3);

    ArgList none;
    DISPPARAMS empty = none.params();
    VARIANT count{};
    // Count, identifier 1, belongs to the base interface and Clear, identifier 3, to the derived
    // one. One IDispatch answers both, and the count drops from 1 to 0.
    EXPECT_EQ(dispatch->Invoke(1, IID_NULL, 0, DISPATCH_PROPERTYGET, &empty, &count, nullptr, nullptr), S_OK);
    EXPECT_EQ(count.lVal, 1);
    EXPECT_EQ(dispatch->Invoke(3, IID_NULL, 0, DISPATCH_METHOD, &empty, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(dispatch->Invoke(1, IID_NULL, 0, DISPATCH_PROPERTYGET, &empty, &count, nullptr, nullptr), S_OK);
    EXPECT_EQ(count.lVal, 0);
}

TEST_F(DispatchTest, TypeInfoDescribesTheDispatchInterface)
{
    UINT count = 0;
    EXPECT_EQ(m_dispatch->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 1u);
    ComPtr<ITypeInfo> info;
    EXPECT_EQ(m_dispatch->GetTypeInfo(1, 0, info.put()), DISP_E_BADINDEX);
    ASSERT_EQ(m_dispatch->GetTypeInfo(0, 0, info.put()), S_OK);

    GUID guid{};
    info->GetGuid(&guid);
    EXPECT_EQ(guid, IID__ISample);
    TYPEKIND kind{};
    info->GetTypeKind(&kind);
    EXPECT_EQ(kind, TKIND_DISPATCH);
    Bstr name;
    info->GetName(name.put());
    EXPECT_EQ(name.utf8(), "_ISample");

    UINT funcs = 0;
    info->GetFuncCount(&funcs);
    EXPECT_EQ(funcs, 19u);
    Bstr member;
    MEMBERID id = 0;
    INVOKEKIND invokeKind{};
    // Index 1 is a slot position, not an identifier: it is the put half of Ratio, as getters and
    // putters are counted separately. Valid indexes end at funcs - 1, so funcs itself is refused
    // below.
    EXPECT_EQ(info->GetFuncDesc(1, member.put(), &id, &invokeKind), S_OK);
    EXPECT_EQ(member.utf8(), "Ratio");
    EXPECT_EQ(id, 1);
    EXPECT_EQ(invokeKind, INVOKE_PROPERTYPUT);
    EXPECT_EQ(info->GetFuncDesc(funcs, member.put(), &id, &invokeKind), TYPE_E_ELEMENTNOTFOUND);

    ArgList put;
    put.r8(0.5);
    DISPPARAMS params = put.params(true);
    // ITypeInfo::Invoke takes the instance as an untyped pointer, so it is converted to _ISample*
    // first; the address of the whole object may differ from that of its _ISample part.
    _ISample* self = m_object.get();
    EXPECT_EQ(info->Invoke(self, 1, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr), S_OK);
    double ratio = 0;
    m_object->get_Ratio(&ratio);
    EXPECT_EQ(ratio, 0.5);
}

} // namespace
