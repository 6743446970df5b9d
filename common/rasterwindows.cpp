/*
 * Start-up helpers that run before QApplication exists: two set a Qt platform variable only when
 * the environment leaves it unset, and one copies argv into QStrings decoded with the local 8-bit
 * encoding.
 */
#include "rasterwindows.h"

#include <QByteArray>
#include <QStringList>

void preferRasterWindows()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", QByteArray("none"));
}

QStringList commandLine(int argc, char* argv[])
{
    QStringList args;
    // Every argument is kept, the program name at index 0 included.
    for (int n = 0; n < argc; ++n)
        args << QString::fromLocal8Bit(argv[n]);
    return args;
}

void withoutDisplay()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
}
