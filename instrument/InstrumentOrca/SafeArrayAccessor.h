#pragma once
// CSafeArrayAccessor: the holder every array the instrument builds lives in until it is handed to
// the caller with detach(). A failed call on the array raises its HRESULT without an error object.

#include "platform/com/Variant.h"

namespace instrument_orca {

class CSafeArrayAccessor {
public:
    CSafeArrayAccessor() = default;
    CSafeArrayAccessor(const CSafeArrayAccessor&) = delete;
    CSafeArrayAccessor& operator=(const CSafeArrayAccessor&) = delete;
    ~CSafeArrayAccessor() { destroy(); }

    // A one-dimensional array of VARIANTs (or BSTRs), owned and accessed.
    void createVector(ULONG count, LONG lowerBound);
    void createBstrArray(ULONG count, LONG lowerBound);
    // Seven elements from now on, keeping the lower bound; creates the vector when there is none.
    void resize(ULONG count);

    void accessData();
    void unaccessData();
    // Deep copy of value into element index, counted from the start of the data.
    void putElement(ULONG index, const VARIANT& value);
    void putString(ULONG index, BSTR value);

    SAFEARRAY* get() const { return m_array; }
    bool empty() const { return m_array == nullptr; }
    // Hands the array to the caller; the holder forgets it.
    SAFEARRAY* detach();
    void destroy();

private:
    SAFEARRAY* m_array = nullptr;
    void* m_data = nullptr;
    bool m_owned = false;
};

} // namespace instrument_orca
