#pragma once

#include "Domain/StatsFacts.h"
#include "Services/Intelligence/IntelligenceRequest.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>

#include <optional>

class ReminderIntelligence;

// The summary sentences the language model wrote, one per fact sheet and day,
// kept while the application runs so that the model is asked once for each.
// A failed request is kept as a failure and not asked again for its key; a
// cancelled one leaves nothing behind, so the key is asked again when it
// comes back. Main thread only.
class StatsWords : public QObject
{
    Q_OBJECT

public:
    struct Key
    {
        StatsFacts facts;
        // The start of the day the key was made on: the sentence renews daily.
        QDateTime day;

        friend bool operator==(const Key &, const Key &) = default;
    };

    using QObject::QObject;

    // The sentence for the key; none while unasked, loading, or failed.
    std::optional<QString> sentence(const Key &key) const;
    bool isLoading(const Key &key) const { return m_loading.contains(key); }
    // Asks `service` for the key's sentence unless it is stored or under way.
    // The handle lets the caller cancel the request when the key is no longer
    // shown; an inactive handle means nothing was asked.
    IntelligenceRequest load(const Key &key, ReminderIntelligence *service);

signals:
    // A sentence arrived, failed, or a request began or ended.
    void changed();

private:
    QHash<Key, QString> m_sentences; // an empty text marks a failed key
    QSet<Key> m_loading;
};

size_t qHash(const StatsWords::Key &key, size_t seed = 0);
