/*
 * Builds the JSON schemas sent with each request for a plan, a suggestion or a sentence, and reads
 * the answers back into their structs. Schemas are assembled as JSON text through JsonText from
 * small helpers for records, strings, booleans and closed choices, and every record requires all
 * its properties and forbids any others. Reading mirrors that shape: exactRecord first rejects an
 * answer whose member set differs from the expected names. Typed readers then fill each field in
 * turn and stop at the first failure, whose message becomes the GeneratedParse error.
 */
#include "Services/Intelligence/GeneratedAnswer.h"

#include "Services/Intelligence/JsonText.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

using Members = QList<std::pair<QString, QByteArray>>;

QByteArray record(const Members &properties)
{
    // Names are gathered in the order given, so "required" lists exactly the keys of "properties"
    // and every one of them is mandatory.
    QStringList names;
    for (const auto &property : properties)
        names << property.first;
    return JsonText::object({
        { "type", JsonText::string("object") },
        { "properties", JsonText::object(properties) },
        { "required", JsonText::strings(names) },
        { "additionalProperties", JsonText::boolean(false) },
    });
}

QByteArray textProperty(const QString &description)
{
    return JsonText::object(
        { { "type", JsonText::string("string") }, { "description", JsonText::string(description) } });
}

QByteArray boolean(const QString &description)
{
    return JsonText::object(
        { { "type", JsonText::string("boolean") }, { "description", JsonText::string(description) } });
}

// The description goes before the enum list only when it is non-empty; GeneratedSuggestion's
// interval passes none, so its schema has just "type" and "enum".
QByteArray choice(const QStringList &choices, const QString &description = {})
{
    Members members { { "type", JsonText::string("string") } };
    if (!description.isEmpty())
        members.append({ "description", JsonText::string(description) });
    members.append({ "enum", JsonText::strings(choices) });
    return JsonText::object(members);
}

// The answer's object when its members are exactly `names`.
std::optional<QJsonObject> exactRecord(const QJsonValue &json, const QStringList &names, QString *error)
{
    // Missing names are checked before extra ones, so an answer with both faults reports the
    // missing member.
    if (!json.isObject()) {
        *error = QStringLiteral("Expected an object");
        return std::nullopt;
    }
    const QJsonObject object = json.toObject();
    for (const QString &name : names)
        if (!object.contains(name)) {
            *error = QStringLiteral("Missing member %1").arg(name);
            return std::nullopt;
        }
    // Any key outside `names` fails the answer; for example, a plan item that also carries a
    // "reason" member fails with "Unexpected member reason".
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!names.contains(it.key())) {
            *error = QStringLiteral("Unexpected member %1").arg(it.key());
            return std::nullopt;
        }
    return object;
}

bool readString(const QJsonObject &object, const QString &name, QString *out, QString *error)
{
    // exactRecord has already proved the member exists, so a failure here means only a wrong type,
    // such as 3 or null instead of text.
    const QJsonValue value = object.value(name);
    if (!value.isString()) {
        *error = QStringLiteral("Member %1 is not a string").arg(name);
        return false;
    }
    *out = value.toString();
    return true;
}

bool readBool(const QJsonObject &object, const QString &name, bool *out, QString *error)
{
    const QJsonValue value = object.value(name);
    if (!value.isBool()) {
        *error = QStringLiteral("Member %1 is not a Boolean").arg(name);
        return false;
    }
    *out = value.toBool();
    return true;
}

template<typename E> bool readChoice(const QJsonObject &object, const QString &name, E *out, QString *error)
{
    // The error passed on comes from GeneratedChoices::parse and names the enum type rather than
    // the member, e.g. "for GeneratedKind".
    const GeneratedParse<E> parsed = GeneratedChoices::parse<E>(object.value(name));
    if (!parsed.value) {
        *error = parsed.error;
        return false;
    }
    *out = *parsed.value;
    return true;
}

// The description the schema gives for customTitle; it is text for the model and takes no part in
// parsing.
const QString customTitleGuide = QStringLiteral(
    "If not libraryHasIt: a short title, 1 to 3 words, naming the very activity in userWords, not a general "
    "one: \"dance a bit\" -> \"Dance break\", \"water my plants\" -> \"Water the plants\", \"take my "
    "vitamins\" -> \"Take vitamins\"; otherwise empty");

// These must list the same keys that schema() gives each record, or every answer fails in
// exactRecord; their order does not matter there.
const QStringList planItemMembers { "userWords", "libraryHasIt", "templateID", "customTitle",
    "customInterval", "kind" };
const QStringList suggestionMembers { "note", "interval", "breakLength", "isBreak" };

GeneratedParse<GeneratedPlanItem> parsePlanItem(const QJsonValue &json, const QStringList &templateIDs)
{
    QString error;
    const std::optional<QJsonObject> object = exactRecord(json, planItemMembers, &error);
    GeneratedPlanItem item;
    // The || chain stops at the first failing read, so `error` holds that one message, and the
    // partly filled item is dropped.
    if (!object || !readString(*object, "userWords", &item.userWords, &error)
        || !readBool(*object, "libraryHasIt", &item.libraryHasIt, &error)
        || !readString(*object, "templateID", &item.templateID, &error)
        || !readString(*object, "customTitle", &item.customTitle, &error)
        || !readChoice(*object, "customInterval", &item.customInterval, &error)
        || !readChoice(*object, "kind", &item.kind, &error))
        return GeneratedParse<GeneratedPlanItem>::failure(error);
    // The empty string passes this check because templateIDChoices always puts it first, matching
    // the schema's "otherwise empty".
    if (!templateIDs.contains(item.templateID))
        return GeneratedParse<GeneratedPlanItem>::failure(
            QStringLiteral("Unexpected value \"%1\" for templateID").arg(item.templateID));
    return { item, {} };
}

} // namespace

