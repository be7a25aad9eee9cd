#pragma once

#include "App/RenderLoop.h"

#include <QTemporaryDir>

// Chooses how Qt Quick draws the benchmark's windows as the application
// chooses before its first window (Qt Quick's software renderer where OpenGL
// draws on the CPU), with a memory of its own so that no choice outlives the
// run. Called before the first window; later calls do nothing.
inline void chooseRendererAsTheApplication()
{
    static QTemporaryDir memory;
    static const bool chosen
        = (RenderLoop::chooseBeforeFirstWindow(memory.filePath(QStringLiteral("software-renderer"))), true);
    Q_UNUSED(chosen);
}
