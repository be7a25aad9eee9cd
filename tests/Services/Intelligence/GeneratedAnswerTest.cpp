#include "Services/Intelligence/GeneratedAnswer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

QJsonValue json(const char *text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

const QJsonObject object(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

QList<ReminderTemplate> twoTemplates()
{
    ReminderTemplate a;
    a.id = "a";
    ReminderTemplate b;
    b.id = "b";
    return { a, b };
}

TEST(GeneratedChoice, ReadsChoiceStringsExactly)
{
    EXPECT_EQ(GeneratedChoices::parse<GeneratedKind>(QJsonValue("`private`")).value, GeneratedKind::Private);
    EXPECT_EQ(GeneratedChoices::parse<GeneratedKind>(QJsonValue("work")).value, GeneratedKind::Work);
    const auto bare = GeneratedChoices::parse<GeneratedKind>(QJsonValue("private"));
    EXPECT_FALSE(bare.value);
    EXPECT_EQ(bare.error, "Unexpected value \"private\" for GeneratedKind");
    EXPECT_EQ(GeneratedChoices::parse<GeneratedKind>(QJsonValue("home")).error,
        "Unexpected value \"home\" for GeneratedKind");

    EXPECT_EQ(GeneratedChoices::parse<GeneratedInterval>(QJsonValue("everyHour")).value,
        GeneratedInterval::EveryHour);
    EXPECT_FALSE(GeneratedChoices::parse<GeneratedInterval>(QJsonValue("Every hour")).value);
    EXPECT_FALSE(GeneratedChoices::parse<GeneratedInterval>(QJsonValue(" everyHour")).value);
    EXPECT_FALSE(GeneratedChoices::parse<GeneratedInterval>(QJsonValue(60)).value);
    // The custom list is shorter: a suggestion's interval is not one of its choices.
    EXPECT_FALSE(GeneratedChoices::parse<GeneratedCustomInterval>(QJsonValue("every15Minutes")).value);
}

TEST(GeneratedChoice, ListsAndAmounts)
{
    EXPECT_EQ(GeneratedChoices::strings<GeneratedInterval>(),
        QStringList({ "every15Minutes", "every20Minutes", "every30Minutes", "every45Minutes", "everyHour",
            "every90Minutes", "every2Hours", "every4Hours", "oncePerDay" }));
    EXPECT_EQ(GeneratedChoices::strings<GeneratedCustomInterval>(),
        QStringList({ "every30Minutes", "everyHour", "every2Hours", "every4Hours", "oncePerDay" }));
    EXPECT_EQ(GeneratedChoices::strings<GeneratedBreakLength>(),
        QStringList({ "none", "seconds15", "seconds30", "oneMinute", "twoMinutes", "fiveMinutes" }));
    EXPECT_EQ(GeneratedChoices::strings<GeneratedKind>(), QStringList({ "work", "`private`" }));

    EXPECT_EQ(GeneratedChoices::minutes(GeneratedInterval::Every90Minutes), 90);
    EXPECT_EQ(GeneratedChoices::minutes(GeneratedInterval::OncePerDay), 480);
    EXPECT_EQ(GeneratedChoices::minutes(GeneratedCustomInterval::Every4Hours), 240);
    EXPECT_EQ(GeneratedChoices::seconds(GeneratedBreakLength::None), std::nullopt);
    EXPECT_EQ(GeneratedChoices::seconds(GeneratedBreakLength::FiveMinutes), 300);
    EXPECT_EQ(GeneratedChoices::reminderKind(GeneratedKind::Private), ReminderKind::Private);
}

TEST(GeneratedAnswer, PlanSchema)
{
    EXPECT_EQ(GeneratedPlan::templateIDChoices(twoTemplates()), QStringList({ "", "a", "b" }));

    const QByteArray text = GeneratedPlan::schema(twoTemplates());
    const QJsonObject schema = object(text);
    EXPECT_EQ(schema["additionalProperties"], false);
    const QJsonObject items = schema["properties"]["items"].toObject();
    EXPECT_EQ(items["type"], "array");
    EXPECT_EQ(items["maxItems"], 6);
    EXPECT_EQ(items["description"], "One item per thing the user asks for, in their order. No extras.");
    const QJsonObject item = items["items"].toObject();
    EXPECT_EQ(item["required"].toArray(),
        QJsonArray({ "userWords", "libraryHasIt", "templateID", "customTitle", "customInterval", "kind" }));
    EXPECT_EQ(item["additionalProperties"], false);
    const QJsonObject properties = item["properties"].toObject();
    EXPECT_EQ(properties["templateID"]["enum"].toArray(), QJsonArray({ "", "a", "b" }));
    EXPECT_EQ(properties["libraryHasIt"]["type"], "boolean");
    EXPECT_EQ(properties["kind"]["enum"].toArray(), QJsonArray({ "work", "`private`" }));
    EXPECT_EQ(properties["kind"]["description"],
        "private if userWords mention evening, night, weekend or home; otherwise work");
    EXPECT_EQ(properties["customTitle"]["description"].toString().size(), 235);

    // The model writes members in the order the schema lists them.
    qsizetype last = -1;
    for (const char *name : { "\"userWords\":", "\"libraryHasIt\":", "\"templateID\":", "\"customTitle\":",
             "\"customInterval\":", "\"kind\":" }) {
        const qsizetype at = text.indexOf(name);
        EXPECT_GT(at, last) << name;
        last = at;
    }
}

TEST(GeneratedAnswer, SuggestionAndSentenceSchemas)
{
    const QByteArray text = GeneratedSuggestion::schema();
    const QJsonObject properties = object(text)["properties"].toObject();
    EXPECT_EQ(properties["note"]["description"].toString().size(), 84);
    EXPECT_FALSE(properties["interval"].toObject().contains("description"));
    EXPECT_EQ(properties["interval"]["enum"].toArray().size(), 9);
    EXPECT_EQ(properties["breakLength"]["enum"].toArray().first(), "none");
    EXPECT_LT(text.indexOf("\"note\":"), text.indexOf("\"interval\":"));
    EXPECT_LT(text.indexOf("\"breakLength\":"), text.indexOf("\"isBreak\":"));

    EXPECT_EQ(object(GeneratedSentence::schema())["properties"]["text"]["description"],
        "One or two short, encouraging sentences. Use only the facts given; no new numbers.");
}

TEST(GeneratedAnswer, ReadsGoodAnswers)
{
    const auto plan = GeneratedPlan::parse(json(R"({"items":[
        {"userWords":"drink","libraryHasIt":true,"templateID":"a","customTitle":"","customInterval":"everyHour","kind":"work"},
        {"userWords":"dance at home","libraryHasIt":false,"templateID":"","customTitle":"Dance break","customInterval":"every2Hours","kind":"`private`"}]})"),
        twoTemplates());
    ASSERT_TRUE(plan.value) << plan.error.toStdString();
    ASSERT_EQ(plan.value->items.size(), 2);
    EXPECT_EQ(plan.value->items[1],
        (GeneratedPlanItem { "dance at home", false, "", "Dance break", GeneratedCustomInterval::Every2Hours,
            GeneratedKind::Private }));
    EXPECT_TRUE(GeneratedPlan::parse(json(R"({"items":[]})"), twoTemplates()).value);

    const auto suggestion = GeneratedSuggestion::parse(
        json(R"({"note":"Roll.","interval":"every90Minutes","breakLength":"seconds30","isBreak":true})"));
    ASSERT_TRUE(suggestion.value);
    EXPECT_EQ(*suggestion.value,
        (GeneratedSuggestion {
            "Roll.", GeneratedInterval::Every90Minutes, GeneratedBreakLength::Seconds30, true }));
    EXPECT_EQ(GeneratedSentence::parse(json(R"({"text":""})")).value, GeneratedSentence {});
}

