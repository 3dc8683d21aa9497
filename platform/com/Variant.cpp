/*
 * Clears, copies and converts VARIANT values. A conversion runs from changeType, which first turns
 * a by-reference source into an owned temporary, to convert, which picks a route by both types:
 * plain copy, object, text or number. Numeric routes read the source into a Number and then store
 * it with range checks, so sources and targets need no code for each pairing. Results are built in
 * a separate empty VARIANT and only then replace the destination, so a failed conversion leaves
 * the destination as it was, and source and destination may be the same VARIANT.
 */
#include "platform/com/Interfaces.h"
#include "platform/com/RecordInfo.h"
#include "platform/com/Variant.h"

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace {

constexpr LCID kInvariantLocale = 0x007F;
// 0100-01-01 and 9999-12-31 23:59:59 bound what a DATE may hold.
constexpr double kDateLow = -657435.0;
// Both bounds are exclusive where storeNumber tests them. The fraction of a negative date still
// counts forward within its day, so -657434.75 is 18:00 on 0100-01-01 and lies inside.
constexpr double kDateHigh = 2958466.0;
// A currency is a 64-bit count of ten-thousandths: 12.5 is held as 125000.
constexpr long long kCurrencyScale = 10000;

// VT_VARIANT and VT_RECORD are left out on purpose of the callers: isValidVartype treats them
// separately, and as conversion targets they are refused.
bool isScalar(VARTYPE vt)
{
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_INT:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UI8:
    case VT_UINT:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_BSTR:
    case VT_BOOL:
    case VT_ERROR:
    case VT_UNKNOWN:
    case VT_DISPATCH:
        return true;
    default:
        return false;
    }
}

// VT_BOOL and VT_ERROR are not listed, which makes toScalar refuse a conversion between the two.
bool isInteger(VARTYPE vt)
{
    switch (vt) {
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_INT:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UI8:
    case VT_UINT:
        return true;
    default:
        return false;
    }
}

// VT_DECIMAL has no room in this VARIANT and is refused; a record is valid on its own only.
bool isValidVartype(VARTYPE vt)
{
    if (vt == VT_RECORD)
        return true;
    const VARTYPE base = vt & VT_TYPEMASK;
    // A bit outside the base type, VT_ARRAY and VT_BYREF, such as VT_VECTOR, makes the type
    // invalid.
    if (vt & ~(VT_TYPEMASK | VT_ARRAY | VT_BYREF))
        return false;
    // VT_VARIANT passes only here, since a VARIANT holds another one by reference or as array
    // elements, not directly.
    if (vt & (VT_ARRAY | VT_BYREF))
        return base == VT_VARIANT || (isScalar(base) && base != VT_EMPTY && base != VT_NULL);
    return isScalar(base);
}

// A by-reference type is refused as a target, and so is VT_RECORD, even when the source is a
// record too.
bool isConversionTarget(VARTYPE vt)
{
    if (vt & VT_ARRAY)
        return !(vt & VT_BYREF) && isValidVartype(vt);
    return isScalar(vt);
}

// Widens each char to one UTF-16 unit, which is right for ASCII only. The type is set after the
// allocation has succeeded, so `out` does not claim to hold a string on failure.
HRESULT allocText(std::string_view ascii, VARIANT* out)
{
    const std::u16string wide(ascii.begin(), ascii.end());
    out->bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    if (!out->bstrVal)
        return E_OUTOFMEMORY;
    out->vt = VT_BSTR;
    return S_OK;
}

// Copies a valid VARIANT into an empty one: BSTRs and arrays are duplicated, interfaces AddRef'd,
// by-reference values keep pointing where they did.
HRESULT copyValue(const VARIANT& source, VARIANT* out)
{
    // The bitwise copy is enough for plain numbers; the branches below duplicate or count what the
    // pointer fields own. Working on a local keeps `out` empty on failure, so a caller that clears
    // it cannot release something that still belongs to the source.
    VARIANT copy = source;
    if (source.vt & VT_BYREF) {
        *out = copy;
        return S_OK;
    }
    HRESULT hr = S_OK;
    if (source.vt & VT_ARRAY)
        hr = SafeArrayCopy(source.parray, &copy.parray);
    else if (source.vt == VT_BSTR)
        hr = copyBstr(source.bstrVal, &copy.bstrVal);
    else if (source.vt == VT_UNKNOWN && source.punkVal)
        source.punkVal->AddRef();
    else if (source.vt == VT_DISPATCH && source.pdispVal)
        source.pdispVal->AddRef();
    else if (source.vt == VT_RECORD && source.pvRecord)
        hr = RecordInfoOf(source.pvRecord)->RecordCreateCopy(source.pvRecord, &copy.pvRecord);
    if (FAILED(hr))
        return hr;
    *out = copy;
    return S_OK;
}

