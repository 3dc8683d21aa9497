/*
 * Runs the VARIANT conversion, copy and clear functions and the Variant wrapper on fixed inputs
 * and compares results, error codes and reference counts. Small builders make a Variant of an
 * exact type, and the conversion tables pass through expectConversions, which calls
 * VariantChangeType and compares the outcome by type and bits. CountingObject is a COM object on
 * the stack whose reference and call counts show what a function did to it. Tests that count
 * references keep their variants in an inner block, so that the final count is read after the
 * destructors have run.
 */
#include "platform/com/Interfaces.h"
#include "platform/com/SafeArrayValue.h"
#include "platform/com/VariantValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// The members of the union share one start address, so copying the value's bytes there serves
// scalars and pointers alike. Nothing checks T against vt: the caller must pass a type of the
// width that vt stands for, as i2 does with SHORT and cy with LONGLONG. Zeroing v first leaves no
// stray bytes behind a narrow value.
template <class T>
Variant make(VARTYPE vt, T value)
{
    VARIANT v{};
    v.vt = vt;
    std::memcpy(&v.llVal, &value, sizeof value);
    return Variant::attach(v);
}

Variant empty() { return Variant(); }
// VT_NULL carries no payload; the int is there because make needs something to copy.
Variant null() { return make<int>(VT_NULL, 0); }
Variant i1(signed char v) { return make(VT_I1, v); }
Variant i2(SHORT v) { return make(VT_I2, v); }
Variant i4(LONG v) { return make(VT_I4, v); }
Variant i8(LONGLONG v) { return make(VT_I8, v); }
Variant ui1(BYTE v) { return make(VT_UI1, v); }
Variant ui4(ULONG v) { return make(VT_UI4, v); }
Variant ui8(ULONGLONG v) { return make(VT_UI8, v); }
Variant r4(float v) { return make(VT_R4, v); }
Variant r8(double v) { return make(VT_R8, v); }
// Takes the stored form of a currency, a count of ten-thousandths: 2.5 is cy(25000).
Variant cy(LONGLONG scaled) { return make(VT_CY, scaled); }
Variant date(DATE v) { return make(VT_DATE, v); }
// Goes through the constructor because make would copy the single byte 1 of a C++ bool, while
// VARIANT_TRUE is the 16-bit value -1.
Variant boolean(bool v) { return Variant(v); }
Variant error(SCODE v) { return make(VT_ERROR, v); }
Variant text(const char16_t* v) { return Variant(v); }

// Words a value through VariantChangeType itself, so an I4 of 5 reads vt 3 "5". A value without a
// text form keeps the question mark.
std::string describe(const VARIANT& v)
{
    VARIANT asText{};
    std::string value = "?";
    // VARIANT_NOVALUEPROP keeps an object from being asked for its value just to word a message,
    // which would alter its call count.
    if (SUCCEEDED(VariantChangeType(&asText, &v, VARIANT_NOVALUEPROP, VT_BSTR)))
        value = toUtf8(asText.bstrVal);
    VariantClear(&asText);
    return "vt " + std::to_string(v.vt) + " \"" + value + "\"";
}

// Stricter than numeric equality: an I4 of 5 differs from an I2 of 5, and since the bits are
// compared, 0.0 differs from -0.0.
bool sameValue(const VARIANT& a, const VARIANT& b)
{
    if (a.vt != b.vt)
        return false;
    if (a.vt == VT_BSTR) {
        // A null BSTR equals only another null one. Its byte length is 0, just like that of an
        // allocated empty string, so the lengths alone would not tell the two apart.
        if (!a.bstrVal || !b.bstrVal)
            return a.bstrVal == b.bstrVal;
        // Counting bytes instead of stopping at a NUL lets embedded NULs and an odd last byte take
        // part in the comparison.
        return SysStringByteLen(a.bstrVal) == SysStringByteLen(b.bstrVal)
            && std::memcmp(a.bstrVal, b.bstrVal, SysStringByteLen(a.bstrVal)) == 0;
    }
    // Only the bytes that the type uses are compared; whatever lies behind them in the union has
    // no say.
    return std::memcmp(&a.llVal, &b.llVal, vartypeSize(a.vt)) == 0;
}

