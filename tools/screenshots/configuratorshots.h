#pragma once

#include "configuratoroptions.h"
#include "qtlingo.h"

#include <QSettings>
#include <QString>
#include <QTemporaryDir>

// The common start of the configurator's screenshot programs, whose command
// line is [OUT_DIR [TRANSLATIONS_DIR]].
namespace ConfiguratorShots {

// Settings go to a throw-away folder, so a shot never shows nor changes the
// user's own; to be called before the application object is made.
inline void isolateSettings(const QTemporaryDir& folder)
{
    qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
    QSettings::setDefaultFormat(QSettings::IniFormat);
}

// The configurator's identity and catalogs; returns the folder the shots go to.
inline QString setUp(int argc, char* argv[])
{
    ConfiguratorOptions::setIdentity();
    if (argc > 2)
        QtLingo::instance()->setTranslationsDirectory(QString::fromLocal8Bit(argv[2]));
    return argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
}

} // namespace ConfiguratorShots
