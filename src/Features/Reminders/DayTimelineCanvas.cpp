/*
 * Paints the timeline's bands, track and dots from a DayTimelinePresentation into one texture, and
 * keeps track of which dot is hovered, pressed and open. presentationUpdated compares the new
 * marks with `m_marks` and builds per-dot diameter and opacity motions, and setHovered adds scale
 * motions. setMotions stores them and starts the Frames clock, whose ticks call step to drop
 * finished motions and redraw. currentLook combines a mark's resting look from lookOf with any
 * running motion at the clock's time, and paint uses it for every dot. While the item is hidden,
 * motions are dropped and redraws wait until it shows again.
 */
#include "Features/Reminders/DayTimelineCanvas.h"

#include "Features/Reminders/DayTimelinePresentation.h"
#include "Shared/Appearance.h"

#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <utility>

using Mark = DayTimelinePresentation::Mark;

DayTimelineCanvas::DayTimelineCanvas(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
}

void DayTimelineCanvas::Frames::begin()
{
    // Only a stopped clock is started, so a run in progress keeps its current time and now() never
    // jumps back.
    if (state() != Running)
        start();
}

void DayTimelineCanvas::Frames::end()
{
    // Each run starts its current time at zero: what it played stays.
    m_passed = now();
    // Once stopped, now() returns `m_passed` alone, so the clock stands still between runs and
    // resumes from there.
    stop();
}

// Both `changed` and `emphasisChanged` lead to presentationUpdated. Clearing `m_marks` first means
// no dot of the new presentation is matched with an old one, so its dots appear at rest instead of
// easing.
void DayTimelineCanvas::setPresentation(DayTimelinePresentation *presentation)
{
    if (m_presentation == presentation)
        return;
    disconnect(m_connection);
    disconnect(m_emphasisConnection);
    m_presentation = presentation;
    m_marks.clear();
    m_motions.clear();
    if (presentation) {
        m_connection = connect(
            presentation, &DayTimelinePresentation::changed, this, &DayTimelineCanvas::presentationUpdated);
        m_emphasisConnection = connect(presentation, &DayTimelinePresentation::emphasisChanged, this,
            &DayTimelineCanvas::presentationUpdated);
    }
    emit presentationChanged();
    presentationUpdated();
}

// Shared by all seven colour setters: any of them emits the one `colorsChanged` and repaints.
void DayTimelineCanvas::setColor(QColor &member, const QColor &color)
{
    if (member == color)
        return;
    member = color;
    emit colorsChanged();
    redraw();
}

void DayTimelineCanvas::redraw()
{
    // A canvas out of sight (its header scrolled away) would still paint
    // every dot at each change; it paints once it shows again instead.
    if (isVisible())
        update();
    else
        m_redrawWhenShown = true;
}

void DayTimelineCanvas::itemChange(ItemChange change, const ItemChangeData &value)
{
    // The base class handles every change first; only visibility matters here.
    QQuickPaintedItem::itemChange(change, value);
    if (change != ItemVisibleHasChanged)
        return;
    if (!value.boolValue) {
        // Nobody sees the dots ease: they stand where they were heading.
        if (!m_motions.isEmpty()) {
            m_motions.clear();
            m_frames.end();
            // Dots left mid-motion were never repainted at rest, so that paint is owed to the next
            // showing.
            m_redrawWhenShown = true;
        }
        return;
    }
    // std::exchange clears the flag and returns its old value, so a showing requests at most one
    // paint, and only if one was missed.
    if (std::exchange(m_redrawWhenShown, false))
        update();
}

// Coming dots are 7 when strong and 5 otherwise; done and missed dots are 10 when strong and 8
// otherwise. Faded dots keep the normal diameter but drop to 0.2 opacity.
DayTimelineCanvas::Look DayTimelineCanvas::lookOf(const Mark &mark)
{
    const bool strong = mark.emphasis == DayTimelinePresentation::Emphasis::Strong;
    const bool coming = mark.state == TodayAlerts::State::Coming;
    return { coming ? (strong ? 7.0 : 5.0) : (strong ? 10.0 : 8.0),
        mark.emphasis == DayTimelinePresentation::Emphasis::Faded ? 0.2 : 1.0 };
}

