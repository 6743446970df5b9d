/*
 * Checks how FwtoolOutRecord reads one line of colon-separated fields into a stage, a kind and
 * key=value parameters. The parse rows pin down trimming, dropped blank fields and malformed
 * input. The progress rows map write_firmware progress counts onto a value from 5 to 90, or -1.
 * The error rows check the numeric code with its type and code texts, and the stage rows check the
 * readable names of known stages. Each test builds a record from a single line and reads it only
 * through its getters.
 */
#include "fwtooloutrecord.h"

#include <QtTest>

using Params = QHash<QString, QString>;
Q_DECLARE_METATYPE(Params)

class TestFwtoolOutRecord : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void progress_data();
    void progress();
    void errorTexts_data();
    void errorTexts();
    void stageTexts_data();
    void stageTexts();
};

void TestFwtoolOutRecord::parse_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("stage");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Params>("params");

    QTest::newRow("start record") << "open_device:start"
                                  << "open_device"
                                  << "start" << Params{};
    QTest::newRow("progress record") << "write_firmware:progress:cpl_size=512:full_size=1024"
                                     << "write_firmware"
                                     << "progress" << Params{{"cpl_size", "512"}, {"full_size", "1024"}};
    QTest::newRow("error record") << "write_firmware:error:err_type=device:err_code=-1005:err_str=x"
                                  << "write_firmware"
                                  << "error"
                                  << Params{{"err_type", "device"}, {"err_code", "-1005"}, {"err_str", "x"}};
    // Every field is trimmed, the trailing carriage return included, and so is each key and value
    // on both sides of '='.
    QTest::newRow("white space around everything")
        << "  write_firmware : progress :  cpl_size = 7 : full_size= 9 \r"
        << "write_firmware"
        << "progress" << Params{{"cpl_size", "7"}, {"full_size", "9"}};
    // After empty fields are dropped, the first two left are stage and kind, wherever they stand
    // in the line.
    QTest::newRow("empty fields dropped") << "::open_device:::start::a=1::"
                                          << "open_device"
                                          << "start" << Params{{"a", "1"}};
    QTest::newRow("blank fields dropped") << " : open_device: :start"
                                          << "open_device"
                                          << "start" << Params{};
    QTest::newRow("empty value") << "s:k:err_str="
                                 << "s"
                                 << "k" << Params{{"err_str", ""}};
    // Only the text between the first and second '=' becomes the value, so a=b=c=d yields b.
    QTest::newRow("several = keep the second part") << "s:k:a=b=c=d"
                                                    << "s"
                                                    << "k" << Params{{"a", "b"}};
    QTest::newRow("field without = ignored") << "s:k:loose:a=1"
                                             << "s"
                                             << "k" << Params{{"a", "1"}};
    // A repeated key keeps the value of its last field.
    QTest::newRow("later key wins") << "s:k:a=1:a=2"
                                    << "s"
                                    << "k" << Params{{"a", "2"}};
    // Fewer than two non-empty fields leave stage, kind and params all empty rather than half
    // filled.
    QTest::newRow("no colon at all") << "write_firmware progress"
                                     << ""
                                     << "" << Params{};
    QTest::newRow("one field and colons") << ":::open_device:::"
                                          << ""
                                          << "" << Params{};
    QTest::newRow("empty line") << ""
                                << ""
                                << "" << Params{};
    QTest::newRow("only colons") << "::::"
                                 << ""
                                 << "" << Params{};
    // The first two fields are taken as stage and kind even when they hold '=', and are then not
    // read as parameters.
    QTest::newRow("key=value as stage is kept as text") << "a=1:b=2"
                                                        << "a=1"
                                                        << "b=2" << Params{};
    // The 1 MB rows cover input size: a long field must parse whole, and a line of only colons
    // must still give an empty record.
    QTest::newRow("line of 1 MB without colon") << QString(1 << 20, QLatin1Char('x')) << ""
                                                << "" << Params{};
    QTest::newRow("line of 1 MB value") << "s:k:v=" + QString(1 << 20, QLatin1Char('y')) << "s"
                                        << "k" << Params{{"v", QString(1 << 20, QLatin1Char('y'))}};
    QTest::newRow("line of 1 MB colons") << QString(1 << 20, QLatin1Char(':')) << ""
                                         << "" << Params{};
}

