#pragma once

#include "Features/Settings/LoginItemControl.h"
#include "Features/Settings/SettingsWindowPresentation.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Services/UpdateChecker.h"
#include "Support/ManualClock.h"

#include <QObject>
#include <QTemporaryDir>

#include <memory>

class SmallDisk;

// The settings window's presentation on a defaults file of its own and the
// manual clock, for the settings Quick tests. `reset` starts from a fresh
// file, `resetOnSmallDisk` from one on a disk the test fills; `stored` reads
// a setting back as a fresh launch would.
class SettingsTestBed : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SettingsWindowPresentation *window READ window NOTIFY windowChanged)
    Q_PROPERTY(bool loginEnabled MEMBER m_loginEnabled)
    Q_PROPERTY(bool loginFails MEMBER m_loginFails)
    Q_PROPERTY(int previews MEMBER m_previews NOTIFY previewsChanged)
    Q_PROPERTY(QStringList opened MEMBER m_opened NOTIFY openedChanged)

public:
    SettingsTestBed();
    ~SettingsTestBed() override;

    SettingsWindowPresentation *window() const { return m_window.get(); }

    Q_INVOKABLE void reset();
    // Starts afresh with the file on a small disk of its own, which
    // `fillDisk` fills and `makeRoom` empties again; false where mounting
    // one is not permitted.
    Q_INVOKABLE bool resetOnSmallDisk();
    Q_INVOKABLE void fillDisk();
    Q_INVOKABLE void makeRoom();
    // Starts afresh with `manifest` as the update check's last answer, so
    // the About pane offers it; addresses Download opens land in `opened`.
    Q_INVOKABLE void offerUpdate(const QString &manifest);
    // The stored value under `key` as a fresh launch reads it: working hours
    // as "HH:MM-HH:MM d,d,..", the pane by its stored name, anything else as its plain value.
    Q_INVOKABLE QVariant stored(const QString &key);

signals:
    void windowChanged();
    void previewsChanged();
    void openedChanged();

private:
    void makeWindow(UpdatePresentation *updates);
    void start(std::unique_ptr<SmallDisk> disk);

    class LoginItem : public LoginItemControl
    {
    public:
        explicit LoginItem(SettingsTestBed &bed)
            : m_bed(bed)
        { }
        bool isEnabled() const override { return m_bed.m_loginEnabled; }
        bool setEnabled(bool enabled) override;

    private:
        SettingsTestBed &m_bed;
    };

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SmallDisk> m_disk;
    QString m_path;
    ManualClock m_clock;
    LoginItem m_loginItem { *this };
    std::unique_ptr<DefaultsStore> m_store;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<UpdateChecker> m_checker;
    std::unique_ptr<UpdatePresentation> m_updates;
    std::unique_ptr<SettingsWindowPresentation> m_window;
    QStringList m_opened;
    bool m_loginEnabled = false;
    bool m_loginFails = false;
    int m_previews = 0;
};
