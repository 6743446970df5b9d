#pragma once

#include <QHash>
#include <QObject>
#include <QString>

// One output line of the firmware tool ("stage:kind:key=value:..."), parsed,
// with the display texts of its stage, error type and error code.
class FwtoolOutRecord : public QObject
{
    Q_OBJECT

public:
    explicit FwtoolOutRecord(const QString& line, QObject* parent = nullptr);

    QString stage() const { return m_stage; }
    QString kind() const { return m_kind; }
    QHash<QString, QString> params() const { return m_params; }
    QString value(const QString& key) const { return m_params.value(key); }
    int errorCode() const;

    // Progress bar value of a firmware-write progress record, 5 to 90; -1 when the
    // record is not one or its sizes are missing, not numbers or full_size is not positive.
    int progressValue() const;

    QString stageText() const { return stageText(m_stage); }
    QString errorTypeText() const;
    QString errorCodeText() const;

    static QString stageText(const QString& stage);
    static QString errorCodeText(int code);
    // An err_str text the tool is known to send, translated; any other as sent.
    static QString toolText(const QString& sent);

private:
    QString m_stage;
    QString m_kind;
    QHash<QString, QString> m_params;
};
