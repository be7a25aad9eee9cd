#pragma once

#include "Features/Reminders/DayTimelinePresentation.h"

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The timeline's back layer: the striped bands, the track and its elapsed
// part, painted from the presentation whenever it changes.
class DayTimelineCanvas : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DayTimelinePresentation *presentation READ presentation WRITE setPresentation NOTIFY
            presentationChanged)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor elapsedColor READ elapsedColor WRITE setElapsedColor NOTIFY colorsChanged)

public:
    explicit DayTimelineCanvas(QQuickItem *parent = nullptr);

    DayTimelinePresentation *presentation() const { return m_presentation; }
    void setPresentation(DayTimelinePresentation *presentation);
    QColor trackColor() const { return m_track; }
    void setTrackColor(const QColor &color);
    QColor elapsedColor() const { return m_elapsed; }
    void setElapsedColor(const QColor &color);

    void paint(QPainter *painter) override;

signals:
    void presentationChanged();
    void colorsChanged();

private:
    QPointer<DayTimelinePresentation> m_presentation;
    QMetaObject::Connection m_connection;
    QColor m_track;
    QColor m_elapsed;
};
