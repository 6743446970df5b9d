#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QVector>

class SettingsInterface;
class VIBSettings;

// Writer and reader of configuration files (*.vcfg): one record per settings object.
class ConfigFile
{
    Q_DECLARE_TR_FUNCTIONS(VIBSettings)

public:
    enum SearchResult {
        Found = 0,
        NotFound = 1,
        WrongHeaderType = 2,
        WrongHeaderSize = 3,
        WrongDataSize = 4
    };

    // The file record of one settings object: header, image and CRC.
    static QByteArray record(const SettingsInterface& settings);
    // Writes all records to path; the old file stays whole unless the new one is complete.
    static bool save(const VIBSettings& root, const QString& path, QString& errorText);
    // content, when given, receives the bytes read.
    static bool load(VIBSettings& root, const QString& path, QString& errorText,
                     QByteArray* content = nullptr);
    // Fills the objects of root from file bytes; stops at the first malformed record.
    // results, when given, receives the search result of each object searched, in file order.
    static bool loadBytes(VIBSettings& root, const QByteArray& file, QString& errorText,
                          QVector<int>* results = nullptr);
    // Finds the record of one object and replaces its image: its own record is the
    // ordinal-th record (from 0) of its tag, so objects sharing a tag keep file order.
    static int search(const QByteArray& file, SettingsInterface& settings, int ordinal);
    // The error text of a search result; empty for Found and NotFound.
    static QString errorText(int result);
};
