#pragma once

#include "Platform/AppearanceSource.h"

// An appearance the test sets by hand.
class FakeAppearanceSource : public AppearanceSource
{
    Q_OBJECT
public:
    using AppearanceSource::AppearanceSource;

    bool isDark() const override { return m_dark; }
    bool reducesMotion() const override { return m_reducesMotion; }

    void setDark(bool dark);
    void setReducesMotion(bool still);

private:
    bool m_dark = false;
    bool m_reducesMotion = false;
};
