/*
 * Supplies PrivateBus's configuration path, joined at compile time.
 */
#include "Support/PresenceMockBus.h"

QString PrivateBus::configFile()
{
    return QStringLiteral(ZORVIK_SUPPORT_DIR "/private-bus.conf");
}
