// The server entry points of XInfoStrip and what it registers: the bar. Its panels come only from
// the bar.

#include "controls/XInfoStrip/CXInfoStrip.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

using xinfostrip::CXInfoStrip;

const server::ClassEntry kClasses[] = {
    {xinfostrip::CLSID_XInfoStrip, "XInfoStripLib.XInfoStrip", "", "XInfoStrip", "Apartment", true,
        ClassFactory<CXInfoStrip>::getClassObject},
};

const server::TypeLibEntry kTypeLib{xinfostrip::LIBID_XInfoStripLib, 1, 0, "XInfoStripLib"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, xinfostrip::XInfoStripObject::serverModule())
