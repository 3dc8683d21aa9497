#include "platform/framework/CGdiObject.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
