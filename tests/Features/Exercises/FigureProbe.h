#pragma once

#include "Domain/ExerciseAnimation.h"
#include "Features/Exercises/FigureKit.h"

#include <QImage>

#include <functional>

// Renders figures onto a transparent square image at ten pixels per grid unit
// and reads back what lies at a grid point, so tests can prove where a pose
// puts each part without comparing whole images.
class FigureProbe
{
public:
    static constexpr int scale = 10;
    // Cover fills in a colour no gradient stroke can produce.
    static inline const QColor cover = QColor(0, 0, 255);

    static FigureProbe drawing(ExerciseAnimation animation, const ExercisePose &pose);
    static FigureProbe drawer(const std::function<void(const FigurePen &)> &draw);

    QColor at(double gridX, double gridY) const;
    // A full-opacity stroke or fill of the gradient.
    bool inkAt(double gridX, double gridY) const;
    // A translucent fill or stroke (a fill at 0.18 to 0.25, a faded ring).
    bool faintAt(double gridX, double gridY) const;
    // Nothing drawn at all.
    bool emptyAt(double gridX, double gridY) const;
    // The opaque cover colour a hand hides things with.
    bool coverAt(double gridX, double gridY) const;
    bool isBlank() const;

    const QImage &image() const { return m_image; }

private:
    QImage m_image;
};
