#include "model/TraceStore/ReceiveFibersBoxInformation.h"

namespace trace_store {

// A text from a bag is kept up to its first NUL, as a put keeps it.
void ReceiveFibersBoxInformation::loadBag(IPropertyBag* bag, IErrorLog* log)
{
    DataObject::loadBag(bag, log);
    for (size_t field : {kModelName, kModelId, kModelDescription})
        fields().string(field) = copyUpToNul(fields().string(field));
}

} // namespace trace_store
