#pragma once
// The two directions in which the calibration crosses between the object tree and the engine's
// records. Each record's fields are listed once, as an exchange function over a direction:
//
//   template <class D, class R>
//   void exchange(D& d, IEepromVamp2* vamp, R& record)
//   {
//       d.integer(vamp, &IEepromVamp::get_Code, &IEepromVamp::put_Code, record.Code);
//       d.number(vamp, &IEepromVamp::get_Gain, &IEepromVamp::put_Gain, record.Gain);
//       ...
//   }
//
// ToRecord reads each property through its get and stores it in a fresh record, refusing with
// E_INVALIDARG a value its field cannot hold; ToObject writes each field through the property's
// put, so the put's own checks apply. A failing get or put ends the crossing with its error and
// the failing member's interface; a missing child or list item with E_POINTER.

#include "modules/ModuleOrcaD/CCalibration.h"
#include "modules/ModuleOrcaD/CalibrationClasses.h"
#include "modules/ModuleOrcaD/ModuleOrcaD.h"
#include "modules/ModuleOrcaD/ObjectCalls.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

namespace module_orcad {

// A calendar day of the engine and a DATE of the objects. The objects' unset 0.0 and the engine's
// unset all-zero date stand for each other; a DATE outside the years 100 to 9999 is refused.
CCalibrationDate calendarDateOf(DATE date);
DATE dateOf(const CCalibrationDate& date);
// A double as the engine's float field, and as its whole signed byte; E_INVALIDARG when it does not fit.
float singleOf(double value);
std::int8_t wholeNumberOf(double value);
// The engine's 8-bit texts and the objects' strings (null and empty alike give the empty text).
std::string ansiTextOf(BSTR text);
Bstr stringOf(const std::string& text);

// A part held inside its parent's record, exchanged with the child the parent object holds.
template <class Newest, class D, class O, class I, class C, class R>
void embedded(D& d, O* object, HRESULT (I::*get)(C**), R& record)
{
    exchange(d, childOf<Newest>(object, get).get(), record);
}

// Whether an optional part of the engine is dropped before its property is read.
enum class Renewal { KeepPart, DeleteFirst };

class ToRecord {
public:
    template <class O, class I, class V, class F>
    void integer(O* object, HRESULT (I::*get)(V*), HRESULT (I::*)(V), F& field)
    {
        V value{};
        call(object, get, &value);
        const auto number = static_cast<std::conditional_t<std::is_enum_v<V>, LONG, V>>(value);
        // A narrower field takes only what it can hold; one of the same width takes the bits.
        if constexpr (sizeof(F) < sizeof(number)) {
            if (!std::in_range<F>(number))
                ThrowError(E_INVALIDARG);
        }
        field = static_cast<F>(number);
    }
    template <class O, class I>
    void number(O* object, HRESULT (I::*get)(double*), HRESULT (I::*)(double), double& field)
    {
        call(object, get, &field);
    }
    // Rounded to the nearest float; a finite value beyond the float's range is refused.
    template <class O, class I>
    void single(O* object, HRESULT (I::*get)(double*), HRESULT (I::*)(double), float& field)
    {
        double value = 0.0;
        call(object, get, &value);
        field = singleOf(value);
    }
    // Truncated toward zero to a whole number, which must fit the field.
    template <class O, class I>
    void wholeNumber(O* object, HRESULT (I::*get)(double*), HRESULT (I::*)(double), std::int8_t& field)
    {
        double value = 0.0;
        call(object, get, &value);
        field = wholeNumberOf(value);
    }
    template <class O, class I>
    void flag(O* object, HRESULT (I::*get)(VARIANT_BOOL*), HRESULT (I::*)(VARIANT_BOOL), BYTE& field)
    {
        VARIANT_BOOL value = VARIANT_FALSE;
        call(object, get, &value);
        field = value ? 1 : 0;
    }
    template <class O, class I>
    void text(O* object, HRESULT (I::*get)(BSTR*), HRESULT (I::*)(BSTR), std::string& field)
    {
        Bstr value;
        call(object, get, value.put());
        field = ansiTextOf(value);
    }
    template <class O, class I>
    void date(O* object, HRESULT (I::*get)(DATE*), HRESULT (I::*)(DATE), CCalibrationDate& field)
    {
        DATE value = 0.0;
        call(object, get, &value);
        field = calendarDateOf(value);
    }
    // A text field of fixed size, zero-terminated: a longer text is refused, not cut.
    template <class O, class I, size_t N>
    void fixedText(O* object, HRESULT (I::*get)(BSTR*), HRESULT (I::*)(BSTR), std::array<char, N>& field)
    {
        Bstr value;
        call(object, get, value.put());
        const std::string text = ansiTextOf(value);
        if (text.size() >= N)
            ThrowError(E_INVALIDARG);
        field.fill('\0');
        text.copy(field.data(), text.size());
    }
    // The engine list is rebuilt from the collection, item i into entry i; a collection the list
    // cannot hold is refused before the list is touched.
    template <class Newest, class Item, class O, class I, class L, class E>
    void list(O* object, HRESULT (I::*get)(L**), CalibrationList<E>& entries, REFCLSID)
    {
        auto collection = childOf<L>(object, get);
        if (countOf(collection.get()) > static_cast<LONG>(CalibrationList<E>::kMaximumCount))
            ThrowError(E_INVALIDARG);
        entries.clear();
        for (LONG i = 0; i < countOf(collection.get()); ++i) {
            ComPtr<Item> item;
            call(collection.get(), &L::get_Item, i, item.put());
            exchange(*this, requireInterface<Newest>(item.get()).get(), entries.append());
        }
    }
    template <class Newest, class O, class I, class C, class P>
    void optional(O* object, HRESULT (I::*get)(C**), HRESULT (I::*)(C*), CalibrationPart<P>& part, REFCLSID,
        Renewal renewal = Renewal::KeepPart)
    {
        if (renewal == Renewal::DeleteFirst)
            part.reset();
        ComPtr<C> child;
        call(object, get, child.put());
        if (!child) {
            part.reset();
            return;
        }
        exchange(*this, requireInterface<Newest>(child.get()).get(), part.make());
    }
};

class ToObject {
public:
    // Widened back: zero-extended from an unsigned field, sign-extended from a signed one.
    template <class O, class I, class V, class F>
    void integer(O* object, HRESULT (I::*)(V*), HRESULT (I::*put)(V), const F& field)
    {
        call(object, put, static_cast<V>(field));
    }
    template <class O, class I>
    void number(O* object, HRESULT (I::*)(double*), HRESULT (I::*put)(double), double field)
    {
        call(object, put, field);
    }
    template <class O, class I>
    void single(O* object, HRESULT (I::*)(double*), HRESULT (I::*put)(double), float field)
    {
        call(object, put, static_cast<double>(field));
    }
    template <class O, class I>
    void wholeNumber(O* object, HRESULT (I::*)(double*), HRESULT (I::*put)(double), std::int8_t field)
    {
        call(object, put, static_cast<double>(field));
    }
    template <class O, class I>
    void flag(O* object, HRESULT (I::*)(VARIANT_BOOL*), HRESULT (I::*put)(VARIANT_BOOL), BYTE field)
    {
        call(object, put, static_cast<VARIANT_BOOL>(field ? VARIANT_TRUE : VARIANT_FALSE));
    }
    template <class O, class I>
    void text(O* object, HRESULT (I::*)(BSTR*), HRESULT (I::*put)(BSTR), const std::string& field)
    {
        Bstr value = stringOf(field);
        call(object, put, value.get());
    }
    template <class O, class I>
    void date(O* object, HRESULT (I::*)(DATE*), HRESULT (I::*put)(DATE), const CCalibrationDate& field)
    {
        call(object, put, dateOf(field));
    }
    template <class O, class I, size_t N>
    void fixedText(O* object, HRESULT (I::*)(BSTR*), HRESULT (I::*put)(BSTR), const std::array<char, N>& field)
    {
        Bstr value = stringOf(std::string(field.data(), ::strnlen(field.data(), N)));
        call(object, put, value.get());
    }
    // The collection is emptied and gets a new object of `itemClass` per engine entry, in order.
    template <class Newest, class Item, class O, class I, class L, class E>
    void list(O* object, HRESULT (I::*get)(L**), const CalibrationList<E>& entries, REFCLSID itemClass)
    {
        auto collection = childOf<L>(object, get);
        call(collection.get(), &L::Clear);
        for (size_t i = 0; i < entries.count(); ++i) {
            auto item = createCalibrationObject<Item>(itemClass);
            exchange(*this, requireInterface<Newest>(item.get()).get(), *entries.at(i));
            call(collection.get(), &L::Add, item.get());
        }
    }
    template <class Newest, class O, class I, class C, class P>
    void optional(O* object, HRESULT (I::*)(C**), HRESULT (I::*put)(C*), const CalibrationPart<P>& part,
        REFCLSID partClass, Renewal = Renewal::KeepPart)
    {
        if (!part) {
            call(object, put, static_cast<C*>(nullptr));
            return;
        }
        auto created = createCalibrationObject<C>(partClass);
        exchange(*this, requireInterface<Newest>(created.get()).get(), *part.get());
        call(object, put, created.get());
    }
};

} // namespace module_orcad
