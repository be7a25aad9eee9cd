#include "Shared/SymbolTable.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QQmlEngine>
#include <QStandardPaths>

namespace {

struct Entry
{
    const char *name;
    char32_t codepoint; // Material Icons glyph named in the comment
};

// clang-format off
constexpr Entry entries[] = {
    {"arrow.clockwise", 0xe5d5},                 // refresh
    {"arrow.clockwise.circle", 0xe2e7},          // change_circle
    {"arrow.down.circle.fill", 0xf181},          // arrow_circle_down
    {"arrow.up.circle", 0xf182},                 // arrow_circle_up
    {"bell", 0xe7f4},                            // notifications
    {"bell.badge", 0xe7f7},                      // notifications_active
    {"bell.slash", 0xe7f6},                      // notifications_off
    {"book", 0xea19},                            // menu_book
    {"books.vertical", 0xe02f},                  // library_books
    {"brain.head.profile", 0xea4a},              // psychology
    {"briefcase", 0xe8f9},                       // work
    {"briefcase.fill", 0xe8f9},                  // work
    {"carrot", 0xea61},                          // lunch_dining
    {"chair", 0xefed},                           // chair
    {"chart.bar.fill", 0xe26b},                  // bar_chart
    {"chart.bar.xaxis", 0xf20c},                 // leaderboard
    {"checklist", 0xe6b1},                       // checklist
    {"checkmark", 0xe5ca},                       // check
    {"checkmark.circle.fill", 0xe86c},           // check_circle
    {"chevron.down", 0xe5cf},                    // expand_more
    {"chevron.up", 0xe5ce},                      // expand_less
    {"chevron.up.chevron.down", 0xe5d7},         // unfold_more
    {"circle", 0xe836},                          // radio_button_unchecked
    {"clock", 0xe8b5},                           // schedule
    {"cloud.rain", 0xf1ad},                      // umbrella
    {"cup.and.saucer", 0xe541},                  // local_cafe
    {"cup.and.saucer.fill", 0xe541},             // local_cafe
    {"desktopcomputer", 0xe30c},                 // desktop_windows
    {"drop", 0xe798},                            // water_drop
    {"dumbbell", 0xeb43},                        // fitness_center
    {"envelope", 0xe158},                        // mail
    {"exclamationmark.triangle.fill", 0xe002},   // warning
    {"eye", 0xe8f4},                             // visibility
    {"eye.slash", 0xe8f5},                       // visibility_off
    {"face.smiling", 0xe7f2},                    // mood
    {"fan", 0xec0c},                             // wind_power
    {"figure.arms.open", 0xe84e},                // accessibility
    {"figure.cooldown", 0xea78},                 // self_improvement
    {"figure.dance", 0xea1d},                    // emoji_people
    {"figure.flexibility", 0xebc4},              // sports_gymnastics
    {"figure.mind.and.body", 0xea78},            // self_improvement
    {"figure.stand", 0xe92c},                    // accessibility_new
    {"figure.step.training", 0xf1a9},            // stairs
    {"figure.strengthtraining.functional", 0xeb43}, // fitness_center
    {"figure.walk", 0xe536},                     // directions_walk
    {"flame", 0xef55},                           // local_fire_department
    {"fork.knife", 0xe56c},                      // restaurant
    {"forward.end.fill", 0xe044},                // skip_next
    {"forward.fill", 0xe01f},                    // fast_forward
    {"gearshape", 0xe8b8},                       // settings
    {"hand.raised", 0xe769},                     // front_hand
    {"hand.wave", 0xe766},                       // waving_hand
    {"heart", 0xe87d},                           // favorite
    {"house", 0xe88a},                           // home
    {"info.circle", 0xe88f},                     // info_outline
    {"info.circle.fill", 0xe88e},                // info
    {"leaf", 0xea35},                            // eco
    {"list.bullet", 0xe241},                     // format_list_bulleted
    {"lungs", 0xefd8},                           // air
    {"macwindow", 0xe069},                       // web_asset
    {"magnifyingglass", 0xe8b6},                 // search
    {"menubar.rectangle", 0xe06c},               // call_to_action
    {"minus", 0xe15b},                           // remove
    {"moon", 0xef44},                            // bedtime
    {"moon.stars.fill", 0xea46},                 // nights_stay
    {"music.note", 0xe405},                      // music_note
    {"pause.circle", 0xe1a2},                    // pause_circle
    {"pause.fill", 0xe034},                      // pause
    {"pencil", 0xe3c9},                          // edit
    {"person.crop.circle", 0xe853},              // account_circle
    {"pills", 0xf033},                           // medication
    {"play.fill", 0xe037},                       // play_arrow
    {"plus", 0xe145},                            // add
    {"power", 0xe8ac},                           // power_settings_new
    {"repeat", 0xe040},                          // repeat
    {"scope", 0xe3b5},                           // center_focus_weak
    {"sidebar.left", 0xf114},                    // view_sidebar
    {"slider.horizontal.3", 0xe429},             // tune
    {"sparkles", 0xe65f},                        // auto_awesome
    {"speaker.fill", 0xe04e},                    // volume_mute
    {"speaker.slash.fill", 0xe04f},              // volume_off
    {"speaker.wave.2.fill", 0xe04d},             // volume_down
    {"speaker.wave.3.fill", 0xe050},             // volume_up
    {"square", 0xe3c6},                          // crop_square
    {"stop.fill", 0xe047},                       // stop
    {"sun.max", 0xe430},                         // wb_sunny
    {"target", 0xe8e1},                          // track_changes
    {"timer", 0xe425},                           // timer
    {"trash", 0xe872},                           // delete
    {"tray", 0xe156},                            // inbox
    {"water.waves", 0xe176},                     // waves
    {"waveform", 0xe1b8},                        // graphic_eq
    {"wind", 0xefd8},                            // air
    {"xmark", 0xe5cd},                           // close
    {"xmark.circle", 0xe5c9},                    // cancel
};
// clang-format on

const QHash<QString, char32_t> &table()
{
    static const QHash<QString, char32_t> map = [] {
        QHash<QString, char32_t> result;
        for (const Entry &entry : entries)
            result.insert(QString::fromLatin1(entry.name), entry.codepoint);
        return result;
    }();
    return map;
}

QString findFontFile()
{
    const QString relative = QStringLiteral("material-design-icons-iconfont/MaterialIcons-Regular.ttf");
    QStringList roots = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    roots << QStringLiteral("/usr/share") << QStringLiteral("/usr/local/share");
    for (const QString &root : roots) {
        for (const char *kind : { "fonts/truetype/", "fonts/" }) {
            const QString path = QDir(root).filePath(QLatin1String(kind) + relative);
            if (QFile::exists(path))
                return path;
        }
    }
    return {};
}

} // namespace

SymbolTable *SymbolTable::create(QQmlEngine *, QJSEngine *)
{
    return new SymbolTable;
}

char32_t SymbolTable::codepoint(const QString &name)
{
    const auto &map = table();
    const auto found = map.constFind(name);
    return found != map.constEnd() ? *found : map.value(fallbackName);
}

bool SymbolTable::knows(const QString &name)
{
    return table().contains(name);
}

QStringList SymbolTable::names()
{
    QStringList result;
    for (const Entry &entry : entries)
        result << QString::fromLatin1(entry.name);
    return result;
}

QString SymbolTable::glyph(const QString &name)
{
    const char32_t code = codepoint(name);
    return QString::fromUcs4(&code, 1);
}

QString SymbolTable::fontFamily()
{
    static const QString family = [] {
        const QString path = findFontFile();
        if (path.isEmpty())
            return QString();
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.first();
    }();
    return family;
}
