#pragma once
// A logical font and the Qt font it is realised as at a given device height. The faces the
// software names are mapped to metric-compatible Liberation faces, so that layouts computed from
// text metrics come out as on Windows. The symbol face Marlett, which draws arrows and marks at
// digits and letters, is drawn with the same symbols from DejaVu Sans.

#include "platform/gdi/GdiObject.h"

#include <QFont>

class GdiFont : public GdiObject {
public:
    explicit GdiFont(const LOGFONTW& logFont);

    const LOGFONTW& logFont() const { return m_logFont; }
    // The Qt font for a device whose vertical scale (device units per logical unit) is given.
    QFont realise(double scaleY) const;

    static QString familyFor(const LOGFONTW& logFont);
    // The text as drawn and measured in this font: a symbol face's characters become the
    // symbols they show; any other face's text is unchanged.
    QString shown(const QString& text) const;

private:
    LOGFONTW m_logFont;
};
