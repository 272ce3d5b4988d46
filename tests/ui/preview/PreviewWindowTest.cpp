// The game preview in-process: the drawing pixel by pixel with a fixture
// font in the real sheets' layout, a fixture project read whole and broken
// (read as "hexmonger check --project" reads it), and the window from the
// keyboard: the finding of a word too wide, the zoom keys, the switch of
// texts and the signals that make it lay out again, and Save Picture.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QWindow>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sstream>

#include "Controls.h"
#include "FixtureProject.h"
#include "Keyboard.h"
#include "cli/Check.h"
#include "core/explain/Explain.h"
#include "core/explain/GameNames.h"
#include "ui/preview/PagePicture.h"
#include "ui/preview/PreviewFonts.h"
#include "ui/preview/PreviewWindow.h"
#include "ui/widgets/Companion.h"

using namespace hexmonger;
using hexmonger::testkit::FocusName;
using hexmonger::testkit::PressKey;
using hexmonger::testkit::TabStops;
using hexmonger::testkit::WaitForKeyboard;
using hexmonger::testkit::WriteFile;

namespace {

// The fixture font: every glyph a solid block 5 pixels wide and 9 high, 2
// pixels below the cell's top, laid out as CoilSnake writes real sheets: an
// indexed picture, the glyphs colour 0 (white) on colour 1 (black); the
// space is blank. Widths: 5, the space 3.
QImage FixtureSheet() {
    QImage sheet(256, 128, QImage::Format_Indexed8);
    sheet.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    sheet.fill(1);
    for (int cell = 1; cell < 128; ++cell) {
        const int left = (cell % 16) * 16;
        const int top = (cell / 16) * 16;
        for (int y = top + 2; y < top + 11; ++y) {
            for (int x = left; x < left + 5; ++x) {
                sheet.setPixel(x, y, 0);
            }
        }
    }
    return sheet;
}

// A project folder with both fonts of the fixture sheet (widths 5, the
// space 3), the standard window 01 and the name tables.
void WriteFixtureProject(const QString& folder) {
    hexmonger::testkit::WriteFixtureProject(folder, FixtureSheet(), 5, 3);
}

textwindow::Layout LayOutText(const std::string& text, const PreviewFonts& fonts) {
    return textwindow::LayOutText(ccscript::TextForm::Pasted, text, fonts.setup).layout;
}

}  // namespace

class PreviewWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QWidget> m_owner;
    PreviewWindow* m_window = nullptr;
    std::string m_block;
    PreviewText m_explain;

    template <class T>
    T* Find(const char* name) {
        return hexmonger::testkit::Find<T>(*m_window, name);
    }
    QString Project() { return m_dir.filePath(QStringLiteral("project")); }
    std::size_t FirstLineLength() {
        const textwindow::Layout& layout = m_window->CurrentLayout();
        return layout.lines[layout.pages[0].firstLine].glyphCount;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        WriteFixtureProject(Project());
    }

    void init() {
        m_owner = std::make_unique<QWidget>();
        m_block.clear();
        m_explain = {};
        m_window = new PreviewWindow([this] { return m_block; }, [this] { return m_explain; },
                                     m_owner.get());
        m_window->SetFonts(ProjectFonts(Project()));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanup() { m_owner.reset(); }

    void drawsGlyphsAtTheirPlacesWithTheFontsInk() {
        const PreviewFonts fonts = ProjectFonts(Project());
        QVERIFY(fonts.problems.isEmpty());
        QVERIFY(!fonts.approximate);
        // "ab c": a at 0, b at 6, the space 12..15, c at 16; the text area starts at 8, 8.
        const textwindow::Layout layout = LayOutText("ab c", fonts);
        const QImage page = DrawPage(layout, 0, fonts);
        QCOMPARE(page.size(), QSize(19 * 8, 8 * 8));
        const auto at = [&page](int x, int y) { return page.pixel(x, y); };
        QCOMPARE(at(2, 2), kFrameColour);
        QCOMPARE(at(8 + 0, 8 + 2), kInkColour);
        QCOMPARE(at(8 + 4, 8 + 10), kInkColour);
        QCOMPARE(at(8 + 5, 8 + 2), kWindowColour);   // the padding pixel
        QCOMPARE(at(8 + 0, 8 + 11), kWindowColour);  // below the glyph
        QCOMPARE(at(8 + 6, 8 + 2), kInkColour);
        QCOMPARE(at(8 + 13, 8 + 5), kWindowColour);  // the space shows nothing
        QCOMPARE(at(8 + 16, 8 + 2), kInkColour);
    }

    void drawsTextAsTheGameShowsIt() {
        const PreviewFonts fonts = ProjectFonts(Project());
        // 23 letters are 138 pixels: the word goes to the next line, 6 in;
        // the 22nd letter, at 132, is cut at the edge (136) and the 23rd
        // goes on at the next row. Nothing is drawn past the text area.
        const textwindow::Layout layout = LayOutText(std::string(23, 'a'), fonts);
        const QImage page = DrawPage(layout, 0, fonts);
        QCOMPARE(page.width(), 19 * 8);
        const int line = 8 + 16;
        QCOMPARE(page.pixel(8 + 6, line + 2), kInkColour);
        QCOMPARE(page.pixel(8 + 135, line + 2), kInkColour);
        QCOMPARE(page.pixel(8 + 136, line + 2), kWindowColour);
        QCOMPARE(page.pixel(8 + 6, line + 16 + 2), kInkColour);
    }

    void readsSheetsByPaletteIndex() {
        // The sheet as CoilSnake reads it: colour 0 is the glyph even where
        // the palette makes it dark, any odd colour the ground.
        QImage sheet = FixtureSheet();
        sheet.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(9, 9, 9), qRgb(0, 0, 0)});
        sheet.setPixel(20, 3, 3);  // in cell 1's ground, colour 3: ground
        sheet.setPixel(0, 0, 2);   // in cell 0's ground, colour 2: ink
        const QImage ink = InkOf(sheet);
        QVERIFY(!ink.isNull());
        QCOMPARE(qAlpha(ink.pixel(16, 2)), 255);  // cell 1's glyph
        QCOMPARE(qAlpha(ink.pixel(21, 2)), 0);    // beside it
        QCOMPARE(qAlpha(ink.pixel(20, 3)), 0);
        QCOMPARE(qAlpha(ink.pixel(0, 0)), 255);
        // A picture of colours, not of palette indexes, is no sheet.
        QString problem;
        QVERIFY(InkOf(sheet.convertToFormat(QImage::Format_RGB32), &problem).isNull());
        QVERIFY2(problem.startsWith(QStringLiteral("is not an indexed picture")),
                 qPrintable(problem));
    }

    void readsAProjectAndNamesWhatIsBroken() {
        QTemporaryDir broken;
        WriteFixtureProject(broken.path());
        WriteFile(broken.filePath(QStringLiteral("Fonts/0.png")), "not a picture");
        QVERIFY(QFile::remove(broken.filePath(QStringLiteral("Fonts/1.png"))));
        const PreviewFonts fonts = ProjectFonts(broken.path());
        QCOMPARE(fonts.problems,
                 QStringList({QStringLiteral("Fonts/0.png is not a PNG picture."),
                              QStringLiteral("Fonts/1.png is missing.")}));
        // The widths are the project's; only the glyphs are drawn from the built-in font.
        QVERIFY(!fonts.approximate);
        QVERIFY(fonts.builtInSheet);
        QVERIFY(!fonts.mainSheet.isNull());

        m_window->SetFonts(fonts);
        const QString note = Find<QLabel>("FontNote")->text();
        QVERIFY2(note.contains(QStringLiteral("Fonts/0.png is not a PNG picture.")),
                 qPrintable(note));
        QVERIFY2(note.contains(QStringLiteral("the built-in glyphs are drawn at the project's "
                                              "widths")),
                 qPrintable(note));
    }

    // "hexmonger check --project" and the preview read a project through the
    // same reader: with a sheet missing and its widths there, both name the
    // sheet and both find the same word too wide.
    void checkAndThePreviewReadAProjectAlike() {
        QTemporaryDir project;
        WriteFixtureProject(project.path());
        QVERIFY(QFile::remove(project.filePath(QStringLiteral("Fonts/0.png"))));
        const std::string text = std::string(30, 'a') + " b";
        const QString script = project.filePath(QStringLiteral("text.txt"));
        WriteFile(script, QByteArray::fromStdString(text));

        const std::string folder = project.path().toStdString();
        const std::string path = script.toStdString();
        const std::vector<std::string_view> arguments{"--project", folder, path};
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        QCOMPARE(cli::RunCheck(arguments, in, out, err), cli::kCannotCheck);
        QCOMPARE(QString::fromStdString(err.str()),
                 QStringLiteral("%1/Fonts/0.png: error: is missing\n").arg(project.path()));

        const PreviewFonts fonts = ProjectFonts(project.path());
        QCOMPARE(fonts.problems, QStringList{QStringLiteral("Fonts/0.png is missing.")});
        const textwindow::Layout layout = LayOutText(text, fonts);
        QCOMPARE(layout.findings.size(), std::size_t{1});
        const std::string finding = textwindow::FindingText(layout.findings[0]);
        QCOMPARE(QString::fromStdString(out.str()),
                 QStringLiteral("%1:1:1: problem: %2\n1 problem in 1 file; 1 file could not be "
                                "read.\n")
                     .arg(script, QString::fromStdString(finding)));
    }

    void withoutAProjectSaysTheWidthsAreApproximate() {
        m_window->SetFonts(BuiltInFonts());
        QVERIFY(Find<QLabel>("FontNote")
                    ->text()
                    .contains(QStringLiteral("widths are approximate until a project is opened")));
    }

    void laysOutAgainWhenToldAndListsAWordTooWide() {
        m_block = std::string(30, 'a');
        // It listens, it does not look: nothing changes until it is told.
        QTest::qWait(50);
        QCOMPARE(m_window->CurrentLayout().glyphs.size(), std::size_t{0});
        m_window->BlockText_Change();
        m_window->BlockText_Change();  // told twice at once, laid out once
        QTRY_VERIFY(Find<QListWidget>("Findings")->count() > 0 &&
                    Find<QListWidget>("Findings")
                        ->item(0)
                        ->text()
                        .startsWith(QStringLiteral("Page 1, line 2: A word is 44 pixels wider")));
    }

    void switchesToTheExplainText() {
        m_block = "aa";
        m_explain = {"bb[03]cc", ccscript::TextForm::Pasted};
        m_window->Refresh();
        QCOMPARE(m_window->CurrentLayout().pages.size(), std::size_t{1});
        Find<QRadioButton>("ShowExplain")->setFocus();
        PressKey(Qt::Key_Space);
        QCOMPARE(m_window->CurrentLayout().pages.size(), std::size_t{2});
        // A change of Explain Codes' text lays it out again; one of the block does not.
        m_explain.text = "bb";
        m_window->BlockText_Change();
        QTest::qWait(20);
        QCOMPARE(m_window->CurrentLayout().pages.size(), std::size_t{2});
        m_window->ExplainText_Change();
        QTRY_COMPARE(m_window->CurrentLayout().pages.size(), std::size_t{1});
    }

    void readsExplainCodesTextInItsForm() {
        // As CCScript the quotes, labels and commands print nothing: next
        // waits, end ends.
        m_explain = {"l:\n  \"@Hi\" next\n  \"@Yo\" end\n", ccscript::TextForm::Script};
        m_window->ShowExplainText();
        QVERIFY(Find<QRadioButton>("ShowExplain")->isChecked());
        const textwindow::Layout& layout = m_window->CurrentLayout();
        QCOMPARE(layout.pages.size(), std::size_t{2});
        QCOMPARE(layout.lines[layout.pages[1].firstLine + 1].glyphCount, 3u);  // "@Yo"
        QCOMPARE(layout.glyphs.size(), std::size_t{3 + 3});  // "@Hi" and "@Yo", no quote or word
    }

    void zoomsWithTheKeysNearestNeighbour() {
        m_block = "a";
        m_window->Refresh();
        Find<QListWidget>("Findings")->setFocus();
        auto* zoom = Find<QSpinBox>("Zoom");
        zoom->setValue(1);
        const QSize one = m_window->Picture().size();
        PressKey(Qt::Key_Plus, Qt::ControlModifier);
        PressKey(Qt::Key_Plus, Qt::ControlModifier);
        PressKey(Qt::Key_Plus, Qt::ControlModifier);
        PressKey(Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(zoom->value(), PreviewWindow::kMaxZoom);
        const QPixmap shown = Find<QLabel>("Pages")->pixmap();
        QCOMPARE(shown.size(), one * 4);
        // Nearest neighbour: the glyph's first pixel is a sharp 4 x 4 square.
        const QImage image = shown.toImage();
        QCOMPARE(image.pixel(8 * 4, (8 + 2) * 4), kInkColour);
        QCOMPARE(image.pixel(8 * 4 + 3, (8 + 2) * 4 + 3), kInkColour);
        QCOMPARE(image.pixel(8 * 4, (8 + 2) * 4 - 1), kWindowColour);
        PressKey(Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(zoom->value(), 3);
    }

    void choosingAFindingShowsItsPage() {
        // Ten pages, the last with a missing glyph.
        std::string text;
        for (int i = 0; i < 9; ++i) {
            text += "a[03 00]";
        }
        m_block = text + std::string(30, 'b');
        m_window->resize(500, 400);
        m_window->Refresh();
        auto* findings = Find<QListWidget>("Findings");
        findings->setFocus();
        PressKey(Qt::Key_Down);
        QCOMPARE(findings->currentRow(), 0);
        auto* scroll = Find<QScrollArea>("PagesView");
        QVERIFY(scroll->verticalScrollBar()->value() > 0);
    }

    void drawsALongScriptAStretchAtATime() {
        std::string text;
        for (int i = 0; i < 450; ++i) {
            text += "a[03 00]";
        }
        // A word too wide on page 451, which the window scrolls away from
        // (page 451 ends in a scroll) to show its last letters on page 452.
        m_block = text + std::string(30, 'b');
        m_window->Refresh();
        auto* label = Find<QLabel>("PagesLabel");
        QCOMPARE(label->text(),
                 QStringLiteral("&Pages 1 to 200 of 452 (choose a finding to see its page):"));
        Find<QListWidget>("Findings")->setCurrentRow(0);
        QCOMPARE(label->text(),
                 QStringLiteral("&Pages 401 to 452 of 452 (choose a finding to see its page):"));
        QCOMPARE(m_window->Picture().height(), 52 * (64 + kPageGap) - kPageGap);
    }

    void longestNamesSwitchFillsTheNames() {
        m_block = "[1C 02 01]";
        m_window->Refresh();
        QCOMPARE(FirstLineLength(), std::size_t{4});
        Find<QCheckBox>("LongestNames")->setChecked(true);
        QCOMPARE(FirstLineLength(), std::size_t{5});
    }

    void examplesNamesCanBeSet() {
        m_block = "[1C 02 01]";
        m_window->Refresh();
        Find<QLineEdit>("Name1")->setText(QStringLiteral("Ab"));
        QCOMPARE(FirstLineLength(), std::size_t{2});
    }

    void savesThePicture() {
        m_block = "a[03]b";
        m_window->Refresh();
        Find<QSpinBox>("Zoom")->setValue(2);
        const QString path = m_dir.filePath(QStringLiteral("pages.png"));
        QVERIFY(m_window->SavePicture(path));
        const QImage saved(path);
        QCOMPARE(saved.size(), m_window->Picture().size() * 2);
        QCOMPARE(saved.pixel(8 * 2, (8 + 2) * 2), kInkColour);
        QVERIFY(!m_window->SavePicture(m_dir.filePath(QStringLiteral("no/such/folder/x.png"))));
    }

    void opensBesideItsOwnerAsAWindowOfItsOwn() {
        // The owner at the screen's left: the window to its right, at its top;
        // not kept above it (no transient parent); deleted with it.
        auto owner = std::make_unique<QWidget>();
        owner->setGeometry(10, 40, 200, 150);
        owner->show();
        QVERIFY(QTest::qWaitForWindowExposed(owner.get()));
        QPointer<PreviewWindow> window = new PreviewWindow({}, {}, owner.get());
        window->resize(300, 200);
        PlaceBeside(*window, *owner);
        QVERIFY(window->x() > owner->frameGeometry().right());
        QCOMPARE(window->y(), owner->frameGeometry().top());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowHandle()->transientParent(), nullptr);
        QCOMPARE(window->parentWidget(), nullptr);
        // Its place is kept: hidden and made anew, it opens where it was.
        window->move(window->x() + 7, window->y());
        const QRect place = window->geometry();
        window->hide();
        std::unique_ptr<PreviewWindow> again(new PreviewWindow({}, {}, nullptr));
        QCOMPARE(again->geometry(), place);
        owner.reset();
        QVERIFY(window.isNull());
    }

    void everyPartIsReachedByTabAndNamed() {
        WaitForKeyboard();
        Find<QRadioButton>("ShowBlock")->setFocus();
        const QStringList stops = TabStops();
        for (const char* part : {"ShowBlock", "LongestNames", "Zoom", "SavePicture", "Name1",
                                 "Name7", "PagesView", "Findings"}) {
            QVERIFY2(stops.contains(QString::fromLatin1(part)), part);
            QVERIFY2(!Find<QWidget>(part)->accessibleName().isEmpty(), part);
        }
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Game Preview"));
    }
};

QTEST_MAIN(PreviewWindowTest)
#include "PreviewWindowTest.moc"
