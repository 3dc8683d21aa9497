// Object creation by class, the library's one entry point.

#include "platform/plotter/CAnchor.h"
#include "platform/plotter/CAxis.h"
#include "platform/plotter/CCurve.h"
#include "platform/plotter/CCursor.h"
#include "platform/plotter/CDeviceMapper.h"
#include "platform/plotter/CFormatter.h"
#include "platform/plotter/CGraph.h"
#include "platform/plotter/CGrid.h"
#include "platform/plotter/CInset.h"
#include "platform/plotter/CMapper.h"
#include "platform/plotter/CMarker.h"
#include "platform/plotter/CPane.h"
#include "platform/plotter/CStyle.h"
#include "platform/plotter/CText.h"

#include <map>
#include <mutex>

namespace qpg {
namespace {

// Objects are born with a count of 0, and a successful QueryInterface takes it to 1, which is the
// caller's reference. The result is 1 for success and 0 for failure, not an HRESULT.
template <class Object>
int make(const GUID& iid, void** object)
{
    auto* made = new Object();
    if (FAILED(made->QueryInterface(iid, object))) {
        // Counted once and released: the unused object deletes itself.
        made->AddRef();
        made->Release();
        return 0;
    }
    return 1;
}

// The map is built on first use, so a class can be registered from another file's static
// initialiser whatever the order of initialisation. Callers hold suppliedLock while they touch it.
std::map<CLSID, ObjectCreator>& supplied()
{
    static std::map<CLSID, ObjectCreator> classes;
    return classes;
}

std::mutex& suppliedLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

void RegisterObjectClass(const CLSID& clsid, ObjectCreator creator)
{
    std::lock_guard guard(suppliedLock());
    // Registering a class id again replaces its earlier creator.
    supplied()[clsid] = creator;
}

// Returns 1 with a referenced object, or 0 when the pointer is null, the class is unknown or the
// interface is not supported. A non-null out pointer is cleared first, so an unknown class leaves
// null behind.
int GHOBJCRT_CreateObject(const GUID& clsid, const GUID& iid, void** object)
{
    if (!object)
        return 0;
    *object = nullptr;
    // The built-in classes are compared before the supplied ones and need no lock; a creator
    // registered under one of these ids is not reached.
    if (clsid == CLSID_Mapper)
        return make<CMapper>(iid, object);
    if (clsid == CLSID_Graph)
        return make<CGraph>(iid, object);
    if (clsid == CLSID_Pane)
        return make<CPane>(iid, object);
    if (clsid == CLSID_DeviceMapper)
        return make<CDeviceMapper>(iid, object);
    if (clsid == CLSID_Style)
        return make<CStyle>(iid, object);
    if (clsid == CLSID_Text)
        return make<CText>(iid, object);
    if (clsid == CLSID_Anchor)
        return make<CAnchor>(iid, object);
    if (clsid == CLSID_Formatter)
        return make<CFormatter>(iid, object);
    if (clsid == CLSID_Axis)
        return make<CAxis>(iid, object);
    if (clsid == CLSID_Grid)
        return make<CGrid>(iid, object);
    if (clsid == CLSID_Curve)
        return make<CCurve>(iid, object);
    if (clsid == CLSID_Marker)
        return make<CMarker>(iid, object);
    if (clsid == CLSID_Cursor)
        return make<CCursor>(iid, object);
    if (clsid == CLSID_Inset)
        return make<CInset>(iid, object);
    // The creator is copied out under the lock and called after it is released. The mutex is not
    // recursive, so a creator that itself registers a class or creates a supplied one would
    // otherwise deadlock.
    ObjectCreator creator = nullptr;
    {
        std::lock_guard guard(suppliedLock());
        auto found = supplied().find(clsid);
        if (found != supplied().end())
            creator = found->second;
    }
    // An id with no entry and one registered with a null creator both end as 0.
    return creator ? creator(iid, object) : 0;
}

} // namespace qpg
