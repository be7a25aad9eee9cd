#include "Services/Intelligence/ModelText.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace ModelText {

QString cut(const QString &text, int length)
{
    // A grapheme is at least one code unit: a text this short needs no count.
    if (text.size() <= length)
        return text;
    if (length <= 0)
        return QString();
    // Only the part that can hold `length` graphemes is looked at, so a
    // huge answer costs no more than a short one. A grapheme of more than
    // 32 code units (long emoji sequences are about a dozen) may be cut.
    // The look never ends inside a surrogate pair: a grapheme cut there
    // would end on half a character.
    qsizetype look = std::min(text.size(), qsizetype(length) * 32 + 1);
    if (look < text.size() && text.at(look - 1).isHighSurrogate() && text.at(look).isLowSurrogate())
        ++look;
    const QString head = text.left(look);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, head);
    qsizetype end = 0;
    for (int taken = 0; taken < length; ++taken) {
        const qsizetype next = graphemes.toNextBoundary();
        if (next < 0)
            break;
        end = next;
    }
    return text.left(end);
}

} // namespace ModelText
