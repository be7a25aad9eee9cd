#pragma once

#include "Features/Settings/FeedbackMail.h"

#include <functional>

// The About pane's mail, composed with this computer's facts and handed to
// the desktop's mail program (or copied, where none takes mail links).
class DesktopFeedbackMail final : public FeedbackMail
{
public:
    // `languageModel` tells whether a language model server answers now.
    explicit DesktopFeedbackMail(std::function<bool()> languageModel);

    void send(Kind kind) override;

private:
    std::function<bool()> m_languageModel;
};