// Quadratic ease-out. Halfway through, progress 0.5 gives eased 0.75, so a diameter going from 5
// to 7 stands at 6.5. A zero duration, or a time at or past the end, gives `to`; the clamp holds
// times before `start` at `from`.
double DayTimelineCanvas::Motion::at(qint64 ms) const
{
    if (duration <= 0 || ms >= start + duration)
        return to;
    const double progress = std::clamp(double(ms - start) / duration, 0.0, 1.0);
    const double eased = 1 - (1 - progress) * (1 - progress);
    return from + (to - from) * eased;
}

// With reduced motion, ease returns no motion, so every change of look or hover lands at once.
bool DayTimelineCanvas::animates() const
{
    return !Appearance::instance()->reducesMotion();
}

std::optional<DayTimelineCanvas::Motion> DayTimelineCanvas::ease(
    const std::optional<Motion> &running, double from, double to, int ms) const
{
    // A motion already on its way there goes on as it is.
    if (running && running->to == to && !running->done(m_frames.now()))
        return running;
    // If there is nothing to cover, or motion is off, the dot shows its resting look, as
    // currentLook falls back to lookOf.
    if (from == to || !animates())
        return std::nullopt;
    return Motion { from, to, m_frames.now(), ms };
}

// The set replaces the old one whole. A hidden canvas keeps none, so no clock runs behind it. An
// empty set leaves a running clock to be stopped at its next step.
void DayTimelineCanvas::setMotions(QHash<qint64, DotMotion> motions)
{
    m_motions = std::move(motions);
    if (!isVisible())
        m_motions.clear();
    if (!m_motions.isEmpty())
        m_frames.begin();
}

// The resting scale is hoverScale for the hovered dot and 1 otherwise; each running motion
// overrides just its own field. `scale` must not be null.
DayTimelineCanvas::Look DayTimelineCanvas::currentLook(const Mark &mark, double *scale) const
{
    Look look = lookOf(mark);
    *scale = m_hovered == mark.key ? hoverScale : 1.0;
    const auto found = m_motions.constFind(mark.key);
    if (found == m_motions.constEnd())
        return look;
    const qint64 now = m_frames.now();
    if (found->diameter)
        look.diameter = found->diameter->at(now);
    if (found->opacity)
        look.opacity = found->opacity->at(now);
    if (found->scale)
        *scale = found->scale->at(now);
    return look;
}

// Called on every clock tick. Finished motions are dropped so the dot falls back to its resting
// look, entries with no motion left are erased, and the clock stops once none remain.
void DayTimelineCanvas::step()
{
    const qint64 now = m_frames.now();
    for (auto it = m_motions.begin(); it != m_motions.end();) {
        DotMotion &motion = it.value();
        // Loops over pointers to the three optional motions so that each can be reset in place.
        for (std::optional<Motion> *one : { &motion.diameter, &motion.opacity, &motion.scale }) {
            if (*one && (*one)->done(now))
                one->reset();
        }
        if (!motion.diameter && !motion.opacity && !motion.scale)
            it = m_motions.erase(it);
        else
            ++it;
    }
    if (m_motions.isEmpty())
        m_frames.end();
    redraw();
}

