#pragma once

#include "Platform/TrayItem.h"

#include <QStringList>

// A tray item that records what it was told to show.
class FakeTrayItem final : public TrayItem
{
public:
    void setIcon(const QList<QImage> &sizes) override
    {
        icon = sizes;
        ++iconChanges;
    }
    void setTitle(const QString &value) override { title = value; }
    void setToolTip(const QString &tipTitle, const QString &text) override
    {
        toolTipTitle = tipTitle;
        toolTipText = text;
    }
    void setLabel(const QString &label) override { labels.append(label); }
    bool isShown() const override { return shown; }
    // A tray host showing the item, or going away.
    void setShown(bool value)
    {
        if (shown == value)
            return;
        shown = value;
        emit shownChanged();
    }

    // Every label sent, in order.
    QStringList labels;
    QList<QImage> icon;
    int iconChanges = 0;
    QString title;
    QString toolTipTitle;
    QString toolTipText;
    bool shown = true;
};
