#include "instrument/InstrumentOrca/LastError.h"

#include "platform/com/ComError.h"
#include "platform/com/VariantValue.h"

namespace instrument_orca {

void LastError::store(const LastErrorRecord& record)
{
    m_array.resize(7);
    m_array.putElement(0, *Variant(record.source).get());
    m_array.putElement(1, *Variant(record.number).get());
    m_array.putElement(2, *Variant(record.description).get());
    m_array.putElement(3, *Variant(record.helpFile).get());
    m_array.putElement(4, *Variant(record.helpContext).get());
    m_array.putElement(5, *Variant(record.interfaceText).get());
    m_array.putElement(6, *Variant(record.additionalInfo).get());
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
