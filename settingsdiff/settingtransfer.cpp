/*
 * Copies one setting between two full-size images through the catalogue, and leaves `to` untouched
 * when the catalogue cannot place the row or either image has another size.
 */
#include "settingtransfer.h"

#include "settingcatalogue.h"
#include "t_dral_settings.h"

bool SettingTransfer::canTake(const SettingDifference& row)
{
    return SettingCatalogue::fits(row.instance());
}

bool SettingTransfer::take(const SettingDifference& row, const QByteArray& from, QByteArray& to)
{
    if (!canTake(row) || from.size() != int(t_dral_settings::Size) || to.size() != int(t_dral_settings::Size))
        return false;
    SettingCatalogue::copy(row.instance(), reinterpret_cast<const quint8*>(from.constData()),
                           reinterpret_cast<quint8*>(to.data()));
    return true;
}
