#include "App/RenderLoop.h"
#include "Support/CaseName.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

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
        m_saved = qgetenv(RenderLoop::variable);
        m_wasSet = qEnvironmentVariableIsSet(RenderLoop::variable);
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
    EXPECT_FALSE(qEnvironmentVariableIsSet(RenderLoop::variable));
}

TEST_F(RenderLoopApply, TheUsersLoopStays)
{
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
    QString file() const { return m_dir.filePath(QStringLiteral("cache/Zorvik/software-renderer")); }
    const QByteArray llvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
    const QByteArray here = "xcb\n:0\n\ncard0\nrenderD128";

private:
    QTemporaryDir m_dir;
};

TEST_F(RenderLoopMemory, RemembersASoftwareRendererAtItsPlace)
{
    EXPECT_FALSE(RenderLoop::remembersSoftware(file(), here));
    RenderLoop::remember(file(), llvmpipe, here);
    EXPECT_TRUE(RenderLoop::remembersSoftware(file(), here));
    EXPECT_FALSE(RenderLoop::remembersSoftware(file(), "xcb\n:1\n\ncard0\nrenderD128"));
    EXPECT_FALSE(RenderLoop::remembersSoftware(file(), "xcb\n:0\n"));
}

TEST_F(RenderLoopMemory, AHardwareRendererForgetsIt)
{
    RenderLoop::remember(file(), llvmpipe, here);
    RenderLoop::remember(file(), "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", here);
    EXPECT_FALSE(RenderLoop::remembersSoftware(file(), here));
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(RenderLoopMemory, AnythingElseInTheFileIsNoMemory)
{
    RenderLoop::remember(file(), llvmpipe, here);
    for (const QByteArray &content : { QByteArray(), QByteArray("llvmpipe"), "\n" + here,
             "Mesa Intel(R) UHD Graphics 620 (KBL GT2)\n" + here }) {
        QFile written(file());
        ASSERT_TRUE(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
        written.write(content);
        written.close();
        EXPECT_FALSE(RenderLoop::remembersSoftware(file(), here)) << content.constData();
    }
}

} // namespace
