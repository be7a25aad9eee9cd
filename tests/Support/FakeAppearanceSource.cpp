#include "Support/FakeAppearanceSource.h"

void FakeAppearanceSource::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    emit changed();
}

void FakeAppearanceSource::setReducesMotion(bool still)
{
    if (still == m_reducesMotion)
        return;
    m_reducesMotion = still;
    emit changed();
}
