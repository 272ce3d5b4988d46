/*
 * Checks the IniText encoder, decoder and parser against QSettings as the reference, using files
 * in a temporary folder. WrittenByQSettings has QSettings store one key, t/v, and then cuts that
 * value's text out of the file. ReadByQSettings writes raw bytes to a new file and returns a
 * QSettings that reads it. Each data-driven slot gets its rows from the matching _data function,
 * and each row is checked against what QSettings writes or reads.
 */
#include "ui/settings/IniText.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace hexmonger::settings {

// The settings files are INI as QSettings writes and reads it: earlier
// versions wrote them with QSettings, and may read them again. QSettings
// itself is the measure here.
class IniTextTest : public QObject {
    Q_OBJECT

private:
    // The folder and every file made in it are removed when the test object is destroyed; m_files
    // only counts up, so no name is used twice.
    QTemporaryDir m_folder;
    int m_files = 0;

    // A file of its own each time: QSettings remembers the files it has read.
    QString NewPath() {
        // The counter is incremented before use, so the first call gives f1.ini and the second
        // gives f2.ini.
        return m_folder.filePath(QStringLiteral("f%1.ini").arg(++m_files));
    }

    // How QSettings writes `value` in an INI file, and what it reads back
    // from that file.
    std::pair<QByteArray, QVariant> WrittenByQSettings(const QVariant& value) {
        const QString path = NewPath();
        {
            // The QSettings is destroyed at the closing brace, which writes the file out before it
            // is read below.
            QSettings settings(path, QSettings::IniFormat);
            settings.setValue(QStringLiteral("t/v"), value);
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            // This text matches no encoding, so the comparison that follows fails and shows why.
            return {"(not written)", {}};
        }
        const QByteArray text = file.readAll();
        // Adding 3 skips the newline, the v and the '='. For "[t]\nv=abc\n", indexOf gives 3, so
        // at is 6; the last newline is at 9, so mid takes 3 bytes: "abc". This relies on v being
        // the only key and the file ending in a newline.
        const qsizetype at = text.indexOf("\nv=") + 3;
        return {text.mid(at, text.lastIndexOf('\n') - at),
                ReadByQSettings(text)->value(QStringLiteral("t/v"))};
    }

    QSettings* ReadByQSettings(const QByteArray& bytes) {
        const QString path = NewPath();
        QFile file(path);
        // A missing or short file would make every later comparison meaningless, so qFatal stops
        // the whole run instead.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            qFatal("could not write %s", qPrintable(path));
        }
        file.close();
        // The QSettings is parented to the test object, so callers never delete it and it lives
        // until the test object is destroyed.
        return new QSettings(path, QSettings::IniFormat, this);
    }