// A stack object that counts its references, answers IDispatch when asked to, and serves
// a DISPID_VALUE property.
class CountingObject : public IDispatch {
public:
    // Passing false makes an object that offers IUnknown alone, for the tests where asking for
    // IDispatch must fail.
    explicit CountingObject(bool answersDispatch = true) : m_answersDispatch(answersDispatch) { }

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || (riid == IID_IDispatch && m_answersDispatch)) {
            *ppv = static_cast<IDispatch*>(this);
            // The pointer handed out carries a reference of its own, which the caller has to
            // release.
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_refs; }
    // Never deletes, because the object lives on the stack. That also lets a test read the count
    // after the other holders have let go.
    ULONG Release() override { return --m_refs; }
    HRESULT GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*, UINT*) override
    {
        // Counted before the arguments are checked, so a refused call shows up as well.
        ++m_invokes;
        // The flags must be exactly DISPATCH_PROPERTYGET; combined with DISPATCH_METHOD, for
        // instance, they are refused.
        if (dispid != DISPID_VALUE || flags != DISPATCH_PROPERTYGET || !params || params->cArgs != 0 || !result)
            return DISP_E_MEMBERNOTFOUND;
        // Serving nullptr is how a test makes the property fail.
        if (!m_value)
            return E_FAIL;
        // The caller receives a copy, so the served variant stays with the test.
        return VariantCopy(result, m_value->get());
    }

    ULONG refs() const { return m_refs; }
    int invokes() const { return m_invokes; }
    // Keeps only the pointer: the variant must stay alive for as long as Invoke may be called.
    void serve(const Variant* value) { m_value = value; }

private:
    bool m_answersDispatch;
    const Variant* m_value = nullptr;
    // The one reference stands for the test's own hold, so a count back at 1 means that everything
    // else was released.
    ULONG m_refs = 1;
    int m_invokes = 0;
};

// One row of a conversion table. The expected value is compared only when hr is a success code,
// which is why failing rows leave it as {}.
struct ConversionCase {
    const char* why;
    Variant source;
    VARTYPE target;
    HRESULT hr;
    Variant expected;
};

void expectConversions(const std::vector<ConversionCase>& cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh, empty destination for each row, so that a failed row can be checked for having
        // written nothing and no row sees the result of the one before.
        Variant result;
        EXPECT_EQ(VariantChangeType(result.get(), c.source.get(), 0, c.target), c.hr);
        if (SUCCEEDED(c.hr)) {
            EXPECT_TRUE(sameValue(*result.get(), *c.expected.get())) << describe(*result.get()) << " wanted " << describe(*c.expected.get());
        } else {
            EXPECT_EQ(result.vt(), VT_EMPTY) << "a failed conversion leaves the destination alone";
        }
    }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The value decides, not the width of the source: 4294967295 overflows I4 but fits I8.
// DISP_E_OVERFLOW means a number outside the target's range, DISP_E_TYPEMISMATCH a pair of types
// that do not convert. Error codes pass to and from I4 but not to or from R8.
TEST(VariantChangeType, IntegersCheckTheirRange)
{
    expectConversions({
        {"fits", i4(5), VT_I2, S_OK, i2(5)},
        {"too large for I2", i4(40000), VT_I2, DISP_E_OVERFLOW, {}},
        {"negative to unsigned", i4(-1), VT_UI1, DISP_E_OVERFLOW, {}},
        {"UI1 top", i4(255), VT_UI1, S_OK, ui1(255)},
        {"UI1 top plus one", i4(256), VT_UI1, DISP_E_OVERFLOW, {}},
        {"I1 is signed", i1(-5), VT_I4, S_OK, i4(-5)},
        {"UI4 top to I4", ui4(4294967295u), VT_I4, DISP_E_OVERFLOW, {}},
        {"UI4 top to I8", ui4(4294967295u), VT_I8, S_OK, i8(4294967295LL)},
        {"UI8 top to I8", ui8(std::numeric_limits<ULONGLONG>::max()), VT_I8, DISP_E_OVERFLOW, {}},
        {"I8 -1 to UI8", i8(-1), VT_UI8, DISP_E_OVERFLOW, {}},
        {"empty is zero", empty(), VT_I4, S_OK, i4(0)},
        {"true is -1", boolean(true), VT_I4, S_OK, i4(-1)},
        {"true is -1 as a real", boolean(true), VT_R8, S_OK, r8(-1)},
        {"null is no number", null(), VT_I4, DISP_E_TYPEMISMATCH, {}},
        {"null is no number either way", null(), VT_R8, DISP_E_TYPEMISMATCH, {}},
        {"error code as a number", error(5), VT_I4, S_OK, i4(5)},
        {"number as an error code", i4(7), VT_ERROR, S_OK, error(7)},
        {"error code is no real", error(5), VT_R8, DISP_E_TYPEMISMATCH, {}},
        {"real is no error code", r8(1), VT_ERROR, DISP_E_TYPEMISMATCH, {}},
    });
}

