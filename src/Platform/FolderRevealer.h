#pragma once

#include <QString>

// Shows a file or folder in the user's file manager, selected inside its
// parent folder; false when it may not have been shown so.
class FolderRevealer
{
public:
    virtual ~FolderRevealer() = default;
    virtual bool reveal(const QString &path) = 0;
};

// org.freedesktop.FileManager1 ShowItems over the session bus; where no file
// manager answers, the parent folder is opened with the desktop's handler,
// if there is one (no caller can tell), and the answer is false.
class DesktopFolderRevealer final : public FolderRevealer
{
public:
    bool reveal(const QString &path) override;
};
