#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Where the day bar's two time labels stand above it. Each label is centred
// over its handle while there is room. Handles closer than their labels are
// wide push the labels apart, each by half of what they would overlap, so
// that a gap always stays between the two texts: with the handles a quarter
// hour apart, at the same time, or with the end before the start (the left
// label is then the end's). Neither label leaves the bar, so a handle at
// either end of the day keeps its label over the bar, and one pushed against
// an end pushes the other further in.
class DayBarLabels : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double barWidth READ barWidth WRITE setBarWidth NOTIFY inputChanged)
    // The handles' centres on the bar.
    Q_PROPERTY(double startCentre READ startCentre WRITE setStartCentre NOTIFY inputChanged)
    Q_PROPERTY(double endCentre READ endCentre WRITE setEndCentre NOTIFY inputChanged)
    // The labels' widths as drawn.
    Q_PROPERTY(double startWidth READ startWidth WRITE setStartWidth NOTIFY inputChanged)
    Q_PROPERTY(double endWidth READ endWidth WRITE setEndWidth NOTIFY inputChanged)
    // The labels' left edges on the bar.
    Q_PROPERTY(double startX READ startX NOTIFY placed)
    Q_PROPERTY(double endX READ endX NOTIFY placed)

public:
    // Kept clear between the two texts: a little more than a word space at
    // the labels' size, so that two times never read as one.
    static constexpr double gap = 8;

    struct Lefts
    {
        double start = 0;
        double end = 0;
        bool operator==(const Lefts &) const = default;
    };

    // Safe for any input: a value that is not finite counts as 0, a negative
    // width as none. Only a bar narrower than both labels and the gap lets
    // them overlap; they then start at its left edge in their order.
    static Lefts place(
        double barWidth, double startCentre, double startWidth, double endCentre, double endWidth);

    using QObject::QObject;

    double barWidth() const { return m_barWidth; }
    void setBarWidth(double width);
    double startCentre() const { return m_startCentre; }
    void setStartCentre(double centre);
    double endCentre() const { return m_endCentre; }
    void setEndCentre(double centre);
    double startWidth() const { return m_startWidth; }
    void setStartWidth(double width);
    double endWidth() const { return m_endWidth; }
    void setEndWidth(double width);
    double startX() const { return m_lefts.start; }
    double endX() const { return m_lefts.end; }

signals:
    void inputChanged();
    void placed();

private:
    void set(double &field, double value);

    double m_barWidth = 0;
    double m_startCentre = 0;
    double m_endCentre = 0;
    double m_startWidth = 0;
    double m_endWidth = 0;
    Lefts m_lefts;
};