QStringList GeneratedPlan::templateIDChoices(const QList<ReminderTemplate> &library)
{
    // The empty string leads the list so that "no template" is itself one of the allowed enum
    // values.
    QStringList ids { QString() };
    for (const ReminderTemplate &reminderTemplate : library)
        ids << reminderTemplate.id;
    return ids;
}

QByteArray GeneratedPlan::schema(const QList<ReminderTemplate> &library)
{
    const QByteArray item = record({
        { "userWords", textProperty("The exact words of the user that ask for this one thing") },
        { "libraryHasIt", boolean("Does a library entry clearly match userWords?") },
        { "templateID",
            choice(templateIDChoices(library), "If libraryHasIt: the matching library id; otherwise empty") },
        { "customTitle", textProperty(customTitleGuide) },
        { "customInterval",
            choice(GeneratedChoices::strings<GeneratedCustomInterval>(),
                "If not libraryHasIt: how often; otherwise everyHour") },
        { "kind",
            choice(GeneratedChoices::strings<GeneratedKind>(),
                "private if userWords mention evening, night, weekend or home; otherwise work") },
    });
    // The array's own description and maxItems sit beside the item schema; the root stays an
    // object because record() wraps this as its single "items" property.
    const QByteArray items = JsonText::object({
        { "type", JsonText::string("array") },
        { "description",
            JsonText::string("One item per thing the user asks for, in their order. No extras.") },
        { "items", item },
        { "maxItems", JsonText::number(maximumItems) },
    });
    return record({ { "items", items } });
}

GeneratedParse<GeneratedPlan> GeneratedPlan::parse(
    const QJsonValue &json, const QList<ReminderTemplate> &library)
{
    QString error;
    const std::optional<QJsonObject> object = exactRecord(json, { "items" }, &error);
    if (!object)
        return GeneratedParse<GeneratedPlan>::failure(error);
    const QJsonValue items = object->value("items");
    if (!items.isArray())
        return GeneratedParse<GeneratedPlan>::failure(QStringLiteral("Member items is not an array"));
    const QJsonArray array = items.toArray();
    // The schema's maxItems limit is enforced again while reading; for example, 7 elements fail
    // with "7 items, more than 6" before any item is read.
    if (array.size() > maximumItems)
        return GeneratedParse<GeneratedPlan>::failure(
            QStringLiteral("%1 items, more than %2").arg(array.size()).arg(maximumItems));
    // Built once from the same library the schema used, so a template id passes here exactly when
    // the schema offered it.
    const QStringList templateIDs = templateIDChoices(library);
    GeneratedPlan plan;
    // One bad element fails the whole plan, and its item error is returned unchanged; an empty
    // array gives a plan with no items.
    for (const QJsonValue &element : array) {
        GeneratedParse<GeneratedPlanItem> item = parsePlanItem(element, templateIDs);
        if (!item.value)
            return GeneratedParse<GeneratedPlan>::failure(item.error);
        plan.items << *item.value;
    }
    return { plan, {} };
}

QByteArray GeneratedSuggestion::schema()
{
    return record({
        { "note",
            textProperty(
                "One short plain instruction shown in the alert, like \"Circle your wrists both ways.\"") },
        { "interval", choice(GeneratedChoices::strings<GeneratedInterval>()) },
        { "breakLength",
            choice(GeneratedChoices::strings<GeneratedBreakLength>(),
                "A timed break the user does along with the alert, or none for a quick task") },
        { "isBreak",
            boolean(
                "True if stepping away from the desk counts as doing it (a break or exercise); false for a "
                "task like sending an email") },
    });
}

GeneratedParse<GeneratedSuggestion> GeneratedSuggestion::parse(const QJsonValue &json)
{
    QString error;
    const std::optional<QJsonObject> object = exactRecord(json, suggestionMembers, &error);
    GeneratedSuggestion suggestion;
    // Same first-failure chain as parsePlanItem; interval and breakLength must match their choice
    // strings exactly.
    if (!object || !readString(*object, "note", &suggestion.note, &error)
        || !readChoice(*object, "interval", &suggestion.interval, &error)
        || !readChoice(*object, "breakLength", &suggestion.breakLength, &error)
        || !readBool(*object, "isBreak", &suggestion.isBreak, &error))
        return GeneratedParse<GeneratedSuggestion>::failure(error);
    return { suggestion, {} };
}

QByteArray GeneratedSentence::schema()
{
    return record({ { "text",
        textProperty(
            "One or two short, encouraging sentences. Use only the facts given; no new numbers.") } });
}

GeneratedParse<GeneratedSentence> GeneratedSentence::parse(const QJsonValue &json)
{
    QString error;
    const std::optional<QJsonObject> object = exactRecord(json, { "text" }, &error);
    GeneratedSentence sentence;
    // The answer must be an object with "text" as its only member; any string, even an empty one,
    // is accepted.
    if (!object || !readString(*object, "text", &sentence.text, &error))
        return GeneratedParse<GeneratedSentence>::failure(error);
    return { sentence, {} };
}
