#pragma once

#include "files/SorCodec/SorCodec.h"
#include "files/SorCodec/SorObject.h"

// Registered with the others, though nothing uses it: a save computes the checksum itself.
class CCheckSum : public SorObject<CCheckSum, ICheckSum> {
public:
    static constexpr CLSID kClsid = CLSID_CheckSum;
};
