#include "Features/NotchAlert/NotchPanelView.h"

#include "Features/NotchAlert/NotchShape.h"
#include "Features/NotchAlert/NotchShapeItem.h"
#include "Platform/NotchPanel.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QTimer>

Q_LOGGING_CATEGORY(notchPanelLog, "zorvik.notchpanel")

namespace {

// Makes what QML asks to be made asynchronously, a few milliseconds at a
// time whenever the event loop comes round, between the frames of whichever
// window shows. Without a controller the engine would never finish such an
// object. Owned by the engine, which detaches it when it goes.
class SlicedIncubation final : public QObject, public QQmlIncubationController
{
public:
    explicit SlicedIncubation(QObject *parent)
        : QObject(parent)
    { }

protected:
    void incubatingObjectCountChanged(int count) override
    {
        if (count > 0)
            schedule();
    }

private:
    void schedule()
    {
        if (m_scheduled)
            return;
        m_scheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_scheduled = false;
            incubateFor(slice);
            if (incubatingObjectCount() > 0)
                schedule();
        });
    }

    static constexpr int slice = 4; // ms, a quarter of a frame
    bool m_scheduled = false;
};

} // namespace

QQuickItem *NotchPanelView::load(NotchPanel &window, QQmlEngine &engine, const QString &type,
    QObject *presentation, const QVariantMap &more)
{
    // Where the application's QML module lives in the resources.
    if (!engine.importPathList().contains(QStringLiteral("qrc:/qt/qml")))
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    if (!engine.incubationController())
        engine.setIncubationController(new SlicedIncubation(&engine));
    QVariantMap initial = more;
    initial.insert(QStringLiteral("presentation"), QVariant::fromValue(presentation));
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import Zorvik\n%1 {}\n").arg(type).toUtf8(),
        QUrl(QStringLiteral("qrc:/zorvik/%1Panel.qml").arg(type)));
    QObject *created = component.isError() ? nullptr : component.createWithInitialProperties(initial);
    auto *view = qobject_cast<QQuickItem *>(created);
    if (!view) {
        qCCritical(notchPanelLog) << type << "could not be made:" << component.errorString();
        delete created;
        return nullptr;
    }
    view->setParentItem(window.contentItem());
    view->setParent(&window);
    return view;
}

NotchShapeItem *NotchPanelView::backdrop(const QQuickItem *view)
{
    return view ? view->findChild<NotchShapeItem *>(QStringLiteral("backdrop")) : nullptr;
}

QRegion NotchPanelView::outline(const NotchShapeItem &backdrop)
{
    if (backdrop.width() <= 0 || backdrop.height() <= 0)
        return {};
    const QRectF rect(backdrop.mapToScene(QPointF(0, 0)), backdrop.size());
    const QPainterPath path = NotchShape::path(rect, backdrop.topRadius(), backdrop.bottomRadius());
    return QRegion(path.toFillPolygon().toPolygon(), Qt::WindingFill);
}

NotchOutlineFollower::NotchOutlineFollower(NotchPanel &window, NotchShapeItem *backdrop, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_backdrop(backdrop)
{
    // Emitted on the GUI thread once the frame's animations have advanced and
    // its bindings settled, before it is drawn, whichever render loop runs.
    connect(&window, &QQuickWindow::afterAnimating, this, &NotchOutlineFollower::update);
    if (!backdrop)
        return;
    connect(backdrop, &NotchShapeItem::shapeChanged, this, &NotchOutlineFollower::update);
    for (QQuickItem *item = backdrop; item && item != window.contentItem(); item = item->parentItem()) {
        connect(item, &QQuickItem::xChanged, this, &NotchOutlineFollower::update);
        connect(item, &QQuickItem::yChanged, this, &NotchOutlineFollower::update);
        connect(item, &QQuickItem::widthChanged, this, &NotchOutlineFollower::update);
        connect(item, &QQuickItem::heightChanged, this, &NotchOutlineFollower::update);
        connect(item, &QQuickItem::opacityChanged, this, &NotchOutlineFollower::update);
        connect(item, &QQuickItem::visibleChanged, this, &NotchOutlineFollower::update);
    }
}

void NotchOutlineFollower::update()
{
    bool shown = m_backdrop != nullptr;
    for (const QQuickItem *item = m_backdrop; shown && item; item = item->parentItem())
        shown = item->isVisible() && item->opacity() > 0;
    m_window.setCardRegion(shown ? NotchPanelView::outline(*m_backdrop) : QRegion());
    if (onUpdate)
        onUpdate();
}
