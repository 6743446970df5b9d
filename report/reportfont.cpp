/*
 * Registers the embedded report font files once, and returns the family of the first file that
 * loads, or "DejaVu Sans" when none loads.
 */
#include "reportfont.h"

#include <QFontDatabase>

// Q_INIT_RESOURCE cannot be used inside a namespace, so it is called from this file-level helper.
static void initReportFonts()
{
    Q_INIT_RESOURCE(reportfonts);
}

namespace ReportFont {

QString family()
{
    static const QString name = [] {
        initReportFonts();
        QString found;
        for (const char* file : {":/report/DejaVuSans.ttf", ":/report/DejaVuSans-Bold.ttf"}) {
            const int id = QFontDatabase::addApplicationFont(file);
            if (id >= 0 && found.isEmpty())
                found = QFontDatabase::applicationFontFamilies(id).value(0);
        }
        return found.isEmpty() ? QString("DejaVu Sans") : found;
    }();
    return name;
}

} // namespace ReportFont
