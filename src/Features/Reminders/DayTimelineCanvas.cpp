#include "Features/Reminders/DayTimelineCanvas.h"

#include "Features/Reminders/DayTimelinePresentation.h"

#include <QPainter>
#include <QPainterPath>

DayTimelineCanvas::DayTimelineCanvas(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void DayTimelineCanvas::setPresentation(DayTimelinePresentation *presentation)
{
    if (m_presentation == presentation)
        return;
    disconnect(m_connection);
    m_presentation = presentation;
    if (presentation)
        m_connection = connect(presentation, &DayTimelinePresentation::changed, this, [this] { update(); });
    emit presentationChanged();
    update();
}

void DayTimelineCanvas::setTrackColor(const QColor &color)
{
    if (m_track == color)
        return;
    m_track = color;
    emit colorsChanged();
    update();
}

void DayTimelineCanvas::setElapsedColor(const QColor &color)
{
    if (m_elapsed == color)
        return;
    m_elapsed = color;
    emit colorsChanged();
    update();
}

void DayTimelineCanvas::paint(QPainter *painter)
{
    if (!m_presentation || !m_presentation->hasSpan())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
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
    painter->drawRoundedRect(QRectF(0, 29, width(), 2), 1, 1);
    const double elapsed = m_presentation->elapsedWidth();
    if (elapsed > 0) {
        painter->setBrush(m_elapsed);
        painter->drawRoundedRect(QRectF(0, 29, elapsed, 2), 1, 1);
    }
}
