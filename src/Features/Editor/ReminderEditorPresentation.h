#pragma once

#include "Domain/LibraryPlacement.h"
#include "Domain/WorkingHours.h"
#include "Features/Editor/DayPreviewPresentation.h"
#include "Features/Editor/DraftAssist.h"
#include "Features/Editor/ReminderDraft.h"
#include "Features/Editor/TitleAssist.h"
#include "Features/NotchAlert/AlertPreview.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class IntelligenceAvailability;
class ReminderIntelligence;
class TimerService;

// What the reminder editor card shows and does for one draft. The host (the
// reminders screen's overlay) makes one per opened editor with the draft,
// hands in the working hours, the current minute, the other reminders'
// start patterns, the language-model holder and the sample-alert action, and
// listens to saveRequested, cancelRequested and deleteRequested: the editor
// itself never saves, deletes or closes anything.
class ReminderEditorPresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the reminders screen")
    Q_PROPERTY(ReminderDraft *draft READ draft CONSTANT)
    Q_PROPERTY(DayPreviewPresentation *dayPreview READ dayPreview CONSTANT)
    Q_PROPERTY(TitleAssist *titleAssist READ titleAssist CONSTANT)
    Q_PROPERTY(DraftAssist *draftAssist READ draftAssist CONSTANT)
    Q_PROPERTY(bool isNew READ isNew CONSTANT)
    // "New reminder" / "Edit reminder"
    Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel CONSTANT)
    Q_PROPERTY(bool showsDescribeBox READ showsDescribeBox NOTIFY showsDescribeBoxChanged)
    // Valid, and no fill still writing into the draft.
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged)
    // The offer line or the thinking line, only while the note is empty.
    Q_PROPERTY(bool showsSuggestion READ showsSuggestion NOTIFY suggestionAreaChanged)
    Q_PROPERTY(bool showsThinking READ showsThinking NOTIFY suggestionAreaChanged)
    // Why the host could not do what the editor asked (a refused save or
    // delete); empty when nothing failed.
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
    ReminderEditorPresentation(ReminderDraft *draft, TimerService &timers, QObject *parent = nullptr);
    ~ReminderEditorPresentation() override;

    void setWorkingHours(const WorkingHours &hours);
    void setNow(const QDateTime &now);
    void setOthers(const QList<LibraryPlacement::Existing> &others) { m_others = others; }
    // Without a holder, or while it holds no service, the editor offers no
    // model features and suggests from the library only.
    void setIntelligence(IntelligenceAvailability *availability);
    // Where "Preview Alert" sends its sample; nothing happens without one.
    void setPreviewAction(std::function<void(const AlertPreview &)> action) { m_preview = std::move(action); }

    ReminderDraft *draft() const { return m_draft; }
    DayPreviewPresentation *dayPreview() const { return m_dayPreview; }
    TitleAssist *titleAssist() const { return m_titleAssist; }
    DraftAssist *draftAssist() const { return m_draftAssist; }
    bool isNew() const;
    QString accessibilityLabel() const;
    bool showsDescribeBox() const;
    bool canSave() const;
    bool showsSuggestion() const;
    bool showsThinking() const;
    ReminderIntelligence *service() const;
    // The sample the draft would show now.
    AlertPreview alertPreview() const;
    QString errorText() const { return m_errorText; }
    void setErrorText(const QString &text);

    // The card came on screen: the current name counts as looked up, and the
    // model warms up.
    Q_INVOKABLE void opened();
    // Return in the name field, or the field losing the focus.
    Q_INVOKABLE void commitTitle();
    Q_INVOKABLE void applySuggestion();
    Q_INVOKABLE void fill();
    Q_INVOKABLE void previewAlert();
    Q_INVOKABLE void setAwayChoice(bool skips);
    Q_INVOKABLE void save();
    Q_INVOKABLE void cancel() { emit cancelRequested(); }
    Q_INVOKABLE void remove();

signals:
    void showsDescribeBoxChanged();
    void canSaveChanged();
    void suggestionAreaChanged();
    void errorTextChanged();
    void saveRequested();
    void cancelRequested();
    void deleteRequested();

private:
    void titleChanged();

    ReminderDraft *m_draft;
    DayPreviewPresentation *m_dayPreview;
    TitleAssist *m_titleAssist;
    DraftAssist *m_draftAssist;
    QPointer<IntelligenceAvailability> m_intelligence;
    WorkingHours m_hours;
    QList<LibraryPlacement::Existing> m_others;
    std::function<void(const AlertPreview &)> m_preview;
    bool m_canSave = false;
    bool m_showsSuggestion = false;
    bool m_showsThinking = false;
    QString m_errorText;
};
