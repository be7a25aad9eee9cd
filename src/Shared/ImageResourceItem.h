#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// One of the application's named images in QML:
//   ImageResourceItem { name: "WordmarkAdaptive"; height: 28 }
// Its implicit width follows the image's aspect; `dark` chooses the adaptive
// wordmark's variant (bind it to Appearance.isDark), `ink` colours the
// one-colour tray icon.
class ImageResourceItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QColor ink READ ink WRITE setInk NOTIFY inkChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
public:
    explicit ImageResourceItem(QQuickItem *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    QColor ink() const { return m_ink; }
    void setInk(const QColor &ink);
    bool dark() const { return m_dark; }
    void setDark(bool dark);

    void paint(QPainter *painter) override;

signals:
    void nameChanged();
    void inkChanged();
    void darkChanged();

private:
    void updateImplicitWidth();

    QString m_name;
    QColor m_ink = Qt::black;
    bool m_dark = false;
};
