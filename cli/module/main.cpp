/*
 * Sets the application name and version, makes the three standard streams UTF-8 and hands the
 * arguments after the program name to ModuleTool.
 */
#include "moduletool.h"

#include <QCoreApplication>

#include <cstdio>
#include <unistd.h>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("dral-module");
    QCoreApplication::setApplicationVersion(APP_VERSION);
    QTextStream in(stdin), out(stdout), err(stderr);
    for (QTextStream* s : {&in, &out, &err})
        s->setCodec("UTF-8");
    ModuleConsole console{in, out, err, isatty(fileno(stderr)) != 0};
    return ModuleTool(console).run(app.arguments().mid(1));
}
