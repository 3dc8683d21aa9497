#pragma once
// The calibration-memory classes on the shared persistence frame (platform/persistence), with the
// server's rules: its stream error codes, objects named by a stream made only from its own class
// table, lists of at most 255 entries, and children and items of another kind refused.

#include "modules/ModuleOrcaD/ModuleOrcaD.h"
#include "modules/ModuleOrcaD/ModuleOrcaDModule.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/persistence/DataList.h"
#include "platform/persistence/DataObject.h"

namespace module_orcad {

struct ModuleOrcaDServer {
    static const persistence::ServerRules& rules() { return calibrationRules(); }
    static ServerModule& serverModule() { return module_orcad::serverModule(); }
};

template <class Derived>
using CalibrationObject = persistence::DataObject<Derived, ModuleOrcaDServer>;

using persistence::Counting;
using persistence::DataInterfaces;
using persistence::FieldDesc;
using persistence::FieldKind;
using persistence::ReadBagProperty;
using persistence::RowsRead;
using persistence::StreamReader;
using persistence::StreamWriter;

// A class whose interfaces form one chain, `Newest` the default and the object's identity: each
// older interface of the chain answers with the newest one's table.
template <class Newest, class... Older>
using ChainInterfaces = DataInterfaces<Entry<Older, Newest>..., Newest, Entry<IDispatch, Newest>>;

// The collection family: one dual interface holding items by the first interface of their class.
template <class Derived, class List, class Item>
class CalibrationCollection
    : public persistence::DataList<Derived, ModuleOrcaDServer, List, List, Item> {
public:
    using Interfaces = DataInterfaces<List, Entry<IDispatch, List>>;
    using ErrorInterfaces = InterfaceList<List>;

    HRESULT RemoveAt(LONG index) override { return this->removeAt(index); }
};

} // namespace module_orcad
