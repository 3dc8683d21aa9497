/*
 * Converts an OLE day count through Unix seconds to local time and formats it with the default
 * locale.
 */
#include "app/SheetPress/ReportCalls.h"

#include "app/Duve/core/LocalTimeTexts.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace shp {

std::string LocalDateText(double date, bool withTime)
{
    if (!std::isfinite(date) || date <= 0.0)
        return {};
    // 25569 is the OLE day number of the Unix epoch, so 25570.5 becomes 1.5 days, or 129600
    // seconds.
    const qint64 seconds = std::llround((date - 25569.0) * 86400.0);
    const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toLocalTime();
    const QLocale locale;
    QString text = locale.toString(local.date(), QLocale::ShortFormat);
    if (!withTime)
        return text.toStdString();
    return text.toStdString() + " (" + locale.toString(local.time(), QLocale::ShortFormat).toStdString() + " "
        + FormatTimeZoneOffset(date) + ")";
}

} // namespace shp
