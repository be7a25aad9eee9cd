#include "AlertViewsFixture.h"
#include "Shared/AppFonts.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(ZorvikPlugin)

// Runs the tst_*.qml suites beside this file against the Zorvik module.
class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable() { AppFonts::install(); }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        qmlRegisterSingletonInstance("ZorvikTest", 1, 0, "AlertFixture", &m_alerts);
    }

private:
    AlertViewsFixture m_alerts;
};

QUICK_TEST_MAIN_WITH_SETUP(zorvik_views, Setup)

#include "QuickTestMain.moc"
