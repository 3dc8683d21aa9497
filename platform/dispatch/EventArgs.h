#pragma once
// The arguments of one event as a sink receives them, in declared order (DISPPARAMS holds
// them last first). The typed readers convert as VariantChangeType does; an argument that is
// absent or does not convert reads as zero, false or a null string.

#include "platform/com/Interfaces.h"

class EventArgs {
public:
    explicit EventArgs(const DISPPARAMS& params) : m_params(params) { }

    UINT count() const { return m_params.cArgs; }
    // The index-th declared argument; VT_EMPTY past the end.
    const VARIANT& operator[](UINT index) const;

    LONG toLong(UINT index) const;
    double toDouble(UINT index) const;
    bool toBool(UINT index) const;
    Bstr toBstr(UINT index) const;

private:
    // The argument converted to vt, or VT_EMPTY.
    VARIANT converted(UINT index, VARTYPE vt) const;

    const DISPPARAMS& m_params;
};
