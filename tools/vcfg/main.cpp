/*
 * Runs VcfgTool on the arguments after the program name, writing UTF-8 to stdout and stderr.
 */
#include "vcfgtool.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    out.setCodec("UTF-8");
    err.setCodec("UTF-8");
    return VcfgTool(out, err).run(app.arguments().mid(1));
}
