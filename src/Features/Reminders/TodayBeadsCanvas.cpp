/*
 * Paints a strip of bead states into one texture. beadRect places each bead from
 * TodayBeadsLayout's diameter, spacing and per-row count, paint stamps one dot per bead through
 * DotStamps, and rowsHeight tells where the last bead ends. A change of bead count or of width
 * emits layoutChanged, as both move the layout; a change of states or colours only repaints.
 */
#include "Features/Reminders/TodayBeadsCanvas.h"

#include "Features/Reminders/TodayBeadsLayout.h"

#include <QPainter>

#include <cmath>

TodayBeadsCanvas::TodayBeadsCanvas(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void TodayBeadsCanvas::setBeads(const QStringList &beads)
{
    if (m_beads == beads)
        return;
    // Only the count feeds the layout, so new states for as many beads leave rowsHeight as it was.
    const bool countChanged = m_beads.size() != beads.size();
    m_beads = beads;
    emit beadsChanged();
    if (countChanged)
        emit layoutChanged();
    update();
}

void TodayBeadsCanvas::setColor(QColor &member, const QColor &color)
{
    if (member == color)
        return;
    member = color;
    emit colorsChanged();
    update();
}

void TodayBeadsCanvas::setDoneColor(const QColor &color)
{
    setColor(m_done, color);
}

void TodayBeadsCanvas::setComingColor(const QColor &color)
{
    setColor(m_coming, color);
}

void TodayBeadsCanvas::setMissedColor(const QColor &color)
{
    setColor(m_missed, color);
}

QRectF TodayBeadsCanvas::beadRect(double width, int count, int index)
{
    const double diameter = TodayBeadsLayout::diameterFor(width, count);
    const double spacing = TodayBeadsLayout::spacingFor(diameter);
    const int perRow = TodayBeadsLayout::perRowFor(width, count);
    // Beads fill each row left to right: 20 beads at width 100 are 7 points with 3 of spacing, 10
    // per row, so bead 13 sits at x 30, y 10.
    return { (index % perRow) * (diameter + spacing),
        std::floor(double(index / perRow)) * (diameter + spacing), diameter, diameter };
}

double TodayBeadsCanvas::rowsHeight() const
{
    if (m_beads.isEmpty())
        return 0;
    // The last bead lies on the bottom row, so its bottom edge is the height of all rows; no beads
    // need no height.
    return beadRect(width(), int(m_beads.size()), int(m_beads.size()) - 1).bottom();
}

void TodayBeadsCanvas::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Only the width sets diameter and beads per row, so a height change alone leaves the layout
    // as it is.
    if (newGeometry.width() != oldGeometry.width())
        emit layoutChanged();
}

void TodayBeadsCanvas::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    DotStamps::Painting dots(m_stamps, painter);
    const int count = int(m_beads.size());
    for (int i = 0; i < count; ++i) {
        const QRectF bead = beadRect(width(), count, i);
        const QString &state = m_beads.at(i);
        // A state other than these three paints nothing, leaving that bead's place empty.
        if (state == QLatin1String("missed")) {
            // A ring inside the bead, as a border is.
            dots.draw(bead.center(), { Qt::transparent, m_missed, bead.width(), missedLineWidth });
        } else if (state == QLatin1String("done") || state == QLatin1String("coming")) {
            dots.draw(
                bead.center(), { state == QLatin1String("done") ? m_done : m_coming, {}, bead.width(), 0 });
        }
    }
}
