#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Whether the reminder editor of the main window holds unsaved changes. The
// reminder screens set it; the main window reads it before it switches
// screens and clears it when the user discards the changes.
class EditorGuard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the main window")
    Q_PROPERTY(bool isDirty READ isDirty WRITE setDirty NOTIFY isDirtyChanged)

public:
    using QObject::QObject;

    bool isDirty() const { return m_isDirty; }
    void setDirty(bool dirty)
    {
        if (m_isDirty == dirty)
            return;
        m_isDirty = dirty;
        emit isDirtyChanged();
    }

signals:
    void isDirtyChanged();

private:
    bool m_isDirty = false;
};
