#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The hero panel's backdrop as one picture: a gradient from `topColor` to
// `bottomColor`, diagonal or top to bottom, with three soft glows whose radii
// follow the width. Painted when its size or colours change and shown as an
// image otherwise. As shapes, the glows were translucent fills as tall as the
// panel, which the software renderer painted again at every frame that
// repainted the panel (each scroll step at the top of a screen), handing each
// to Qt's thread pool and waiting for it.
class HeroBackdrop : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor topColor READ topColor WRITE setTopColor NOTIFY changed FINAL)
    Q_PROPERTY(QColor bottomColor READ bottomColor WRITE setBottomColor NOTIFY changed FINAL)
    Q_PROPERTY(bool diagonal READ diagonal WRITE setDiagonal NOTIFY changed FINAL)

public:
    explicit HeroBackdrop(QQuickItem *parent = nullptr);

    QColor topColor() const { return m_topColor; }
    void setTopColor(const QColor &color);
    QColor bottomColor() const { return m_bottomColor; }
    void setBottomColor(const QColor &color);
    bool diagonal() const { return m_diagonal; }
    void setDiagonal(bool diagonal);

    void paint(QPainter *painter) override;

signals:
    void changed();

private:
    template<typename T> void assign(T &member, const T &value);

    QColor m_topColor = Qt::black;
    QColor m_bottomColor = Qt::black;
    bool m_diagonal = true;
};
