#pragma once
// Moves values between the block records of a file and the parameter objects: FillObjects
// after a load, BuildBlocks before a save. The objects are reached through their interfaces
// only, since a client may hand in objects of its own.

#include "files/SorCodec/SorCodec.h"
#include "files/SorCodec/SorFile.h"

// One object per parameter block; empty where there is none.
struct SorParameterObjects {
    ComPtr<IGeneralParameters> GeneralParameters;
    ComPtr<ISuppliersParameters> SuppliersParameters;
    ComPtr<IFixedParameters> FixedParameters;
    ComPtr<IKeyEvents> KeyEvents;
    ComPtr<ILinkParameters> LinkParameters;
    ComPtr<IDataPoints> DataPoints;
    ComPtr<ISpecialProprietary> SpecialProprietary;
};

// New objects, created by their classes, for the blocks the file holds. The landmarks of a
// link are not taken from the file: LinkParameters always comes with an empty collection.
// Raises a ComError when an object cannot be created or filled.
SorParameterObjects FillObjects(const CSorFile& file);

// The blocks of the held objects, samples as they are; a SpecialProprietary object becomes the
// maker's native block.
// Raises a ComError when a property cannot be read or an array is of the wrong type.
CSorFile BuildBlocks(const SorParameterObjects& objects);
