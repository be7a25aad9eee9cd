#include "Platform/Feedback.h"

#include <gtest/gtest.h>

namespace {
Feedback::Details details()
{
    return { QStringLiteral("0.9.2 (57)"), QStringLiteral("Debian GNU/Linux 12 (bookworm)"),
        QStringLiteral("LENOVO ThinkPad T14"), false };
}
} // namespace

TEST(Feedback, MailLinkEncodesSubjectAndBody)
{
    const auto url = Feedback::mailUrl(Feedback::Kind::Feedback, details(), QStringLiteral("hi@example.org"));
    ASSERT_TRUE(url);
    const QString text = url->toString(QUrl::FullyEncoded);
    EXPECT_TRUE(
        text.startsWith("mailto:hi@example.org?subject=Zorvik%20Feedback&body=%0A%0A%0A---%0AZorvik%20"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Zorvik%200.9.2%20%2857%29%0A")) << text.toStdString();
    const auto request
        = Feedback::mailUrl(Feedback::Kind::FeatureRequest, details(), QStringLiteral("a@b.c"));
    EXPECT_TRUE(request->toString(QUrl::FullyEncoded).contains("subject=Zorvik%20Feature%20Request&"));
}

TEST(Feedback, EncodingKeepsOnlyUnreservedCharacters)
{
    EXPECT_EQ(Feedback::encode(QStringLiteral("aZ0-._~ (:\n")), QStringLiteral("aZ0-._~%20%28%3A%0A"));
    EXPECT_EQ(Feedback::encode(QStringLiteral("é")), QStringLiteral("%C3%A9"));
}

TEST(Feedback, WithoutAMailProgramTheTextIsCopiedAndTheUserTold)
{
    QString copied;
    QString told;
    int opened = 0;
    Feedback::Services services { [](const QUrl &) { return false; },
        [&](const QUrl &) { return ++opened, true; }, [&](const QString &text) { copied = text; },
        [&](const QString &message, const QString &) { told = message; } };

    Feedback::send(Feedback::Kind::Feedback, details(), services);

    EXPECT_EQ(opened, 0);
    EXPECT_EQ(told, QStringLiteral("No Mail App Found"));
    EXPECT_EQ(copied,
        "To: " + Feedback::address()
            + "\nSubject: Zorvik Feedback\n\n\n\n---\nZorvik 0.9.2 (57)\nDebian GNU/Linux 12 (bookworm)\n"
              "LENOVO ThinkPad T14\nLanguage model: off\n");
}

TEST(Feedback, AFailedOpenFallsBackToo)
{
    bool copied = false;
    Feedback::Services services { [](const QUrl &) { return true; }, [](const QUrl &) { return false; },
        [&](const QString &) { copied = true; }, [](const QString &, const QString &) {} };
    Feedback::send(Feedback::Kind::FeatureRequest, details(), services);
    EXPECT_TRUE(copied);
}

TEST(Feedback, SystemAndModelFacts)
{
    EXPECT_EQ(Feedback::prettyName("NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
        QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    EXPECT_EQ(Feedback::prettyName("PRETTY_NAME=Arch\n"), QStringLiteral("Arch"));
    EXPECT_EQ(Feedback::prettyName("NAME=x\n"), QString());
    EXPECT_EQ(Feedback::hardwareModel("LENOVO", "20XW ThinkPad"), QStringLiteral("LENOVO 20XW ThinkPad"));
    EXPECT_EQ(Feedback::hardwareModel("Dell Inc.", "Dell XPS 13"), QStringLiteral("Dell XPS 13"));
    EXPECT_EQ(Feedback::hardwareModel("", "To Be Filled By O.E.M."), std::nullopt);
    EXPECT_EQ(Feedback::hardwareModel("QEMU", ""), QStringLiteral("QEMU"));
    EXPECT_EQ(Feedback::gatherDetails(true).text().split('\n').size(), 4);
}
