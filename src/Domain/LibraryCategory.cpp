#include "Domain/LibraryCategory.h"

#include "Domain/EnumTable.h"

namespace LibraryCategories {

namespace {

constexpr auto names
    = enumTexts<LibraryCategory>({ { LibraryCategory::Eyes, "eyes" }, { LibraryCategory::Stretch, "stretch" },
        { LibraryCategory::Move, "move" }, { LibraryCategory::Breathe, "breathe" },
        { LibraryCategory::Body, "body" }, { LibraryCategory::Work, "work" } });

} // namespace

const QList<LibraryCategory> &all()
{
    static const QList<LibraryCategory> categories = names.all();
    return categories;
}

QString rawValue(LibraryCategory category)
{
    return names.raw(category);
}

std::optional<LibraryCategory> fromRaw(const QString &raw)
{
    return names.fromRaw(raw);
}

QString title(LibraryCategory category)
{
    switch (category) {
    case LibraryCategory::Eyes:
        return QStringLiteral("Eyes");
    case LibraryCategory::Stretch:
        return QStringLiteral("Stretch");
    case LibraryCategory::Move:
        return QStringLiteral("Move");
    case LibraryCategory::Breathe:
        return QStringLiteral("Breathe");
    case LibraryCategory::Body:
        return QStringLiteral("Body");
    case LibraryCategory::Work:
        return QStringLiteral("Work routines");
    }
    return {};
}

} // namespace LibraryCategories
