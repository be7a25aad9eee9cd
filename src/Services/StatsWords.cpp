/*
 * Caches one model-written sentence per key and asks the service for a key only when it has no
 * entry and no request under way. A successful reply is stored trimmed, and an error is stored as
 * an empty text. A reply that is neither stores nothing, so that key can be asked again.
 */
#include "Services/StatsWords.h"

#include "Services/Intelligence/ReminderIntelligence.h"

size_t qHash(const StatsWords::Key &key, size_t seed)
{
    return qHashMulti(seed, key.facts, key.day.toMSecsSinceEpoch());
}

std::optional<QString> StatsWords::sentence(const Key &key) const
{
    const auto found = m_sentences.constFind(key);
    if (found == m_sentences.cend() || found->isEmpty())
        return std::nullopt;
    return *found;
}

IntelligenceRequest StatsWords::load(const Key &key, ReminderIntelligence *service)
{
    // A null service, a key already answered (failure included), or a key in flight returns an
    // inactive handle.
    if (!service || m_sentences.contains(key) || m_loading.contains(key))
        return {};
    m_loading.insert(key);
    emit changed();
    return service->describe(key.facts, this, [this, key](IntelligenceResult<QString> result) {
        m_loading.remove(key);
        // A value is trimmed before it is stored.
        if (result.hasValue())
            m_sentences.insert(key, result.value().trimmed());
        else if (result.isError())
            m_sentences.insert(key, QString());
        emit changed();
    });
}
