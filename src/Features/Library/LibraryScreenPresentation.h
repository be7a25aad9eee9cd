#pragma once

#include "Domain/LibraryCategory.h"
#include "Domain/ReminderKind.h"
#include "Domain/ReminderTemplate.h"
#include "Domain/StarterPlanKey.h"
#include "Features/Library/PlannerModel.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppSettings;
class Clock;
class IntelligenceAvailability;
class ModelContext;

// The Library screen: the ready-made reminders in category sections, kept to
// those matching the search, each card with an add button per kind or a
// marker where the kind already holds it; and the planner above them while a
// language model is at hand. Every add goes through LibraryAdd and saves at
// once; an add the store refuses leaves nothing behind and says so.
class LibraryScreenPresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the main window")
    // The stored reminders are read again after a save only while shown.
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // One map per section, in category order: category, title, symbol,
    // count and cards; each card a map of id, title, details, symbol,
    // summary, workAdded and privateAdded.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY sectionsChanged)
    // The search matched nothing.
    Q_PROPERTY(bool noResults READ noResults NOTIFY sectionsChanged)
    // Follows the field on every keystroke, also while the sections stay
    // empty from one search to the next.
    Q_PROPERTY(QString noResultsTitle READ noResultsTitle NOTIFY searchTextChanged)
    Q_PROPERTY(bool plannerShown READ plannerShown NOTIFY plannerShownChanged)
    Q_PROPERTY(PlannerModel *planner READ planner CONSTANT)
    // Why the last card add stored nothing; empty otherwise.
    Q_PROPERTY(QString addError READ addError NOTIFY addErrorChanged)
    // The cards' grid: as many columns of 300 to 440 as fit, 14 apart.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY layoutChanged)
    Q_PROPERTY(int columns READ columns NOTIFY layoutChanged)
    Q_PROPERTY(double columnWidth READ columnWidth NOTIFY layoutChanged)

public:
    struct Dependencies
    {
        ModelContext *context = nullptr;
        AppSettings *settings = nullptr;
        const Clock *clock = nullptr;
        // Absent, or without a service: no planner.
        IntelligenceAvailability *intelligence = nullptr;
    };

    explicit LibraryScreenPresentation(const Dependencies &dependencies, QObject *parent = nullptr);
    ~LibraryScreenPresentation() override;

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    QVariantList sections() const { return m_sections; }
    bool noResults() const { return m_noResults; }
    QString noResultsTitle() const;
    bool plannerShown() const;
    PlannerModel *planner() { return &m_planner; }
    QString addError() const { return m_addError; }
    double width() const { return m_width; }
    void setWidth(double width);
    int columns() const { return columnsFor(m_width); }
    double columnWidth() const { return columnWidthFor(m_width); }

    static int columnsFor(double width);
    static double columnWidthFor(double width);
    static QString categorySymbol(LibraryCategory category);

    // The keys (title, kind) of every stored reminder, as last read.
    const QSet<StarterPlanKey> &existing() const { return m_existing; }

    // Adds the template as a reminder of that kind ("work" or "private").
    // False when nothing was added: no such template or kind, or the store
    // refused it (then `addError` says why).
    Q_INVOKABLE bool addTemplate(const QString &templateId, const QString &kindRaw);
    Q_INVOKABLE void clearAddError() { setAddError(QString()); }

    // The planner's requests.
    Q_INVOKABLE void warmUpPlanner();
    Q_INVOKABLE void plan();
    Q_INVOKABLE bool addPlanned();
    Q_INVOKABLE void clearPlan() { m_planner.reset(); }

    // Reads the stored reminders afresh.
    Q_INVOKABLE void refresh();

signals:
    void visibleChanged();
    void searchTextChanged();
    void sectionsChanged();
    void plannerShownChanged();
    void addErrorChanged();
    void layoutChanged();

private:
    void rebuild();
    void setAddError(const QString &error);

    Dependencies m_in;
    QPointer<ModelContext> m_context;
    PlannerModel m_planner;
    bool m_visible = false;
    bool m_stale = true;
    QString m_searchText;
    QSet<StarterPlanKey> m_existing;
    QVariantList m_sections;
    bool m_noResults = false;
    QString m_addError;
    double m_width = 0;
};
