// The server entry points of TraceTranscoder and what it registers.

#include "files/TraceTranscoder/CTraceTranscoder.h"
#include "files/TraceTranscoder/DuveTracePermission.h"
#include "files/TraceTranscoder/ReceiveFibersBoxFile.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

// A row gives the class id, the versioned and the plain ProgID, a description, the threading model
// and the function that hands out the class object. A Both class is created in its caller's
// apartment, an Apartment one in a single-threaded apartment.
const server::ClassEntry kClasses[] = {
    { CLSID_TraceTranscoder, "Rera.TraceTranscoder.TraceTranscoder.1", "Rera.TraceTranscoder.TraceTranscoder",
        "RERA TraceTranscoder Class", "Both", true, ClassFactory<CTraceTranscoder>::getClassObject },
    { CLSID_DuveTracePermission, "Rera.TraceTranscoder.DuveTracePermission.1",
        "Rera.TraceTranscoder.DuveTracePermission", "DuveTracePermission Class", "Apartment", true,
        ClassFactory<CDuveTracePermission>::getClassObject },
    { CLSID_ReceiveFibersBoxFile, "Rera.TraceTranscoder.ReceiveFibersBoxFile.1",
        "Rera.TraceTranscoder.ReceiveFibersBoxFile", "RERA TraceTranscoder ReceiveFibersBoxFile Class", "Both", true,
        ClassFactory<CReceiveFibersBoxFile>::getClassObject },
};

// The two numbers are the library's major and minor version, 1.0 as in its name.
const server::TypeLibEntry kTypeLib { LIBID_TraceTranscoder, 1, 0, "RERA TraceTranscoder 1.0 Type Library" };

} // namespace

// Stands outside the unnamed namespace, whose contents have internal linkage.
DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, TranscoderModule::serverModule())