private slots:
    void valuesAreWrittenAsQSettingsWritesThem_data() {
        QTest::addColumn<QVariant>("value");
        QByteArray everyByte;
        // Each byte value from 0 to 255 appears once, in order.
        for (int b = 0; b < 256; ++b) {
            everyByte += static_cast<char>(b);
        }
        QString mixed;
        for (int i = 0; i < 2000; ++i) {
            // Taking the value modulo 0xD000 keeps every code unit below the surrogate range. For
            // example, i = 1999 gives 73963 % 53248 = 20715.
            mixed += QChar(static_cast<char16_t>(i * 37 % 0xD000));
        }
        QTest::newRow("empty text") << QVariant(QString());
        QTest::newRow("a word") << QVariant(QStringLiteral("Onett"));
        QTest::newRow("blanks around") << QVariant(QStringLiteral(" a b "));
        QTest::newRow("list and key signs") << QVariant(QStringLiteral("a,b;c=d"));
        QTest::newRow("quotes and backslashes") << QVariant(QStringLiteral(R"(say "hi" \ there)"));
        QTest::newRow("line ends and tabs") << QVariant(QStringLiteral("[1D 0E FF 50]\nnext\r\tend"));
        // The literal is split so that \x01 and \x1f end where intended; written as one piece,
        // "\x01bad" would be read as a single longer hex escape.
        QTest::newRow("a control character before hex digits")
            << QVariant(QStringLiteral("\x01" "bad\x1f" "F9"));
        QTest::newRow("NUL before digits") << QVariant(QStringLiteral("a") + QChar(0) + "12");
        QTest::newRow("letters beyond ASCII") << QVariant(QStringLiteral("Straße ä € ß"));
        QTest::newRow("beyond 16 bits") << QVariant(QStringLiteral("😀 [1C 02 01]"));
        QTest::newRow("DEL, C1, noncharacter")
            << QVariant(QString(QChar(0x7F)) + QChar(0x80) + QChar(0x9F) + QChar(0xFFFE));
        QTest::newRow("begins with @") << QVariant(QStringLiteral("@foo"));
        QTest::newRow("begins with @@") << QVariant(QStringLiteral("@@"));
        QTest::newRow("text that looks like bytes") << QVariant(QStringLiteral("@ByteArray(x)"));
        QTest::newRow("many characters") << QVariant(mixed);
        QTest::newRow("every byte") << QVariant(everyByte);
        QTest::newRow("no bytes") << QVariant(QByteArray());
        // The split again stops \x01 from absorbing the 0 and a. The length of 9 covers the 8
        // written bytes plus the literal's terminating NUL.
        QTest::newRow("bytes after an escape") << QVariant(QByteArray("\x01" "0a(),=;", 9));
        QTest::newRow("true") << QVariant(true);
        QTest::newRow("false") << QVariant(false);
    }

    void valuesAreWrittenAsQSettingsWritesThem() {
        QFETCH(QVariant, value);
        const QByteArray written = Encode(value);
        const auto [expected, readBack] = WrittenByQSettings(value);
        // Encode must match QSettings byte for byte, and Decode must give back what QSettings
        // reads from the same text.
        QCOMPARE(written, expected);
        QCOMPARE(Decode(written), readBack);
    }

    // Half a surrogate pair (QSettings writes it as U+FFFD, or, at the end,
    // not at all) is written as U+FFFD, which both read back.
    void halfSurrogatesAreWrittenAsReplacementCharacters() {
        // A lone high surrogate, 'a', a lone low surrogate, and a high surrogate at the very end:
        // each becomes EF BF BD in UTF-8.
        const QString broken = QString(QChar(0xD800)) + "a" + QChar(0xDC00) + QChar(0xDBFF);
        const QByteArray written = Encode(broken);
        QCOMPARE(written, QByteArray("\xEF\xBF\xBD" "a\xEF\xBF\xBD\xEF\xBF\xBD"));
        const QString read = QStringLiteral("\uFFFDa\uFFFD\uFFFD");
        QCOMPARE(Decode(written), QVariant(read));
        // The bytes are wrapped as key v in section t so that QSettings reads the same value
        // through its own parser.
        QCOMPARE(ReadByQSettings("[t]\nv=" + written + "\n")->value(QStringLiteral("t/v")),
                 QVariant(read));
    }

    // Files written or edited by hand read as QSettings reads them.
    void filesReadAsQSettingsReadsThem_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("CRLF line ends") << QByteArray("[a]\r\nk=1\r\nm=two\r\n");
        QTest::newRow("old Mac line ends") << QByteArray("[a]\rk=1\rm=two\r");
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[a]\nk=1\n");
        QTest::newRow("comments and blank lines")
            << QByteArray("; top\n\n[a]\n# note\n\nk = v \n\n; end");
        QTest::newRow("blanks around") << QByteArray("[a]\n  k\t=\t v w \t\n");
        QTest::newRow("quoted") << QByteArray("[a]\nk=\" v; w \"\nm=\"x\" \n");
        QTest::newRow("continued line") << QByteArray("[a]\nk=a\\\nb\nm=c\\\r\nd\n");
        QTest::newRow("line end in quotes") << QByteArray("[a]\nk=\"a\nb\"\nm=2\n");
        QTest::newRow("comment after a value") << QByteArray("[a]\nk=v ; note\nm=\"x;y\"\n");
        QTest::newRow("General section, keys with slashes")
            << QByteArray("top=0\n[General]\nmusic\\on=false\n[a]\nb\\c=2\n[general]\nx=1\n");
        QTest::newRow("escaped names") << QByteArray("[a%20b]\nK%25=1\n%U00E4=2\n");
        QTest::newRow("a key written twice") << QByteArray("[a]\nk=1\nk=2\n");
        QTest::newRow("octal, hex and unknown escapes")
            << QByteArray("[a]\nk=\\101\\x42\\x43d\\q\\?\\'\\xz\nm=\\x1F600\\x\n");
        QTest::newRow("text after a header") << QByteArray("[a] x\nk=1\n[b]]\nk=2\n");
        QTest::newRow("no line end at the end") << QByteArray("[a]\nk=1");
        QTest::newRow("empty values") << QByteArray("[a]\nk=\nm=\"\"\nn=  \n");
        QTest::newRow("special values")
            << QByteArray("[a]\nb=@ByteArray(\\x80\\0)\ns=@String(x\\0y)\nat=@@z\ni=@Invalid()\n"
                          "o=@Other(1)\nv=\"@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)\"\n");
    }

    void filesReadAsQSettingsReadsThem() {
        QFETCH(QByteArray, file);
        const std::optional<IniText> ini = IniText::Parse(file);
        QVERIFY(ini.has_value());
        QSettings* settings = ReadByQSettings(file);
        QCOMPARE(settings->status(), QSettings::NoError);
        // Without this check, a file in which QSettings found no keys would pass the loop below
        // without testing anything.
        QVERIFY(!settings->allKeys().isEmpty());
        for (const QString& key : settings->allKeys()) {
            const QVariant expected = settings->value(key);
            const std::optional<QByteArray> value = ini->Value(key);
            QVERIFY2(value.has_value(), qPrintable(key));
            const QVariant read = Decode(*value);
            // Only strings and byte arrays have to agree with QSettings. For any other type
            // QSettings yields, Decode must give an invalid QVariant.
            switch (expected.metaType().id()) {
                case QMetaType::QString:
                case QMetaType::QByteArray:
                    QCOMPARE(read, expected);
                    break;
                default:  // a list, or a serialized value: none of the settings' types
                    QVERIFY2(!read.isValid(), qPrintable(key));
            }
        }
    }

    // A change touches only the lines of its keys.
    void changesKeepTheRestOfTheFile() {
        // The input has CRLF line ends, a duplicated key x, a section that loses its only key, and
        // a last line with no line end.
        std::optional<IniText> ini = IniText::Parse(
            "; kept comment\r\n[music]\r\non=true\r\nvolume=3\r\n\r\n[other]\r\nx=\"a, b\"\r\n"
            "x=dup\r\nz=%\r\n[gone]\r\ng=1\r\n\r\n[last]\r\nq=1");
        QVERIFY(ini.has_value());
        ini->Set(QStringLiteral("music/on"), Encode(false));
        ini->Remove(QStringLiteral("other/x"));
        ini->Remove(QStringLiteral("gone/g"));  // and with it its section
        ini->Set(QStringLiteral("other/y"), "1");
        ini->Set(QStringLiteral("last/r"), "2");
        ini->Set(QStringLiteral("explain/text"), Encode(QStringLiteral("a\nb")));
        ini->Set(QStringLiteral("top"), "3");
        // A key of no section goes before the first section.
        const QByteArray expected =
            "; kept comment\r\ntop=3\n[music]\r\non=false\r\nvolume=3\r\n\r\n[other]\r\nz=%\r\n"
            "y=1\n[last]\r\nq=1\nr=2\n\n[explain]\ntext=a\\nb\n";
        // Unchanged lines keep their CRLF ends and new lines end in "\n". Both x lines go, and
        // [gone] goes with its blank line. y follows z in its own section, and "\n" ends q=1
        // before r=2 is added. The new section [explain] comes last, after a blank line.
        QCOMPARE(ini->Bytes(), expected);

        // QSettings must also read the edited bytes with the new values in place.
        QSettings* settings = ReadByQSettings(ini->Bytes());
        QCOMPARE(settings->value(QStringLiteral("music/on")).toBool(), false);
        QCOMPARE(settings->value(QStringLiteral("explain/text")).toString(),
                 QStringLiteral("a\nb"));
        QCOMPARE(settings->value(QStringLiteral("top")).toString(), QStringLiteral("3"));
        QCOMPARE(settings->value(QStringLiteral("last/r")).toString(), QStringLiteral("2"));
        QVERIFY(!settings->contains(QStringLiteral("other/x")));
    }
};

}  // namespace hexmonger::settings

// QTEST_GUILESS_MAIN runs the tests without a GUI; the .moc include supplies the meta-object code
// for the Q_OBJECT class defined in this .cpp file.
QTEST_GUILESS_MAIN(hexmonger::settings::IniTextTest)
#include "IniTextTest.moc"
