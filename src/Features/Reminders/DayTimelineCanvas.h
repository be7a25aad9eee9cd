#pragma once

#include "Features/Reminders/DayTimelinePresentation.h"
#include "Features/Reminders/DotStamps.h"

#include <QAbstractAnimation>
#include <QColor>
#include <QHash>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The timeline's drawing: the striped bands, the track with its elapsed part
// and every dot, painted from the presentation in one texture, where an item
// per dot made a busy day hundreds of items. It finds the dot under the
// pointer itself: the dot grows while hovered, its tooltip text is
// `hoveredTooltip`, and a click on it opens its details (`showsDetails`).
// The hovered and the open dot are known by their date, so they stay while a
// dot with that date stays in the day. Changes of a dot's size and opacity
// (emphasis, state) ease over 0.15 s, the hover growth over 0.12 s.
//
// The canvas reaches `overhang` past the timeline on either side, so that
// the dots at the ends are drawn and found whole; `hoveredX` and `detailsX`
// are in the timeline's points.
class DayTimelineCanvas : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DayTimelinePresentation *presentation READ presentation WRITE setPresentation NOTIFY
            presentationChanged)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor elapsedColor READ elapsedColor WRITE setElapsedColor NOTIFY colorsChanged)
    // Dots: done, coming (and coming while its reminder is highlighted),
    // missed (a fill with an edge).
    Q_PROPERTY(QColor doneColor READ doneColor WRITE setDoneColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor comingColor READ comingColor WRITE setComingColor NOTIFY colorsChanged)
    Q_PROPERTY(
        QColor strongComingColor READ strongComingColor WRITE setStrongComingColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor missedFillColor READ missedFillColor WRITE setMissedFillColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor missedEdgeColor READ missedEdgeColor WRITE setMissedEdgeColor NOTIFY colorsChanged)
    Q_PROPERTY(double overhang READ overhang CONSTANT)
    Q_PROPERTY(bool hasHovered READ hasHovered NOTIFY hoveredChanged)
    Q_PROPERTY(double hoveredX READ hoveredX NOTIFY hoveredChanged)
    Q_PROPERTY(QString hoveredTooltip READ hoveredTooltip NOTIFY hoveredChanged)
    Q_PROPERTY(bool showsDetails READ showsDetails NOTIFY detailsChanged)
    Q_PROPERTY(double detailsX READ detailsX NOTIFY detailsChanged)
    Q_PROPERTY(QString detailsTime READ detailsTime NOTIFY detailsChanged)
    // [{ title, state, word }], one per reminder of the open dot.
    Q_PROPERTY(QVariantList detailsMembers READ detailsMembers NOTIFY detailsChanged)

public:
    static constexpr double hoverScale = 1.3;
    static constexpr double missedLineWidth = 1.5;
    static constexpr int emphasisMs = 150;
    static constexpr int hoverMs = 120;

    explicit DayTimelineCanvas(QQuickItem *parent = nullptr);

    DayTimelinePresentation *presentation() const { return m_presentation; }
    void setPresentation(DayTimelinePresentation *presentation);
    QColor trackColor() const { return m_track; }
    void setTrackColor(const QColor &color) { setColor(m_track, color); }
    QColor elapsedColor() const { return m_elapsed; }
    void setElapsedColor(const QColor &color) { setColor(m_elapsed, color); }
    QColor doneColor() const { return m_done; }
    void setDoneColor(const QColor &color) { setColor(m_done, color); }
    QColor comingColor() const { return m_coming; }
    void setComingColor(const QColor &color) { setColor(m_coming, color); }
    QColor strongComingColor() const { return m_strongComing; }
    void setStrongComingColor(const QColor &color) { setColor(m_strongComing, color); }
    QColor missedFillColor() const { return m_missedFill; }
    void setMissedFillColor(const QColor &color) { setColor(m_missedFill, color); }
    QColor missedEdgeColor() const { return m_missedEdge; }
    void setMissedEdgeColor(const QColor &color) { setColor(m_missedEdge, color); }
    static double overhang() { return DayTimelinePresentation::hitRadius; }

    bool hasHovered() const { return m_hovered.has_value(); }
    double hoveredX() const;
    QString hoveredTooltip() const;
    bool showsDetails() const { return m_details.has_value(); }
    double detailsX() const;
    QString detailsTime() const;
    QVariantList detailsMembers() const;
    // The popover went away (Escape, a click elsewhere).
    Q_INVOKABLE void closeDetails();

    // How a dot is drawn, before the hover growth.
    struct Look
    {
        double diameter = 0;
        double opacity = 1;
    };
    static Look lookOf(const DayTimelinePresentation::Mark &mark);

    void paint(QPainter *painter) override;

signals:
    void presentationChanged();
    void colorsChanged();
    void hoveredChanged();
    void detailsChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

private:
    // The canvas's clock: the animation time that has passed while dots
    // eased. It runs on the animation timer, as every other motion of the
    // window does (the display's frames; a test's own animation clock), and
    // stands still while nothing eases.
    class Frames : public QAbstractAnimation
    {
    public:
        explicit Frames(DayTimelineCanvas &canvas)
            : m_canvas(canvas)
        { }
        int duration() const override { return -1; }
        qint64 now() const { return m_passed + (state() == Running ? currentTime() : 0); }
        void begin();
        void end();

    protected:
        void updateCurrentTime(int) override { m_canvas.step(); }

    private:
        DayTimelineCanvas &m_canvas;
        qint64 m_passed = 0;
    };

    // A value easing from `from` to `to` (ease-out) from `start` on the
    // canvas's clock.
    struct Motion
    {
        double from = 0;
        double to = 0;
        qint64 start = 0;
        int duration = 0;

        double at(qint64 ms) const;
        bool done(qint64 ms) const { return ms >= start + duration; }
    };
    struct DotMotion
    {
        std::optional<Motion> diameter;
        std::optional<Motion> opacity;
        std::optional<Motion> scale;
    };

    void setColor(QColor &member, const QColor &color);
    // Paints again now, or when the canvas next shows.
    void redraw();
    void presentationUpdated();
    // The mark under a point of the canvas, or -1.
    int markAt(const QPointF &position) const;
    void hover(const QPointF &position);
    void setHovered(std::optional<qint64> key);
    int indexOf(std::optional<qint64> key) const;
    // The dot's current size, opacity and growth, its motions included.
    Look currentLook(const DayTimelinePresentation::Mark &mark, double *scale) const;
    // A motion from `from` to `to`, or none when there is nothing to ease;
    // `running` goes on when it already heads for `to`.
    std::optional<Motion> ease(const std::optional<Motion> &running, double from, double to, int ms) const;
    void setMotions(QHash<qint64, DotMotion> motions);
    void step();
    bool animates() const;

    QPointer<DayTimelinePresentation> m_presentation;
    QMetaObject::Connection m_connection;
    QMetaObject::Connection m_emphasisConnection;
    QColor m_track;
    QColor m_elapsed;
    QColor m_done;
    QColor m_coming;
    QColor m_strongComing;
    QColor m_missedFill;
    QColor m_missedEdge;

    // The marks last drawn from, to tell which dots changed look.
    QList<DayTimelinePresentation::Mark> m_marks;
    // Keys (dot dates) of the hovered, the pressed and the open dot.
    std::optional<qint64> m_hovered;
    std::optional<qint64> m_pressed;
    std::optional<qint64> m_details;
    QHash<qint64, DotMotion> m_motions;
    Frames m_frames { *this };
    bool m_redrawWhenShown = false;
    DotStamps m_stamps;
};