// Copies the value a valid by-reference VARIANT points at into an empty one.
HRESULT copyReferenced(const VARIANT& source, VARIANT* out)
{
    if (!source.byref)
        return E_INVALIDARG;
    // VT_ARRAY stays in `base`, so for a referenced array the SAFEARRAY pointer is read and
    // copyValue then duplicates the array.
    const VARTYPE base = source.vt & ~VT_BYREF;
    if (base == VT_VARIANT) {
        const VARIANT& inner = *source.pvarVal;
        // The result must be a direct value, and copyValue would merely copy the pointer of an
        // inner reference, so a second level is refused.
        if (inner.vt & VT_BYREF)
            return E_INVALIDARG;
        if (!isValidVartype(inner.vt))
            return DISP_E_BADVARTYPE;
        return copyValue(inner, out);
    }
    VARIANT value{};
    value.vt = base;
    // llVal shares its address with the other value fields, so the bytes land in the field that
    // belongs to `base`. `value` only borrows what it holds and must not be cleared; copyValue
    // makes the owned duplicate.
    std::memcpy(&value.llVal, source.byref, vartypeSize(base));
    return copyValue(value, out);
}

// Puts a value in place of the destination's content; the value is released when that fails.
HRESULT replaceWith(VARIANT* destination, VARIANT value)
{
    // The assignment below is bitwise and passes ownership of what `value` holds to the
    // destination, so the caller must not clear its own copy afterwards. When SafeArrayDestroy
    // refuses, the destination is not overwritten.
    if (HRESULT hr = VariantClear(destination); FAILED(hr)) {
        VariantClear(&value);
        return hr;
    }
    *destination = value;
    return S_OK;
}

// ---------------------------------------------------------------- numbers

enum class NumberKind { Signed, Unsigned, Real, Currency };

// A source value on its way to another type; a currency is kept scaled by 10000.
struct Number {
    // Tells which field counts: `i` for Signed and Currency, `u` for Unsigned, `r` for Real. The
    // order of the fields matters, because the helpers below fill them by position.
    NumberKind kind = NumberKind::Signed;
    long long i = 0;
    unsigned long long u = 0;
    double r = 0;
};

Number signedNumber(long long value)
{
    return Number{NumberKind::Signed, value};
}

Number unsignedNumber(unsigned long long value)
{
    return Number{NumberKind::Unsigned, 0, value};
}

Number realNumber(double value)
{
    return Number{NumberKind::Real, 0, 0, value};
}

