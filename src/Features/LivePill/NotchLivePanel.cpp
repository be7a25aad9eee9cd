#include "Features/LivePill/NotchLivePanel.h"

#include "Features/NotchAlert/NotchShape.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>

Q_LOGGING_CATEGORY(livePanelLog, "zorvik.livepanel")

NotchLivePanel::NotchLivePanel(QQmlEngine &engine, const Clock &clock, TimerService &timers, QObject *parent)
    : QObject(parent)
    , m_window(NotchPanel::Level::LivePill)
    , m_presentation(clock, timers)
{
    m_window.setTitle(QStringLiteral("Zorvik live pill"));
    if (!engine.importPathList().contains(QStringLiteral("qrc:/qt/qml")))
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import Zorvik\nNotchLiveView {}\n", QUrl(QStringLiteral("qrc:/zorvik/LivePanel.qml")));
    QObject *created = component.isError()
        ? nullptr
        : component.createWithInitialProperties(
            { { QStringLiteral("presentation"), QVariant::fromValue(&m_presentation) } });
    m_view = qobject_cast<QQuickItem *>(created);
    if (!m_view) {
        qCCritical(livePanelLog) << "the live view could not be made:" << component.errorString();
        delete created;
        return;
    }
    m_view->setParentItem(m_window.contentItem());
    m_view->setParent(&m_window);
    m_backdrop = m_view->findChild<NotchShapeItem *>(QStringLiteral("backdrop"));
    if (m_backdrop) {
        connect(m_backdrop, &NotchShapeItem::shapeChanged, this, &NotchLivePanel::updateShape);
        connect(m_backdrop, &QQuickItem::xChanged, this, &NotchLivePanel::updateShape);
        connect(m_backdrop, &QQuickItem::widthChanged, this, &NotchLivePanel::updateShape);
        connect(m_backdrop, &QQuickItem::heightChanged, this, &NotchLivePanel::updateShape);
        if (QQuickItem *surface = m_backdrop->parentItem()) {
            connect(surface, &QQuickItem::xChanged, this, &NotchLivePanel::updateShape);
            connect(surface, &QQuickItem::opacityChanged, this, &NotchLivePanel::updateShape);
        }
    }
    connect(&m_window, &NotchPanel::pointerMoved, this, &NotchLivePanel::pointerMoved);
}

NotchLivePanel::~NotchLivePanel()
{
    m_monitor.stop();
    // The view goes first: it reads the presentation, a member destroyed
    // before the window that owns the view.
    delete m_view;
}

void NotchLivePanel::attach(
    NotchLiveModel &model, std::function<void(LiveActivity::Control)> onControl, std::function<void()> onOpen)
{
    m_presentation.onControl = std::move(onControl);
    m_presentation.onOpen = std::move(onOpen);
    m_presentation.setModel(&model);
}

void NotchLivePanel::place(const QRect &frame, const NotchLiveGeometry &geometry)
{
    m_presentation.setGeometry(geometry);
    m_window.placeAt(frame);
    updateShape();
}

void NotchLivePanel::hide()
{
    m_window.hide();
}

QRegion NotchLivePanel::shapeRegion() const
{
    return m_window.cardRegion().translated(m_window.position());
}

void NotchLivePanel::updateShape()
{
    QRegion region;
    const QQuickItem *surface = m_backdrop ? m_backdrop->parentItem() : nullptr;
    if (m_backdrop && surface && surface->opacity() > 0 && m_backdrop->width() > 0
        && m_backdrop->height() > 0) {
        const QRectF rect(m_backdrop->mapToScene(QPointF(0, 0)), m_backdrop->size());
        const QPainterPath path = NotchShape::path(rect, m_backdrop->topRadius(), m_backdrop->bottomRadius());
        region = QRegion(path.toFillPolygon().toPolygon(), Qt::WindingFill);
    }
    m_window.setCardRegion(region);
}

void NotchLivePanel::startPointerTracking(std::function<void()> onMove)
{
    if (m_onMove)
        return;
    m_onMove = std::move(onMove);
    m_monitor.start([this] { pointerMoved(); });
}

void NotchLivePanel::stopPointerTracking()
{
    m_monitor.stop();
    m_onMove = nullptr;
}

void NotchLivePanel::pointerMoved()
{
    if (m_onMove) {
        const auto handler = m_onMove;
        handler();
    }
}
