#include "Domain/FocusMenuText.h"

#include <QCoreApplication>

#include <cmath>

namespace FocusMenuText {

QString of(const FocusSession &session, const QDateTime &at)
{
    if (session.phase == FocusSession::Phase::Ready)
        return QCoreApplication::translate("FocusMenuText", "Ready for round %1").arg(session.round + 1);
    const qint64 minutes = qint64(std::ceil(std::min(session.remaining(at), 1e15) / 60.0));
    const QString label = session.isPaused() ? QCoreApplication::translate("FocusMenuText", "Paused")
                                             : FocusSession::label(session.phase);
    return QCoreApplication::translate("FocusMenuText", "%1: %2 min left").arg(label).arg(minutes);
}

} // namespace FocusMenuText