void TestFwtoolOutRecord::parse()
{
    QFETCH(QString, line);
    const FwtoolOutRecord record(line);
    QTEST(record.stage(), "stage");
    QTEST(record.kind(), "kind");
    QTEST(record.params(), "params");
}

void TestFwtoolOutRecord::progress_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("value");
    // The expected values fit 5 + 85 * cpl_size / full_size with the fraction dropped: half of
    // 1024 gives 5 + 42.5, read as 47.
    QTest::newRow("first record") << "write_firmware:progress:cpl_size=0:full_size=1024" << 5;
    QTest::newRow("half") << "write_firmware:progress:cpl_size=512:full_size=1024" << 47;
    QTest::newRow("last record") << "write_firmware:progress:cpl_size=1024:full_size=1024" << 90;
    // Sizes over 32 bits parse as well, and their ratio of one half gives the same 47.
    QTest::newRow("sizes above 32 bits")
        << "write_firmware:progress:cpl_size=5000000000:full_size=10000000000" << 47;
    // A count outside 0..full_size is clamped to the ends, 90 above and 5 below.
    QTest::newRow("counted past the end") << "write_firmware:progress:cpl_size=4096:full_size=1024" << 90;
    QTest::newRow("negative count") << "write_firmware:progress:cpl_size=-5:full_size=1024" << 5;
    // -1 means no progress value: a full_size that is zero, negative, absent or not a plain
    // decimal, a cpl_size that is not a number, or a record that is not write_firmware:progress.
    QTest::newRow("full_size 0") << "write_firmware:progress:cpl_size=0:full_size=0" << -1;
    QTest::newRow("full_size negative") << "write_firmware:progress:cpl_size=1:full_size=-4" << -1;
    QTest::newRow("full_size missing") << "write_firmware:progress:cpl_size=1" << -1;
    QTest::newRow("full_size not a number") << "write_firmware:progress:cpl_size=1:full_size=lots" << -1;
    QTest::newRow("full_size hexadecimal") << "write_firmware:progress:cpl_size=1:full_size=0x10" << -1;
    QTest::newRow("cpl_size not a number") << "write_firmware:progress:cpl_size=abc:full_size=100" << -1;
    QTest::newRow("another stage") << "write_sign:progress:cpl_size=1:full_size=2" << -1;
    QTest::newRow("another kind") << "write_firmware:done:cpl_size=1:full_size=2" << -1;
}

void TestFwtoolOutRecord::progress()
{
    QFETCH(QString, line);
    QTEST(FwtoolOutRecord(line).progressValue(), "value");
}

