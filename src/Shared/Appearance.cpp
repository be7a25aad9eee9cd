#include "Shared/Appearance.h"

#include "Platform/AppearanceSource.h"
#include "Platform/PortalAppearanceSource.h"

#include <QQmlEngine>

Appearance::Appearance() = default;

Appearance *Appearance::instance()
{
    static Appearance *shared = [] {
        auto *appearance = new Appearance;
        appearance->m_ownSource = new PortalAppearanceSource(appearance);
        appearance->setSource(appearance->m_ownSource);
        return appearance;
    }();
    return shared;
}

Appearance *Appearance::create(QQmlEngine *, QJSEngine *)
{
    Appearance *shared = instance();
    QQmlEngine::setObjectOwnership(shared, QQmlEngine::CppOwnership);
    return shared;
}

void Appearance::setSource(AppearanceSource *source)
{
    if (source == m_source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source)
        connect(m_source, &AppearanceSource::changed, this, &Appearance::refresh);
    refresh();
}

void Appearance::refresh()
{
    const bool dark = m_source && m_source->isDark();
    const bool still = m_source && m_source->reducesMotion();
    if (dark != m_isDark) {
        m_isDark = dark;
        emit isDarkChanged();
    }
    if (still != m_reducesMotion) {
        m_reducesMotion = still;
        emit reducesMotionChanged();
    }
}