// A tie goes to the even neighbour, and the range is checked after rounding. So 127.5 becomes 128
// and overflows I1, while -128.5 becomes -128 and fits; likewise 2147483647.5 becomes 2147483648,
// one past I4, and -0.4 becomes 0, which an unsigned type can hold. NaN counts as overflow, not as
// a type mismatch.
TEST(VariantChangeType, RealsRoundHalfToEven)
{
    expectConversions({
        {"2.5 down", r8(2.5), VT_I4, S_OK, i4(2)},
        {"3.5 up", r8(3.5), VT_I4, S_OK, i4(4)},
        {"-2.5 towards zero", r8(-2.5), VT_I4, S_OK, i4(-2)},
        {"-3.5 away from zero", r8(-3.5), VT_I4, S_OK, i4(-4)},
        {"0.5 to zero", r8(0.5), VT_I2, S_OK, i2(0)},
        {"below half", r8(2.4999), VT_I4, S_OK, i4(2)},
        {"above half", r8(-2.5001), VT_I4, S_OK, i4(-3)},
        {"rounds into overflow", r8(127.5), VT_I1, DISP_E_OVERFLOW, {}},
        {"rounds to the bottom", r8(-128.5), VT_I1, S_OK, i1(-128)},
        {"small negative rounds to unsigned zero", r8(-0.4), VT_UI1, S_OK, ui1(0)},
        {"I4 top stays", r8(2147483647.4), VT_I4, S_OK, i4(2147483647)},
        {"I4 top rounds over", r8(2147483647.5), VT_I4, DISP_E_OVERFLOW, {}},
        {"beyond I8", r8(9.3e18), VT_I8, DISP_E_OVERFLOW, {}},
        {"NaN is no integer", r8(kNaN), VT_I4, DISP_E_OVERFLOW, {}},
        {"too large for R4", r8(1e300), VT_R4, DISP_E_OVERFLOW, {}},
        {"R4 widens", r4(0.5f), VT_R8, S_OK, r8(0.5)},
        {"date rounds as a real", date(36526.5), VT_I4, S_OK, i4(36526)},
    });
}

// A 64-bit count of ten-thousandths ends near 9.22e14, so the integer 1e15 overflows although I8
// itself holds it. Text is rounded to the fourth decimal: 1.23456 is 12345.6 units and becomes
// 12346. Going to an integer, currency rounds half to even like a real: 25000 gives 2 and 35000
// gives 4.
TEST(VariantChangeType, CurrencyKeepsFourDecimals)
{
    expectConversions({
        {"real to currency", r8(2.5), VT_CY, S_OK, cy(25000)},
        {"integer to currency", i4(5), VT_CY, S_OK, cy(50000)},
        {"real beyond currency", r8(1e20), VT_CY, DISP_E_OVERFLOW, {}},
        {"integer beyond currency", i8(1000000000000000LL), VT_CY, DISP_E_OVERFLOW, {}},
        {"2.5 to even", cy(25000), VT_I4, S_OK, i4(2)},
        {"3.5 to even", cy(35000), VT_I4, S_OK, i4(4)},
        {"-2.5 to even", cy(-25000), VT_I4, S_OK, i4(-2)},
        {"-2.6 away", cy(-26000), VT_I4, S_OK, i4(-3)},
        {"currency to real", cy(12345), VT_R8, S_OK, r8(1.2345)},
        {"text to currency", text(u"1.23456"), VT_CY, S_OK, cy(12346)},
    });
}

// The decimal separator is a point, and apart from blanks at the ends the whole text must be a
// number: 12abc is refused rather than read as 12. Text that is a number but too large reports
// overflow instead, as 300 does for UI1. The top of UI8 has to arrive exactly, which rules out a
// detour through double, whose 53-bit precision would round it up to 2^64.
TEST(VariantChangeType, TextToNumbersIsInvariant)
{
    expectConversions({
        {"plain", text(u"42"), VT_I4, S_OK, i4(42)},
        {"blanks around", text(u" -7 "), VT_I2, S_OK, i2(-7)},
        {"leading plus", text(u"+5"), VT_I4, S_OK, i4(5)},
        {"fraction rounds", text(u"1.5"), VT_I4, S_OK, i4(2)},
        {"fraction rounds to even", text(u"2.5"), VT_I4, S_OK, i4(2)},
        {"exponent", text(u"1e3"), VT_R8, S_OK, r8(1000)},
        {"point decimal", text(u"0.25"), VT_R8, S_OK, r8(0.25)},
        {"whole UI8 range", text(u"18446744073709551615"), VT_UI8, S_OK, ui8(std::numeric_limits<ULONGLONG>::max())},
        {"past I8", text(u"9223372036854775808"), VT_I8, DISP_E_OVERFLOW, {}},
        {"past UI1", text(u"300"), VT_UI1, DISP_E_OVERFLOW, {}},
        {"past double", text(u"1e400"), VT_R8, DISP_E_OVERFLOW, {}},
        {"words", text(u"abc"), VT_I4, DISP_E_TYPEMISMATCH, {}},
        {"empty text", text(u""), VT_I4, DISP_E_TYPEMISMATCH, {}},
        {"null BSTR", make<BSTR>(VT_BSTR, nullptr), VT_I4, DISP_E_TYPEMISMATCH, {}},
        {"comma decimal", text(u"1,5"), VT_R8, DISP_E_TYPEMISMATCH, {}},
        {"trailing garbage", text(u"12abc"), VT_I4, DISP_E_TYPEMISMATCH, {}},
        {"hex", text(u"0x10"), VT_I4, DISP_E_TYPEMISMATCH, {}},
        {"sign alone", text(u"-"), VT_I4, DISP_E_TYPEMISMATCH, {}},
        {"two signs", text(u"+-5"), VT_I4, DISP_E_TYPEMISMATCH, {}},
        {"infinity word", text(u"inf"), VT_R8, DISP_E_TYPEMISMATCH, {}},
        {"non-ASCII digits", text(u"\u0661"), VT_I4, DISP_E_TYPEMISMATCH, {}},
    });
}