struct BadAnswer
{
    const char *name;
    const char *json;
};

class GeneratedAnswerRejects : public testing::TestWithParam<BadAnswer>
{
};

TEST_P(GeneratedAnswerRejects, WholeAnswer)
{
    const QJsonValue answer = json(GetParam().json);
    const bool plan = answer.toObject().contains("items");
    const bool sentence = answer.toObject().contains("text");
    if (plan) {
        const auto parsed = GeneratedPlan::parse(answer, twoTemplates());
        EXPECT_FALSE(parsed.value);
        EXPECT_FALSE(parsed.error.isEmpty());
    } else if (sentence) {
        EXPECT_FALSE(GeneratedSentence::parse(answer).value);
    } else {
        EXPECT_FALSE(GeneratedSuggestion::parse(answer).value);
    }
}

#define ITEM(words, has, id, title, interval, kind)                                                          \
    "{\"userWords\":" words ",\"libraryHasIt\":" has ",\"templateID\":" id ",\"customTitle\":" title         \
    ",\"customInterval\":" interval ",\"kind\":" kind "}"
#define GOOD_ITEM ITEM("\"x\"", "false", "\"\"", "\"X\"", "\"everyHour\"", "\"work\"")

INSTANTIATE_TEST_SUITE_P(GeneratedAnswer, GeneratedAnswerRejects,
    testing::Values(BadAnswer { "PlanItemsNotArray", R"({"items":{}})" },
        BadAnswer { "PlanSevenItems",
            "{\"items\":[" GOOD_ITEM "," GOOD_ITEM "," GOOD_ITEM "," GOOD_ITEM "," GOOD_ITEM "," GOOD_ITEM
            "," GOOD_ITEM "]}" },
        BadAnswer { "PlanUnknownTemplate",
            "{\"items\":[" ITEM("\"x\"", "true", "\"c\"", "\"\"", "\"everyHour\"", "\"work\"") "]}" },
        BadAnswer { "PlanBareKind",
            "{\"items\":[" ITEM("\"x\"", "false", "\"\"", "\"X\"", "\"everyHour\"", "\"private\"") "]}" },
        BadAnswer { "PlanIntervalOutsideList",
            "{\"items\":[" ITEM("\"x\"", "false", "\"\"", "\"X\"", "\"every15Minutes\"", "\"work\"") "]}" },
        BadAnswer { "PlanFlagAsString",
            "{\"items\":[" ITEM("\"x\"", "\"false\"", "\"\"", "\"X\"", "\"everyHour\"", "\"work\"") "]}" },
        BadAnswer { "PlanTitleAsNull",
            "{\"items\":[" ITEM("\"x\"", "false", "\"\"", "null", "\"everyHour\"", "\"work\"") "]}" },
        BadAnswer { "PlanItemMissingMember",
            R"({"items":[{"userWords":"x","libraryHasIt":false,"templateID":"","customTitle":"X","kind":"work"}]})" },
        BadAnswer { "PlanExtraMember", "{\"items\":[" GOOD_ITEM "],\"note\":\"\"}" },
        BadAnswer { "SuggestionMissingFlag", R"({"note":"n","interval":"everyHour","breakLength":"none"})" },
        BadAnswer { "SuggestionBreakOutsideList",
            R"({"note":"n","interval":"everyHour","breakLength":"tenMinutes","isBreak":false})" },
        BadAnswer { "SuggestionNoteAsNumber",
            R"({"note":3,"interval":"everyHour","breakLength":"none","isBreak":false})" },
        BadAnswer { "SentenceAsArray", R"({"text":["Nice."]})" }),
    [](const testing::TestParamInfo<BadAnswer> &info) { return std::string(info.param.name); });

} // namespace
