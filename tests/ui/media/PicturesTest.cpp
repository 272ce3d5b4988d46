/*
 * Checks the drawings that the pictures namespace makes: bottom-row button pictures, the splash
 * background, corner sprites, dance frames, the portrait and the window icon. Each picture goes
 * through Argb into ARGB32, so pixels, colour counts and equality compare in one format. Checks
 * cover the size, a minimum count of distinct colours as evidence of a real drawing, and chosen
 * transparent or opaque pixels. Control names come from the shared ControlNames header.
 */
#include "ui/media/Pictures.h"

#include <QtTest>
#include <set>

#include "tests/support/ControlNames.h"

namespace controls = hexmonger::testkit::controls;

namespace hexmonger {

namespace {

// Counts distinct QRgb values, alpha included, over every pixel. An empty image gives 0.
int ColourCount(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(image.pixel(x, y));
        }
    }
    return static_cast<int>(colours.size());
}

QImage Argb(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

constexpr const char* kPictureButtons[] = {controls::kBasicTextCodes,
                                           controls::kInteractiveCodes,
                                           controls::kTeleportationCodes,
                                           controls::kWindowCodes,
                                           controls::kNext,
                                           controls::kPrevious,
                                           controls::kMusicAndSoundEffectCodes,
                                           "Link",
                                           controls::kPlotDefiningCodes};

}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void bottomRowPicturesAreDistinctDrawings() {
        std::set<qint64> contents;
        for (const char* control : kPictureButtons) {
            const QPixmap picture = pictures::BottomRowPicture(control);
            QVERIFY2(!picture.isNull(), control);
            QCOMPARE(picture.size(), pictures::kButtonPictureSize);
            QVERIFY2(ColourCount(Argb(picture)) >= 3, control);
            // Hashes 40 × 32 × 4 bytes of each picture's data, four bytes per ARGB32 pixel.
            // fromRawData wraps the bits without copying, and the hash is taken within the same
            // statement.
            contents.insert(qHash(QByteArray::fromRawData(
                reinterpret_cast<const char*>(Argb(picture).constBits()), 40 * 32 * 4)));
        }
        // A set the size of the button list means no two pictures hashed alike.
        QCOMPARE(contents.size(), std::size(kPictureButtons));
    }

    void previousPointsTheOtherWayFromNext() {
        const QImage next = Argb(pictures::BottomRowPicture(controls::kNext));
        const QImage previous = Argb(pictures::BottomRowPicture(controls::kPrevious));
        QVERIFY(next != previous);
        // mirrored(true, false) flips left to right only, so Previous must be Next's exact
        // horizontal mirror image.
        QCOMPARE(previous, next.mirrored(true, false));
    }

    void buttonsWithoutAPictureGetANullPixmap() {
        QVERIFY(pictures::BottomRowPicture(controls::kThisSpaceForRent).isNull());
        QVERIFY(pictures::BottomRowPicture(controls::kGetAnItem).isNull());
        QVERIFY(pictures::BottomRowPicture("").isNull());
    }

    void splashBackgroundHasItsSizeAndAScene() {
        const QPixmap background = pictures::SplashBackground();
        QCOMPARE(background.size(), pictures::kSplashBackgroundSize);
        const QImage image = Argb(background);
        QVERIFY(ColourCount(image) >= 10);
        // Passes when the image has no alpha at all, or when that far-corner pixel is fully
        // opaque.
        QVERIFY(!image.hasAlphaChannel() || image.pixelColor(630, 307).alpha() == 255);
        // Built once: a second call gives the same picture.
        QCOMPARE(Argb(pictures::SplashBackground()), image);
    }

    // Sprites come first, then dance frames. The indexes below take 0 to 7 as four corner pairs of
    // sprites and 8 to 11 as the dance frames.
    void spritesAndDanceFramesAreSmallFiguresOnClearGround() {
        std::vector<QImage> figures;
        for (const QPixmap& sprite : pictures::SplashSprites()) {
            figures.push_back(Argb(sprite));
        }
        for (const QPixmap& frame : pictures::DanceFrames()) {
            figures.push_back(Argb(frame));
        }
        for (const QImage& figure : figures) {
            QCOMPARE(figure.size(), pictures::kSpriteSize);
            QVERIFY(ColourCount(figure) >= 3);
            QCOMPARE(figure.pixelColor(0, 23).alpha(), 0);  // see-through around the figure
        }
        // The two frames of each corner differ, as do the four dance frames.
        for (int pair = 0; pair < 4; ++pair) {
            QVERIFY(figures[static_cast<std::size_t>(pair * 2)] !=
                    figures[static_cast<std::size_t>(pair * 2 + 1)]);
        }
        // Compares each of the six pairs among the four dance frames.
        for (std::size_t a = 8; a < 12; ++a) {
            for (std::size_t b = a + 1; b < 12; ++b) {
                QVERIFY(figures[a] != figures[b]);
            }
        }
    }

    void portraitAndWindowIcon() {
        const QImage portrait = Argb(pictures::Portrait());
        QCOMPARE(portrait.size(), pictures::kPortraitSize);
        QVERIFY(ColourCount(portrait) >= 5);
        QCOMPARE(portrait.pixelColor(0, 0).alpha(), 255);  // a portrait has a background

        const QIcon icon = pictures::WindowIcon();
        QVERIFY(!icon.isNull());
        QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
        // Renders the icon at 32 × 32 and requires at least five colours.
        QVERIFY(ColourCount(icon.pixmap(32, 32).toImage()) >= 5);
    }
};

}  // namespace hexmonger

QTEST_MAIN(hexmonger::PicturesTest)
#include "PicturesTest.moc"
