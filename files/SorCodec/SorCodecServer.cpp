// The server entry points of SorCodec and what it registers.

#include "files/SorCodec/CheckSum.h"
#include "files/SorCodec/DataPoints.h"
#include "files/SorCodec/FixedParameters.h"
#include "files/SorCodec/GeneralParameters.h"
#include "files/SorCodec/KeyEvent.h"
#include "files/SorCodec/KeyEvents.h"
#include "files/SorCodec/Landmark.h"
#include "files/SorCodec/LandmarkCollection.h"
#include "files/SorCodec/LinkParameters.h"
#include "files/SorCodec/PulseWidthInfo.h"
#include "files/SorCodec/PulseWidthInfoCollection.h"
#include "files/SorCodec/ScaleFactor.h"
#include "files/SorCodec/ScaleFactorCollection.h"
#include "files/SorCodec/SorCodecData.h"
#include "files/SorCodec/ProprietaryObject.h"
#include "files/SorCodec/SuppliersParameters.h"
#include "files/SorCodec/WindowCoordinates.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

// Builds one row of kClasses. The CLSID and the factory both come from T, so a row cannot pair one
// class's identifier with another's factory. The texts are given by hand and share one type, so
// the compiler does not notice if the two ProgIDs or the description change places. They are kept
// as views, which suits string literals; a temporary string would leave the row dangling. With
// "Both", COM can create the object in the caller's own apartment, single- or multithreaded;
// "Apartment", passed for four of the classes, ties it to a single-threaded one.
template <class T>
constexpr server::ClassEntry classEntry(std::string_view progId, std::string_view versionIndependentProgId,
    std::string_view description, std::string_view threadingModel = "Both")
{
    // The values go in by position, so their order must follow the members of server::ClassEntry.
    // getClassObject is named here, not called: the row keeps the function for T, and the factory
    // runs only when a class object is asked for.
    return { T::kClsid, progId, versionIndependentProgId, description, threadingModel, true,
        ClassFactory<T>::getClassObject };
}

// Two ProgIDs are cut short and the landmark's is spelt "LandMark": clients create them by these names.
const server::ClassEntry kClasses[] = {
    classEntry<CSorCodecData>("RERA.SorCodec.SorCodecData.1", "RERA.SorCodec.SorCodecData", "SorCodecData Class"),
    classEntry<CGeneralParameters>("RERA.SorCodec.GeneralParameters.1", "RERA.SorCodec.GeneralParameters",
        "GeneralParameters Class"),
    classEntry<CSuppliersParameters>("RERA.SorCodec.SuppliersParameters.1", "RERA.SorCodec.SuppliersParameters",
        "SuppliersParameters Class"),
    classEntry<CFixedParameters>("RERA.SorCodec.FixedParameters.1", "RERA.SorCodec.FixedParameters",
        "FixedParameters Class"),
    classEntry<CKeyEvents>("RERA.SorCodec.KeyEvents.1", "RERA.SorCodec.KeyEvents", "KeyEvents Class"),
    classEntry<CKeyEvent>("RERA.SorCodec.KeyEvent.1", "RERA.SorCodec.KeyEvent", "KeyEvent Class"),
    classEntry<CLinkParameters>("RERA.SorCodec.LinkParameters.1", "RERA.SorCodec.LinkParameters",
        "LinkParameters Class"),
    classEntry<CLandmark>("RERA.SorCodec.LandMark.1", "RERA.SorCodec.LandMark", "LandMark Class"),
    classEntry<CLandmarkCollection>("RERA.SorCodec.LandmarkCollection.1", "RERA.SorCodec.LandmarkCollection",
        "LandmarkCollection Class", "Apartment"),
    classEntry<CDataPoints>("RERA.SorCodec.DataPoints.1", "RERA.SorCodec.DataPoints", "DataPoints Class"),
    classEntry<CScaleFactor>("RERA.SorCodec.ScaleFactor.1", "RERA.SorCodec.ScaleFactor", "ScaleFactor Class",
        "Apartment"),
    classEntry<CScaleFactorCollection>("RERA.SorCodec.ScaleFactorCollecti.1", "RERA.SorCodec.ScaleFactorCollection",
        "ScaleFactorCollection Class"),
    classEntry<CPulseWidthInfo>("RERA.SorCodec.PulseWidthInfo.1", "RERA.SorCodec.PulseWidthInfo",
        "PulseWidthInfo Class", "Apartment"),
    classEntry<CPulseWidthInfoCollection>("RERA.SorCodec.PulseWidthInfoCollecti.1",
        "RERA.SorCodec.PulseWidthInfoCollection", "PulseWidthInfoCollection Class"),
    classEntry<CWindowCoordinates>("RERA.SorCodec.WindowCoordinates.1", "RERA.SorCodec.WindowCoordinates",
        "WindowCoordinates Class", "Apartment"),
    classEntry<CSpecialProprietary>("RERA.SorCodec.SpecialProprietary.1", "RERA.SorCodec.SpecialProprietary",
        "SpecialProprietary Class"),
    classEntry<CCheckSum>("RERA.SorCodec.CheckSum.1", "RERA.SorCodec.CheckSum", "CheckSum Class"),
};

// The 1 and 0 are the library's version and go with the "1.0" in the description; change them
// together.
const server::TypeLibEntry kTypeLib { LIBID_SorCodec, 1, 0, "SorCodec 1.0 Type Library" };

} // namespace

// Stands after the unnamed namespace because kClasses and kTypeLib are visible in this source file
// only. No class count is passed, so a class added to the table needs no change on this line. The
// module given is the one that serverModule() returns to its other callers, so they all work on
// the same counts.
DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, SorCodecModule::serverModule())