void TestFwtoolOutRecord::errorTexts_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<QString>("codeText");
    // A code with a table text shows that text and ignores err_str; a code outside the table, such
    // as -19, -1033 or 5, shows err_str instead.
    QTest::newRow("device error -1005")
        << "write_firmware:error:err_type=device:err_code=-1005:err_str=x" << -1005 << "Device error"
        << "Flash memory write error";
    QTest::newRow("utility error -1")
        << "s:error:err_type=utility:err_code=-1:err_str=x" << -1 << "Utility error"
        << "Invalid input parameter";
    QTest::newRow("last of the first run -18")
        << "s:error:err_type=utility:err_code=-18" << -18 << "Utility error"
        << "Cannot open file with protected data";
    QTest::newRow("gap after the first run -19")
        << "s:error:err_type=utility:err_code=-19:err_str=own text" << -19 << "Utility error"
        << "own text";
    QTest::newRow("interface error -100")
        << "s:error:err_type=interface:err_code=-100" << -100 << "Interface error"
        << "Invalid rs baudrate specified";
    QTest::newRow("-107") << "s:error:err_type=interface:err_code=-107" << -107 << "Interface error"
                          << "Cannot write modbus registers";
    QTest::newRow("-200") << "s:error:err_type=interface:err_code=-200" << -200 << "Interface error"
                          << "Cannot create socket for TFTP operations";
    QTest::newRow("-212") << "s:error:err_type=interface:err_code=-212" << -212 << "Interface error"
                          << "Socket system initialization error";
    QTest::newRow("-1000") << "s:error:err_type=device:err_code=-1000" << -1000 << "Device error"
                           << "Signature check failed";
    QTest::newRow("-1032") << "s:error:err_type=device:err_code=-1032" << -1032 << "Device error"
                           << "Unsupported firmware type";
    QTest::newRow("gap -1033") << "s:error:err_type=device:err_code=-1033:err_str=Reserve copy damaged"
                               << -1033 << "Device error"
                               << "Reserve copy damaged";
    QTest::newRow("-10000") << "s:error:err_type=device:err_code=-10000" << -10000 << "Device error"
                            << "Received not complete signature packet";
    QTest::newRow("-10003") << "s:error:err_type=device:err_code=-10003" << -10003 << "Device error"
                            << "Unsupported signature hash algorithm";
    // Code 0 with no err_str reads as success.
    QTest::newRow("code 0") << "s:error:err_type=device:err_code=0" << 0 << "Device error"
                            << "Done successfully";
    QTest::newRow("positive code") << "s:error:err_type=device:err_code=5:err_str=five" << 5 << "Device error"
                                   << "five";
    // err_type alone picks the type text: a missing or unknown type gives an empty one, while the
    // code is still looked up.
    QTest::newRow("no err_type") << "s:error:err_code=-1005" << -1005 << ""
                                 << "Flash memory write error";
    QTest::newRow("unknown err_type") << "s:error:err_type=cosmic:err_code=-1" << -1 << ""
                                      << "Invalid input parameter";
    // An err_code that does not parse as an int, is absent or overflows it gives code 0, and the
    // text then comes from err_str rather than the success text.
    QTest::newRow("code not a number")
        << "s:error:err_type=device:err_code=bad:err_str=own text" << 0 << "Device error"
        << "own text";
    QTest::newRow("code missing") << "s:error:err_type=device:err_str=own text" << 0 << "Device error"
                                  << "own text";
    QTest::newRow("code beyond int") << "s:error:err_type=device:err_code=-99999999999:err_str=huge" << 0
                                     << "Device error"
                                     << "huge";
    // The code is read only from error records: a start record reports 0 even with err_code set.
    QTest::newRow("code of a start record") << "s:start:err_code=-1005" << 0 << ""
                                            << "Done successfully";
}

void TestFwtoolOutRecord::errorTexts()
{
    QFETCH(QString, line);
    const FwtoolOutRecord record(line);
    QTEST(record.errorCode(), "code");
    QTEST(record.errorTypeText(), "typeText");
    QTEST(record.errorCodeText(), "codeText");
}

void TestFwtoolOutRecord::stageTexts_data()
{
    QTest::addColumn<QString>("stage");
    QTest::addColumn<QString>("text");
    QTest::newRow("check_params") << "check_params"
                                  << "Check input parameters";
    QTest::newRow("open_device") << "open_device"
                                 << "Open device";
    QTest::newRow("wr_prot_data") << "wr_prot_data"
                                  << "Write protected data";
    QTest::newRow("write_firmware") << "write_firmware"
                                    << "Write firmware";
    QTest::newRow("start_app") << "start_app"
                               << "Start application";
    // Stage names match exactly; an unknown name or a different letter case gives an empty text.
    QTest::newRow("unknown stage") << "make_coffee"
                                   << "";
    QTest::newRow("case matters") << "Open_Device"
                                  << "";
}

void TestFwtoolOutRecord::stageTexts()
{
    QFETCH(QString, stage);
    // A bare start record is enough to carry the stage under test.
    QTEST(FwtoolOutRecord(stage + ":start").stageText(), "text");
}

QTEST_GUILESS_MAIN(TestFwtoolOutRecord)
#include "tst_fwtooloutrecord.moc"
