/*
 * Parses one colon-separated output record of the firmware tool and turns its stage, error type
 * and error code into translatable texts. The constructor splits the line into a stage, a kind and
 * key=value parameters, and the other methods read only those fields. Stage texts come from
 * kStages by exact name. Error texts come from runs of consecutive negative codes listed in
 * kErrorRuns. An err_str text the tool sends goes through the translation catalog only when
 * kToolTexts lists it. Every text is marked with QT_TRANSLATE_NOOP under the FwtoolOutRecord
 * context, so tr() finds it at run time in the current language.
 */
#include "fwtooloutrecord.h"

#include <QVector>

#include <cmath>
#include <iterator>

namespace {
// Pairs a stage name, as the tool writes it, with the untranslated text shown for that stage.
struct StageEntry
{
    const char* stage;
    const char* text;
};

// Searched in order by stageText, and the first exact match wins; a stage not listed gets a null
// string.
const StageEntry kStages[] = {
    {"check_params", QT_TRANSLATE_NOOP("FwtoolOutRecord", "Check input parameters")},
    {"open_device", QT_TRANSLATE_NOOP("FwtoolOutRecord", "Open device")},
    {"check_info", QT_TRANSLATE_NOOP("FwtoolOutRecord", "Check device information")},
    {"get_devmode", QT_TRANSLATE_NOOP("FwtoolOutRecord", "Get device mode")},
    {"check_devmode", QT_TRANSLATE_NOOP("FwtoolOutRecord", "Check device mode")},
    {"get_bootver", QT_TRANSLATE_NOOP("FwtoolOutRecord", "Get bootloader version")},
    {"get_devflags", QT_TRANSLATE_NOOP("FwtoolOutRecord", "Get device state flags")},
    {"get_features", QT_TRANSLATE_NOOP("FwtoolOutRecord", "Get bootloader features")},
    {"check_bootver", QT_TRANSLATE_NOOP("FwtoolOutRecord", "Check bootloader version")},
    {"wr_prot_data", QT_TRANSLATE_NOOP("FwtoolOutRecord", "Write protected data")},
    {"write_firmware", QT_TRANSLATE_NOOP("FwtoolOutRecord", "Write firmware")},
    {"write_sign", QT_TRANSLATE_NOOP("FwtoolOutRecord", "Write signature/hash")},
    {"recovery", QT_TRANSLATE_NOOP("FwtoolOutRecord", "Recovery main firmware")},
    {"start_app", QT_TRANSLATE_NOOP("FwtoolOutRecord", "Start application")},
};

// Error codes come in runs of consecutive negative numbers, one table for all error types.
const char* const kGeneralErrors[] = {
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Invalid input parameter"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Insufficient input arguments"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Specified invalid interface"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Cannot open firmware file"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Cannot open signature file"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Cannot open hash file"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Memory allocation error"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Resource allocation error"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Bootloader device not found"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "IO request failed"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Invalid device name"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Invalid serial number"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Device not in bootloader mode"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Bootloader doesn't support burn withot start application"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Bootloader doesn't support recovery operation"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Invalid output format specified"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Bootloader doesn't support protection data"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Cannot open file with protected data"),
};

// Codes -100 down to -107, as set by its entry in kErrorRuns.
const char* const kModbusErrors[] = {
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Invalid rs baudrate specified"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Invalid rs parity specified"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Invalid modbus address specified"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Cannot create modbus context"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Cannot set modbus address"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Cannot open modbus port"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Cannot read modbus registers"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Cannot write modbus registers"),
};

// Codes -200 down to -212.
const char* const kTftpErrors[] = {
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Cannot create socket for TFTP operations"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Send TFTP packet error"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Receive TFTP packet error"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Invalid format of received TFTP packet"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "TFTP packet response timeout"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Invalid TFTP host address specified"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Invalid UDP port for TFTP interface specified"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Invalid TFTP block size specified"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Receive TFTP error packet"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Received TFTP packets overflow"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Receive insufficient data over TFTP"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Received not expected TFTP packet"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Socket system initialization error"),
};

// Codes -1000 down to -1032. Each text's position is its code, so inserting a text in the middle
// moves every later code to the wrong text.
const char* const kDeviceErrors[] = {
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Signature check failed"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Cannot write unstable firmware as reserve copy"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Firmware file is invalid or for another device type"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Incorrect sign for start write firmware"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Write this type of firmware is disabled"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Flash memory write error"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Invalid start address in firmware"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Invalid request data length"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Invalid command"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Unpack operation is not supported"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Unpack operation is not complete"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Firmware integrity check error"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Invalid flash write sector"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Write firmware without signature is disabled"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Invalid firmware hash"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Write development firmware is disabled"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Unsupported special command code"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Invalid special command parameters"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Invalid special command sign"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Reserve copy is't present"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Main application is't present"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Invalid firmware size"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "invalid protection block size"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Write protected block is disabled"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Protected block integrity check error"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Invalid register address"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Operation aborted by another request"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Invalid xz archive format"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Invalid signature format"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Flash compare operation failed"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Flash erase error"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Current firmware is not selected"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Unsupported firmware type"),
};

// Codes -10000 down to -10003.
const char* const kSignatureErrors[] = {
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Received not complete signature packet"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Invalid signature packet format"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Unsupported signature cryptographic algorithm"),
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Unsupported signature hash algorithm"),
};

// Texts the tool sends in err_str for codes outside the tables above; they reach
// the user through the catalog, any other text as sent.
const char* const kToolTexts[] = {
    QT_TRANSLATE_NOOP("FwtoolOutRecord", "Reserve copy damaged"),
};

// One table of error texts together with the code of its first entry.
struct ErrorRun
{
    int first; // code of the first text; the next texts count down from it
    const char* const* texts;
    // The table's length, so the run covers the codes from first down to first - count + 1.
    int count;
};

