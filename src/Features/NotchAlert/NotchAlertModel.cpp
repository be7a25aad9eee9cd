#include "Features/NotchAlert/NotchAlertModel.h"

#include <cmath>

using Motion = NotchAlertMotion::Name;

QVariant NotchAlertContent::animationValue() const
{
    return animation ? QVariant(ExerciseAnimations::rawValue(*animation)) : QVariant();
}

QVariant NotchAlertContent::durationSecondsValue() const
{
    return durationSeconds ? QVariant(*durationSeconds) : QVariant();
}

QVariant NotchAlertContent::breakEndsAtValue() const
{
    return breakEndsAt ? QVariant(*breakEndsAt) : QVariant();
}

QVariant NotchAlertContent::noticeValue() const
{
    return notice ? QVariant(*notice) : QVariant();
}

NotchAlertModel::NotchAlertModel(TimerService &timers, QObject *parent)
    : QObject(parent)
    , m_wait(timers)
{ }

NotchAlertModel::~NotchAlertModel() = default;

QVariant NotchAlertModel::restingWidthValue() const
{
    return m_restingWidth ? QVariant(*m_restingWidth) : QVariant();
}

// ---- Operations

void NotchAlertModel::present(const NotchAlertContent &content)
{
    cancelSequence();
    if ((m_phase == Phase::Expanded || m_phase == Phase::Done) && m_showsContent) {
        animate(m_phase == Phase::Done ? Motion::Expand : Motion::Swap, [&] {
            setContent(content);
            setShowsCompletion(false);
            setPhase(Phase::Expanded);
        });
        return;
    }
    setMotion(Motion::None);
    setContent(content);
    setShowsCompletion(false);
    startSequence(expandSteps());
}

void NotchAlertModel::dismiss()
{
    cancelSequence();
    startSequence(collapseSteps());
}

void NotchAlertModel::complete(const std::optional<NotchAlertContent> &next, const QString &message)
{
    if (!isInteractive())
        return;
    cancelSequence();
    setMotion(Motion::None);
    setCompletionMessage(message);
    std::deque<Step> steps;
    if (m_style == AlertStyle::Compact) {
        steps.push_back(
            { 0, [this] { animate(Motion::CompactGrow, [this] { setShowsCompletion(true); }); } });
        steps.push_back({ 0.5, [this, next] {
                             if (!next) {
                                 prependSteps(collapseSteps());
                                 return;
                             }
                             animate(Motion::CompactGrow, [&] {
                                 setShowsCompletion(false);
                                 setContent(next);
                             });
                         } });
    } else {
        steps.push_back({ 0, [this] {
                             animate(Motion::Completion, [this] {
                                 setShowsCompletion(true);
                                 setPhase(Phase::Done);
                             });
                         } });
        for (Step &step : finishCompletionSteps(next))
            steps.push_back(std::move(step));
    }
    startSequence(std::move(steps));
}

void NotchAlertModel::celebrate(
    const NotchAlertContent &content, const std::optional<NotchAlertContent> &next)
{
    cancelSequence();
    setMotion(Motion::None);
    setContent(content);
    setCompletionMessage(defaultCompletionMessage());
    std::deque<Step> steps;
    steps.push_back({ 0, [this] {
                         animate(Motion::Completion, [this] {
                             setShowsCompletion(true);
                             setShowsContent(true);
                             setPhase(Phase::Done);
                         });
                     } });
    for (Step &step : finishCompletionSteps(next))
        steps.push_back(std::move(step));
    startSequence(std::move(steps));
}

void NotchAlertModel::setQueuedCount(int count)
{
    animate(Motion::Swap, [&] {
        if (m_content)
            m_content->queuedCount = count;
        // Observers of the content hear of every call, changed or not.
        emit contentChanged();
    });
}

// ---- Sequences

std::deque<NotchAlertModel::Step> NotchAlertModel::expandSteps()
{
    if (m_reduceMotion || m_style == AlertStyle::Compact) {
        const Motion motion = m_reduceMotion ? Motion::Reduced : Motion::CompactGrow;
        return { { 0, [this, motion] {
                      animate(motion, [this] {
                          setPhase(Phase::Expanded);
                          setShowsContent(true);
                      });
                  } } };
    }
    const bool notch = m_hasNotch;
    return {
        { 0,
            [this, notch] {
                animate(notch ? Motion::Bulge : Motion::Drop, [this] { setPhase(Phase::Peek); });
            } },
        { notch ? 0.28 : 0.14, [this] { animate(Motion::Expand, [this] { setPhase(Phase::Expanded); }); } },
        { 0.12, [this] { animate(Motion::ContentIn, [this] { setShowsContent(true); }); } },
    };
}

