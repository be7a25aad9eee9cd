/*
 * Tests three parts of RenderLoop: the choice of a Qt Quick render loop from the OpenGL renderer
 * string, apply writing that choice to the environment, and the on-disk memory of a software
 * verdict. placeKey turns a Place into bytes; a Place holds the platform, chosen environment
 * variables, device nodes with whether they open and their driver, and driver files with time and
 * size. remember stores the renderer, the time and that key. remembersSoftware answers yes only
 * for a software renderer with the same key, written under a week before. currentPlace reads a
 * Place through PlaceSources, which tests point at a temporary tree.
 */
#include "App/RenderLoop.h"
#include "Support/CaseName.h"
#include "Support/LogCapture.h"
#include "Support/SmallDisk.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <utime.h>

namespace {

// An empty userChoice means the user chose nothing. An empty loop means leaving the choice to Qt.
struct LoopCase
{
    const char *name;
    const char *renderer;
    const char *userChoice;
    const char *loop;
};

// Renderer strings as drivers report them.
const LoopCase loopCases[] = {
    { "llvmpipe", "llvmpipe (LLVM 15.0.6, 256 bits)", "", "basic" },
    { "softpipe", "softpipe", "", "basic" },
    { "classic swrast", "Software Rasterizer", "", "basic" },
    { "Mesa on WARP", "D3D12 (Microsoft Basic Render Driver)", "", "basic" },
    { "Intel", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "", "" },
    { "AMD naming its LLVM", "AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)",
        "", "" },
    { "NVIDIA", "NVIDIA GeForce GTX 1660/PCIe/SSE2", "", "" },
    { "virgl on a host GPU", "virgl (Mesa Intel(R) UHD Graphics 620 (KBL GT2))", "", "" },
    { "threaded as the user asks on llvmpipe", "llvmpipe (LLVM 15.0.6, 256 bits)", "threaded", "threaded" },
    { "basic as the user asks on hardware", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "basic", "basic" },
};

class RenderLoopFor : public ::testing::TestWithParam<LoopCase>
{
};

TEST_P(RenderLoopFor, Renderer)
{
    const LoopCase &c = GetParam();
    // Software renderers give "basic". Hardware ones give empty, even when the string mentions
    // LLVM. A user's choice wins on either kind.
    EXPECT_EQ(RenderLoop::loopFor(c.renderer, c.userChoice), QByteArray(c.loop));
}

INSTANTIATE_TEST_SUITE_P(Table, RenderLoopFor, ::testing::ValuesIn(loopCases), CaseName());

// The loop reaches Qt Quick through its environment variable, which the
// first window reads; one the user set stays as it is.
class RenderLoopApply : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both the value and whether the variable was set are saved, because a set but empty
        // variable differs from an unset one. TearDown can then restore exactly.
        m_saved = qgetenv(RenderLoop::variable);
        m_wasSet = qEnvironmentVariableIsSet(RenderLoop::variable);
        // Each test starts with no user choice in the environment.
        qunsetenv(RenderLoop::variable);
    }
    void TearDown() override
    {
        if (m_wasSet)
            qputenv(RenderLoop::variable, m_saved);
        else
            qunsetenv(RenderLoop::variable);
    }

private:
    QByteArray m_saved;
    bool m_wasSet = false;
};

TEST_F(RenderLoopApply, ASoftwareRendererGetsTheBasicLoop)
{
    EXPECT_EQ(RenderLoop::apply("llvmpipe (LLVM 15.0.6, 256 bits)"), "basic");
    EXPECT_EQ(qgetenv(RenderLoop::variable), "basic");
}

TEST_F(RenderLoopApply, AHardwareRendererLeavesQtsChoice)
{
    EXPECT_EQ(RenderLoop::apply("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"), QByteArray());
    // A hardware renderer returns empty and leaves the variable unset.
    EXPECT_FALSE(qEnvironmentVariableIsSet(RenderLoop::variable));
}

TEST_F(RenderLoopApply, TheUsersLoopStays)
{
    // A variable set before apply counts as the user's choice. apply returns it and does not
    // overwrite it.
    qputenv(RenderLoop::variable, "threaded");
    EXPECT_EQ(RenderLoop::apply("llvmpipe (LLVM 15.0.6, 256 bits)"), "threaded");
    EXPECT_EQ(qgetenv(RenderLoop::variable), "threaded");
}

