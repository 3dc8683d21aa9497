/*
 * Walks the platform's switch list and turns its entries into records for the switch choice.
 * DiscoverSwitches reads an entry's properties, drops it by type code and then by device state,
 * and only then asks for its ports, whose texts ReadPortText turns into counts and a fibre mode.
 * The mode is weighed last, against the module's families. A failed component call throws, so the
 * caller gets a complete list or none.
 */
#include "app/Duve/setup/SwitchDiscovery.h"

#include "platform/server/ObjectCalls.h"
#include "platform/com/Bstr.h"
#include "platform/modulebus/ModuleBus.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Both ranges include their ends: 4113 and 4116 pass, 4117 and 4131 do not.
bool isSwitchType(LONG code)
{
    return code == 136 || (code >= 4113 && code <= 4116) || (code >= 4132 && code <= 4135) || code == 19712;
}

// The platform's states 0 and 1: no other program holds the switch.
bool isFree(const CString& name)
{
    // DeviceState takes an identifier, not a name. The helper supplies it, and must be given the
    // name before it is asked.
    auto helper = object_calls::Create<ISwitchSetupHelper>(CLSID_SwitchSetupHelper);
    Bstr text = Bstr::fromUtf8(name.GetString());
    throwIfFailed(helper->put_Name(text.get()), helper.get());
    LONG identifier = 0;
    throwIfFailed(helper->get_Identifier(&identifier), helper.get());
    auto system = object_calls::Create<IPlatformSystem2>(CLSID_PlatformServices);
    LONG state = 0;
    throwIfFailed(system->DeviceState(identifier, &state), static_cast<IPlatformSystem*>(system.get()));
    return state == 0 || state == 1;
}

// When the platform has no port object for the type, the counts stay at -1 and multimode at 0, so
// the switch is then weighed as a single-mode one.
void readPorts(ISwitchSetupPorts& ports, FoundSwitch& found)
{
    ComPtr<IUnknown> object;
    throwIfFailed(ports.PortsOfType(found.typeCode, 0, object.put()), &ports);
    if (!object)
        return;
    auto typePorts = object_calls::Require<ISwitchSetupPorts2>(object.get());
    ComPtr<ISwitchSetupPort> list;
    throwIfFailed(typePorts->Ports(list.put()), typePorts.get());
    LONG count = 0;
    throwIfFailed(list->get_Count(&count), list.get());
    // The collection counts from 1, so count itself is the last valid index.
    for (LONG j = 1; j <= count; ++j) {
        ComPtr<ISwitchSetupPortInfo> info;
        throwIfFailed(list->Item(j, info.put()), list.get());
        Bstr text;
        throwIfFailed(info->get_Text(text.put()), info.get());
        ReadPortText(text.utf8().c_str(), found);
    }
}

FoundSwitch readItem(ISwitchSetupItem& item)
{
    FoundSwitch found;
    Bstr description;
    Bstr name;
    throwIfFailed(item.get_TypeCode(&found.typeCode), &item);
    throwIfFailed(item.get_Description(description.put()), &item);
    throwIfFailed(item.get_Number(&found.number), &item);
    throwIfFailed(item.get_Model(&found.model), &item);
    throwIfFailed(item.get_Name(name.put()), &item);
    // The texts are kept as UTF-8, the form isFree expects when it turns the name back into a
    // BSTR.
    found.description = description.utf8().c_str();
    found.name = name.utf8().c_str();
    return found;
}

} // namespace

CString FoundSwitch::ChoiceText(bool first) const
{
    // The leading "None" entry has the default number -1, which would otherwise show as " (-1)".
    if (first)
        return description;
    // Room for the longest 64-bit number: 20 characters, three for the blank and parentheses, and
    // the terminating null.
    char number[24];
    std::snprintf(number, sizeof number, " (%ld)", static_cast<long>(this->number));
    return description + number;
}

void ReadPortText(const CString& text, FoundSwitch& into)
{
    const struct {
        const char* marker;
        LONG FoundSwitch::*ports;
    } counts[] = { { "IN:", &FoundSwitch::inputPorts }, { "OUT:", &FoundSwitch::outputPorts } };
    for (const auto& each : counts) {
        if (text.Find(each.marker) < 0)
            continue;
        // The marker's letters go from the front, then the number that starts the rest is read.
        CString number = text;
        // TrimLeft takes its argument as a set of characters: "OUT:8" loses O, U, T and the colon,
        // and "8" is left to read.
        number.TrimLeft(each.marker);
        into.*each.ports = std::atoi(number.GetString());
    }
    if (text.Find("MULTIMODE") >= 0)
        into.multimode = 1;
    if (text.Find("MONOMODE") >= 0)
        into.multimode = 0;
}

std::vector<FoundSwitch> DiscoverSwitches(const CString& inUse, ModuleFamilies families, const CString& noneText)
{
    auto ports = object_calls::Create<ISwitchSetupPorts>(CLSID_SwitchSetupPorts);
    auto source = object_calls::Create<ISwitchSetupSource>(CLSID_SwitchSetupSource);
    ComPtr<ISwitchSetupList> list;
    throwIfFailed(source->get_List(list.put()), source.get());
    ComPtr<ISwitchSetupListItems> items;
    throwIfFailed(list->get_Items(items.put()), list.get());
    LONG count = 0;
    throwIfFailed(items->get_Count(&count), items.get());

    // The vector starts with one element, the "None" entry, so the result is never empty.
    std::vector<FoundSwitch> found(1);
    found[0].name = noneText;
    found[0].description = noneText;
    for (LONG n = 1; n <= count; ++n) {
        ComPtr<IUnknown> each;
        throwIfFailed(items->Item(n, each.put()), items.get());
        auto item = object_calls::Require<ISwitchSetupItem>(each.get());
        FoundSwitch candidate = readItem(*item);
        if (!isSwitchType(candidate.typeCode))
            continue;
        // The name is compared first, so the switch in use is kept without its state being asked.
        if (candidate.name != inUse && !isFree(candidate.name))
            continue;
        // The ports must be read before the families are compared, because multimode is set from
        // their texts.
        readPorts(*ports, candidate);
        const bool suits = candidate.multimode ? families.other : families.singlemode;
        if (suits)
            found.push_back(candidate);
    }
    return found;
}
