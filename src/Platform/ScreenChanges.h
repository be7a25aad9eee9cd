#pragma once

#include "Platform/NextTurnCall.h"

#include <QObject>

class QScreen;

// Tells when anything the notch surfaces measure of the screens may have
// changed: a screen added or removed, the primary screen changed, or a
// screen's frame, visible frame or scale changed (a new resolution, a new
// arrangement, a panel or dock reserving other room). A burst of such changes
// (one reconfiguration moves several of them at once) is told once, after
// the event loop has taken them all in.
class ScreenChanges : public QObject
{
    Q_OBJECT

public:
    explicit ScreenChanges(QObject *parent = nullptr);

signals:
    void changed();

private:
    void watch(QScreen *screen);
    // Queued, so that a reconfiguration's geometry, visible-frame and
    // primary changes have all arrived before anyone measures again.
    void noteChange() { m_changed.request(); }

    NextTurnCall m_changed { this, [this] { emit changed(); } };
};
