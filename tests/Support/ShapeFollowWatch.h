#pragma once

#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QStringList>

class NotchShapeItem;
class QQuickWindow;

// Watches a notch panel on a real X display while its card changes size:
// after every frame the window presents, the input shape the X server holds
// for the window (and its bounding shape, where the panel cuts it to the card)
// must be exactly the card's outline as it was drawn in that frame: the notch
// shape over the backdrop's rectangle at that moment. Frames are compared
// where they are presented, so the render loop must run on the GUI thread
// (the software renderer, or the basic loop).
class ShapeFollowWatch : public QObject
{
    Q_OBJECT

public:
    // `backdrop` is the drawn card, `shaped` whether the bounding shape is cut
    // to it too.
    ShapeFollowWatch(QQuickWindow &window, NotchShapeItem &backdrop, bool shaped);

    // Frames compared since the last reset, and those that did not match.
    int frames() const { return m_frames; }
    const QStringList &mismatches() const { return m_mismatches; }
    // The first few mismatches, for a report.
    QString firstMismatches() const;
    void reset();

    // Compares now; the reason in `why` when it does not match.
    bool matchesNow(QString *why = nullptr) const;

    // The card's outline in root coordinates; empty while it is hidden.
    QRegion drawnCard() const;
    // The X server's input or bounding shape of the window, in root
    // coordinates.
    QRegion serverShape(bool bounding) const;

private:
    void framePresented();

    QQuickWindow &m_window;
    QPointer<NotchShapeItem> m_backdrop;
    bool m_shaped;
    int m_frames = 0;
    QStringList m_mismatches;
};
