// "hexmonger preview": the real program run with no display draws a fixture
// project's glyphs pixel for pixel as its sheet has them; in-process, a
// line's pages and the command's errors.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sstream>

#include "FixtureProject.h"
#include "core/explain/GameNames.h"
#include "core/textwindow/TextWindow.h"
#include "ui/preview/PagePicture.h"
#include "ui/preview/PreviewCommand.h"

using namespace hexmonger;
using hexmonger::testkit::WriteFile;

namespace {

// A sheet in the real layout (indexed; glyphs colour 0, white, on colour 1,
// black) where each cell's glyph is its own pattern: a pixel is ink where
// (x * 3 + y * 5 + cell) % 7 < 2, in the cell's first 6 columns and rows 2 to 12.
bool Ink(int cell, int x, int y) {
    return x < 6 && y >= 2 && y < 13 && (x * 3 + y * 5 + cell) % 7 < 2;
}

QImage FixtureSheet() {
    QImage sheet(256, 128, QImage::Format_Indexed8);
    sheet.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    sheet.fill(1);
    for (int cell = 0; cell < 128; ++cell) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                if (Ink(cell, x, y)) {
                    sheet.setPixel((cell % 16) * 16 + x, (cell / 16) * 16 + y, 0);
                }
            }
        }
    }
    return sheet;
}

}  // namespace

class PreviewCommandTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString Path(const char* name) { return m_dir.filePath(QString::fromLatin1(name)); }

    int Run(const std::vector<std::string>& arguments, std::string& out, std::string& err) {
        const std::vector<std::string_view> views(arguments.begin(), arguments.end());
        std::istringstream in;
        std::ostringstream outStream;
        std::ostringstream errStream;
        const int status = RunPreview(views, in, outStream, errStream);
        out = outStream.str();
        err = errStream.str();
        return status;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        hexmonger::testkit::WriteFixtureProject(Path("project"), FixtureSheet(), 6, 6);
    }

    void theProgramDrawsEachGlyphAsItsSheetHasIt() {
        WriteFile(Path("text.txt"), "AbZ");
        QProcess program;
        // No display at all: the command must not need one.
        program.setProcessEnvironment([] {
            QProcessEnvironment environment;
            environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
            environment.insert(QStringLiteral("HOME"), QDir::tempPath());
            return environment;
        }());
        program.start(QStringLiteral(HEXMONGER_PROGRAM),
                      {QStringLiteral("preview"), QStringLiteral("--project"), Path("project"),
                       QStringLiteral("--zoom"), QStringLiteral("1"), QStringLiteral("--out"),
                       Path("pages"), Path("text.txt")});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(program.readAllStandardOutput(), (Path("pages") + "/text-001.png\n").toUtf8());
        QCOMPARE(program.readAllStandardError(), QByteArray());
        const QImage page(Path("pages") + "/text-001.png");
        QCOMPARE(page.size(), QSize(19 * 8, 8 * 8));
        // Each letter 7 pixels on (6 and the padding), from the text area's corner (8, 8).
        const std::string letters = "AbZ";
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const int cell = static_cast<int>(
                textwindow::GlyphCell(*explain::ByteOfLetter(letters[i])));
            const int left = 8 + static_cast<int>(i) * 7;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 7; ++x) {
                    const QRgb expected = Ink(cell, x, y) ? kInkColour : kWindowColour;
                    QVERIFY2(page.pixel(left + x, 8 + y) == expected,
                             qPrintable(QStringLiteral("%1 at %2, %3").arg(letters[i]).arg(x).arg(y)));
                }
            }
        }
    }

    void aLineWritesOnlyThePagesThatShowIt() {
        // Line 3 is the second text, a word too wide for a line: it goes to a
        // line of its own (the third) and on past the edge. The first page
        // shows line 2 only.
        WriteFile(Path("story.ccs"), "a:\n  \"@Hi.\" next\n  \"@" + QByteArray(30, 'W') +
                                         "\" end\n");
        std::string out;
        std::string err;
        QCOMPARE(Run({"--project", Path("project").toStdString(), "--out",
                      Path("lines").toStdString(), Path("story.ccs").toStdString() + ":3"},
                     out, err),
                 0);
        QCOMPARE(err, std::string());
        const std::string first = (Path("lines") + "/story-L3-").toStdString();
        QVERIFY2(out.starts_with(first + "002.png\n"), out.c_str());
        QVERIFY2(out.find(": Page 2, line 3: A word is ") != std::string::npos, out.c_str());
        QVERIFY(!QFile::exists(Path("lines") + "/story-L3-001.png"));
        QCOMPARE(QImage(Path("lines") + "/story-L3-002.png").size(), QSize(19 * 16, 8 * 16));
    }

    void aBattleTextIsDrawnInTheBattleWindow() {
        // The project's battle action table names fight.hit: that text opens
        // window 0E (24 x 6 tiles), the file's other text window 01.
        hexmonger::testkit::WriteFixtureProject(Path("battle"), FixtureSheet(), 6, 6);
        WriteFile(Path("battle") + "/window_configuration_table.yml",
                  "1:\n  Width: 19\n  Height: 8\n14:\n  Width: 24\n  Height: 6\n");
        WriteFile(Path("battle") + "/battle_action_table.yml", "0:\n  Text Address: fight.hit\n");
        WriteFile(Path("fight.ccs"), "talk:\n  \"@Hi.\" end\nhit:\n  \"@Bash!\" end\n");
        std::string out;
        std::string err;
        QCOMPARE(Run({"--project", Path("battle").toStdString(), "--out",
                      Path("fight").toStdString(), Path("fight.ccs").toStdString()},
                     out, err),
                 0);
        QCOMPARE(err, std::string());
        QCOMPARE(QImage(Path("fight") + "/fight-001.png").size(), QSize(19 * 16, 8 * 16));
        QCOMPARE(QImage(Path("fight") + "/fight-002.png").size(), QSize(24 * 16, 6 * 16));
    }

    void saysWhatItCannotDo() {
        std::string out;
        std::string err;
        QCOMPARE(Run({Path("nothing.ccs").toStdString()}, out, err), 2);
        QCOMPARE(err, Path("nothing.ccs").toStdString() + ": error: is missing\n");
        QCOMPARE(Run({Path("story.ccs").toStdString() + ":1"}, out, err), 2);
        QCOMPARE(err, Path("story.ccs").toStdString() +
                          ":1: error: the line shows nothing in the game's window\n");
        QCOMPARE(Run({"--zoom", "9", "x"}, out, err), 2);
        QVERIFY(err.starts_with("hexmonger preview: --zoom takes 1 to 8\n"));
        QCOMPARE(Run({}, out, err), 2);
        QVERIFY(err.starts_with("hexmonger preview: no file to draw\n"));
    }
};

QTEST_MAIN(PreviewCommandTest)
#include "PreviewCommandTest.moc"
