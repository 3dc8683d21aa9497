#include "platform/dispatch/Invocation.h"

#include "platform/com/ErrorInfo.h"

#include <cstring>

namespace {

bool isMissing(const VARIANT& arg)
{
    return arg.vt == VT_ERROR && arg.scode == DISP_E_PARAMNOTFOUND;
}

size_t valueSize(VARTYPE vt)
{
    if (vt & VT_ARRAY)
        return sizeof(SAFEARRAY*);
    switch (vt) {
    case VT_UI1:
        return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
        return 2;
    case VT_I4:
    case VT_UI4:
    case VT_R4:
    case VT_ERROR:
        return 4;
    case VT_R8:
    case VT_DATE:
        return 8;
    default:
        return sizeof(void*);
    }
}

HRESULT defaultValue(const ParamDesc& param, VARIANT* slot)
{
    VARIANT value{};
    value.vt = param.defaultValue.vt;
    if (value.vt == VT_I4)
        value.lVal = param.defaultValue.integer;
    else if (value.vt == VT_R8)
        value.dblVal = param.defaultValue.real;
    else if (value.vt == VT_BSTR && !(value.bstrVal = SysAllocString(param.defaultValue.text)))
        return E_OUTOFMEMORY;
    HRESULT hr = param.vt == VT_VARIANT ? VariantCopy(slot, &value) : VariantChangeType(slot, &value, 0, param.vt);
    VariantClear(&value);
    return hr;
}

} // namespace

Invocation::Invocation(const FuncDesc& func, DISPPARAMS* params)
    : m_func(func), m_slots(func.params.size()), m_argIndex(func.params.size(), kMissing),
      m_borrowed(func.params.size(), false)
{
    if (params)
        m_params = *params;
}

Invocation::~Invocation()
{
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (!m_borrowed[i])
            VariantClear(&m_slots[i]);
}

HRESULT Invocation::run(void* instance, VARIANT* result, EXCEPINFO* excepInfo, UINT* argError)
{
    if (result)
        VariantInit(result);
    HRESULT hr = mapArguments(argError);
    for (size_t i = 0; SUCCEEDED(hr) && i < m_slots.size(); ++i)
        hr = prepare(i, argError);
    if (FAILED(hr))
        return hr;
    hr = m_func.invoke(instance, m_slots.data());
    // Out values are typed whatever the outcome, so that what a failing member left is freed.
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (m_func.params[i].isOut() && m_func.params[i].vt != VT_VARIANT)
            m_slots[i].vt = m_func.params[i].vt;
    if (FAILED(hr))
        return reportFailure(hr, excepInfo);
    deliver(result);
    return hr;
}

HRESULT Invocation::mapArguments(UINT* argError)
{
    size_t inputs = m_func.params.size();
    if (inputs > 0 && m_func.params.back().isRetval())
        --inputs;
    if (m_params.cArgs > inputs)
        return DISP_E_BADPARAMCOUNT;
    if (m_params.cNamedArgs > m_params.cArgs || (m_params.cArgs && !m_params.rgvarg)
        || (m_params.cNamedArgs && !m_params.rgdispidNamedArgs))
        return E_INVALIDARG;
    UINT positional = m_params.cArgs - m_params.cNamedArgs;
    for (UINT k = 0; k < positional; ++k)
        m_argIndex[k] = static_cast<int>(m_params.cArgs - 1 - k);
    bool isPut = m_func.kind == INVOKE_PROPERTYPUT || m_func.kind == INVOKE_PROPERTYPUTREF;
    bool valueNamed = false;
    for (UINT j = 0; j < m_params.cNamedArgs; ++j) {
        DISPID id = m_params.rgdispidNamedArgs[j];
        bool isValue = isPut && id == DISPID_PROPERTYPUT;
        size_t target = isValue ? inputs - 1 : (id >= 0 ? static_cast<size_t>(id) : inputs);
        if (target >= inputs || m_argIndex[target] != kMissing) {
            if (argError)
                *argError = j;
            return DISP_E_PARAMNOTFOUND;
        }
        valueNamed = valueNamed || isValue;
        m_argIndex[target] = static_cast<int>(j);
    }
    // A property value travels as the named DISPID_PROPERTYPUT argument.
    if (isPut && !valueNamed)
        return DISP_E_PARAMNOTFOUND;
    return S_OK;
}

const VARIANT* Invocation::argument(size_t index) const
{
    int at = m_argIndex[index];
    if (at == kMissing || isMissing(m_params.rgvarg[at]))
        return nullptr;
    return &m_params.rgvarg[at];
}