// Takes N from the array's type, so a run's count always matches its table when a text is added or
// removed.
template <int N> constexpr ErrorRun run(int first, const char* const (&texts)[N])
{
    return {first, texts, N};
}

// With these tables the runs cover -1..-18, -100..-107, -200..-212, -1000..-1032 and
// -10000..-10003. A code in a gap between runs has no text. The runs must not overlap, because
// errorCodeText returns the first run that matches.
const ErrorRun kErrorRuns[] = {
    run(-1, kGeneralErrors),   run(-100, kModbusErrors),      run(-200, kTftpErrors),
    run(-1000, kDeviceErrors), run(-10000, kSignatureErrors),
};

// A decimal integer field; false for anything else, including overflow.
bool decimal(const QString& text, qint64& value)
{
    // toLongLong reports failure through ok and returns 0. A missing parameter reads as an empty
    // string and so also fails.
    bool ok = false;
    value = text.toLongLong(&ok, 10);
    return ok;
}
} // namespace

// Empty fields are dropped before they are counted, so "a::b" gives stage a and kind b. A value
// that holds a colon is split there.
FwtoolOutRecord::FwtoolOutRecord(const QString& line, QObject* parent) : QObject(parent)
{
    QVector<QString> fields;
    for (const QStringRef& part : line.splitRef(QLatin1Char(':'))) {
        const QString field = part.trimmed().toString();
        if (!field.isEmpty())
            fields.append(field);
    }
    // With fewer than two non-empty fields, stage, kind and parameters all stay empty. The dialog
    // then treats the line as no record and only shows it in the details pane.
    if (fields.size() < 2)
        return;
    m_stage = fields[0];
    m_kind = fields[1];
    for (int i = 2; i < fields.size(); ++i) {
        // Only the first two parts are used, so "k=a=b" stores a. A field without '=' is skipped,
        // and a repeated key keeps its last value because QHash::insert replaces the old one.
        const QVector<QStringRef> pair = fields[i].splitRef(QLatin1Char('='));
        if (pair.size() < 2)
            continue;
        m_params.insert(pair[0].trimmed().toString(), pair[1].trimmed().toString());
    }
}

int FwtoolOutRecord::errorCode() const
{
    // Records other than errors, and codes that do not parse as a decimal int, read as 0.
    if (m_kind != QLatin1String("error"))
        return 0;
    return value(QStringLiteral("err_code")).toInt(nullptr, 10);
}

int FwtoolOutRecord::progressValue() const
{
    if (m_stage != QLatin1String("write_firmware") || m_kind != QLatin1String("progress"))
        return -1;
    qint64 done = 0;
    qint64 full = 0;
    // Both sizes must parse, and full_size must be above zero, before the division below is done.
    if (!decimal(value(QStringLiteral("cpl_size")), done) ||
        !decimal(value(QStringLiteral("full_size")), full) || full <= 0)
        return -1;
    // A tool that counts past the end or below zero must not move the bar outside 5..90.
    done = qBound<qint64>(0, done, full);
    // Maps the share of bytes written onto 5..90. For example, cpl_size=512 and full_size=1024
    // give 0.5 * 85 + 5 = 47.5, floored to 47. done equal to full gives exactly 90, and done 0
    // gives 5.
    return int(std::floor(double(done) / double(full) * 85.0 + 5.0));
}

QString FwtoolOutRecord::errorTypeText() const
{
    const QString type = value(QStringLiteral("err_type"));
    if (type == QLatin1String("utility"))
        return tr("Utility error");
    if (type == QLatin1String("device"))
        return tr("Device error");
    if (type == QLatin1String("interface"))
        return tr("Interface error");
    // A missing or unknown err_type gives an empty string, so the dialog's error line starts with
    // the code.
    return QString();
}

QString FwtoolOutRecord::errorCodeText() const
{
    // A missing or garbled code would read as 0, "Done successfully", in an error box.
    bool numeric = false;
    // Only the parse result is used here; errorCode() parses the same text again for the lookup.
    value(QStringLiteral("err_code")).toInt(&numeric, 10);
    const QString text = numeric ? errorCodeText(errorCode()) : QString();
    // A numeric code with no table text falls back to err_str, and so does a code that does not
    // parse. For example, -19 is just past the general run (index 18, count 18), so the text the
    // tool sent is shown through toolText.
    return text.isNull() ? toolText(value(QStringLiteral("err_str"))) : text;
}

QString FwtoolOutRecord::stageText(const QString& stage)
{
    // Exact, case-sensitive match; tr runs on each call, so a language change is picked up the
    // next time a record is shown.
    for (const StageEntry& entry : kStages) {
        if (stage == QLatin1String(entry.stage))
            return tr(entry.text);
    }
    return QString();
}

QString FwtoolOutRecord::toolText(const QString& sent)
{
    // Translated only when the sent text equals a listed source text exactly; any other text, an
    // empty one included, is returned unchanged.
    for (const char* known : kToolTexts)
        if (sent == QLatin1String(known))
            return tr(known);
    return sent;
}

// A null string for a code that has no text of its own.
QString FwtoolOutRecord::errorCodeText(int code)
{
    if (code == 0)
        return tr("Done successfully");
    for (const ErrorRun& r : kErrorRuns) {
        // Codes count down from first, so index = first - code. For example, -203 in the run that
        // starts at -200 gives index 3, "Invalid format of received TFTP packet".
        const int index = r.first - code;
        if (index >= 0 && index < r.count)
            return tr(r.texts[index]);
    }
    // Reached by positive codes, because every run starts below zero and their index is negative,
    // and by codes in the gaps between runs.
    return QString();
}
