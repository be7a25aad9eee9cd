#pragma once

// The About pane's two ways to get in touch; the shell composes the mail.
class FeedbackMail
{
public:
    enum class Kind { Feedback, FeatureRequest };

    virtual ~FeedbackMail() = default;

    virtual void send(Kind kind) = 0;
};