// Text may be one of the two words or a number, where anything but zero is true. A real is tested
// as it stands: rounding 0.1 to an integer first would make it false.
TEST(VariantChangeType, BooleansAreMinusOneAndZero)
{
    expectConversions({
        {"True word", text(u"True"), VT_BOOL, S_OK, boolean(true)},
        {"false in any case", text(u" false "), VT_BOOL, S_OK, boolean(false)},
        {"zero text", text(u"0"), VT_BOOL, S_OK, boolean(false)},
        {"number text", text(u"-3"), VT_BOOL, S_OK, boolean(true)},
        {"other words", text(u"yes"), VT_BOOL, DISP_E_TYPEMISMATCH, {}},
        {"nonzero number", i4(2), VT_BOOL, S_OK, boolean(true)},
        {"small real", r8(0.1), VT_BOOL, S_OK, boolean(true)},
        {"empty", empty(), VT_BOOL, S_OK, boolean(false)},
        {"true as text", boolean(true), VT_BSTR, S_OK, text(u"True")},
        {"false as text", boolean(false), VT_BSTR, S_OK, text(u"False")},
    });
    // The expected booleans in the rows come from this same constructor, so the stored value is
    // checked here directly: it must be -1, not 1.
    Variant t(true);
    EXPECT_EQ(t.get()->boolVal, VARIANT_TRUE);
}

// Reals take the fewest digits that still read back as the same value. For R4 this must be worked
// out in single precision, since 0.1f widened to double is 0.10000000149 and a little more. The
// currency of -1 unit has a whole part of zero, so its minus sign cannot come from that part.
TEST(VariantChangeType, NumbersToTextAreInvariant)
{
    expectConversions({
        {"negative integer", i4(-42), VT_BSTR, S_OK, text(u"-42")},
        {"UI8 top", ui8(std::numeric_limits<ULONGLONG>::max()), VT_BSTR, S_OK, text(u"18446744073709551615")},
        {"half", r8(2.5), VT_BSTR, S_OK, text(u"2.5")},
        {"shortest form", r8(0.1), VT_BSTR, S_OK, text(u"0.1")},
        {"single precision shortest form", r4(0.1f), VT_BSTR, S_OK, text(u"0.1")},
        {"exponent", r8(1e20), VT_BSTR, S_OK, text(u"1E+20")},
        {"negative zero", r8(-0.0), VT_BSTR, S_OK, text(u"0")},
        {"currency fraction", cy(125000), VT_BSTR, S_OK, text(u"12.5")},
        {"currency whole", cy(30000), VT_BSTR, S_OK, text(u"3")},
        {"currency tiny negative", cy(-1), VT_BSTR, S_OK, text(u"-0.0001")},
        {"empty is an empty string", empty(), VT_BSTR, S_OK, text(u"")},
        {"null has no text", null(), VT_BSTR, DISP_E_TYPEMISMATCH, {}},
        {"error code has no text", error(1), VT_BSTR, DISP_E_TYPEMISMATCH, {}},
    });
}

// A date counts days from 1899-12-30, with the time of day as the fraction. Below zero the
// fraction still runs forward from midnight: -1.25 is day -1, 1899-12-29, plus a quarter of a day,
// 06:00. Slashed dates are read month first, so 1/2/2000 is 2 January, day 36527, one after 36526.
TEST(VariantChangeType, DatesAndText)
{
    expectConversions({
        {"noon", date(36526.5), VT_BSTR, S_OK, text(u"2000-01-01 12:00:00")},
        {"midnight leaves the time out", date(0), VT_BSTR, S_OK, text(u"1899-12-30")},
        {"negative date", date(-1.25), VT_BSTR, S_OK, text(u"1899-12-29 06:00:00")},
        {"beyond year 9999", date(3e6), VT_BSTR, DISP_E_OVERFLOW, {}},
        {"text to date", text(u"2000-01-01 12:00"), VT_DATE, S_OK, date(36526.5)},
        {"US text to date", text(u"1/2/2000"), VT_DATE, S_OK, date(36527)},
        {"not a date", text(u"soon"), VT_DATE, DISP_E_TYPEMISMATCH, {}},
        {"real to date", r8(36526.5), VT_DATE, S_OK, date(36526.5)},
        {"real beyond dates", r8(1e7), VT_DATE, DISP_E_OVERFLOW, {}},
        {"date to real", date(-1.25), VT_R8, S_OK, r8(-1.25)},
    });
}

