// Commissioning reports of three full configurations (ICP, PROX, REL) rendered to PDF.
// Last line: report_ms X pdf_kb Y (targets 3000 ms and 2048 kB). An argument names a
// file that receives the ICP report, for pictures of it.
#include "fullconfig.h"
#include "reportdocument.h"
#include "reportidentity.h"
#include "reportpdf.h"
#include "vib_rel_settings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>
#include <QTextStream>

#include <memory>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    VIB_icp_prox_Settings icp(DRAL_TYPE_ICP), prox(DRAL_TYPE_PROX);
    VIB_rel_Settings rel;
    fillFullIcp(icp);
    fillFullIcp(prox);
    for (int k = 0; k < rel.relays()->count(); ++k)
        rel.relays()->relay(k)->setName(QString("Relay output %1").arg(k + 1));

    QTextStream out(stdout);
    QElapsedTimer timer;
    timer.start();
    qint64 bytes = 0;
    for (const SettingsInterface* module :
         {static_cast<SettingsInterface*>(&icp), static_cast<SettingsInterface*>(&prox),
          static_cast<SettingsInterface*>(&rel)}) {
        QElapsedTimer one;
        one.start();
        const ReportIdentity identity = ReportIdentity::of(*module);
        std::unique_ptr<QTextDocument> doc(ReportDocument(*module, identity).build());
        const QByteArray pdf = ReportPdf::render(*doc, identity);
        bytes += pdf.size();
        if (argc > 1 && module == &icp) {
            QFile file(QString::fromLocal8Bit(argv[1]));
            if (file.open(QIODevice::WriteOnly))
                file.write(pdf);
        }
        out << identity.moduleType << " ms " << one.elapsed() << " kb " << pdf.size() / 1024 << "\n";
    }
    out << "report_ms " << timer.elapsed() << " pdf_kb " << (bytes + 1023) / 1024 << "\n";
    return 0;
}
