#include "platform/activex/ParentControls.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/ItemCollection.h"
#include "platform/com/ObjectRoot.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantValue.h"

#include <cwctype>
#include <string>

namespace parent_controls {

namespace {

// The extender's names come first: a control's own Name would not be the name the form knows.
constexpr const char16_t* kExtenderNames[] = {u"Name", u"Index", u"Visible", u"Left", u"Top", u"Width", u"Height",
    u"ToolTipText", u"HelpContextID", u"WhatsThisHelpID", u"Tag", u"Object", u"Move", u"ZOrder"};
constexpr DISPID kFirstId = 0x7000;

bool isExtenderName(const char16_t* name)
{
    const std::u16string text(name);
    for (const char16_t* known : kExtenderNames) {
        if (text.size() == std::char_traits<char16_t>::length(known)) {
            bool same = true;
            for (std::size_t i = 0; i < text.size() && same; ++i)
                same = std::towlower(static_cast<wint_t>(text[i])) == std::towlower(static_cast<wint_t>(known[i]));
            if (same)
                return true;
        }
    }
    return false;
}

// One control seen with its extender. Names resolve to ids of this object that remember which
// of the two answers them.
class ExtendedControl : public ObjectRoot, public IDispatch {
public:
    using Interfaces = InterfaceList<IDispatch>;

    ExtendedControl(IDispatch* extender, IDispatch* control) : m_extender(extender), m_control(control) { }

    HRESULT GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** typeInfo) override
    {
        if (typeInfo)
            *typeInfo = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID lcid, DISPID* dispids) override
    {
        if (!names || !dispids || count != 1)
            return count == 1 ? E_POINTER : DISP_E_UNKNOWNNAME;
        IDispatch* first = isExtenderName(names[0]) ? m_extender.get() : m_control.get();
        IDispatch* second = first == m_extender.get() ? m_control.get() : m_extender.get();
        for (IDispatch* target : {first, second}) {
            DISPID id = DISPID_UNKNOWN;
            if (target && SUCCEEDED(target->GetIDsOfNames(IID_NULL, names, 1, lcid, &id))) {
                *dispids = kFirstId + static_cast<DISPID>(routeOf(target, id));
                return S_OK;
            }
        }
        *dispids = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT Invoke(DISPID dispid, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
        EXCEPINFO* exception, UINT* argError) override
    {
        const auto route = static_cast<std::size_t>(dispid - kFirstId);
        if (dispid < kFirstId || route >= m_routes.size())
            return DISP_E_MEMBERNOTFOUND;
        const Route& target = m_routes[route];
        return target.target->Invoke(target.dispid, riid, lcid, flags, params, result, exception, argError);
    }

private:
    struct Route {
        IDispatch* target;
        DISPID dispid;
    };

    std::size_t routeOf(IDispatch* target, DISPID dispid)
    {
        for (std::size_t i = 0; i < m_routes.size(); ++i) {
            if (m_routes[i].target == target && m_routes[i].dispid == dispid)
                return i;
        }
        m_routes.push_back({target, dispid});
        return m_routes.size() - 1;
    }

    ComPtr<IDispatch> m_extender;
    ComPtr<IDispatch> m_control;
    std::vector<Route> m_routes;
};

ComPtr<IDispatch> extendedControl(HWND window)
{
    CControlSite* site = CControlHost::GetSite(window);
    if (!site)
        return nullptr;
    auto extender = comQuery<IDispatch>(static_cast<IControlSite*>(site));
    auto control = comQuery<IDispatch>(site->GetControlUnknown());
    auto object = ComObject<ExtendedControl>::make(extender.get(), control.get());
    return object ? ComPtr<IDispatch>(static_cast<IDispatch*>(object.get())) : nullptr;
}

// The collection: Item (0, from 0) and Count (1).
class ControlList : public ObjectRoot, public IDispatch {
public:
    using Interfaces = InterfaceList<IDispatch>;

    explicit ControlList(std::vector<ComPtr<IDispatch>> items) : m_items(std::move(items)) { }

    HRESULT GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** typeInfo) override
    {
        if (typeInfo)
            *typeInfo = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* dispids) override
    {
        if (!names || !dispids || count != 1)
            return DISP_E_UNKNOWNNAME;
        const std::u16string name(names[0]);
        if (name == u"Item") {
            *dispids = 0;
            return S_OK;
        }
        if (name == u"Count") {
            *dispids = 1;
            return S_OK;
        }
        *dispids = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*, UINT*) override
    {
        if (result)
            VariantInit(result);
        if (dispid == 1) {
            if (result)
                *result = Variant(static_cast<LONG>(m_items.size())).detach();
            return S_OK;
        }
        if (dispid != 0 || !params || params->cArgs != 1)
            return DISP_E_MEMBERNOTFOUND;
        VARIANT position;
        VariantInit(&position);
        if (FAILED(VariantChangeType(&position, &params->rgvarg[0], 0, VT_I4)))
            return DISP_E_TYPEMISMATCH;
        if (position.lVal < 0 || static_cast<std::size_t>(position.lVal) >= m_items.size())
            return ItemCollection::kSubscriptOutOfRange;
        if (result) {
            result->vt = VT_DISPATCH;
            m_items[static_cast<std::size_t>(position.lVal)].copyTo(&result->pdispVal);
        }
        return S_OK;
    }

private:
    std::vector<ComPtr<IDispatch>> m_items;
};

} // namespace

std::vector<ComPtr<IDispatch>> Items(HWND container, HWND self)
{
    std::vector<ComPtr<IDispatch>> items;
    if (auto own = extendedControl(self))
        items.push_back(own);
    for (HWND child = ::GetWindow(container, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (child == self)
            continue;
        if (auto item = extendedControl(child))
            items.push_back(item);
    }
    return items;
}

ComPtr<IDispatch> Collect(HWND container, HWND self)
{
    auto list = ComObject<ControlList>::make(Items(container, self));
    return list ? ComPtr<IDispatch>(static_cast<IDispatch*>(list.get())) : nullptr;
}

} // namespace parent_controls
