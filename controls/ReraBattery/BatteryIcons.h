#pragma once
// The two 16 x 16 pictures of the indicator, in the colours of the 16-colour palette: a battery
// and a mains plug.

#include <QImage>

QImage BatteryIconImage();
QImage PlugIconImage();
