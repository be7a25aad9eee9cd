#pragma once

#include "Domain/ReminderSuggestion.h"
#include "Platform/TimerService.h"
#include "Services/Intelligence/IntelligenceRequest.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class ReminderDraft;
class ReminderIntelligence;

// Offers a note and a timing for the name typed into the editor: from the
// built-in library first, from the language model when no template matches.
// A name is looked up once per title key (trimmed and folded), after a pause
// in the typing or when the name is committed; an answer for a name that has
// since changed is dropped.
class TitleAssist : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the reminder editor")
    Q_PROPERTY(bool hasSuggestion READ hasSuggestion NOTIFY suggestionChanged)
    // "Every 30 min · 20s break"
    Q_PROPERTY(QString timingText READ timingText NOTIFY suggestionChanged)
    // The trimmed note; empty when there is none.
    Q_PROPERTY(QString noteText READ noteText NOTIFY suggestionChanged)
    Q_PROPERTY(QString accessibilityText READ accessibilityText NOTIFY suggestionChanged)
    Q_PROPERTY(bool isThinking READ isThinking NOTIFY isThinkingChanged)

public:
    static constexpr std::chrono::milliseconds pause { 700 };

    TitleAssist(TimerService &timers, QObject *parent = nullptr);
    ~TitleAssist() override;

    // The title key: trimmed, case and accents folded.
    static QString key(const QString &title);
    // "Every 30 min · 20s break · the note"
    static QString summary(const ReminderSuggestion &suggestion);

    std::optional<ReminderSuggestion> suggestion() const { return m_suggestion; }
    void setSuggestion(const std::optional<ReminderSuggestion> &suggestion);
    bool hasSuggestion() const { return m_suggestion.has_value(); }
    QString timingText() const;
    QString noteText() const;
    QString accessibilityText() const;
    bool isThinking() const { return m_isThinking; }

    // The name changed: clears an offer made for another key and looks the
    // name up after the pause.
    void titleEdited(ReminderDraft *draft, ReminderIntelligence *intelligence);
    // Looks the name up now, unless its key was the last one looked up.
    void titleCommitted(ReminderDraft *draft, ReminderIntelligence *intelligence);
    // Copies the offer into a draft whose note is still empty.
    void apply(ReminderDraft *draft);
    // Takes the name's key as looked up, unless one was already.
    void prime(const QString &title);
    Q_INVOKABLE void dismiss() { setSuggestion(std::nullopt); }

signals:
    void suggestionChanged();
    void isThinkingChanged();

private:
    void setThinking(bool thinking);
    void cancelLookup();

    TimerSlot m_pending;
    std::optional<ReminderSuggestion> m_suggestion;
    bool m_isThinking = false;
    std::optional<QString> m_lastTitle;
    // The model lookup running, and the key it is for.
    IntelligenceRequest m_request;
    QString m_requestKey;
};