// Separates two refusals. DISP_E_BADVARTYPE is for a target that no conversion may name, such as
// VT_VARIANT or a by-reference type; DISP_E_TYPEMISMATCH is for a valid target that this source
// cannot reach, such as an array from a scalar.
TEST(VariantChangeType, NullEmptyAndBadTypes)
{
    expectConversions({
        {"anything to empty", i4(5), VT_EMPTY, S_OK, empty()},
        {"empty to null", empty(), VT_NULL, S_OK, null()},
        {"number to null", i4(5), VT_NULL, DISP_E_TYPEMISMATCH, {}},
        {"null stays null", null(), VT_NULL, S_OK, null()},
        {"no variant target", i4(5), VT_VARIANT, DISP_E_BADVARTYPE, {}},
        {"no by-reference target", i4(5), VT_I4 | VT_BYREF, DISP_E_BADVARTYPE, {}},
        {"unknown target", i4(5), 0x0FFF, DISP_E_BADVARTYPE, {}},
        {"number to object", i4(5), VT_UNKNOWN, DISP_E_TYPEMISMATCH, {}},
        {"empty to a null object", empty(), VT_DISPATCH, S_OK, make<IDispatch*>(VT_DISPATCH, nullptr)},
        {"scalar to array", i4(5), VT_ARRAY | VT_I4, DISP_E_TYPEMISMATCH, {}},
    });
    // A record is a valid value that converts to nothing.
    VARIANT record{};
    record.vt = VT_RECORD;
    Variant result;
    EXPECT_EQ(VariantChangeType(result.get(), &record, 0, VT_I4), DISP_E_TYPEMISMATCH);
    // As a target the record type is refused even though the source already has it, so the target
    // has to be checked before any shortcut for equal types.
    EXPECT_EQ(VariantChangeType(result.get(), &record, 0, VT_RECORD), DISP_E_BADVARTYPE);
}

// With source and destination the same variant, the text must be read before the old value is
// freed.
TEST(VariantChangeType, ConvertsInPlace)
{
    Variant v(u"12");
    EXPECT_EQ(VariantChangeType(v.get(), v.get(), 0, VT_I4), S_OK);
    EXPECT_EQ(v.vt(), VT_I4);
    EXPECT_EQ(v.int32Value(), 12);

    // Here the type does not change either, and the string must survive being both the old value
    // and the new one.
    Variant same(u"keep");
    EXPECT_EQ(same.changeType(VT_BSTR), S_OK);
    EXPECT_EQ(Bstr(same.bstrValue()).view(), u"keep");
}

TEST(VariantChangeType, FailureLeavesTheDestinationAsItWas)
{
    Variant v(u"abc");
    EXPECT_EQ(v.changeType(VT_I4), DISP_E_TYPEMISMATCH);
    ASSERT_EQ(v.vt(), VT_BSTR);
    EXPECT_EQ(Bstr(v.bstrValue()).view(), u"abc");

    // The rows of expectConversions start from an empty destination; this one holds a string, so
    // clearing it ahead of the conversion would show.
    Variant destination(u"old");
    const Variant source = r8(1e300);
    EXPECT_EQ(VariantChangeType(destination.get(), source.get(), 0, VT_R4), DISP_E_OVERFLOW);
    EXPECT_EQ(Bstr(destination.bstrValue()).view(), u"old");
}

TEST(VariantChangeType, ReadsThroughReferences)
{
    SHORT number = 7;
    VARIANT byShort{};
    byShort.vt = VT_I2 | VT_BYREF;
    byShort.piVal = &number;
    Variant result;
    EXPECT_EQ(VariantChangeType(result.get(), &byShort, 0, VT_BSTR), S_OK);
    EXPECT_EQ(Bstr(result.bstrValue()).view(), u"7");

    Bstr digits(u"-12");
    // VT_BSTR | VT_BYREF points at a BSTR variable, not at the characters, hence the separate
    // local.
    BSTR raw = digits.get();
    VARIANT byText{};
    byText.vt = VT_BSTR | VT_BYREF;
    byText.pbstrVal = &raw;
    // The result still holds the string "7" from the first conversion, which this call has to
    // replace.
    EXPECT_EQ(VariantChangeType(result.get(), &byText, 0, VT_I4), S_OK);
    EXPECT_EQ(result.int32Value(), -12);

    Variant inner(2.5);
    VARIANT byVariant{};
    byVariant.vt = VT_VARIANT | VT_BYREF;
    byVariant.pvarVal = inner.get();
    // The real 2.5 behind the reference rounds to the even 2. Only byVariant itself is
    // overwritten, never the variant it points at.
    EXPECT_EQ(VariantChangeType(&byVariant, &byVariant, 0, VT_I4), S_OK) << "in place, replacing the reference";
    EXPECT_EQ(byVariant.vt, VT_I4);
    EXPECT_EQ(byVariant.lVal, 2);
    EXPECT_EQ(inner.doubleValue(), 2.5) << "the referenced value is not touched";

    // One level of reference is followed. This one leads to a variant that is itself a reference
    // to a SHORT, and that is refused.
    VARIANT twice{};
    twice.vt = VT_VARIANT | VT_BYREF;
    twice.pvarVal = &byShort;
    EXPECT_EQ(VariantChangeType(result.get(), &twice, 0, VT_I4), E_INVALIDARG);
}