// OLE Automation rounds halves to the even neighbour.
double roundHalfEven(double x)
{
    // 2.5 has below 2, which is even, and gives 2; 3.5 gives 4; -2.5 has below -3, which is odd,
    // and gives -2. NaN fails both tests and comes back as NaN, for the callers' range checks to
    // refuse.
    const double below = std::floor(x);
    const double rest = x - below;
    if (rest > 0.5)
        return below + 1;
    if (rest < 0.5)
        return below;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

long long currencyToInteger(long long cy)
{
    // Division truncates toward zero, so `rest` has the sign of `cy` and at most one of the two
    // adjustments applies. 25000 (2.5) gives 2 with rest 5000 and stays 2; 35000 becomes 4; -35000
    // gives -3 with rest -5000 and becomes -4.
    long long whole = cy / kCurrencyScale;
    const long long rest = cy % kCurrencyScale;
    const bool odd = whole % 2 != 0;
    if (rest > kCurrencyScale / 2 || (rest == kCurrencyScale / 2 && odd))
        ++whole;
    if (rest < -kCurrencyScale / 2 || (rest == -kCurrencyScale / 2 && odd))
        --whole;
    return whole;
}

// 64-bit integers beyond 2^53 may lose their low digits here, without an error.
double toDouble(const Number& n)
{
    switch (n.kind) {
    case NumberKind::Signed:
        return static_cast<double>(n.i);
    case NumberKind::Unsigned:
        return static_cast<double>(n.u);
    case NumberKind::Currency:
        return static_cast<double>(n.i) / kCurrencyScale;
    case NumberKind::Real:
        break;
    }
    return n.r;
}

// A currency is tested while still scaled, so 0.0001 is non-zero although it would round to the
// integer 0. NaN counts as non-zero too.
bool isNonZero(const Number& n)
{
    switch (n.kind) {
    case NumberKind::Signed:
    case NumberKind::Currency:
        return n.i != 0;
    case NumberKind::Unsigned:
        return n.u != 0;
    case NumberKind::Real:
        break;
    }
    return n.r != 0;
}

// `low` and `high` are the limits of the target type; `high` must not be negative, since the
// unsigned branch casts it. `out` is written only on success.
HRESULT toSigned(const Number& n, long long low, long long high, long long* out)
{
    long long value = 0;
    switch (n.kind) {
    case NumberKind::Signed:
        value = n.i;
        break;
    case NumberKind::Unsigned:
        if (n.u > static_cast<unsigned long long>(high))
            return DISP_E_OVERFLOW;
        value = static_cast<long long>(n.u);
        break;
    case NumberKind::Real: {
        const double rounded = roundHalfEven(n.r);
        // The largest 64-bit value has no exact double: `high` becomes 2^63 and adding 1 changes
        // nothing, so the strict comparison admits just what the cast can take. For an 8-bit
        // target, 127.5 rounds to 128 and is refused. The negated form also turns away NaN.
        if (!(rounded >= static_cast<double>(low) && rounded < static_cast<double>(high) + 1.0))
            return DISP_E_OVERFLOW;
        value = static_cast<long long>(rounded);
        break;
    }
    case NumberKind::Currency:
        value = currencyToInteger(n.i);
        break;
    }
    // Signed and Currency values meet the bounds only here.
    if (value < low || value > high)
        return DISP_E_OVERFLOW;
    *out = value;
    return S_OK;
}

HRESULT toUnsigned(const Number& n, unsigned long long high, unsigned long long* out)
{
    unsigned long long value = 0;
    switch (n.kind) {
    case NumberKind::Signed:
    case NumberKind::Currency: {
        const long long whole = n.kind == NumberKind::Signed ? n.i : currencyToInteger(n.i);
        // The sign is tested after rounding, so a currency of -0.5 becomes 0 and is accepted,
        // while -1 overflows.
        if (whole < 0)
            return DISP_E_OVERFLOW;
        value = static_cast<unsigned long long>(whole);
        break;
    }
    case NumberKind::Unsigned:
        value = n.u;
        break;
    case NumberKind::Real: {
        const double rounded = roundHalfEven(n.r);
        // `rounded` is already whole, so > -1 admits nothing below zero. For a 64-bit target
        // `high` becomes 2^64 as a double, and the strict comparison keeps the cast in range.
        if (!(rounded > -1.0 && rounded < static_cast<double>(high) + 1.0))
            return DISP_E_OVERFLOW;
        value = static_cast<unsigned long long>(rounded);
        break;
    }
    }
    if (value > high)
        return DISP_E_OVERFLOW;
    *out = value;
    return S_OK;
}

HRESULT toCurrency(const Number& n, LONGLONG* out)
{
    switch (n.kind) {
    case NumberKind::Signed:
        // The builtin stores the wrapped product even when it reports overflow, so `out` means
        // something only on S_OK.
        return __builtin_mul_overflow(n.i, kCurrencyScale, out) ? DISP_E_OVERFLOW : S_OK;
    case NumberKind::Unsigned:
        // Dividing the limit avoids overflow in the multiplication: the largest whole amount is
        // 922337203685477.
        if (n.u > static_cast<unsigned long long>(std::numeric_limits<long long>::max() / kCurrencyScale))
            return DISP_E_OVERFLOW;
        *out = static_cast<long long>(n.u) * kCurrencyScale;
        return S_OK;
    case NumberKind::Currency:
        *out = n.i;
        return S_OK;
    case NumberKind::Real:
        break;
    }
    // Scaling comes before rounding, so halves are settled at the fourth decimal: 0.03125 scales
    // to 312.5 and is stored as 312, which is 0.0312.
    const double scaled = roundHalfEven(n.r * kCurrencyScale);
    if (!(scaled >= -0x1p63 && scaled < 0x1p63))
        return DISP_E_OVERFLOW;
    *out = static_cast<long long>(scaled);
    return S_OK;
}

// On overflow the field receives 0, because toSigned leaves `value` alone, so callers must look at
// the result before using it.
template <class T>
HRESULT storeSigned(const Number& n, T* field)
{
    long long value = 0;
    const HRESULT hr = toSigned(n, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), &value);
    *field = static_cast<T>(value);
    return hr;
}

