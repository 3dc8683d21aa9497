#pragma once
// An instrument for the display routines' tests: properties answered by dispatch id from a
// table, failures of chosen ids with the instrument's error texts, and a state.

#include "platform/com/ComObject.h"
#include "platform/com/VariantValue.h"
#include "platform/moniker/ProbeTypes.h"

#include <functional>
#include <map>
#include <optional>

class FakeInstrument : public ObjectRoot, public IDispatch, public IInstrument {
public:
    using Interfaces = InterfaceList<IDispatch, IInstrument>;

    // A property's value; for a per-trace property, of the trace index given.
    using Value = std::function<Variant(std::optional<LONG> trace)>;

    void set(DISPID dispid, Variant value)
    {
        m_values[dispid] = [value](std::optional<LONG>) { return value; };
    }
    void set(DISPID dispid, Value value) { m_values[dispid] = std::move(value); }
    // The traces of the last acquisition, named TRC1, TRC2, ..., with values that tell them apart.
    void setTraces(int count);
    void fail(DISPID dispid, HRESULT code) { m_failures[dispid] = code; }

    int reads(DISPID dispid) const
    {
        auto found = m_reads.find(dispid);
        return found == m_reads.end() ? 0 : found->second;
    }

    EInstrumentState state = InstrumentReady;

    HRESULT GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
        UINT*) override;

    HRESULT get_InstrumentState(EInstrumentState* pVal) override
    {
        *pVal = state;
        return S_OK;
    }
    HRESULT get_InstrumentStateDescription(BSTR* pVal) override;
    HRESULT RestoreDefaultConfig() override { return S_OK; }

private:
    std::map<DISPID, Value> m_values;
    std::map<DISPID, HRESULT> m_failures;
    std::map<DISPID, int> m_reads;
};
