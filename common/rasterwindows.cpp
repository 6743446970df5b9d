#include "rasterwindows.h"

#include <QByteArray>

void preferRasterWindows()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", QByteArray("none"));
}
