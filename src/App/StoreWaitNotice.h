#pragma once

#include <QDialog>
#include <QString>

// What the user sees while the launch waits for a store another program
// holds. Plain widgets: nothing of the QML engine exists before the store
// opens. Closing it (Escape, the title bar) only hides it, since the wait
// goes on and the tray item still shows Zorvik runs; its Quit button and
// Ctrl+Q end the launch.
class StoreWaitNotice : public QDialog
{
    Q_OBJECT

public:
    explicit StoreWaitNotice(const QString &storeFile, QWidget *parent = nullptr);

signals:
    void quitRequested();
};
