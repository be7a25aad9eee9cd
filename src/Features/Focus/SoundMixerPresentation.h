#pragma once

#include "Domain/SoundMix.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppSettings;
class FocusSoundController;

// The sound mixer: the overall volume and, for the focus and the break row,
// which of the nine sounds are on and at what level. Every edit goes straight
// to the sound controller, which stores it and makes it heard (a short
// preview while no session runs). Levels always read and write within 0...1.
class SoundMixerPresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Focus screen")
    Q_PROPERTY(double volume READ volume WRITE setVolume NOTIFY volumeChanged)
    // Per sound, in listing order: title, symbol.
    Q_PROPERTY(QVariantList sounds READ sounds CONSTANT)
    Q_PROPERTY(QVariantList focusOn READ focusOn NOTIFY focusMixChanged)
    Q_PROPERTY(QVariantList focusLevels READ focusLevels NOTIFY focusMixChanged)
    Q_PROPERTY(QVariantList breakOn READ breakOn NOTIFY breakMixChanged)
    Q_PROPERTY(QVariantList breakLevels READ breakLevels NOTIFY breakMixChanged)

public:
    enum class Row { Focus, Breaks };
    Q_ENUM(Row)

    SoundMixerPresentation(
        FocusSoundController &controller, AppSettings &settings, QObject *parent = nullptr);

    double volume() const;
    void setVolume(double volume);
    static QVariantList sounds();
    QVariantList focusOn() const { return onList(Row::Focus); }
    QVariantList focusLevels() const { return levelList(Row::Focus); }
    QVariantList breakOn() const { return onList(Row::Breaks); }
    QVariantList breakLevels() const { return levelList(Row::Breaks); }

    // Switches the sound at `index` on or off; its level stays stored.
    Q_INVOKABLE void toggle(Row row, int index);
    // Never switches a sound; a value that is not a number changes nothing.
    Q_INVOKABLE void setLevel(Row row, int index, double level);

    // SoundMix::unsetLevel as the slider shows it.
    static constexpr double unsetLevel = 0.6;
    // The level a tile shows: the stored one within 0...1, else 0.6.
    static double displayLevel(const SoundMix &mix, FocusSound sound);

signals:
    void volumeChanged();
    void focusMixChanged();
    void breakMixChanged();

private:
    SoundMix mix(Row row) const;
    void write(Row row, SoundMix mix);
    QVariantList onList(Row row) const;
    QVariantList levelList(Row row) const;

    FocusSoundController &m_controller;
};