// Checks against the maximum of T only; toUnsigned takes 0 as the lower bound.
template <class T>
HRESULT storeUnsigned(const Number& n, T* field)
{
    unsigned long long value = 0;
    const HRESULT hr = toUnsigned(n, std::numeric_limits<T>::max(), &value);
    *field = static_cast<T>(value);
    return hr;
}

// Fills a local VARIANT and hands it over only on success, so `out` stays empty after an overflow
// or mismatch.
HRESULT storeNumber(const Number& n, VARTYPE vt, VARIANT* out)
{
    VARIANT value{};
    value.vt = vt;
    HRESULT hr = S_OK;
    // cVal is a plain char, whose signedness depends on the platform; going through signed char
    // fixes the range at -128..127.
    signed char small = 0;
    switch (vt) {
    case VT_I1:
        hr = storeSigned(n, &small);
        value.cVal = static_cast<char>(small);
        break;
    case VT_I2:
        hr = storeSigned(n, &value.iVal);
        break;
    case VT_I4:
        hr = storeSigned(n, &value.lVal);
        break;
    case VT_INT:
        hr = storeSigned(n, &value.intVal);
        break;
    case VT_I8:
        hr = storeSigned(n, &value.llVal);
        break;
    case VT_ERROR:
        hr = storeSigned(n, &value.scode);
        break;
    case VT_UI1:
        hr = storeUnsigned(n, &value.bVal);
        break;
    case VT_UI2:
        hr = storeUnsigned(n, &value.uiVal);
        break;
    case VT_UI4:
        hr = storeUnsigned(n, &value.ulVal);
        break;
    case VT_UINT:
        hr = storeUnsigned(n, &value.uintVal);
        break;
    case VT_UI8:
        hr = storeUnsigned(n, &value.ullVal);
        break;
    case VT_R4: {
        const double d = toDouble(n);
        // Without this test, narrowing a double beyond the float range would be undefined.
        // Infinities are refused as well; NaN passes both comparisons.
        if (d < -FLT_MAX || d > FLT_MAX)
            return DISP_E_OVERFLOW;
        value.fltVal = static_cast<float>(d);
        break;
    }
    case VT_R8:
        value.dblVal = toDouble(n);
        break;
    case VT_DATE:
        value.date = toDouble(n);
        // Written as a negated range so that NaN is refused too.
        if (!(value.date > kDateLow && value.date < kDateHigh))
            return DISP_E_OVERFLOW;
        break;
    case VT_CY:
        hr = toCurrency(n, &value.cyVal.int64);
        break;
    case VT_BOOL:
        value.boolVal = isNonZero(n) ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    default:
        return DISP_E_TYPEMISMATCH;
    }
    if (FAILED(hr))
        return hr;
    *out = value;
    return S_OK;
}

// ---------------------------------------------------------------- text

// The text without surrounding blanks, when it is all ASCII.
bool asciiTrimmed(BSTR text, std::string* out)
{
    // The length comes from the BSTR and not from a terminator, so embedded zeros are kept and
    // count as characters. A null BSTR reads as empty text.
    const std::u16string_view wide(text ? text : u"", SysStringLen(text));
    std::string ascii;
    for (char16_t c : wide) {
        if (c > 0x7F)
            return false;
        ascii.push_back(static_cast<char>(c));
    }
    // Text made only of blanks succeeds with an empty result, which parseNumber then refuses.
    out->clear();
    const auto first = ascii.find_first_not_of(" \t");
    if (first != std::string::npos)
        *out = ascii.substr(first, ascii.find_last_not_of(" \t") - first + 1);
    return true;
}

bool equalsIgnoringCase(std::string_view text, std::string_view lowerWord)
{
    if (text.size() != lowerWord.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Setting 0x20 turns 'T' into 't' and leaves 't' alone. `lowerWord` must consist of
        // lower-case ASCII letters, for which nothing but the two cases of a letter can match.
        if ((text[i] | 0x20) != lowerWord[i])
            return false;
    }
    return true;
}

