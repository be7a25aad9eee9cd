#include "Shared/ImageResourceItem.h"

#include "Shared/ImageResources.h"

#include <QPainter>

ImageResourceItem::ImageResourceItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setImplicitHeight(24);
    connect(this, &QQuickItem::heightChanged, this, &ImageResourceItem::updateImplicitWidth);
}

void ImageResourceItem::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    updateImplicitWidth();
    update();
    emit nameChanged();
}

void ImageResourceItem::setInk(const QColor &ink)
{
    if (m_ink == ink)
        return;
    m_ink = ink;
    update();
    emit inkChanged();
}

void ImageResourceItem::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    update();
    emit darkChanged();
}

void ImageResourceItem::paint(QPainter *painter)
{
    ImageResources::paint(*painter, m_name, boundingRect(), m_ink, m_dark);
}

void ImageResourceItem::updateImplicitWidth()
{
    setImplicitWidth(height() * ImageResources::aspectRatio(m_name));
}
