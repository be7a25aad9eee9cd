#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One text button of the card or the strip: what it reads, what assistive
// technology reads, and the answer it gives.
struct AlertAnswerButton
{
    Q_GADGET
    QML_VALUE_TYPE(alertAnswerButton)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString accessibilityLabel MEMBER accessibilityLabel CONSTANT)
    Q_PROPERTY(bool prominent MEMBER prominent CONSTANT)
    Q_PROPERTY(QString answerName READ answerName CONSTANT)

public:
    enum class Answer { Done, Start, Snooze, ExtendFocus, SkipBreak, StartFocus, ExtendBreak };

    QString title;
    // The title where it says enough.
    QString accessibilityLabel;
    bool prominent = false;
    Answer answer = Answer::Done;

    // The name NotchAlertPresentation::answer() takes.
    QString answerName() const;

    friend bool operator==(const AlertAnswerButton &, const AlertAnswerButton &) = default;
};