HRESULT Invocation::prepare(size_t index, UINT* argError)
{
    const ParamDesc& param = m_func.params[index];
    if (param.isRetval())
        return S_OK;
    const VARIANT* arg = argument(index);
    HRESULT hr = S_OK;
    if (!arg)
        hr = prepareMissing(index);
    else if (param.isOut())
        hr = prepareOut(index, m_params.rgvarg[m_argIndex[index]]);
    else
        hr = prepareIn(index, *arg);
    if (FAILED(hr) && arg && argError)
        *argError = static_cast<UINT>(m_argIndex[index]);
    return hr;
}

HRESULT Invocation::prepareMissing(size_t index)
{
    const ParamDesc& param = m_func.params[index];
    if (!param.isOptional())
        return DISP_E_PARAMNOTOPTIONAL;
    if (param.hasDefault() && !param.isOut())
        return defaultValue(param, &m_slots[index]);
    if (param.vt == VT_VARIANT && !param.isOut()) {
        m_slots[index].vt = VT_ERROR;
        m_slots[index].scode = DISP_E_PARAMNOTFOUND;
        return S_OK;
    }
    if (!param.iid && !param.isOut())
        m_slots[index].vt = param.vt;
    return S_OK;
}

HRESULT Invocation::prepareIn(size_t index, const VARIANT& arg)
{
    const ParamDesc& param = m_func.params[index];
    if (param.iid)
        return prepareInterface(index, arg);
    if (param.vt == VT_VARIANT) {
        // The member sees the caller's VARIANT as it came, by-reference forms included.
        m_slots[index] = arg;
        m_borrowed[index] = true;
        return S_OK;
    }
    if (!(arg.vt & VT_BYREF))
        return VariantChangeType(&m_slots[index], &arg, 0, param.vt);
    VARIANT value{};
    HRESULT hr = VariantCopyInd(&value, &arg);
    if (SUCCEEDED(hr))
        hr = VariantChangeType(&m_slots[index], &value, 0, param.vt);
    VariantClear(&value);
    return hr;
}

HRESULT Invocation::prepareInterface(size_t index, const VARIANT& arg)
{
    const VARIANT* value = &arg;
    if (value->vt == (VT_BYREF | VT_VARIANT) && value->pvarVal)
        value = value->pvarVal;
    IUnknown* object = nullptr;
    if (value->vt == VT_UNKNOWN || value->vt == VT_DISPATCH)
        object = value->punkVal;
    else if (value->vt == (VT_BYREF | VT_UNKNOWN) || value->vt == (VT_BYREF | VT_DISPATCH))
        object = value->ppunkVal ? *value->ppunkVal : nullptr;
    else
        return DISP_E_TYPEMISMATCH;
    if (!object)
        return S_OK;
    void* answer = nullptr;
    if (FAILED(object->QueryInterface(*m_func.params[index].iid, &answer)))
        return DISP_E_TYPEMISMATCH;
    m_interfaces.emplace_back().attach(static_cast<IUnknown*>(answer));
    m_slots[index].byref = answer;
    return S_OK;
}

HRESULT Invocation::prepareOut(size_t index, VARIANT& arg)
{
    const ParamDesc& param = m_func.params[index];
    bool exact = arg.vt == (VT_BYREF | param.vt);
    bool wrapped = arg.vt == (VT_BYREF | VT_VARIANT);
    if ((!exact && !wrapped) || !arg.byref)
        return DISP_E_TYPEMISMATCH;
    return S_OK;
}

void Invocation::deliver(VARIANT* result)
{
    for (size_t i = 0; i < m_slots.size(); ++i) {
        const ParamDesc& param = m_func.params[i];
        if (param.isRetval() && result) {
            *result = m_slots[i];
            m_slots[i].vt = VT_EMPTY;
        } else if (param.isOut() && !param.isRetval() && m_argIndex[i] != kMissing) {
            deliverOut(i);
        }
    }
}

void Invocation::deliverOut(size_t index)
{
    VARIANT& target = m_params.rgvarg[m_argIndex[index]];
    VARIANT& slot = m_slots[index];
    if (isMissing(target))
        return;
    if (target.vt == (VT_BYREF | VT_VARIANT)) {
        VariantClear(target.pvarVal);
        *target.pvarVal = slot;
    } else {
        std::memcpy(target.byref, &slot.llVal, valueSize(slot.vt));
    }
    slot.vt = VT_EMPTY;
}

HRESULT Invocation::reportFailure(HRESULT hr, EXCEPINFO* excepInfo)
{
    if (!excepInfo)
        return hr;
    *excepInfo = EXCEPINFO{};
    excepInfo->scode = hr;
    ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.put()) == S_OK && info) {
        info->GetSource(&excepInfo->bstrSource);
        info->GetDescription(&excepInfo->bstrDescription);
        info->GetHelpFile(&excepInfo->bstrHelpFile);
        info->GetHelpContext(&excepInfo->dwHelpContext);
    }
    return DISP_E_EXCEPTION;
}
