#pragma once
// One late-bound call of a described member: maps the DISPPARAMS arguments (reverse order, named
// ones first) onto the declared parameters, converts them to the declared types, calls the member
// through its invoker and hands out the results.

#include "platform/com/Unknown.h"
#include "platform/dispatch/TypeDesc.h"

#include <vector>

class Invocation {
public:
    Invocation(const FuncDesc& func, DISPPARAMS* params);
    ~Invocation();
    Invocation(const Invocation&) = delete;
    Invocation& operator=(const Invocation&) = delete;

    // argError receives the rgvarg index of an argument that cannot be used. A failing member
    // gives DISP_E_EXCEPTION with excepInfo filled from the thread's error object; without an
    // excepInfo to fill, the member's own code is returned.
    HRESULT run(void* instance, VARIANT* result, EXCEPINFO* excepInfo, UINT* argError);

private:
    static constexpr int kMissing = -1;

    HRESULT mapArguments(UINT* argError);
    HRESULT prepare(size_t index, UINT* argError);
    HRESULT prepareIn(size_t index, const VARIANT& arg);
    HRESULT prepareMissing(size_t index);
    HRESULT prepareInterface(size_t index, const VARIANT& arg);
    HRESULT prepareOut(size_t index, VARIANT& arg);
    void deliver(VARIANT* result);
    void deliverOut(size_t index);
    HRESULT reportFailure(HRESULT hr, EXCEPINFO* excepInfo);
    const VARIANT* argument(size_t index) const;

    const FuncDesc& m_func;
    DISPPARAMS m_params{};
    std::vector<VARIANT> m_slots;
    std::vector<int> m_argIndex;
    // Slots that share the caller's VARIANT (VARIANT parameters) and must not be cleared.
    std::vector<bool> m_borrowed;
    std::vector<ComPtr<IUnknown>> m_interfaces;
};
