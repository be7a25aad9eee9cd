#pragma once

#include "Features/Library/LibraryScreenPresentation.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Services/Intelligence/IntelligenceAvailability.h"
#include "Support/ManualClock.h"

#include <QObject>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>
#include <vector>

class FakeReminderIntelligence;

// The Library screen's presentation over a store of its own, with a fake
// language model that answers when a test says, for the Quick tests; QML
// reaches it as the singleton LibraryViews of the module ZorvikTest.
class LibraryViewsFixture : public QObject
{
    Q_OBJECT

public:
    explicit LibraryViewsFixture(QObject *parent = nullptr);
    ~LibraryViewsFixture() override;

    // A fresh screen on an empty store; with a model, the planner shows.
    Q_INVOKABLE LibraryScreenPresentation *screen(bool withModel);
    // Answers the waiting plan with three items: a library template, a
    // custom work item and a custom private one.
    Q_INVOKABLE bool answerPlan();
    Q_INVOKABLE int planRequests() const;
    Q_INVOKABLE int storedCount();

private:
    struct Stage;
    std::unique_ptr<Stage> m_stage;
    std::vector<std::unique_ptr<Stage>> m_earlier;
};
