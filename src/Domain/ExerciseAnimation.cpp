#include "Domain/ExerciseAnimation.h"

#include "Domain/EnumTable.h"

#include <cmath>

namespace {

struct Entry
{
    ExerciseAnimation animation;
    const char *title;
    ExerciseAnimations::Kit kit;
    QList<ExerciseAnimations::Step> steps;
};

using Kit = ExerciseAnimations::Kit;
using Step = ExerciseAnimations::Step;
using A = ExerciseAnimation;

// The raw values equal the ids of the library templates the animations
// belong to.
constexpr auto names = enumTexts<A>({ { A::DeepBreaths, "deep-breaths" },
    { A::BoxBreathing, "box-breathing" }, { A::QuietMinute, "quiet-minute" }, { A::LookAway, "look-away" },
    { A::BlinkBreak, "blink-break" }, { A::RestYourEyes, "rest-your-eyes" },
    { A::NearAndFar, "near-and-far" }, { A::NeckRolls, "neck-rolls" }, { A::ChinTucks, "chin-tucks" },
    { A::ShoulderRolls, "shoulder-rolls" }, { A::UpperBackStretch, "upper-back-stretch" },
    { A::WristStretch, "wrist-stretch" }, { A::SideStretch, "side-stretch" },
    { A::StandUpStretch, "stand-up-stretch" }, { A::ShortWalk, "short-walk" },
    { A::CalfRaises, "calf-raises" }, { A::Squats, "squats" } });

const QList<Entry> &table()
{
    static const QList<Entry> entries = {
        { ExerciseAnimation::DeepBreaths, "Deep breaths", Kit::Breath,
            { { "Breathe in", 4 }, { "Breathe out", 6 } } },
        { ExerciseAnimation::BoxBreathing, "Box breathing", Kit::Breath,
            { { "Breathe in", 4 }, { "Hold", 4 }, { "Breathe out", 4 }, { "Hold", 4 } } },
        { ExerciseAnimation::QuietMinute, "A quiet minute", Kit::Breath,
            { { "Let your thoughts settle", 8 } } },
        { ExerciseAnimation::LookAway, "Look away", Kit::Eyes, { { "Look far away", 4 } } },
        { ExerciseAnimation::BlinkBreak, "Blink break", Kit::Eyes,
            { { "Close your eyes", 3 }, { "Blink slowly", 5 } } },
        { ExerciseAnimation::RestYourEyes, "Rest your eyes", Kit::Eyes,
            { { "Cover your eyes with your palms", 6 } } },
        { ExerciseAnimation::NearAndFar, "Near and far", Kit::Eyes,
            { { "Look at your thumb", 3 }, { "Look far away", 3 } } },
        { ExerciseAnimation::NeckRolls, "Neck rolls", Kit::Neck,
            { { "Roll to the left", 4 }, { "Roll to the right", 4 } } },
        { ExerciseAnimation::ChinTucks, "Chin tucks", Kit::Neck,
            { { "Pull your chin back", 2 }, { "Hold", 2 }, { "Release", 2 } } },
        { ExerciseAnimation::ShoulderRolls, "Shoulder rolls", Kit::Neck,
            { { "Roll your shoulders back", 3 } } },
        { ExerciseAnimation::UpperBackStretch, "Upper back stretch", Kit::Neck,
            { { "Reach and round your back", 4 }, { "Relax", 2 } } },
        { ExerciseAnimation::WristStretch, "Wrist stretch", Kit::Body,
            { { "Bend back", 3 }, { "Bend forward", 3 }, { "Circle", 3 } } },
        { ExerciseAnimation::SideStretch, "Side stretch", Kit::Body,
            { { "Lean left", 4 }, { "Lean right", 4 } } },
        { ExerciseAnimation::StandUpStretch, "Stand up and stretch", Kit::Body,
            { { "Reach up", 3 }, { "Relax", 3 } } },
        { ExerciseAnimation::ShortWalk, "Short walk", Kit::Body, { { "Keep walking", 1.2 } } },
        { ExerciseAnimation::CalfRaises, "Calf raises", Kit::Body, { { "Up", 1.5 }, { "Down", 1.5 } } },
        { ExerciseAnimation::Squats, "A few squats", Kit::Body, { { "Down", 2 }, { "Up", 2 } } },
    };
    return entries;
}

const Entry &entry(ExerciseAnimation animation)
{
    return table()[int(animation)];
}

} // namespace

namespace ExerciseAnimations {

const QList<ExerciseAnimation> &all()
{
    static const QList<ExerciseAnimation> animations = [] {
        QList<ExerciseAnimation> list;
        for (const Entry &e : table())
            list.append(e.animation);
        return list;
    }();
    return animations;
}

QString rawValue(ExerciseAnimation animation)
{
    return names.raw(animation);
}

std::optional<ExerciseAnimation> fromRaw(const QString &raw)
{
    return names.fromRaw(raw);
}

QString title(ExerciseAnimation animation)
{
    return QString::fromUtf8(entry(animation).title);
}

Kit kit(ExerciseAnimation animation)
{
    return entry(animation).kit;
}

const QList<Kit> &allKits()
{
    static const QList<Kit> kits = { Kit::Breath, Kit::Eyes, Kit::Neck, Kit::Body };
    return kits;
}

QList<ExerciseAnimation> animations(Kit kit)
{
    QList<ExerciseAnimation> list;
    for (const Entry &e : table()) {
        if (e.kit == kit)
            list.append(e.animation);
    }
    return list;
}

QString kitTitle(Kit kit)
{
    switch (kit) {
    case Kit::Breath:
        return QStringLiteral("Breathing");
    case Kit::Eyes:
        return QStringLiteral("Eyes");
    case Kit::Neck:
        return QStringLiteral("Neck & shoulders");
    case Kit::Body:
        return QStringLiteral("Full body");
    }
    return {};
}

const QList<Step> &steps(ExerciseAnimation animation)
{
    return entry(animation).steps;
}

double loopSeconds(ExerciseAnimation animation)
{
    double total = 0;
    for (const Step &step : steps(animation))
        total += step.seconds;
    return total;
}

ExercisePose pose(ExerciseAnimation animation, double seconds)
{
    const QList<Step> &list = steps(animation);
    double t = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    t = std::fmod(t, loopSeconds(animation));
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].seconds > t)
            return { i, t / list[i].seconds };
        t -= list[i].seconds;
    }
    return { int(list.size()) - 1, 1.0 };
}

} // namespace ExerciseAnimations
