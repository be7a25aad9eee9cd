#include "Features/NotchAlert/NotchAlertPanel.h"

#include "Features/NotchAlert/NotchShape.h"
#include "Features/NotchAlert/NotchShapeItem.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

Q_LOGGING_CATEGORY(alertPanelLog, "zorvik.alertpanel")

NotchAlertPanel::NotchAlertPanel(
    ScreenSource &screens, QQmlEngine &engine, const Clock &clock, TimerService &timers, QObject *parent)
    : QObject(parent)
    , m_screens(screens)
    , m_window(NotchPanel::Level::Alert)
    , m_presentation(clock, timers)
{
    m_window.setTitle(QStringLiteral("Zorvik alert"));
    // Where the application's QML module lives in the resources.
    if (!engine.importPathList().contains(QStringLiteral("qrc:/qt/qml")))
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(
        "import Zorvik\nNotchAlertView {}\n", QUrl(QStringLiteral("qrc:/zorvik/AlertPanel.qml")));
    if (component.isError()) {
        qCCritical(alertPanelLog) << "the alert view could not be made:" << component.errorString();
        return;
    }
    QObject *created = component.createWithInitialProperties(
        { { QStringLiteral("presentation"), QVariant::fromValue(&m_presentation) } });
    m_view = qobject_cast<QQuickItem *>(created);
    if (!m_view) {
        qCCritical(alertPanelLog) << "the alert view could not be made:" << component.errorString();
        delete created;
        return;
    }
    m_view->setParentItem(m_window.contentItem());
    m_view->setParent(&m_window);
    m_backdrop = m_view->findChild<NotchShapeItem *>(QStringLiteral("backdrop"));
    if (m_backdrop) {
        connect(m_backdrop, &NotchShapeItem::shapeChanged, this, &NotchAlertPanel::updateCard);
        connect(m_backdrop, &QQuickItem::xChanged, this, &NotchAlertPanel::updateCard);
        connect(m_backdrop, &QQuickItem::opacityChanged, this, &NotchAlertPanel::updateCard);
    }
    connect(m_view, &QQuickItem::opacityChanged, this, &NotchAlertPanel::updateCard);
    connect(&m_window, &NotchPanel::pointerMoved, this, &NotchAlertPanel::pointerMoved);
}

NotchAlertPanel::~NotchAlertPanel()
{
    m_monitor.stop();
    // The view goes first: it would otherwise outlive the presentation it
    // reads (a member destroyed before the window that owns the view).
    delete m_view;
}

void NotchAlertPanel::attach(NotchAlertModel &model, NotchAlertActions actions)
{
    m_presentation.setActions(std::move(actions));
    m_presentation.setModel(&model);
}

QRect NotchAlertPanel::frameOn(const ScreenDescription &screen, const NotchAlertGeometry &geometry)
{
    const QSize size = geometry.frameSize().toSize();
    const int x = screen.frame.x() + (screen.frame.width() - size.width()) / 2;
    return QRect(QPoint(x, screen.frame.y()), size);
}

std::optional<AlertPlacement> NotchAlertPanel::place(AlertStyle style)
{
    const std::optional<ScreenDescription> screen = ScreenGeometry::activeScreen(m_screens);
    if (!screen)
        return std::nullopt;
    NotchAlertGeometry geometry = NotchAlertGeometry::forScreen(*screen);
    geometry.style = style;
    m_presentation.setGeometry(geometry);
    m_window.placeAt(frameOn(*screen, geometry));
    updateCard();
    return AlertPlacement { screen->name, geometry.notchSize.has_value() };
}

void NotchAlertPanel::hide()
{
    m_window.hide();
}

QRegion NotchAlertPanel::cardRegion() const
{
    return m_window.cardRegion().translated(m_window.position());
}

void NotchAlertPanel::updateCard()
{
    QRegion region;
    if (m_backdrop && m_view && m_view->opacity() > 0 && m_backdrop->width() > 0
        && m_backdrop->height() > 0) {
        const QRectF rect(m_backdrop->mapToScene(QPointF(0, 0)), m_backdrop->size());
        const QPainterPath path = NotchShape::path(rect, m_backdrop->topRadius(), m_backdrop->bottomRadius());
        region = QRegion(path.toFillPolygon().toPolygon(), Qt::WindingFill);
    }
    m_window.setCardRegion(region);
    pointerMoved();
}

void NotchAlertPanel::startPointerTracking(std::function<void(bool inside)> onChange)
{
    m_onPointerChange = std::move(onChange);
    m_lastInside = isPointerInside();
    m_monitor.start([this] { pointerMoved(); });
}

void NotchAlertPanel::stopPointerTracking()
{
    m_monitor.stop();
    m_onPointerChange = nullptr;
}

bool NotchAlertPanel::isPointerInside() const
{
    return m_window.isVisible() && cardRegion().contains(m_screens.pointerPosition());
}

void NotchAlertPanel::pointerMoved()
{
    if (!m_onPointerChange)
        return;
    const bool inside = isPointerInside();
    if (inside == m_lastInside)
        return;
    m_lastInside = inside;
    const auto handler = m_onPointerChange;
    handler(inside);
}
