#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

#include <optional>

// The application's item in the desktop's tray: a mark, a title, a tooltip and
// a short label drawn beside the mark by hosts that draw one. Clicking it, or
// asking for its menu, asks for the tray panel.
class TrayItem : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The mark at a few sizes; hosts pick the one that fits.
    virtual void setIcon(const QList<QImage> &sizes) = 0;
    virtual void setTitle(const QString &title) = 0;
    virtual void setToolTip(const QString &title, const QString &text) = 0;
    // Empty for the mark alone.
    virtual void setLabel(const QString &label) = 0;
    // Whether a tray shows the item now.
    virtual bool isShown() const = 0;

signals:
    // The user clicked the item (or asked for its menu): `at` is the screen
    // position the host gave, none when it gave none.
    void activated(std::optional<QPoint> at);
    void shownChanged();
};
