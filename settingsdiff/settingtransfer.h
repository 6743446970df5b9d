#pragma once

#include "settingscomparison.h"

#include <QByteArray>

// Copies chosen settings from one image into another of the same type: each
// setting maps to the bytes or bits of its record that hold it.
class SettingTransfer
{
public:
    // Whether the row names a setting whose bytes are known (reserved bytes are not).
    static bool canTake(const SettingDifference& row);
    // Copies the row's setting from `from` into `to`; false, changing nothing, when it cannot.
    static bool take(const SettingDifference& row, const QByteArray& from, QByteArray& to);
};