void DayTimelineCanvas::presentationUpdated()
{
    const QList<Mark> marks = m_presentation ? m_presentation->marks() : QList<Mark>();
    // The presentation returns its cached list and the copy shares its data. The same data pointer
    // therefore means the marks have not been rebuilt, and no look can have changed.
    if (marks.constData() != m_marks.constData()) {
        // Both lists run in time order: walk them side by side and ease the
        // dots that stay but change their look from where they stand now.
        // Motions of dots that are gone go with them.
        QHash<qint64, DotMotion> motions;
        auto before = m_marks.cbegin();
        for (const Mark &mark : marks) {
            // A merge walk over ascending keys. With old keys 10, 20, 30 and new keys 20, 40, key
            // 20 is eased, and key 40 is new and gets no motion.
            while (before != m_marks.cend() && before->key < mark.key)
                ++before;
            if (before == m_marks.cend() || before->key != mark.key)
                continue;
            double scale = 1;
            // The start value comes from the old mark with its running motions, so a dot caught
            // mid-ease carries on from where it stands.
            const Look was = currentLook(*before, &scale);
            const Look next = lookOf(mark);
            // value() gives an empty DotMotion for a dot with no motion; an existing hover scale
            // motion is kept this way.
            DotMotion motion = m_motions.value(mark.key);
            motion.diameter = ease(motion.diameter, was.diameter, next.diameter, emphasisMs);
            motion.opacity = ease(motion.opacity, was.opacity, next.opacity, emphasisMs);
            if (motion.diameter || motion.opacity || motion.scale)
                motions.insert(mark.key, motion);
        }
        setMotions(std::move(motions));
        // Stored only after the motions are built, because the loop compares against the previous
        // list.
        m_marks = marks;
    }
    // A hovered or open dot whose date has left the day is forgotten.
    if (m_hovered && indexOf(m_hovered) < 0)
        m_hovered.reset();
    if (m_details && indexOf(m_details) < 0)
        m_details.reset();
    // Texts and places of the hovered and the open dot may have changed.
    emit hoveredChanged();
    emit detailsChanged();
    redraw();
}

// -1 when there is no key, no presentation, or no mark with that key.
int DayTimelineCanvas::indexOf(std::optional<qint64> key) const
{
    return key && m_presentation ? m_presentation->indexOf(*key) : -1;
}

int DayTimelineCanvas::markAt(const QPointF &position) const
{
    if (!m_presentation)
        return -1;
    // Canvas coordinates start `overhang` to the left of the timeline, so the point is shifted
    // into the presentation's coordinates.
    return m_presentation->markAt(position - QPointF(overhang(), 0));
}

double DayTimelineCanvas::hoveredX() const
{
    const int index = indexOf(m_hovered);
    // The presentation's x, in the timeline's points, without the overhang.
    return index >= 0 ? m_presentation->marks().at(index).x : 0;
}

QString DayTimelineCanvas::hoveredTooltip() const
{
    const int index = indexOf(m_hovered);
    return index >= 0 ? m_presentation->tooltipAt(index) : QString();
}

double DayTimelineCanvas::detailsX() const
{
    const int index = indexOf(m_details);
    return index >= 0 ? m_presentation->marks().at(index).x : 0;
}

QString DayTimelineCanvas::detailsTime() const
{
    const int index = indexOf(m_details);
    return index >= 0 ? m_presentation->timeAt(index) : QString();
}

QVariantList DayTimelineCanvas::detailsMembers() const
{
    const int index = indexOf(m_details);
    return index >= 0 ? m_presentation->membersAt(index) : QVariantList();
}

void DayTimelineCanvas::closeDetails()
{
    if (!m_details)
        return;
    m_details.reset();
    emit detailsChanged();
}

// A new hover target gives both the left and the entered dot a scale motion.
void DayTimelineCanvas::setHovered(std::optional<qint64> key)
{
    if (m_hovered == key)
        return;
    // The dot left shrinks back and the one entered grows, each from the
    // size it has now.
    QHash<qint64, DotMotion> motions = m_motions;
    for (const std::optional<qint64> &one : { m_hovered, key }) {
        const int index = indexOf(one);
        if (index < 0)
            continue;
        double scale = 1;
        // Only the scale is read here; it must be taken while `m_hovered` still holds the old key,
        // since it sets the resting scale.
        currentLook(m_presentation->marks().at(index), &scale);
        DotMotion &motion = motions[*one];
        // No running motion is passed, so each dot starts afresh from its current scale. Leaving a
        // dot that has grown to 1.15 shrinks it from 1.15 to 1.0 over hoverMs.
        motion.scale = ease(std::nullopt, scale, one == key ? hoverScale : 1.0, hoverMs);
        // operator[] inserted an empty entry for a dot without motions; it is removed again when
        // easing gave nothing.
        if (!motion.diameter && !motion.opacity && !motion.scale)
            motions.remove(*one);
    }
    m_hovered = key;
    setMotions(std::move(motions));
    emit hoveredChanged();
    redraw();
}

