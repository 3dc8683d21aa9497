#pragma once
// Properties to and from a stream, in the order of the PX_ calls: integers little-endian at
// their width, VARIANT_BOOL as 2 bytes, float and double in IEEE form, a text as a 32-bit count
// of UTF-16 units and the units. A stream that ends early fails the load.

#include "platform/activex/CPropExchange.h"
#include "platform/com/Interfaces.h"

class CStreamPropExchange : public CPropExchange {
public:
    CStreamPropExchange(IStream* stream, bool loading) : CPropExchange(loading), m_stream(stream) { }

    bool ExchangeProp(LPCTSTR name, VARTYPE vt, VARIANT& value, const VARIANT& defaultValue) override;
    HRESULT result() const { return m_result; }

private:
    bool read(void* buffer, ULONG size);
    bool write(const void* buffer, ULONG size);

    IStream* m_stream;
    HRESULT m_result = S_OK;
};
