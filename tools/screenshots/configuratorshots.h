#pragma once

#include "configuratoroptions.h"
#include "qtlingo.h"

#include <QApplication>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

// Outside any namespace: the resource's initializer is declared where this is called.
inline void initConfiguratorIcons()
{
    Q_INIT_RESOURCE(icons);
}

// The common start of the configurator's screenshot programs, whose command
// line is [OUT_DIR [TRANSLATIONS_DIR]].
namespace ConfiguratorShots {

// Settings go to a throw-away folder, so a shot never shows nor changes the
// user's own; to be called before the application object is made.
inline bool isolateSettings(const QTemporaryDir& folder)
{
    qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    return true;
}

// The configurator's identity and catalogs; returns the folder the shots go to.
inline QString setUp(int argc, char* argv[])
{
    ConfiguratorOptions::setIdentity();
    if (argc > 2)
        QtLingo::instance()->setTranslationsDirectory(QString::fromLocal8Bit(argv[2]));
    return argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
}

// Settings in a throw-away folder, the application object, the icons, the
// configurator's identity and catalogs, in that order.
class Start
{
public:
    Start(int& argc, char* argv[]) : m_app(argc, argv)
    {
        initConfiguratorIcons();
        m_outDir = setUp(argc, argv);
    }
    // Where the shots go.
    QString outDir() const { return m_outDir; }
    // A file in the throw-away folder.
    QString scratchFile(const QString& name) const { return m_config.filePath(name); }

private:
    QTemporaryDir m_config;
    bool m_isolated = isolateSettings(m_config); // before the application object
    QApplication m_app;
    QString m_outDir;
};

} // namespace ConfiguratorShots