// Where OpenGL drew in software is remembered with the place it drew at, so
// that a later start there chooses without loading the driver, and a change
// of place (another display, a GPU that came) asks the driver again.
class RenderLoopMemory : public ::testing::Test
{
protected:
    // The file's folders do not exist yet, so remember has to create them.
    QString file() const { return m_dir.filePath(QStringLiteral("cache/Zorvik/software-renderer")); }
    const QByteArray llvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
    // An opaque key written by hand; the memory only compares it.
    const QByteArray here = "platform xcb\nDISPLAY=:0\nnode renderD128 open virtio_gpu virtio0";
    // A time in seconds; the place cases add days as days × 86 400.
    const qint64 found = 1'800'000'000;

private:
    QTemporaryDir m_dir;
};

TEST_F(RenderLoopMemory, RemembersASoftwareRendererAtItsPlace)
{
    EXPECT_FALSE(RenderLoop::remembersSoftware(file(), here, found));
    RenderLoop::remember(file(), llvmpipe, here, found);
    EXPECT_TRUE(RenderLoop::remembersSoftware(file(), here, found));
    // One changed byte, or a key that is only a prefix of the stored one, counts as another place.
    EXPECT_FALSE(RenderLoop::remembersSoftware(
        file(), "platform xcb\nDISPLAY=:1\nnode renderD128 open virtio_gpu virtio0", found));
    EXPECT_FALSE(RenderLoop::remembersSoftware(file(), "platform xcb\nDISPLAY=:0", found));
}