// Invariant culture: optional sign, digits, "." and an exponent. Unlike Windows, no digit
// grouping, currency sign or "&H" hex is taken.
HRESULT parseNumber(BSTR text, Number* n)
{
    std::string ascii;
    if (!asciiTrimmed(text, &ascii))
        return DISP_E_TYPEMISMATCH;
    std::string_view s = ascii;
    // from_chars takes a minus but no plus, so the plus is removed by hand. A minus after it is
    // not skipped, and "+-5" fails the check for a digit or point.
    const bool plus = !s.empty() && s[0] == '+';
    if (plus)
        s.remove_prefix(1);
    const std::string_view unsignedPart = !plus && !s.empty() && s[0] == '-' ? s.substr(1) : s;
    // Keeps out "inf" and "nan", which from_chars would read as floating-point values.
    if (unsignedPart.empty() || !(std::isdigit(static_cast<unsigned char>(unsignedPart[0])) || unsignedPart[0] == '.'))
        return DISP_E_TYPEMISMATCH;
    const char* first = s.data();
    const char* last = first + s.size();
    long long whole = 0;
    // Integers are tried first so that 64-bit values stay exact: "9223372036854775807" becomes
    // Signed, one more becomes Unsigned, and what fits neither or has a point or exponent goes
    // through double. Comparing `end` with `last` makes sure the whole text was used.
    if (auto [end, ec] = std::from_chars(first, last, whole); ec == std::errc() && end == last) {
        *n = signedNumber(whole);
        return S_OK;
    }
    unsigned long long big = 0;
    if (auto [end, ec] = std::from_chars(first, last, big); ec == std::errc() && end == last) {
        *n = unsignedNumber(big);
        return S_OK;
    }
    double real = 0;
    const auto [end, ec] = std::from_chars(first, last, real);
    // Tested before the range error, so "1e999x" is a mismatch while "1e999" is an overflow. A
    // lone "." leaves `end` at the start and is refused here too.
    if (end != last)
        return DISP_E_TYPEMISMATCH;
    if (ec == std::errc::result_out_of_range)
        return DISP_E_OVERFLOW;
    *n = realNumber(real);
    return S_OK;
}