void DayTimelineCanvas::hover(const QPointF &position)
{
    const int index = markAt(position);
    setHovered(index >= 0 ? std::optional(m_presentation->marks().at(index).key) : std::nullopt);
}

void DayTimelineCanvas::hoverEnterEvent(QHoverEvent *event)
{
    hover(event->position());
}

void DayTimelineCanvas::hoverMoveEvent(QHoverEvent *event)
{
    hover(event->position());
}

void DayTimelineCanvas::hoverLeaveEvent(QHoverEvent *)
{
    setHovered(std::nullopt);
}

void DayTimelineCanvas::mousePressEvent(QMouseEvent *event)
{
    const int index = markAt(event->position());
    if (index < 0) {
        // Between the dots the click belongs to what lies below.
        event->ignore();
        return;
    }
    // The event stays accepted, so the release comes to this item as well.
    m_pressed = m_presentation->marks().at(index).key;
}

void DayTimelineCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    // A click counts only when the press and the release fall on the same dot; the pressed key is
    // cleared either way.
    const std::optional<qint64> pressed = m_pressed;
    m_pressed.reset();
    const int index = markAt(event->position());
    if (!pressed || index < 0 || m_presentation->marks().at(index).key != *pressed)
        return;
    m_details = pressed;
    emit detailsChanged();
}

void DayTimelineCanvas::mouseUngrabEvent()
{
    // A lost grab cancels the press, so no later release can open details.
    m_pressed.reset();
}

void DayTimelineCanvas::paint(QPainter *painter)
{
    if (!m_presentation || !m_presentation->hasSpan())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // From here on, the presentation's coordinates are used unchanged.
    painter->translate(overhang(), 0);
    const double width = m_presentation->width();
    // Each band's stripes are clipped to its rounded rectangle; save and restore keep the clip
    // from reaching the track and dots.
    for (const DayTimelinePresentation::Band &band : m_presentation->bands()) {
        painter->save();
        QPainterPath clip;
        clip.addRoundedRect(band.clip, 4, 4);
        painter->setClipPath(clip);
        painter->setPen(QPen(m_track, 2));
        painter->drawLines(band.stripes);
        painter->restore();
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_track);
    // The full track is drawn first and the elapsed part on top of it, both 2 points high at y 29.
    painter->drawRoundedRect(QRectF(0, 29, width, 2), 1, 1);
    const double elapsed = m_presentation->elapsedWidth();
    if (elapsed > 0) {
        painter->setBrush(m_elapsed);
        painter->drawRoundedRect(QRectF(0, 29, elapsed, 2), 1, 1);
    }

    DotStamps::Painting dots(m_stamps, painter);
    for (const Mark &mark : m_presentation->marks()) {
        double scale = 1;
        const Look look = currentLook(mark, &scale);
        const double diameter = look.diameter * scale;
        // Opacity is set for each dot and put back to 1 once all dots are drawn.
        painter->setOpacity(look.opacity);
        switch (mark.state) {
        case TodayAlerts::State::Missed:
            // The edge grows with the dot.
            dots.draw({ mark.x, DayTimelinePresentation::dotY },
                { m_missedFill, m_missedEdge, diameter, missedLineWidth * scale });
            break;
        case TodayAlerts::State::Done:
            dots.draw({ mark.x, DayTimelinePresentation::dotY }, { m_done, {}, diameter, 0 });
            break;
        case TodayAlerts::State::Coming:
            dots.draw({ mark.x, DayTimelinePresentation::dotY },
                { mark.emphasis == DayTimelinePresentation::Emphasis::Strong ? m_strongComing : m_coming, {},
                    diameter, 0 });
            break;
        }
    }
    painter->setOpacity(1);
}
