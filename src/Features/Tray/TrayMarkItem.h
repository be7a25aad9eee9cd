#pragma once

#include "Features/Tray/TrayMark.h"

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The tray item's mark in QML, drawn by TrayMark itself, so that a picture
// of the tray (the settings' preview) shows what the tray does:
//   TrayMarkItem { phase: TrayMark.Focus; height: 16 }
// Square: its implicit width follows its height.
class TrayMarkItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TrayMark::Phase phase READ phase WRITE setPhase NOTIFY phaseChanged)

public:
    explicit TrayMarkItem(QQuickItem *parent = nullptr);

    TrayMark::Phase phase() const { return m_phase; }
    void setPhase(TrayMark::Phase phase);

    void paint(QPainter *painter) override;

signals:
    void phaseChanged();

private:
    TrayMark::Phase m_phase = TrayMark::Phase::None;
    // The mark at the last pixel size painted, drawn again only when the
    // phase or that size changes.
    QImage m_image;
};