template <class T>
std::string integerText(T value)
{
    // A 64-bit integer takes at most 20 characters, sign included, so to_chars has room enough. It
    // writes no terminating zero, hence the explicit end.
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// The shortest text that reads back to the same value, where Windows writes 15 digits.
template <class T>
std::string realText(T value)
{
    // Negative zero equals 0 as well, and so does not come out as "-0".
    if (value == 0)
        return "0";
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    std::string result(text, end);
    for (char& c : result) {
        // Turns "1e+20" into "1E+20".
        if (c == 'e')
            c = 'E';
    }
    return result;
}

std::string currencyText(long long cy)
{
    // Negating in unsigned arithmetic covers the lowest 64-bit value, whose positive counterpart a
    // long long cannot hold.
    const unsigned long long magnitude = cy < 0 ? 0ull - static_cast<unsigned long long>(cy) : static_cast<unsigned long long>(cy);
    std::string text = cy < 0 ? "-" : "";
    text += integerText(magnitude / kCurrencyScale);
    const auto fraction = static_cast<unsigned>(magnitude % kCurrencyScale);
    if (fraction == 0)
        return text;
    char digits[8];
    // The padding keeps the place value: 10500 has fraction 500, printed "0500" and trimmed to
    // give "1.05". The fraction is not zero here, so a digit other than '0' is found.
    std::snprintf(digits, sizeof digits, "%04u", fraction);
    std::string_view decimals = digits;
    return text + "." + std::string(decimals.substr(0, decimals.find_last_not_of('0') + 1));
}

HRESULT toText(const VARIANT& source, VARIANT* out)
{
    switch (source.vt) {
    case VT_EMPTY:
        return allocText("", out);
    case VT_I1:
        return allocText(integerText(static_cast<signed char>(source.cVal)), out);
    case VT_I2:
        return allocText(integerText(source.iVal), out);
    case VT_I4:
        return allocText(integerText(source.lVal), out);
    case VT_INT:
        return allocText(integerText(source.intVal), out);
    case VT_I8:
        return allocText(integerText(source.llVal), out);
    case VT_UI1:
        return allocText(integerText(source.bVal), out);
    case VT_UI2:
        return allocText(integerText(source.uiVal), out);
    case VT_UI4:
        return allocText(integerText(source.ulVal), out);
    case VT_UINT:
        return allocText(integerText(source.uintVal), out);
    case VT_UI8:
        return allocText(integerText(source.ullVal), out);
    // Formatted as a float, so 0.1f reads "0.1"; widened to double first, it would read
    // "0.10000000149011612".
    case VT_R4:
        return allocText(realText(source.fltVal), out);
    case VT_R8:
        return allocText(realText(source.dblVal), out);
    case VT_CY:
        return allocText(currencyText(source.cyVal.int64), out);
    case VT_BOOL:
        // The words whatever the flags: VARIANT_ALPHABOOL and VARIANT_LOCALBOOL change nothing.
        return allocText(source.boolVal ? "True" : "False", out);
    case VT_DATE: {
        // `out` takes over the string that VarBstrFromDate allocates.
        BSTR text = nullptr;
        if (FAILED(VarBstrFromDate(source.date, kInvariantLocale, 0, &text)))
            return DISP_E_OVERFLOW;
        out->vt = VT_BSTR;
        out->bstrVal = text;
        return S_OK;
    }
    // VT_ERROR and VT_RECORD sources end here; convert has already dealt with nulls, objects and
    // arrays.
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

// ---------------------------------------------------------------- conversion

HRESULT readNumber(const VARIANT& source, Number* n)
{
    switch (source.vt) {
    // An empty value counts as 0 for numbers, dates and booleans, while toText makes it an empty
    // string.
    case VT_EMPTY:
        *n = signedNumber(0);
        return S_OK;
    case VT_I1:
        *n = signedNumber(static_cast<signed char>(source.cVal));
        return S_OK;
    case VT_I2:
        *n = signedNumber(source.iVal);
        return S_OK;
    case VT_I4:
        *n = signedNumber(source.lVal);
        return S_OK;
    case VT_INT:
        *n = signedNumber(source.intVal);
        return S_OK;
    case VT_I8:
        *n = signedNumber(source.llVal);
        return S_OK;
    // VARIANT_TRUE is stored as -1, so True reads as -1 and not 1.
    case VT_BOOL:
        *n = signedNumber(source.boolVal);
        return S_OK;
    case VT_ERROR:
        *n = signedNumber(source.scode);
        return S_OK;
    case VT_UI1:
        *n = unsignedNumber(source.bVal);
        return S_OK;
    case VT_UI2:
        *n = unsignedNumber(source.uiVal);
        return S_OK;
    case VT_UI4:
        *n = unsignedNumber(source.ulVal);
        return S_OK;
    case VT_UINT:
        *n = unsignedNumber(source.uintVal);
        return S_OK;
    case VT_UI8:
        *n = unsignedNumber(source.ullVal);
        return S_OK;
    case VT_R4:
        *n = realNumber(source.fltVal);
        return S_OK;
    case VT_R8:
        *n = realNumber(source.dblVal);
        return S_OK;
    case VT_DATE:
        *n = realNumber(source.date);
        return S_OK;
    case VT_CY:
        *n = Number{NumberKind::Currency, source.cyVal.int64};
        return S_OK;
    case VT_BSTR:
        return parseNumber(source.bstrVal, n);
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

HRESULT dateFromText(BSTR text, VARIANT* out)
{
    DATE date = 0;
    // Whatever the reason for the failure, it is reported as a type mismatch. A null BSTR is read
    // as empty text.
    if (FAILED(VarDateFromStr(text ? text : u"", kInvariantLocale, 0, &date)))
        return DISP_E_TYPEMISMATCH;
    out->vt = VT_DATE;
    out->date = date;
    return S_OK;
}

HRESULT boolFromText(BSTR text, VARIANT* out)
{
    std::string word;
    // The two words are tried first and other text must parse as a number: "0" gives False, "2"
    // gives True, and "yes" is a mismatch.
    if (asciiTrimmed(text, &word) && (equalsIgnoringCase(word, "true") || equalsIgnoringCase(word, "false"))) {
        out->vt = VT_BOOL;
        out->boolVal = (word[0] | 0x20) == 't' ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    Number n;
    if (HRESULT hr = parseNumber(text, &n); FAILED(hr))
        return hr;
    return storeNumber(n, VT_BOOL, out);
}

// VT_ERROR is taken as a 32-bit number, and only to and from the integer types.
HRESULT toScalar(const VARIANT& source, VARTYPE vt, VARIANT* out)
{
    // This also refuses text to VT_ERROR and back. Error to error does not get here, since convert
    // copies equal types.
    if ((source.vt == VT_ERROR && !isInteger(vt)) || (vt == VT_ERROR && !isInteger(source.vt)))
        return DISP_E_TYPEMISMATCH;
    // Dates and booleans in text have their own syntax and must branch off before readNumber,
    // which takes text only as a number.
    if (source.vt == VT_BSTR && vt == VT_DATE)
        return dateFromText(source.bstrVal, out);
    if (source.vt == VT_BSTR && vt == VT_BOOL)
        return boolFromText(source.bstrVal, out);
    Number n;
    if (HRESULT hr = readNumber(source, &n); FAILED(hr))
        return hr;
    return storeNumber(n, vt, out);
}

// An empty value becomes a null object, so that a missing object argument reads as "nothing".
HRESULT toObject(const VARIANT& source, VARTYPE vt, VARIANT* out)
{
    // `out` comes in zeroed, so setting the type alone leaves a null pointer in it.
    if (source.vt == VT_EMPTY) {
        out->vt = vt;
        return S_OK;
    }
    if (source.vt != VT_UNKNOWN && source.vt != VT_DISPATCH)
        return DISP_E_TYPEMISMATCH;
    IUnknown* object = source.vt == VT_UNKNOWN ? source.punkVal : source.pdispVal;
    void* result = nullptr;
    if (object) {
        // On success QueryInterface has already added the reference that `out` will own, so no
        // AddRef follows.
        if (HRESULT hr = object->QueryInterface(vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &result); FAILED(hr))
            return hr;
    }
    out->vt = vt;
    // A void pointer carries no adjustment between base classes, so `result` must be cast back to
    // the very interface that was asked for.
    if (vt == VT_DISPATCH)
        out->pdispVal = static_cast<IDispatch*>(result);
    else
        out->punkVal = static_cast<IUnknown*>(result);
    return S_OK;
}

// Declared early because changeType reaches throughValueProperty by way of convert, which in turn
// calls changeType.
HRESULT changeType(const VARIANT& source, LCID lcid, USHORT flags, VARTYPE vt, VARIANT* out);

// An object stands for the value of its DISPID_VALUE property.
HRESULT throughValueProperty(IDispatch* object, LCID lcid, USHORT flags, VARTYPE vt, VARIANT* out)
{
    if (!object || (flags & VARIANT_NOVALUEPROP))
        return DISP_E_TYPEMISMATCH;
    DISPPARAMS noArguments{nullptr, nullptr, 0, 0};
    VARIANT value{};
    HRESULT hr = object->Invoke(DISPID_VALUE, IID_NULL, lcid, DISPATCH_PROPERTYGET, &noArguments, &value, nullptr, nullptr);
    // The property may return a by-reference value, hence changeType and not convert. The added
    // flag limits this to one step: if the value is again an object, that one is not asked for its
    // own value, so an object that returns itself cannot recurse without end.
    if (SUCCEEDED(hr))
        hr = changeType(value, lcid, flags | VARIANT_NOVALUEPROP, vt, out);
    else
        hr = DISP_E_TYPEMISMATCH;
    // Needed on both paths, as the converted result holds its own copy or reference.
    VariantClear(&value);
    return hr;
}

// Converts a valid, direct (not by-reference) VARIANT into an empty one.
HRESULT convert(const VARIANT& source, LCID lcid, USHORT flags, VARTYPE vt, VARIANT* out)
{
    if (!isConversionTarget(vt))
        return DISP_E_BADVARTYPE;
    // Must precede the refusals below, which would otherwise stop arrays, nulls and objects from
    // converting to their own type.
    if (vt == source.vt)
        return copyValue(source, out);
    // Every valid source, arrays included, converts to empty by being dropped; `out` is empty
    // already.
    if (vt == VT_EMPTY)
        return S_OK;
    // An array converts only to its exact type, element type included, and the copy above has
    // handled that.
    if ((vt | source.vt) & VT_ARRAY)
        return DISP_E_TYPEMISMATCH;
    if (vt == VT_NULL) {
        if (source.vt != VT_EMPTY)
            return DISP_E_TYPEMISMATCH;
        out->vt = VT_NULL;
        return S_OK;
    }
    if (source.vt == VT_NULL)
        return DISP_E_TYPEMISMATCH;
    // Comes before the value property: VT_DISPATCH to VT_UNKNOWN asks the object for an interface,
    // while the remaining targets ask for its value.
    if (vt == VT_UNKNOWN || vt == VT_DISPATCH)
        return toObject(source, vt, out);
    if (source.vt == VT_DISPATCH)
        return throughValueProperty(source.pdispVal, lcid, flags, vt, out);
    if (source.vt == VT_UNKNOWN)
        return DISP_E_TYPEMISMATCH;
    if (vt == VT_BSTR)
        return toText(source, out);
    return toScalar(source, vt, out);
}

HRESULT changeType(const VARIANT& source, LCID lcid, USHORT flags, VARTYPE vt, VARIANT* out)
{
    // The steps below choose a union field by the type, so an unknown type must be stopped first.
    if (!isValidVartype(source.vt))
        return DISP_E_BADVARTYPE;
    if (!(source.vt & VT_BYREF))
        return convert(source, lcid, flags, vt, out);
    VARIANT direct{};
    HRESULT hr = copyReferenced(source, &direct);
    if (SUCCEEDED(hr))
        hr = convert(direct, lcid, flags, vt, out);
    // `direct` owns its copy and is released whether or not the conversion succeeded. After a
    // failed copyReferenced it is still empty.
    VariantClear(&direct);
    return hr;
}

} // namespace

// Overwrites without releasing, so the content must already be released, borrowed or not yet set.
void VariantInit(VARIANT* v)
{
    if (v)
        *v = VARIANT{};
}

HRESULT VariantClear(VARIANT* v)
{
    if (!v)
        return E_INVALIDARG;
    if (!isValidVartype(v->vt))
        return DISP_E_BADVARTYPE;
    // A reference owns nothing, so what it points at is left alone. This must come before the
    // array test, because the two flags may be combined and the array then belongs to someone
    // else.
    if (v->vt & VT_BYREF) {
        VariantInit(v);
        return S_OK;
    }
    if (v->vt & VT_ARRAY) {
        // On failure the VARIANT is not reset and still holds the array pointer.
        if (HRESULT hr = SafeArrayDestroy(v->parray); FAILED(hr))
            return hr;
    } else if (v->vt == VT_BSTR) {
        SysFreeString(v->bstrVal);
    } else if (v->vt == VT_UNKNOWN && v->punkVal) {
        v->punkVal->Release();
    } else if (v->vt == VT_DISPATCH && v->pdispVal) {
        v->pdispVal->Release();
    } else if (v->vt == VT_RECORD && v->pvRecord) {
        RecordInfoOf(v->pvRecord)->RecordDestroy(v->pvRecord);
    }
    // Resetting the type keeps a second clear from releasing the same content again.
    VariantInit(v);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* destination, const VARIANT* source)
{
    if (!destination || !source)
        return E_INVALIDARG;
    if (destination == source)
        return S_OK;
    if (!isValidVartype(source->vt))
        return DISP_E_BADVARTYPE;
    VARIANT copy{};
    // The copy is made before the destination is cleared, since the source may live inside
    // something the destination owns.
    if (HRESULT hr = copyValue(*source, &copy); FAILED(hr))
        return hr;
    return replaceWith(destination, copy);
}

HRESULT VariantCopyInd(VARIANT* destination, const VARIANT* source)
{
    if (!destination || !source)
        return E_INVALIDARG;
    if (!(source->vt & VT_BYREF))
        return VariantCopy(destination, source);
    if (!isValidVartype(source->vt))
        return DISP_E_BADVARTYPE;
    VARIANT copy{};
    // Works with destination and source the same: the referenced value is copied out first and
    // then replaces the reference.
    if (HRESULT hr = copyReferenced(*source, &copy); FAILED(hr))
        return hr;
    return replaceWith(destination, copy);
}

HRESULT VariantChangeType(VARIANT* destination, const VARIANT* source, USHORT flags, VARTYPE vt)
{
    return VariantChangeTypeEx(destination, source, kInvariantLocale, flags, vt);
}

// `lcid` matters only when an object's value property is read; text, number and date conversions
// follow the invariant rules whatever it says.
HRESULT VariantChangeTypeEx(VARIANT* destination, const VARIANT* source, LCID lcid, USHORT flags, VARTYPE vt)
{
    if (!destination || !source)
        return E_INVALIDARG;
    VARIANT result{};
    if (HRESULT hr = changeType(*source, lcid, flags, vt, &result); FAILED(hr)) {
        VariantClear(&result);
        return hr;
    }
    return replaceWith(destination, result);
}
