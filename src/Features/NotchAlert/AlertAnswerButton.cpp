#include "Features/NotchAlert/AlertAnswerButton.h"

QString AlertAnswerButton::answerName() const
{
    switch (answer) {
    case Answer::Done:
        return QStringLiteral("done");
    case Answer::Start:
        return QStringLiteral("start");
    case Answer::Snooze:
        return QStringLiteral("snooze");
    case Answer::ExtendFocus:
        return QStringLiteral("extendFocus");
    case Answer::SkipBreak:
        return QStringLiteral("skipBreak");
    case Answer::StartFocus:
        return QStringLiteral("startFocus");
    case Answer::ExtendBreak:
        return QStringLiteral("extendBreak");
    }
    return {};
}
