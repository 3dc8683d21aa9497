#pragma once
// The interface map of a class: an ordered list of entries, walked in order by QueryInterface.
// The first entry is the object's identity and answers IUnknown.
//
//   using Interfaces = InterfaceList<IFoo, IFoo2, Entry<IDispatch, _IFoo>, Entry<IPersist, IPersistStreamInit>,
//                                    IPersistStreamInit, Delegate<IMarshal, &Foo::m_marshaler>>;
//
// A plain interface answers its own IID; Entry<I, Impl> answers I's IID with the Impl base of the class
// (a derived interface answering for its base); Delegate<I, member> answers I's IID by asking an
// aggregated inner object, held in a ComPtr<IUnknown> member or returned by a member function
// (which may create it on first use). An empty inner object makes the entry answer nothing.

#include "platform/com/Unknown.h"

#include <type_traits>

template <class I, class Impl = I>
struct Entry { };

template <class I, auto Member>
struct Delegate { };

template <class... Entries>
struct InterfaceList { };

namespace interface_map_detail {

template <class E>
struct EntryTraits {
    using Interface = E;
    using Impl = E;
    static constexpr bool delegates = false;
};

template <class I, class Impl_>
struct EntryTraits<Entry<I, Impl_>> {
    using Interface = I;
    using Impl = Impl_;
    static constexpr bool delegates = false;
};

template <class I, auto Member>
struct EntryTraits<Delegate<I, Member>> {
    using Interface = I;
    static constexpr bool delegates = true;
    static constexpr auto member = Member;
};

template <class Object, auto Member>
IUnknown* innerOf(Object* object)
{
    if constexpr (std::is_member_function_pointer_v<decltype(Member)>)
        return (object->*Member)();
    else
        return (object->*Member).get();
}

template <class Object, class E>
bool tryEntry(Object* object, REFIID riid, void** ppv, HRESULT& result)
{
    using Traits = EntryTraits<E>;
    if (riid != uuidof<typename Traits::Interface>())
        return false;
    if constexpr (Traits::delegates) {
        IUnknown* inner = innerOf<Object, Traits::member>(object);
        if (!inner)
            return false;
        result = inner->QueryInterface(riid, ppv);
        return true;
    } else {
        typename Traits::Interface* answer = static_cast<typename Traits::Impl*>(object);
        answer->AddRef();
        *ppv = answer;
        result = S_OK;
        return true;
    }
}

template <class Object, class... Entries>
HRESULT query(Object* object, InterfaceList<Entries...>, REFIID riid, void** ppv)
{
    HRESULT result = E_NOINTERFACE;
    (tryEntry<Object, Entries>(object, riid, ppv, result) || ...);
    return result;
}

template <class List>
struct First;
template <class Head, class... Tail>
struct First<InterfaceList<Head, Tail...>> {
    using type = Head;
};

} // namespace interface_map_detail

// The identity interface of an object: the first entry of its map, seen as IUnknown.
template <class Object>
IUnknown* identityOf(Object* object)
{
    using Head = typename interface_map_detail::First<typename Object::Interfaces>::type;
    using Traits = interface_map_detail::EntryTraits<Head>;
    static_assert(!Traits::delegates, "the first entry of an interface map must be the object's own");
    typename Traits::Interface* answer = static_cast<typename Traits::Impl*>(object);
    return answer;
}

// Walks the map; the answer is AddRef'd through the interface it returns.
template <class Object>
HRESULT queryInterfaceMap(Object* object, REFIID riid, void** ppv)
{
    return interface_map_detail::query(object, typename Object::Interfaces{}, riid, ppv);
}
