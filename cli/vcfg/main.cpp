#include "vcfgtool.h"

#include <QGuiApplication>

#include <cstdio>
#include <memory>

namespace {
// The tool says what it has to say itself; Qt's warnings about the session (no
// runtime folder under cron, fonts) are noise in a script's mail.
void onlyCritical(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "dral-vcfg: %s\n", qPrintable(message));
}
} // namespace

int main(int argc, char* argv[])
{
    qInstallMessageHandler(onlyCritical);
    // The report lays text out with fonts, which needs a GUI application; no display is used.
    const bool report = argc > 1 && qstrcmp(argv[1], "report") == 0;
    if (report && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app(report ? new QGuiApplication(argc, argv)
                                                 : new QCoreApplication(argc, argv));
    QTextStream out(stdout), err(stderr);
    out.setCodec("UTF-8");
    err.setCodec("UTF-8");
    return VcfgTool(out, err).run(app->arguments().mid(1));
}
