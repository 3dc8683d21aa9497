#pragma once
// The two 16 x 16 pictures of the indicator, in the colours of the 16-colour palette: a battery
// and a mains plug.

#include "platform/activex/OleObjects.h"

ComPtr<IPictureDisp> BatteryIcon();
ComPtr<IPictureDisp> PlugIcon();
