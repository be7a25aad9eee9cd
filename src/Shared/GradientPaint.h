#pragma once

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class QLinearGradient;

// Shapes filled with a two-colour gradient from the item's top-leading to its
// bottom-trailing corner, painted with QPainter. Qt Quick's software renderer
// draws no shader effects, so a gradient drawn by one (a LinearGradient over
// a mask) left the accent's shapes out there entirely; painted, the same
// picture shows under every renderer.
class GradientPaintedItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QColor firstColor READ firstColor WRITE setFirstColor NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor lastColor READ lastColor WRITE setLastColor NOTIFY colorsChanged FINAL)

public:
    explicit GradientPaintedItem(QQuickItem *parent = nullptr);

    QColor firstColor() const { return m_firstColor; }
    void setFirstColor(const QColor &color);
    QColor lastColor() const { return m_lastColor; }
    void setLastColor(const QColor &color);

signals:
    void colorsChanged();

protected:
    // Along the line from (0, 0) to (width, height), as the effect drew it.
    QLinearGradient gradient() const;

private:
    QColor m_firstColor = Qt::black;
    QColor m_lastColor = Qt::black;
};

// A box with rounded corners of `radius`, at most half its shorter side (a
// capsule's), filled with the gradient.
class GradientBox : public GradientPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged FINAL)

public:
    explicit GradientBox(QQuickItem *parent = nullptr);

    double radius() const { return m_radius; }
    void setRadius(double radius);

    void paint(QPainter *painter) override;

signals:
    void radiusChanged();

private:
    double m_radius = 0;
};

// A circular arc stroked with the gradient, as a ring's progress: from
// `startAngle` (degrees clockwise from three o'clock) over `sweepAngle`
// clockwise, with round caps, its stroke's outer edge on the item's edge.
class GradientArc : public GradientPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY arcChanged FINAL)
    Q_PROPERTY(double startAngle READ startAngle WRITE setStartAngle NOTIFY arcChanged FINAL)
    Q_PROPERTY(double sweepAngle READ sweepAngle WRITE setSweepAngle NOTIFY arcChanged FINAL)
    // The radius of the stroke's middle line.
    Q_PROPERTY(double radius READ radius NOTIFY arcChanged FINAL)

public:
    explicit GradientArc(QQuickItem *parent = nullptr);

    double strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(double width);
    double startAngle() const { return m_startAngle; }
    void setStartAngle(double angle);
    double sweepAngle() const { return m_sweepAngle; }
    void setSweepAngle(double angle);
    double radius() const;

    void paint(QPainter *painter) override;

signals:
    void arcChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    double m_strokeWidth = 1;
    double m_startAngle = -90;
    double m_sweepAngle = 360;
};

// A line of text (a symbol's glyph) filled with the gradient over the item's
// box, laid out as a Text item of the same font lays it out from its top-left
// corner.
class GradientText : public GradientPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged FINAL)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY textChanged FINAL)

public:
    explicit GradientText(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);

    void paint(QPainter *painter) override;

signals:
    void textChanged();

private:
    QString m_text;
    QFont m_font;
};
