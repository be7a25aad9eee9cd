#include "Services/Intelligence/ModelText.h"

#include <QTextBoundaryFinder>

namespace ModelText {

QString cut(const QString &text, int length)
{
    // A grapheme is at least one code unit: a text this short needs no count.
    if (text.size() <= length)
        return text;
    // Only the part that can hold `length` graphemes is looked at, so a
    // huge answer costs no more than a short one. A grapheme of more than
    // 32 code units (long emoji sequences are about a dozen) may be cut.
    const QString head = text.left(qsizetype(length) * 32 + 1);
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
