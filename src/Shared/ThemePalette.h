#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// One appearance's values of the dynamic theme colours. A view takes the
// palette of the appearance it is drawn in: Theme.colors normally, the dark one
// inside surfaces that are always dark.
class ThemePalette : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read Theme.light, Theme.dark or Theme.colors")
    Q_PROPERTY(bool isDark READ isDark CONSTANT)
    Q_PROPERTY(QColor windowBackground MEMBER windowBackground CONSTANT)
    Q_PROPERTY(QColor glow MEMBER glow CONSTANT)
    Q_PROPERTY(QColor card MEMBER card CONSTANT)
    Q_PROPERTY(QColor cardEdge MEMBER cardEdge CONSTANT)
    Q_PROPERTY(QColor textPrimary MEMBER textPrimary CONSTANT)
    Q_PROPERTY(QColor textSecondary MEMBER textSecondary CONSTANT)
    Q_PROPERTY(QColor textTertiary MEMBER textTertiary CONSTANT)
    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
    Q_PROPERTY(QColor accentTint MEMBER accentTint CONSTANT)
    Q_PROPERTY(QColor onAccent MEMBER onAccent CONSTANT)
    Q_PROPERTY(QColor skyAccent MEMBER skyAccent CONSTANT)
    Q_PROPERTY(QColor track MEMBER track CONSTANT)
    Q_PROPERTY(QColor placeholder MEMBER placeholder CONSTANT)
    Q_PROPERTY(QColor now MEMBER now CONSTANT)
    Q_PROPERTY(QColor focusRing MEMBER focusRing CONSTANT)
    Q_PROPERTY(QColor warning MEMBER warning CONSTANT)
public:
    explicit ThemePalette(bool dark, QObject *parent = nullptr);

    bool isDark() const { return m_dark; }

    QColor windowBackground;
    QColor glow;
    QColor card;
    QColor cardEdge;
    QColor textPrimary;
    QColor textSecondary;
    QColor textTertiary;
    QColor accent;
    QColor accentTint;
    QColor onAccent;
    QColor skyAccent;
    QColor track;
    // The rows of a skeleton list standing in for content not written yet.
    QColor placeholder;
    QColor now;
    // The ring around the control that has keyboard focus: apart from the
    // accent, so that it shows on a selected (accent) control too.
    QColor focusRing;
    // Texts and symbols that warn (a reminder that never fires, hours that
    // make no sense): orange, dark enough on the light surfaces to read.
    QColor warning;

private:
    bool m_dark;
};
