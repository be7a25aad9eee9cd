#pragma once

#include "Features/Reminders/DotStamps.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Today's beads painted in one texture, laid out as TodayBeadsLayout says
// for the item's width: "done" filled in `doneColor`, "coming" filled in
// `comingColor`, "missed" a ring in `missedColor`. One item per strip, where
// an item per bead made a busy card hundreds of items. The height it needs
// for its rows is `rowsHeight`.
class TodayBeadsCanvas : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList beads READ beads WRITE setBeads NOTIFY beadsChanged FINAL)
    Q_PROPERTY(QColor doneColor READ doneColor WRITE setDoneColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor comingColor READ comingColor WRITE setComingColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor missedColor READ missedColor WRITE setMissedColor NOTIFY colorsChanged)
    Q_PROPERTY(double rowsHeight READ rowsHeight NOTIFY layoutChanged)

public:
    static constexpr double missedLineWidth = 1.5;

    explicit TodayBeadsCanvas(QQuickItem *parent = nullptr);

    QStringList beads() const { return m_beads; }
    void setBeads(const QStringList &beads);
    QColor doneColor() const { return m_done; }
    void setDoneColor(const QColor &color);
    QColor comingColor() const { return m_coming; }
    void setComingColor(const QColor &color);
    QColor missedColor() const { return m_missed; }
    void setMissedColor(const QColor &color);
    double rowsHeight() const;

    // Where bead `index` of `count` sits in a strip `width` wide.
    static QRectF beadRect(double width, int count, int index);

    void paint(QPainter *painter) override;

signals:
    void beadsChanged();
    void colorsChanged();
    void layoutChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void setColor(QColor &member, const QColor &color);

    QStringList m_beads;
    QColor m_done;
    QColor m_coming;
    QColor m_missed;
    DotStamps m_stamps;
};
