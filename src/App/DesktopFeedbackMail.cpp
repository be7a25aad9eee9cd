/*
 * Sends a feedback or feature-request mail through Feedback, with details saying whether a
 * language model answers; an empty callback counts as none.
 */
#include "App/DesktopFeedbackMail.h"

#include "Platform/Feedback.h"

#include <QMessageBox>

DesktopFeedbackMail::DesktopFeedbackMail(std::function<bool()> languageModel)
    : m_languageModel(std::move(languageModel))
{ }

void DesktopFeedbackMail::send(Kind kind)
{
    Feedback::send(kind == Kind::Feedback ? Feedback::Kind::Feedback : Feedback::Kind::FeatureRequest,
        Feedback::gatherDetails(m_languageModel && m_languageModel()),
        Feedback::desktopServices([](const QString &message, const QString &informative) {
            // Messages from the desktop services appear in a modal box that blocks until
            // dismissed.
            QMessageBox box;
            box.setText(message);
            box.setInformativeText(informative);
            box.exec();
        }));
}
