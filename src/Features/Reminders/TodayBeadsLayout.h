#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// How a strip of today's beads fits `count` beads into `width`: full-size
// 7-point beads on up to two rows while they fit, else smaller beads that
// fill two rows (never below 2 points, when more rows follow).
class TodayBeadsLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY changed)
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY changed)
    Q_PROPERTY(double diameter READ diameter NOTIFY changed)
    Q_PROPERTY(double spacing READ spacing NOTIFY changed)
    Q_PROPERTY(int perRow READ perRow NOTIFY changed)

public:
    static constexpr double fullDiameter = 7;
    static constexpr double height = 17;

    using QObject::QObject;

    static double diameterFor(double width, int count);
    static double spacingFor(double diameter) { return diameter * 3 / 7; }
    static int perRowFor(double width, int count);

    double width() const { return m_width; }
    void setWidth(double width);
    int count() const { return m_count; }
    void setCount(int count);
    double diameter() const { return diameterFor(m_width, m_count); }
    double spacing() const { return spacingFor(diameter()); }
    int perRow() const { return perRowFor(m_width, m_count); }

signals:
    void changed();

private:
    double m_width = 0;
    int m_count = 0;
};