TEST_F(RenderLoopMemory, AHardwareRendererForgetsIt)
{
    RenderLoop::remember(file(), llvmpipe, here, found);
    RenderLoop::remember(file(), "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", here, found);
    EXPECT_FALSE(RenderLoop::remembersSoftware(file(), here, found));
    // A hardware renderer deletes the file rather than storing a non-software entry.
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(RenderLoopMemory, AnythingElseInTheFileIsNoMemory)
{
    RenderLoop::remember(file(), llvmpipe, here, found);
    const QByteArray when = QByteArray::number(found);
    // The file holds the renderer, the time and then the key, one per line. Each content here
    // breaks that layout: empty, renderer only, no renderer, a hardware renderer, no key, a time
    // that is not a number, or lines with no date. Each must read as no memory.
    for (const QByteArray &content : { QByteArray(), QByteArray("llvmpipe"), "\n" + when + "\n" + here,
             "Mesa Intel(R) UHD Graphics 620 (KBL GT2)\n" + when + "\n" + here, llvmpipe + "\n" + when,
             llvmpipe + "\nsoon\n" + here,
             // As an earlier version wrote it, with no date: asked again.
             llvmpipe + "\nxcb\n:0\n\ncard0\nrenderD128" }) {
        // Truncate replaces the whole file, so nothing of the earlier content lingers.
        QFile written(file());
        ASSERT_TRUE(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
        written.write(content);
        written.close();
        EXPECT_FALSE(RenderLoop::remembersSoftware(file(), here, found)) << content.constData();
    }
}

// A memory that does not fit on a full disk leaves the one before in place,
// whole, and says so.
TEST(RenderLoopMemoryFullDisk, KeepsTheMemoryBefore)
{
    SmallDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "mounting a small tmpfs is not permitted here";
    const QString file = disk.storeFolder() + QStringLiteral("/software-renderer");
    const QByteArray llvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
    const QByteArray here = "platform xcb\nDISPLAY=:0";
    const qint64 found = 1'800'000'000;
    RenderLoop::remember(file, llvmpipe, here, found);
    QFile memory(file);
    ASSERT_TRUE(memory.open(QIODevice::ReadOnly));
    const QByteArray before = memory.readAll();
    memory.close();

    // The disk is now full, so the new memory for another display cannot be written.
    disk.fill();
    LogCapture log;
    RenderLoop::remember(file, llvmpipe, "platform xcb\nDISPLAY=:1", found + 60);
    // Exactly one log line reports the failure.
    EXPECT_EQ(log.count(QStringLiteral("could not be remembered")), 1) << log.lines.join(u'\n').toStdString();
    ASSERT_TRUE(memory.open(QIODevice::ReadOnly));
    // The old file is byte for byte as before, so a failed write left no partial file.
    EXPECT_EQ(memory.readAll(), before);
    // The old memory still answers for its own place, at the later time.
    EXPECT_TRUE(RenderLoop::remembersSoftware(file, here, found + 60));
}

// What a software verdict depended on, changed between the launch that
// found it and a later one: each change, or enough time, asks the driver
// again, so that a GPU that can draw is used again; nothing else does, so
// that the memory keeps saving the driver's load.
struct PlaceCase
{
    const char *name;
    // then and now each edit their own copy of the same base place.
    void (*then)(RenderLoop::Place &); // at the launch that found OpenGL drawing in software
    void (*now)(RenderLoop::Place &); // at the later launch
    // Negative when the clock went back.
    qint64 daysLater;
    // Whether the later launch still takes the remembered software verdict.
    bool remembered;
};

void unchanged(RenderLoop::Place &) { }

// Adds a variable the base place does not have.
void setVariable(RenderLoop::Place &place, const QByteArray &name, const QByteArray &value)
{
    place.environment.append({ name, value });
}

RenderLoop::Place virtualMachine()
{
    RenderLoop::Place place;
    place.platform = "xcb";
    place.environment = { { "DISPLAY", ":0" } };
    // Each node lists its name, whether it opens and the driver behind it.
    place.nodes = { { "card0", true, "virtio_gpu virtio0" }, { "renderD128", true, "virtio_gpu virtio0" } };
    // Each file lists a path, a modification time and a size. The GLVND folder starts with zero
    // time and size; the last case gives it real ones.
    place.driverFiles = { { "/etc/ld.so.cache", 1'700'000'000'000, 81234 },
        { "/usr/lib/x86_64-linux-gnu/dri", 1'700'000'100'000, 4096 },
        { "/usr/share/glvnd/egl_vendor.d", 0, 0 } };
    return place;
}

// Six days on the memory holds and seven days on it does not, and a clock set back also voids it.
// A variable forcing software on the launch that found it makes the verdict apply only to launches
// with the same variable.
const PlaceCase placeCases[] = {
    { "the next day, nothing changed", unchanged, unchanged, 1, true },
    { "six days on, nothing changed", unchanged, unchanged, 6, true },
    { "a week on: asked again", unchanged, unchanged, 7, false },
    { "the clock set back", unchanged, unchanged, -1, false },
    { "one launch forced to software, the next not",
        [](RenderLoop::Place &p) { setVariable(p, "LIBGL_ALWAYS_SOFTWARE", "1"); }, unchanged, 0, false },
    { "every launch forced to software",
        [](RenderLoop::Place &p) { setVariable(p, "LIBGL_ALWAYS_SOFTWARE", "1"); },
        [](RenderLoop::Place &p) { setVariable(p, "LIBGL_ALWAYS_SOFTWARE", "1"); }, 1, true },
    { "a launch asking for llvmpipe, the next not",
        [](RenderLoop::Place &p) { setVariable(p, "GALLIUM_DRIVER", "llvmpipe"); }, unchanged, 0, false },
    { "a launch overriding the driver, the next not",
        [](RenderLoop::Place &p) { setVariable(p, "MESA_LOADER_DRIVER_OVERRIDE", "kms_swrast"); }, unchanged,
        0, false },
    { "another display", unchanged, [](RenderLoop::Place &p) { p.environment[0].second = ":1"; }, 0, false },
    { "Wayland instead of X", unchanged, [](RenderLoop::Place &p) { p.platform = "wayland"; }, 0, false },
    { "a render node the user can open now (added to its group)",
        [](RenderLoop::Place &p) { p.nodes[1].openable = false; }, unchanged, 0, false },
    { "a render node that came (a GPU driver loaded)", [](RenderLoop::Place &p) { p.nodes.removeLast(); },
        unchanged, 0, false },
    { "another kernel driver behind a node", unchanged,
        [](RenderLoop::Place &p) { p.nodes[1].driver = "i915 0000:00:02.0"; }, 0, false },
    { "a Mesa driver installed or updated", unchanged,
        [](RenderLoop::Place &p) { p.driverFiles[1].modified += 60'000; }, 0, false },
    { "a vendor's library installed (the loader's cache rewritten)", unchanged,
        [](RenderLoop::Place &p) { p.driverFiles[0].size += 120; }, 0, false },
    { "a GLVND vendor that came", unchanged,
        [](RenderLoop::Place &p) {
            p.driverFiles[2] = { "/usr/share/glvnd/egl_vendor.d", 1'700'000'200'000, 4096 };
        },
        0, false },
};

class RenderLoopPlace : public RenderLoopMemory, public ::testing::WithParamInterface<PlaceCase>
{
};

TEST_P(RenderLoopPlace, AskedAgainWhenWhatItDependedOnChanged)
{
    const PlaceCase &c = GetParam();
    RenderLoop::Place then = virtualMachine();
    c.then(then);
    RenderLoop::Place now = virtualMachine();
    c.now(now);
    // The memory is written under then's key and read under now's key, daysLater days after it was
    // found.
    RenderLoop::remember(file(), llvmpipe, RenderLoop::placeKey(then), found);
    EXPECT_EQ(
        RenderLoop::remembersSoftware(file(), RenderLoop::placeKey(now), found + c.daysLater * 24 * 60 * 60),
        c.remembered);
}

INSTANTIATE_TEST_SUITE_P(Table, RenderLoopPlace, ::testing::ValuesIn(placeCases), CaseName());

// The place is read from the environment, the kernel's nodes and the
// driver files as they are at launch.
class RenderLoopCurrentPlace : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Builds a small tree: dev for nodes, sys with renderD128's device folder, two driver
        // folders for the driver link, and dri plus ld.so.cache as driver files. The cache does
        // not exist at first.
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("dev"));
        QDir(m_dir.path()).mkpath(QStringLiteral("sys/renderD128/device"));
        QDir(m_dir.path()).mkpath(QStringLiteral("drivers/virtio_gpu"));
        QDir(m_dir.path()).mkpath(QStringLiteral("drivers/i915"));
        QDir(m_dir.path()).mkpath(QStringLiteral("dri"));
        sources.devices = path("dev");
        sources.sysfs = path("sys");
        sources.driverFiles = { path("dri"), path("ld.so.cache") };
        // Every variable the key reads is cleared, so the host's own environment does not leak
        // into the key. The values are saved first so TearDown can restore them.
        for (const QByteArray &name : RenderLoop::placeVariables()) {
            if (qEnvironmentVariableIsSet(name.constData()))
                m_saved.append({ name, qgetenv(name.constData()) });
            qunsetenv(name.constData());
        }
    }
    void TearDown() override
    {
        // Cleared first, because the tests set variables that were never saved.
        for (const QByteArray &name : RenderLoop::placeVariables())
            qunsetenv(name.constData());
        for (const auto &[name, value] : m_saved)
            qputenv(name.constData(), value);
    }
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    // Built fresh on each call from the tree and environment as they are at that moment.
    QByteArray key() const { return RenderLoop::placeKey(RenderLoop::currentPlace(sources)); }

    RenderLoop::PlaceSources sources;

private:
    QTemporaryDir m_dir;
    QList<QPair<QByteArray, QByteArray>> m_saved;
};

TEST_F(RenderLoopCurrentPlace, SeesEachChangeASoftwareVerdictDependsOn)
{
    QByteArray before = key();
    // With nothing changed, two reads give the same key.
    EXPECT_EQ(before, key());
    // Each step changes one thing, and each must give a key different from the step before. The
    // steps are: a variable set, then unset, another variable, a render node appearing, a driver
    // linked to it, a different driver linked, the loader cache created, and the driver folder's
    // time set.
    const std::function<void()> changes[] = {
        [] { qputenv("LIBGL_ALWAYS_SOFTWARE", "1"); },
        [] { qunsetenv("LIBGL_ALWAYS_SOFTWARE"); },
        [] { qputenv("GALLIUM_DRIVER", "llvmpipe"); },
        [this] {
            // An existing, openable file at dev/renderD128 makes the node present.
            QFile node(path("dev/renderD128"));
            ASSERT_TRUE(node.open(QIODevice::WriteOnly));
        },
        [this] {
            // Links the node's device to a driver folder, the way sysfs does.
            ASSERT_TRUE(QFile::link(path("drivers/virtio_gpu"), path("sys/renderD128/device/driver")));
        },
        [this] {
            ASSERT_TRUE(QFile::remove(path("sys/renderD128/device/driver")));
            // The link is replaced by one pointing at another driver's folder.
            ASSERT_TRUE(QFile::link(path("drivers/i915"), path("sys/renderD128/device/driver")));
        },
        [this] {
            QFile cache(path("ld.so.cache"));
            ASSERT_TRUE(cache.open(QIODevice::WriteOnly));
            cache.write("cache");
        },
        [this] {
            // A package renames a new driver in.
            const utimbuf older { 1'700'000'000, 1'700'000'000 };
            // The time goes back, not forward, so any change of time must count, not only a newer
            // one.
            ASSERT_EQ(::utime(QFile::encodeName(path("dri")).constData(), &older), 0);
        },
    };
    int step = 0;
    for (const auto &change : changes) {
        change();
        const QByteArray after = key();
        // The step number tells which change the key failed to see.
        EXPECT_NE(after, before) << "step " << step;
        before = after;
        ++step;
    }
}

TEST_F(RenderLoopCurrentPlace, AForcedLaunchDoesNotPinTheNextOne)
{
    const QString memory = path("memory");
    const qint64 now = 1'800'000'000;
    qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    // The forcing variable is part of the key, so this memory answers only while the variable
    // stays set.
    RenderLoop::remember(memory, "llvmpipe (LLVM 15.0.6, 256 bits)", key(), now);
    EXPECT_TRUE(RenderLoop::remembersSoftware(memory, key(), now + 60));
    qunsetenv("LIBGL_ALWAYS_SOFTWARE");
    // Once the variable is gone, the key differs and the forced launch's verdict no longer
    // applies.
    EXPECT_FALSE(RenderLoop::remembersSoftware(memory, key(), now + 60));
}

} // namespace
