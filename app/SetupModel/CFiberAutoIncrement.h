#pragma once
// Advances a cable's fibre and subset numbers after each measurement and builds the automatic
// file name from the cable's naming choices.

#include "app/SetupModel/CSerializableSetupCable.h"

class CFiberAutoIncrement {
public:
    explicit CFiberAutoIncrement(CSerializableSetupCable& cable);

    bool IsAutoNamingOn() const { return m_naming.m_useAutonaming != 0; }
    // "Unnamed.trc" when automatic naming is off. A name prefix still holding the placeholder
    // takes the default word, which is stored back into the cable.
    CString BuildFileName(bool withExtension);
    void Next();

    SHORT GetFiberNumber() const { return m_fiberNumber; }
    SHORT GetSubsetNumber() const { return m_subsetNumber; }

private:
    static SHORT largest(SHORT numberingRange, SHORT size, LONG digits);
    // One step of a counter in its counting mode; true when it wrapped.
    static bool step(SHORT& number, SHORT countingMode, SHORT largestNumber);

    CSerializableSetupCableRibbon& m_subset;
    CSerializableSetupCableFiber& m_fiber;
    CSerializableSetupCableAutoNaming& m_naming;
    CSerializableSetupCableInfo& m_info;
    SHORT m_subsetNumber;
    SHORT m_fiberNumber;
};