std::deque<NotchAlertModel::Step> NotchAlertModel::collapseSteps()
{
    std::deque<Step> steps;
    if (m_reduceMotion || m_style == AlertStyle::Compact) {
        const Motion motion = m_reduceMotion ? Motion::Reduced : Motion::CompactShrink;
        steps.push_back({ 0, [this, motion] {
                             animate(motion, [this] {
                                 setShowsContent(false);
                                 setPhase(Phase::Hidden);
                             });
                         } });
    } else {
        steps.push_back({ 0, [this] { animate(Motion::ContentOut, [this] { setShowsContent(false); }); } });
        if (m_hasNotch) {
            steps.push_back(
                { 0.08, [this] { animate(Motion::Collapse, [this] { setPhase(Phase::Hidden); }); } });
        } else {
            steps.push_back(
                { 0.08, [this] { animate(Motion::CollapseToDrop, [this] { setPhase(Phase::Peek); }); } });
            steps.push_back(
                { 0.26, [this] { animate(Motion::DropOut, [this] { setPhase(Phase::Hidden); }); } });
        }
    }
    steps.push_back({ 0.45, [this] {
                         setMotion(Motion::None);
                         setContent(std::nullopt);
                         setShowsCompletion(false);
                         setIsHovered(false);
                         if (onHidden)
                             onHidden();
                     } });
    return steps;
}

std::deque<NotchAlertModel::Step> NotchAlertModel::finishCompletionSteps(
    const std::optional<NotchAlertContent> &next)
{
    return { { 0.75, [this, next] {
                  if (!next) {
                      prependSteps(collapseSteps());
                      return;
                  }
                  animate(m_style == AlertStyle::Compact ? Motion::CompactGrow : Motion::Expand, [&] {
                      setShowsCompletion(false);
                      setContent(next);
                      setPhase(Phase::Expanded);
                  });
              } } };
}

void NotchAlertModel::prependSteps(std::deque<Step> steps)
{
    m_steps.insert(
        m_steps.begin(), std::make_move_iterator(steps.begin()), std::make_move_iterator(steps.end()));
}

void NotchAlertModel::cancelSequence()
{
    ++m_generation;
    m_wait.cancel();
    m_steps.clear();
}

void NotchAlertModel::startSequence(std::deque<Step> steps)
{
    cancelSequence();
    m_steps = std::move(steps);
    runSteps();
}

// Runs the steps that are due now and sleeps before the next one that waits.
// A step may queue more steps at the front, or start another operation (the
// hidden callback may present again): then this sequence is over.
void NotchAlertModel::runSteps()
{
    const quint64 generation = m_generation;
    while (!m_steps.empty()) {
        Step &front = m_steps.front();
        if (front.wait > 0) {
            const auto delay = std::chrono::milliseconds(
                std::llround(front.wait * 1000.0 / (m_speed > 0 ? m_speed : 1.0)));
            front.wait = 0;
            m_wait.start(delay, [this] { runSteps(); });
            return;
        }
        const std::function<void()> run = std::move(front.run);
        m_steps.pop_front();
        run();
        if (generation != m_generation)
            return;
    }
}

// ---- Setters

void NotchAlertModel::animate(Motion motion, const std::function<void()> &changes)
{
    setMotion(motion);
    changes();
}

void NotchAlertModel::setMotion(Motion value)
{
    if (m_motion == value)
        return;
    m_motion = value;
    emit motionChanged();
}

void NotchAlertModel::interactiveGuard(const std::function<void()> &write)
{
    const bool before = isInteractive();
    write();
    if (before != isInteractive())
        emit isInteractiveChanged();
}

void NotchAlertModel::setPhase(Phase value)
{
    if (m_phase == value)
        return;
    interactiveGuard([&] {
        m_phase = value;
        emit phaseChanged();
    });
}

void NotchAlertModel::setShowsContent(bool value)
{
    if (m_showsContent == value)
        return;
    interactiveGuard([&] {
        m_showsContent = value;
        emit showsContentChanged();
    });
}

void NotchAlertModel::setShowsCompletion(bool value)
{
    if (m_showsCompletion == value)
        return;
    interactiveGuard([&] {
        m_showsCompletion = value;
        emit showsCompletionChanged();
    });
}

void NotchAlertModel::setContent(const std::optional<NotchAlertContent> &value)
{
    if (m_content == value)
        return;
    m_content = value;
    emit contentChanged();
}

void NotchAlertModel::setCompletionMessage(const QString &value)
{
    if (m_completionMessage == value)
        return;
    m_completionMessage = value;
    emit completionMessageChanged();
}

void NotchAlertModel::setReduceMotion(bool value)
{
    if (m_reduceMotion == value)
        return;
    m_reduceMotion = value;
    emit reduceMotionChanged();
}

void NotchAlertModel::setHasNotch(bool value)
{
    if (m_hasNotch == value)
        return;
    m_hasNotch = value;
    emit hasNotchChanged();
}

void NotchAlertModel::setStyle(AlertStyle value)
{
    if (m_style == value)
        return;
    m_style = value;
    emit styleChanged();
}

void NotchAlertModel::setSpeed(double value)
{
    if (m_speed == value)
        return;
    m_speed = value;
    emit speedChanged();
}

void NotchAlertModel::setIsHovered(bool value)
{
    if (m_isHovered == value)
        return;
    m_isHovered = value;
    emit isHoveredChanged();
}

void NotchAlertModel::setRestingWidth(std::optional<double> value, Motion motion)
{
    if (m_restingWidth == value)
        return;
    setMotion(motion);
    m_restingWidth = value;
    emit restingWidthChanged();
}
