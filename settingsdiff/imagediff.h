#pragma once

#include "dral_type.h"

#include <QByteArray>
#include <QStringList>

// Differences between two settings images of one module type, each setting
// named as in the configurator's tables and in dral-vcfg diff.
class ImageDiff
{
public:
    // One line per differing setting: "path: this -> other"; bytes that no
    // setting shows are reported as reserved bytes with their offset. An event
    // scheme stored differently but equal as logic is no difference.
    static QStringList differences(t_DRAL_Type type, const QByteArray& mine, const QByteArray& other);
    // The same without the line of reserved bytes.
    static QStringList settingDifferences(t_DRAL_Type type, const QByteArray& mine, const QByteArray& other);
    // The name of the first differing setting, or an empty text when the images are byte-equal.
    static QString firstDifference(t_DRAL_Type type, const QByteArray& mine, const QByteArray& other);
    // Offset of the first differing byte, or -1.
    static int firstDifferingByte(const QByteArray& a, const QByteArray& b);

private:
    static QStringList lines(t_DRAL_Type type, const QByteArray& mine, const QByteArray& other, bool reserved);
};
