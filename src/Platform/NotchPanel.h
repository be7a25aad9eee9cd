#pragma once

#include <QQuickWindow>
#include <QRegion>

// The window of a notch surface: frameless, override-redirect (the window
// manager neither decorates, moves nor focuses it), never taking keyboard
// focus, translucent, and kept above other windows, full-screen ones
// included. Clicks outside the card pass to the window beneath through the X
// input shape; where no compositing manager runs, the window's X bounding
// shape follows the card too, so that its transparent margins do not show
// black.
class NotchPanel : public QQuickWindow
{
    Q_OBJECT

public:
    // Stacking among notch panels: the alert covers the live pill.
    enum class Level { LivePill = 26, Alert = 27 };

    explicit NotchPanel(Level level, QWindow *parent = nullptr);
    ~NotchPanel() override;

    Level level() const { return m_level; }
    // Shows the panel at exactly `frame` (desktop coordinates) above every
    // other window, and checks again whether a compositing manager runs.
    // QWindow::hide() takes it off the screen.
    void placeAt(const QRect &frame);

    // The card's outline, in window coordinates: the only part that takes the
    // pointer, and, without a compositing manager, the only part drawn.
    void setCardRegion(const QRegion &region);
    QRegion cardRegion() const { return m_card; }
    // Whether the window's bounding shape is cut to the card.
    bool isShaped() const { return m_shaped; }
    // Whether a compositing manager owns the screen's _NET_WM_CM_Sn selection.
    // False off X11.
    static bool compositorRuns();
    // Raises every shown panel above the application's other windows, the
    // alert above the live pill. For a window brought forward while it has
    // the keyboard already: taking the keyboard raises the panels again, but
    // no focus change comes then.
    static void raiseAll();

signals:
    // The pointer entered, left or moved over the panel.
    void pointerMoved();

protected:
    bool event(QEvent *event) override;

private:
    void applyShapes();

    Level m_level;
    QRegion m_card;
    bool m_shaped = false;
};
