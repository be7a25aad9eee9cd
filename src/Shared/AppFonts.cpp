#include "Shared/AppFonts.h"

#include "Shared/SymbolTable.h"

#include <QFont>
#include <QGuiApplication>

namespace AppFonts {

void install()
{
    QFont font(QString::fromLatin1(textFamily));
    // Sizes are logical pixels throughout, as every other length is, so that
    // text keeps its proportion to the boxes around it at any screen DPI.
    font.setPixelSize(13);
    QGuiApplication::setFont(font);
    SymbolTable::fontFamily();
}

} // namespace AppFonts
