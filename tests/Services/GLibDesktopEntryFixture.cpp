// Plain GLib, kept apart from Qt: its headers use `signals` as a name.
#include "GLibDesktopEntryFixture.h"

#include <gio/gdesktopappinfo.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void rememberPid(GDesktopAppInfo *, GPid pid, gpointer data)
{
    *static_cast<GPid *>(data) = pid;
}

} // namespace

bool writeArgumentRecorder(const std::string &path)
{
    std::ofstream script(path, std::ios::binary | std::ios::trunc);
    script << "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '%s\\0' \"$a\"; done > \"$ZORVIK_EXEC_OUT\"\n";
    script.close();
    return script.good() && ::chmod(path.c_str(), 0755) == 0;
}

std::optional<std::vector<std::string>> glibLaunchArguments(const std::string &entryPath)
{
    GDesktopAppInfo *info = g_desktop_app_info_new_from_filename(entryPath.c_str());
    if (!info)
        return std::nullopt;
    char outTemplate[] = "/tmp/zorvik-exec-XXXXXX";
    const int fd = ::mkstemp(outTemplate);
    if (fd < 0) {
        g_object_unref(info);
        return std::nullopt;
    }
    ::close(fd);
    ::setenv("ZORVIK_EXEC_OUT", outTemplate, 1);
    GPid pid = 0;
    GError *error = nullptr;
    const gboolean launched = g_desktop_app_info_launch_uris_as_manager(info, nullptr, nullptr,
        GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), nullptr, nullptr, rememberPid, &pid,
        &error);
    g_object_unref(info);
    std::optional<std::vector<std::string>> arguments;
    if (launched && pid > 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        std::ifstream out(outTemplate, std::ios::binary);
        std::stringstream bytes;
        bytes << out.rdbuf();
        std::vector<std::string> list;
        std::string item;
        for (const char c : bytes.str()) {
            if (c == '\0') {
                list.push_back(item);
                item.clear();
            } else {
                item += c;
            }
        }
        arguments = list;
    }
    if (error)
        g_error_free(error);
    ::unlink(outTemplate);
    return arguments;
}
