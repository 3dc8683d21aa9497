#pragma once
// The optical switches the platform offers for the module: the platform's device list read
// through its switch setup components, kept to the switch types, to the switches no other
// program holds and to those that suit the module's fibre families. "None" always comes first.

#include "platform/framework/CString.h"
#include "platform/com/Types.h"

#include <vector>

struct FoundSwitch {
    LONG typeCode = -1;
    LONG number = -1; // shown in parentheses after the description
    LONG model = -1;
    CString name;
    CString description;
    LONG inputPorts = -1;
    LONG outputPorts = -1;
    SHORT multimode = 0;

    // The line of the switch choice: the description, then the number in parentheses.
    CString ChoiceText(bool first) const;
};

struct ModuleFamilies {
    bool singlemode = false;
    bool other = false;
};

// Throws ComError when a component cannot be made or a call on it fails. `inUse` is the switch
// the main window drives: it is offered whatever the platform says of it.
std::vector<FoundSwitch> DiscoverSwitches(const CString& inUse, ModuleFamilies families, const CString& noneText);

// One port text of a switch type into the switch: "IN:n", "OUT:n", "MULTIMODE" or "MONOMODE".
void ReadPortText(const CString& text, FoundSwitch& into);