// For a scalar target an object is asked for its DISPID_VALUE property, and the answer is then
// converted like any other value: here the text 41 becomes the number 41.
TEST(VariantChangeType, ObjectsAnswerThroughTheirValueProperty)
{
    CountingObject object;
    const Variant value(u"41");
    object.serve(&value);
    {
        const Variant source(static_cast<IDispatch*>(&object));
        Variant result;
        EXPECT_EQ(VariantChangeType(result.get(), source.get(), 0, VT_I4), S_OK);
        EXPECT_EQ(result.int32Value(), 41);
        EXPECT_EQ(object.invokes(), 1);

        // The flag forbids the property call, so the call count must stay at 1.
        EXPECT_EQ(VariantChangeType(result.get(), source.get(), VARIANT_NOVALUEPROP, VT_I4), DISP_E_TYPEMISMATCH);
        EXPECT_EQ(object.invokes(), 1);

        object.serve(nullptr);
        // Invoke returns E_FAIL here, but the caller sees a type mismatch instead of the object's
        // own code.
        EXPECT_EQ(VariantChangeType(result.get(), source.get(), 0, VT_BSTR), DISP_E_TYPEMISMATCH) << "the property fails";

        // When the property does answer, the error of the second conversion comes through: 1e10 is
        // a readable number but larger than I4's top of 2147483647.
        const Variant huge(u"1e10");
        object.serve(&huge);
        EXPECT_EQ(VariantChangeType(result.get(), source.get(), 0, VT_I4), DISP_E_OVERFLOW);
    }
    EXPECT_EQ(object.refs(), 1u);

    // A null interface pointer has no property to ask, so the call must fail without using the
    // pointer.
    const Variant nothing(static_cast<IDispatch*>(nullptr));
    Variant result;
    EXPECT_EQ(VariantChangeType(result.get(), nothing.get(), 0, VT_I4), DISP_E_TYPEMISMATCH);
}

TEST(VariantChangeType, UnknownBecomesDispatchByQueryInterface)
{
    CountingObject dispatchable;
    CountingObject plain(false);
    {
        Variant v(static_cast<IUnknown*>(&dispatchable));
        EXPECT_EQ(v.changeType(VT_DISPATCH), S_OK);
        EXPECT_EQ(v.dispatchValue(), static_cast<IDispatch*>(&dispatchable));
        // One reference is the object's own and one is held by v. QueryInterface adds a third for
        // the new value, and replacing the old value in place gives one back.
        EXPECT_EQ(dispatchable.refs(), 2u);
        EXPECT_EQ(v.changeType(VT_UNKNOWN), S_OK);
        EXPECT_EQ(dispatchable.refs(), 2u);

        Variant refused(static_cast<IUnknown*>(&plain));
        // The code from QueryInterface is passed on unchanged, unlike the failed property call in
        // the test above.
        EXPECT_EQ(refused.changeType(VT_DISPATCH), E_NOINTERFACE);
        EXPECT_EQ(refused.vt(), VT_UNKNOWN);

        // An object without IDispatch has no way to offer a value property, so a number is out of
        // reach.
        Variant scalar(static_cast<IUnknown*>(&plain));
        EXPECT_EQ(scalar.changeType(VT_I4), DISP_E_TYPEMISMATCH);
    }
    EXPECT_EQ(dispatchable.refs(), 1u);
    EXPECT_EQ(plain.refs(), 1u);
}

