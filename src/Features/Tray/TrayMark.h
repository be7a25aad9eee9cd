#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

struct TrayLabel;

// The tray item's mark. Trays sit on panels of any colour, whatever Zorvik's
// own appearance, so the mark is a mint disc with dark ink inside and a thin
// dark rim: it reads on a white panel and on a black one alike. Hosts draw no
// symbol in text, so the phase the label's symbol names is drawn in the disc
// in place of the clock.
namespace TrayMark {
Q_NAMESPACE
// QML reads the phases as TrayMark.Focus and so on, for TrayMarkItem.
QML_ELEMENT

enum class Phase { None, Focus, Break, Paused, Ready };
Q_ENUM_NS(Phase)

// The phase of what the label shows: a Focus session's phase, a pause
// (of the session or of the reminders), or none for the plain mark.
Phase phaseOf(const TrayLabel &label);

// The mark at `size` pixels square.
QImage image(Phase phase, int size);
// The mark at the sizes trays ask for, smallest first.
QList<QImage> images(Phase phase);

} // namespace TrayMark
