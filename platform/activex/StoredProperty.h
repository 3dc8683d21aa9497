#pragma once
// A property that keeps its value in a member and does nothing on a put but what follows it: the
// getter and the setter in one line of the implementing class,
//
//   DUVE_STORED_PROPERTY(_XSelKnob, KnobColor, m_knobColor, changed("KnobColor"))
//   DUVE_STORED_PROPERTY(_XSelKnob, TickPosition, m_tickPosition, PropertyChanged("TickPosition"), redraw())
//
// with the types the declaration file gave the interface's members, so that they are said once.
// The member holds the value as the class keeps it: a VARIANT_BOOL as a bool, a BSTR as a
// std::u16string, an interface as a ComPtr, an enumeration as itself or as the LONG the property
// exchange keeps, any other type as itself (a member of another type is a compile error, never a
// silent conversion). What follows the member runs after the store, left to right; the put returns
// the HRESULT of the last, or S_OK when it gives none. A put that checks its value first, or
// stores only when something holds, is written out. DUVE_STORED_PROPERTY_REF is the same with
// putref_.

#include "platform/activex/PropertyOut.h"
#include "platform/com/Unknown.h"

#include <string>
#include <type_traits>

template <class Member>
struct PropertySlot;
template <class C, class T>
struct PropertySlot<HRESULT (C::*)(T)> {
    using type = T;
};
// The value a put takes, and the value a get hands out, as the interface declares them.
template <auto member>
using PutValue = typename PropertySlot<decltype(member)>::type;
template <auto member>
using GetValue = std::remove_pointer_t<PutValue<member>>;

template <class T>
void propertyIn(T& member, T value)
{
    member = value;
}
inline void propertyIn(bool& member, VARIANT_BOOL value) { member = value != VARIANT_FALSE; }
inline void propertyIn(std::u16string& member, BSTR value) { member.assign(value ? value : u"", SysStringLen(value)); }
template <class T>
void propertyIn(ComPtr<T>& member, T* value)
{
    member = value;
}
template <class Member, class E>
    requires std::is_enum_v<E> && std::is_same_v<Member, std::underlying_type_t<E>>
void propertyIn(Member& member, E value)
{
    member = value;
}

template <class T>
HRESULT propertyOut(const T& member, T* pVal)
{
    return valueOut(member, pVal);
}
inline HRESULT propertyOut(bool member, VARIANT_BOOL* pVal) { return flagOut(member, pVal); }
inline HRESULT propertyOut(const std::u16string& member, BSTR* pVal) { return textOut(member, pVal); }
template <class T>
HRESULT propertyOut(const ComPtr<T>& member, T** pVal)
{
    return objectOut(member, pVal);
}
template <class Member, class E>
    requires std::is_enum_v<E> && std::is_same_v<Member, std::underlying_type_t<E>>
HRESULT propertyOut(const Member& member, E* pVal)
{
    return valueOut(static_cast<E>(member), pVal);
}

template <class Change>
HRESULT propertyChanged(Change change)
{
    if constexpr (std::is_void_v<decltype(change())>) {
        change();
        return S_OK;
    } else {
        return change();
    }
}

#define DUVE_STORED_PROPERTY_GET(Interface, Name, member) \
    HRESULT get_##Name(GetValue<&Interface::get_##Name>* pVal) override { return propertyOut(member, pVal); }

#define DUVE_STORED_PROPERTY_PUT(prefix, Interface, Name, member, ...)       \
    HRESULT prefix##Name(PutValue<&Interface::prefix##Name> newVal) override \
    {                                                                        \
        propertyIn(member, newVal);                                          \
        return propertyChanged([&] { return __VA_ARGS__; });                 \
    }

#define DUVE_STORED_PROPERTY(Interface, Name, member, ...) \
    DUVE_STORED_PROPERTY_GET(Interface, Name, member)      \
    DUVE_STORED_PROPERTY_PUT(put_, Interface, Name, member, __VA_ARGS__)

#define DUVE_STORED_PROPERTY_REF(Interface, Name, member, ...) \
    DUVE_STORED_PROPERTY_GET(Interface, Name, member)          \
    DUVE_STORED_PROPERTY_PUT(putref_, Interface, Name, member, __VA_ARGS__)
