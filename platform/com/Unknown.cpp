/*
 * Compares the IUnknown pointers both objects answer with; two null pointers count as the same.
 */
#include "platform/com/Unknown.h"

bool isSameObject(IUnknown* a, IUnknown* b)
{
    if (!a || !b)
        return a == b;
    ComPtr<IUnknown> identityA = comQuery<IUnknown>(a);
    ComPtr<IUnknown> identityB = comQuery<IUnknown>(b);
    return identityA && identityA.get() == identityB.get();
}
