#include "instrument/InstrumentOrca/LastError.h"

#include "platform/com/ComError.h"

namespace instrument_orca {

namespace {

VARIANT textVariant(const Bstr& text)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = text.get();
    return value;
}

VARIANT numberVariant(LONG number)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = number;
    return value;
}

} // namespace

void LastError::store(const LastErrorRecord& record)
{
    m_array.resize(7);
    // putElement copies: the record keeps its strings.
    m_array.putElement(0, textVariant(record.source));
    m_array.putElement(1, numberVariant(record.number));
    m_array.putElement(2, textVariant(record.description));
    m_array.putElement(3, textVariant(record.helpFile));
    m_array.putElement(4, numberVariant(record.helpContext));
    m_array.putElement(5, textVariant(record.interfaceText));
    m_array.putElement(6, textVariant(record.additionalInfo));
}

SAFEARRAY* LastError::take()
{
    if (!m_array.empty())
        return m_array.detach();
    SAFEARRAY* empty = SafeArrayCreateVector(VT_VARIANT, 0, 0);
    if (!empty)
        throw ComError(E_OUTOFMEMORY);
    return empty;
}

} // namespace instrument_orca