TEST(VariantCopy, KeepsNullAndEmptyStringsApart)
{
    struct Case {
        const char* why;
        BSTR text;
    };
    // Strings that a copy stopping at the first NUL or counting whole characters would damage. The
    // third has 3 characters, 6 bytes, with a NUL in the middle; the fourth has 3 bytes, of which
    // a count of whole characters would drop the last.
    const Case cases[] = {
        {"null", nullptr},
        {"empty", SysAllocString(u"")},
        {"embedded NUL", SysAllocStringLen(u"a\0b", 3)},
        {"odd byte length", SysAllocStringByteLen("abc", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const Variant source = make<BSTR>(VT_BSTR, c.text);
        Variant copy;
        ASSERT_EQ(VariantCopy(copy.get(), source.get()), S_OK);
        EXPECT_TRUE(sameValue(*copy.get(), *source.get()));
        // A null string has to stay null, so there is no second pointer to tell apart.
        if (c.text) {
            EXPECT_NE(copy.bstrValue(), c.text) << "a copy of its own";
        }
    }
}

TEST(VariantCopy, AddRefsInterfacesAndCopiesArrays)
{
    CountingObject object;
    {
        const Variant source(static_cast<IUnknown*>(&object));
        Variant copy(source);
        EXPECT_EQ(copy.unknownValue(), &object);
        // The object's own reference, one for source and one for the copy.
        EXPECT_EQ(object.refs(), 3u);
    }
    EXPECT_EQ(object.refs(), 1u);

    const double values[] = {1.5, 2.5};
    const Variant array(SafeArrayValue::fromSpan<double>(values).detach());
    ASSERT_EQ(array.vt(), VT_ARRAY | VT_R8);
    Variant copy;
    ASSERT_EQ(VariantCopy(copy.get(), array.get()), S_OK);
    EXPECT_NE(copy.arrayValue(), array.arrayValue());
    // After detach the copy is empty, so the array has a single owner, the SafeArrayValue that
    // reads it.
    const SafeArrayValue copied(copy.detach().parray);
    EXPECT_EQ(copied.toVector<double>(), std::vector<double>({1.5, 2.5}));
}

TEST(VariantCopy, ReplacesTheDestinationAndKeepsReferencesShallow)
{
    Variant destination(u"released by the copy");
    LONG number = 3;
    VARIANT reference{};
    reference.vt = VT_I4 | VT_BYREF;
    reference.plVal = &number;
    // The pointer is copied and not the number behind it, so the copy is valid only while that
    // number exists. The string held before is replaced.
    EXPECT_EQ(VariantCopy(destination.get(), &reference), S_OK);
    EXPECT_EQ(destination.vt(), VT_I4 | VT_BYREF);
    EXPECT_EQ(destination.get()->plVal, &number);

    // Copying a variant onto itself must not clear the destination first, as that would wipe the
    // source too.
    EXPECT_EQ(VariantCopy(destination.get(), destination.get()), S_OK);
    EXPECT_EQ(destination.get()->plVal, &number);

    // A source type that VariantCopy refuses must be detected before the destination is cleared,
    // or the kept string would be gone.
    VARIANT bad{};
    bad.vt = VT_DECIMAL;
    Variant kept(u"kept");
    EXPECT_EQ(VariantCopy(kept.get(), &bad), DISP_E_BADVARTYPE);
    EXPECT_EQ(Bstr(kept.bstrValue()).view(), u"kept");
    EXPECT_EQ(VariantCopy(nullptr, &bad), E_INVALIDARG);
}

// Where VariantCopy would keep the VT_BYREF type and the pointer, this function follows the
// reference and gives a value of its own without the flag.
TEST(VariantCopyInd, CopiesWhatAReferencePointsAt)
{
    Bstr word(u"word");
    BSTR raw = word.get();
    VARIANT byText{};
    byText.vt = VT_BSTR | VT_BYREF;
    byText.pbstrVal = &raw;
    Variant copy;
    ASSERT_EQ(VariantCopyInd(copy.get(), &byText), S_OK);
    EXPECT_EQ(copy.vt(), VT_BSTR);
    EXPECT_NE(copy.bstrValue(), raw);
    EXPECT_EQ(Bstr(copy.bstrValue()).view(), u"word");

    SAFEARRAY* array = SafeArrayCreateVector(VT_I4, 0, 3);
    VARIANT byArray{};
    byArray.vt = VT_ARRAY | VT_I4 | VT_BYREF;
    byArray.pparray = &array;
    ASSERT_EQ(VariantCopyInd(copy.get(), &byArray), S_OK);
    EXPECT_EQ(copy.vt(), VT_ARRAY | VT_I4);
    EXPECT_NE(copy.arrayValue(), array);
    // The reference does not own the array, so the test destroys it, after the pointers have been
    // compared.
    SafeArrayDestroy(array);

    DATE when = 36526.5;
    VARIANT inPlace{};
    inPlace.vt = VT_DATE | VT_BYREF;
    inPlace.pdate = &when;
    // In place the reference is overwritten by the value it leads to, so the date has to be read
    // before the pointer is lost.
    ASSERT_EQ(VariantCopyInd(&inPlace, &inPlace), S_OK);
    EXPECT_EQ(inPlace.vt, VT_DATE);
    EXPECT_EQ(inPlace.date, 36526.5);

    // Without VT_BYREF there is nothing to follow and the call acts as a plain copy.
    const Variant direct(5);
    ASSERT_EQ(VariantCopyInd(copy.get(), direct.get()), S_OK);
    EXPECT_EQ(copy.int32Value(), 5);
}

TEST(VariantClear, ReleasesWhatItOwnsOnly)
{
    CountingObject object;
    VARIANT v{};
    v.vt = VT_DISPATCH;
    v.pdispVal = &object;
    // A raw VARIANT does no counting. This is the reference that VariantClear gives back, taking
    // the count from 2 to 1.
    object.AddRef();
    EXPECT_EQ(VariantClear(&v), S_OK);
    EXPECT_EQ(v.vt, VT_EMPTY);
    EXPECT_EQ(object.refs(), 1u);

    IUnknown* held = &object;
    v.vt = VT_UNKNOWN | VT_BYREF;
    v.ppunkVal = &held;
    EXPECT_EQ(VariantClear(&v), S_OK);
    EXPECT_EQ(object.refs(), 1u) << "a reference owns nothing";

    v.vt = VT_ARRAY | VT_BSTR;
    v.parray = SafeArrayCreateVector(VT_BSTR, 0, 1);
    const LONG index = 0;
    const Bstr element(u"freed with the array");
    // The array stores its own copy of the string, so element still frees the one it holds.
    SafeArrayPutElement(v.parray, &index, element.get());
    SafeArrayLock(v.parray);
    // The type must survive the refusal: with VT_EMPTY in its place the pointer would be
    // forgotten, and the second call after the unlock could not free the array.
    EXPECT_EQ(VariantClear(&v), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(v.vt, VT_ARRAY | VT_BSTR) << "a locked array stays where it is";
    SafeArrayUnlock(v.parray);
    EXPECT_EQ(VariantClear(&v), S_OK);

    v.vt = 0x7FFF;
    EXPECT_EQ(VariantClear(&v), DISP_E_BADVARTYPE);
    EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
}

TEST(VariantWrapper, HoldsAndCopiesItsValue)
{
    EXPECT_EQ(Variant().vt(), VT_EMPTY);
    EXPECT_EQ(Variant(true).vt(), VT_BOOL);
    EXPECT_EQ(Variant(7).vt(), VT_I4);
    EXPECT_EQ(Variant(0.5).vt(), VT_R8);
    EXPECT_EQ(Variant(Bstr::fromUtf8("x")).vt(), VT_BSTR);
    // A null Bstr still makes a string variant, not an empty one, in keeping with the null and
    // empty strings that VariantCopy holds apart.
    EXPECT_TRUE(Variant(Bstr()).vt() == VT_BSTR && Variant(Bstr()).bstrValue() == nullptr);

    Variant original(u"text");
    Variant copy(original);
    EXPECT_NE(copy.bstrValue(), original.bstrValue());
    Variant moved(std::move(original));
    EXPECT_EQ(original.vt(), VT_EMPTY);
    EXPECT_EQ(Bstr(moved.bstrValue()).view(), u"text");
    copy = Variant(3);
    EXPECT_EQ(copy.int32Value(), 3);
    // The accessors do not convert: the variant is an I4 of 3, so asking for a double gives 0.0
    // and not 3.0.
    EXPECT_EQ(copy.doubleValue(), 0.0) << "accessors read their own type only";

    // detach hands out the value and leaves the wrapper empty; attach takes it in again, so the
    // string has one owner throughout.
    VARIANT raw = moved.detach();
    EXPECT_EQ(moved.vt(), VT_EMPTY);
    Variant again = Variant::attach(raw);
    EXPECT_EQ(again.put()->vt, VT_EMPTY) << "put clears first";
}

// A float widens to double in the constructor, and a date is a double by type, so a constructor
// cannot tell either from a plain real. The factories set the type by name instead.
TEST(VariantWrapper, FactoriesGiveTheTypesNoConstructorTellsApart)
{
    const Variant single = Variant::fromFloat(0.1f);
    EXPECT_EQ(describe(*single.get()), "vt 4 \"0.1\"");
    EXPECT_EQ(single.floatValue(), 0.1f) << "kept in single precision";
    EXPECT_EQ(single.doubleValue(), 0.0);
    EXPECT_EQ(Variant(0.1f).vt(), VT_R8) << "a float given to the constructor still widens";

    // Day 45000 of the OLE calendar is 2023-03-15; the fraction the time of day.
    const Variant noon = Variant::fromDate(45000.5);
    EXPECT_EQ(describe(*noon.get()), "vt 7 \"2023-03-15 12:00:00\"");
    EXPECT_EQ(noon.dateValue(), 45000.5);
    EXPECT_EQ(Variant(45000.5).dateValue(), 0.0) << "a double is a number, not a date";

    // VT_ERROR with DISP_E_PARAMNOTFOUND is the COM convention for an optional argument that the
    // caller left out.
    const Variant left = Variant::missing();
    EXPECT_EQ(left.vt(), VT_ERROR);
    EXPECT_EQ(left.get()->scode, DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(Variant::fromError(E_FAIL).get()->scode, E_FAIL);
    EXPECT_EQ(Variant(left).get()->scode, DISP_E_PARAMNOTFOUND) << "copies keep the code";
}

// The element type is read from the array itself, so the caller does not name it; a null array
// gives an empty variant.
TEST(VariantWrapper, TakesOverArraysByTheirElementType)
{
    EXPECT_EQ(Variant(SafeArrayCreateVector(VT_BSTR, 0, 2)).vt(), VT_ARRAY | VT_BSTR);
    EXPECT_EQ(Variant(static_cast<SAFEARRAY*>(nullptr)).vt(), VT_EMPTY);

    SAFEARRAY* typeless = nullptr;
    ASSERT_EQ(SafeArrayAllocDescriptor(1, &typeless), S_OK);
    // An element size of 4 does not settle the type, since I4 and R4 share it. A constructor has
    // no return value, so the refusal is stored as an error variant.
    typeless->cbElements = 4;
    const Variant refused(typeless);
    EXPECT_EQ(refused.vt(), VT_ERROR);
    EXPECT_EQ(refused.get()->scode, E_INVALIDARG);
}

} // namespace
