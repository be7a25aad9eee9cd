#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// A rounded rectangle outline in a dashed line, drawn inside the item's
// bounds: `dash` and `gap` are lengths along the line. Painted once into a
// small texture per change. A shape with its own multisampled layer cost the
// New Reminder tile a framebuffer, and under the software renderer it stroked
// the dashes the first time the tile came into a scroll, between two frames.
class DashedRoundRect : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY changed FINAL)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY changed FINAL)
    Q_PROPERTY(double dash READ dash WRITE setDash NOTIFY changed FINAL)
    Q_PROPERTY(double gap READ gap WRITE setGap NOTIFY changed FINAL)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed FINAL)

public:
    explicit DashedRoundRect(QQuickItem *parent = nullptr);

    double radius() const { return m_radius; }
    void setRadius(double radius);
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);
    double dash() const { return m_dash; }
    void setDash(double dash);
    double gap() const { return m_gap; }
    void setGap(double gap);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    void paint(QPainter *painter) override;

signals:
    void changed();

private:
    template<typename T> void assign(T &member, const T &value);

    double m_radius = 14;
    double m_lineWidth = 1.5;
    double m_dash = 5;
    double m_gap = 4;
    QColor m_color = Qt::gray;
};
