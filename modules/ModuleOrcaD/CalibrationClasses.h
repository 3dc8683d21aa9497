#pragma once
// The calibration classes of the server, and their creation. Streams, parents and conversions
// create objects only from this table: a class identifier read from a stream never reaches the
// system's object creation.

#include "platform/server/Registration.h"

#include <span>

namespace module_orcad {

std::span<const server::ClassEntry> calibrationClasses();

// A new object of a calibration class asked for `iid`. A failure is raised with its code and an
// error object naming the class and IClassFactory; a class outside the table is refused as a
// stream format the server does not read.
ComPtr<IUnknown> CreateInstanceWithErrorInfo(REFCLSID clsid, REFIID iid);

template <class I>
ComPtr<I> createCalibrationObject(REFCLSID clsid)
{
    auto object = CreateInstanceWithErrorInfo(clsid, uuidof<I>());
    return ComPtr<I>(static_cast<I*>(object.get()));
}

} // namespace module_orcad
