#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// One stroke of the countdown ring: a circle, or an arc from `startAngle`
// sweeping `sweepAngle` degrees clockwise (0 points right, -90 up), inside
// the item's square. Painted once into a small texture per change, where a
// shape with its own multisampled layer cost every card a framebuffer.
class RingStroke : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY changed)
    Q_PROPERTY(double startAngle READ startAngle WRITE setStartAngle NOTIFY changed)
    Q_PROPERTY(double sweepAngle READ sweepAngle WRITE setSweepAngle NOTIFY changed)
    Q_PROPERTY(bool roundCap READ roundCap WRITE setRoundCap NOTIFY changed)

public:
    explicit RingStroke(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);
    double startAngle() const { return m_startAngle; }
    void setStartAngle(double angle);
    double sweepAngle() const { return m_sweepAngle; }
    void setSweepAngle(double angle);
    bool roundCap() const { return m_roundCap; }
    void setRoundCap(bool round);

    void paint(QPainter *painter) override;

signals:
    void changed();

private:
    template<typename T> void assign(T &member, const T &value);

    QColor m_color = Qt::black;
    double m_lineWidth = 1;
    double m_startAngle = 0;
    double m_sweepAngle = 360;
    bool m_roundCap = false;
};
