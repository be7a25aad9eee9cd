#pragma once

#include "Domain/ReminderTemplate.h"
#include "Services/Intelligence/GeneratedChoice.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>

// The shapes the model's answers must take: for each, the JSON schema the
// server constrains the answer to, and the strict reading of an answer, which
// holds whatever the server enforced. Every member is required, no other
// member is allowed, and a value of the wrong type or outside its choice list
// fails the whole answer.

struct GeneratedPlanItem
{
    QString userWords;
    bool libraryHasIt = false;
    // Empty, or the id of a template of the library.
    QString templateID;
    QString customTitle;
    GeneratedCustomInterval customInterval = GeneratedCustomInterval::EveryHour;
    GeneratedKind kind = GeneratedKind::Work;

    friend bool operator==(const GeneratedPlanItem &, const GeneratedPlanItem &) = default;
};

struct GeneratedPlan
{
    static constexpr int maximumItems = 6;
    QList<GeneratedPlanItem> items;

    // The template ids the model may name: the empty string, then every id of
    // `library` in its order.
    static QStringList templateIDChoices(const QList<ReminderTemplate> &library);
    static QByteArray schema(const QList<ReminderTemplate> &library);
    static GeneratedParse<GeneratedPlan> parse(
        const QJsonValue &json, const QList<ReminderTemplate> &library);

    friend bool operator==(const GeneratedPlan &, const GeneratedPlan &) = default;
};

struct GeneratedSuggestion
{
    QString note;
    GeneratedInterval interval = GeneratedInterval::EveryHour;
    GeneratedBreakLength breakLength = GeneratedBreakLength::None;
    bool isBreak = false;

    static QByteArray schema();
    static GeneratedParse<GeneratedSuggestion> parse(const QJsonValue &json);

    friend bool operator==(const GeneratedSuggestion &, const GeneratedSuggestion &) = default;
};

struct GeneratedSentence
{
    QString text;

    static QByteArray schema();
    static GeneratedParse<GeneratedSentence> parse(const QJsonValue &json);

    friend bool operator==(const GeneratedSentence &, const GeneratedSentence &) = default;
};
