#include "tableviewsettings.h"

#include "tablecopyaction.h"

#include <QHeaderView>
#include <QSettings>
#include <QTableView>

namespace {
QString countKey(const QString& name)
{
    return name + QStringLiteral("ColumnCnt");
}
QString stateKey(const QString& name)
{
    return name + QStringLiteral("ColumnsState");
}
} // namespace

TableViewSettings::TableViewSettings() : m_inactiveBrush(Qt::lightGray, Qt::SolidPattern) {}

TableViewSettings* TableViewSettings::instance()
{
    static TableViewSettings settings;
    return &settings;
}

void TableViewSettings::retranslate()
{
    emit languageChanged();
}

void TableViewSettings::initView(QTableView* view, const QString& name, QSettings& settings, int flags)
{
    if (!(flags & InitNoAction)) {
        auto* action = new TableCopyAction(view);
        connect(this, &TableViewSettings::languageChanged, action, &TableCopyAction::retranslate);
        view->addAction(action);
    }
    view->setAlternatingRowColors(true);
    view->verticalHeader()->hide();
    if (name.isEmpty())
        return;
    view->setObjectName(name);
    if (view->model())
        restoreView(view, settings);
}

void TableViewSettings::restoreView(QTableView* view, QSettings& settings)
{
    const QString name = view->objectName();
    if (name.isEmpty())
        return;
    QHeaderView* header = view->horizontalHeader();
    const int stored = settings.value(countKey(name), 0).toInt();
    // A state recorded for another column set would put widths on the wrong columns.
    if (stored == 0 || stored != header->count())
        return;
    const QByteArray state = settings.value(stateKey(name)).toByteArray();
    if (!state.isEmpty())
        header->restoreState(state);
}

void TableViewSettings::saveView(QTableView* view, QSettings& settings)
{
    const QString name = view->objectName();
    if (name.isEmpty())
        return;
    QHeaderView* header = view->horizontalHeader();
    settings.setValue(countKey(name), header->count());
    settings.setValue(stateKey(name), header->saveState());
}
