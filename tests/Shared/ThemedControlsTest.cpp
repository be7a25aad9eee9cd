// Every control of the screens goes through the theme: outside src/Shared no
// QML file may instantiate a Qt Quick Controls type, which would draw in the
// platform's default style (blue sliders, yellow tooltips, grey dialogs).
// The screens use the themed components of src/Shared, or hand-drawn
// templates (QtQuick.Templates, which have no look of their own).

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

QString sourceRoot()
{
    return QDir::cleanPath(QStringLiteral(ZORVIK_TEST_DATA_DIR "/../../src"));
}

struct Finding
{
    QString file;
    int line;
    QString text;
};

// Lines of QML outside src/Shared that match `pattern`.
QList<Finding> findOutsideShared(const QRegularExpression &pattern)
{
    QList<Finding> found;
    const QDir root(sourceRoot());
    QDirIterator it(root.path(), { QStringLiteral("*.qml") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        if (relative.startsWith(QLatin1String("Shared/")))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream in(&file);
        int number = 0;
        while (!in.atEnd()) {
            const QString line = in.readLine();
            ++number;
            if (pattern.match(line).hasMatch())
                found.append({ relative, number, line.trimmed() });
        }
    }
    return found;
}

std::string describe(const QList<Finding> &found)
{
    std::string text;
    for (const Finding &f : found)
        text += f.file.toStdString() + ":" + std::to_string(f.line) + ": " + f.text.toStdString() + "\n";
    return text;
}

TEST(ThemedControlsTest, TheScanSeesTheScreens)
{
    // A wrong root would find nothing and pass every check below.
    const auto screens = findOutsideShared(QRegularExpression(QStringLiteral("^import Zorvik$")));
    EXPECT_GT(screens.size(), 50) << qPrintable(sourceRoot());
}

TEST(ThemedControlsTest, NoScreenImportsQtQuickControlsOrDialogs)
{
    const auto found = findOutsideShared(
        QRegularExpression(QStringLiteral(R"(^\s*import\s+QtQuick\.(Controls|Dialogs)\b)")));
    EXPECT_TRUE(found.isEmpty()) << "use the themed components of src/Shared instead:\n" << describe(found);
}

TEST(ThemedControlsTest, NoScreenDrawsATemplateThatTheThemeOffers)
{
    // These have a themed component (ThemePopup, QuestionDialog, ThemeToolTip,
    // ThemeMenu, ThemeMenuItem, ThemeMenuSeparator, ThemeMenuButton,
    // ThemeScrollBar, ThemeScrollView, ThemeSlider); the attached ToolTip
    // makes a tooltip in the default style whatever the import.
    const auto found = findOutsideShared(QRegularExpression(QStringLiteral(
        R"((\bT\.(Popup|Dialog|ToolTip|Menu|MenuItem|MenuSeparator|ComboBox|ScrollBar|ScrollView|Slider)\s*\{)|(\bToolTip\.(text|visible|delay|timeout|show)\b))")));
    EXPECT_TRUE(found.isEmpty()) << "use the themed components of src/Shared instead:\n" << describe(found);
}

} // namespace
