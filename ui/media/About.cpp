/*
 * Builds the modal about box from constant design tables in twips: text labels, a framed portrait,
 * four hidden labels R0 to R3 that hold the dance pictures, four dancers that copy pixmaps from
 * them, and a box of thin widgets around the dancers. Every 650 ms Timer1 gives each dancer a
 * random picture from one process-wide generator, which Form_Load seeds from the clock. The
 * Command1 button hides the box.
 */
#include "ui/media/About.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "ui/media/Pictures.h"
#include "ui/widgets/Twips.h"

namespace hexmonger {

namespace {

// One label of the design. Title labels get a box and centred bold text; the others wrap from the
// top left after indent pixels.
struct TextLabel {
    const char* name;
    int left;
    int top;
    int width;
    int height;
    bool isTitle;  // single border, centred, bold
    int indent;    // pixels kept clear at the left, where the portrait's border meets Label5
    const char* text;
};

// The introduction runs through Label2, Label3 and Label5; both breaks fall
// in the middle of a sentence.
constexpr TextLabel kTextLabels[] = {
    {"Label1", 120, 120, 5415, 375, true, 0, "Hexmonger  Version 1.21.0  by the Hexmonger team"},
    {"Label2", 120, 600, 5415, 2175, false, 0,
     "Hi there, and welcome to Hexmonger! This is a control code generator: you press "
     "buttons, and it hands you the bracketed hex bytes that make the game's text open "
     "windows, play music, give out items and generally misbehave. Why the name? A "
     "fishmonger deals in fish, an ironmonger deals in iron, and this program deals in hex "
     "by the bucketful. It was written for four kinds of users: beginners who don't know a "
     "single code yet, veterans who know them all but are tired of typing them, script "
     "editors in a hurry, and people who simply enjoy pressing buttons. Oh, and fair "
     "warning: this program hides a few"},
    {"Label3", 120, 2760, 5415, 1200, false, 0,
     "extras. In fact, there's a whole menu of hidden things to uncover. Have fun with it! "
     "Questions, comments and fault reports are welcome on the Hexmonger forum at "
     "forum.example.org or by e-mail to hexmonger@example.org. If you'd rather just ask for "
     "the hidden things, send three pickled eggs and a drawing of a sad llama to"},
    {"Label5", 1080, 3960, 4425, 600, false, 4,
     "Hexmonger Secrets Dept., 12 Nowhere Lane, Bytesville. Ideas are welcome: "
     "tell us which codes to add!"},
    {"Label6", 1080, 4560, 2415, 495, false, 4, "Well, that's about it. Enjoy!"},
};

struct Place {
    int left;
    int top;
};

constexpr int kFigureWidth = 480;  // twips, for dance frames and dancers alike
constexpr int kFigureHeight = 720;

// R(0) to R(3).
constexpr Place kFramePlaces[4] = {{5040, 2640}, {4560, 2640}, {4080, 2640}, {3600, 2640}};

// A dancer's label and the R picture it shows until the first tick; startFrame indexes m_frames,
// from 0 to 3.
struct DancerPlace {
    const char* name;
    int left;
    int top;
    int startFrame;
};

// In the order Timer1 serves them.
constexpr DancerPlace kDancerPlaces[4] = {
    {"Image5", 3600, 4560, 3},
    {"Image2", 5040, 4560, 0},
    {"Image3", 4560, 4560, 1},
    {"Image4", 4080, 4560, 2},
};

// The box runs from 3600 to 5520, which is 1920 twips or four figures of 480, and from 4560 to
// 5280, which is 720 twips or one figure's height, so it frames the dancer row exactly.
struct Line {
    int x1;
    int y1;
    int x2;
    int y2;
};

// The box around the dancers.
constexpr Line kLines[4] = {
    {3600, 4560, 5520, 4560},
    {5520, 4560, 5520, 5280},
    {3600, 5280, 5520, 5280},
    {3600, 4560, 3600, 5280},
};

// A function-local static: one generator shared by every About box, default-seeded until Form_Load
// seeds it.
std::mt19937& Generator() {
    static std::mt19937 generator;
    return generator;
}

// The number of times the generator has been seeded; Form_Load keeps it at 0 or 1.
int g_seedCount = 0;

QPixmap Stretched(const QPixmap& picture, const QSize& size) {
    // Repeating pixels rather than blending them keeps the pixel art crisp.
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Makes a label of kFigureWidth by kFigureHeight twips at a twips place; scaled contents stretch
// any pixmap to fill it.
QLabel* Figure(QWidget* parent, const QString& name, int left, int top) {
    auto* figure = new QLabel(parent);
    figure->setObjectName(name);
    figure->setGeometry(TwipsRect(left, top, kFigureWidth, kFigureHeight));
    figure->setScaledContents(true);
    return figure;
}

}  // namespace

// CustomizeWindowHint with only WindowTitleHint keeps a title bar but drops the default window
// buttons.
About::About(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("Cheesey Madness!"));
    setModal(true);
    resize(TwipsSize(5640, 5400));
    // The design's labels are sized for a small dialog font.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);

    CreateTexts();
    // Pictures are made after the texts, so the portrait lies above Label5 and Label6 where they
    // meet. The portrait ends at 120 + 975 = 1095 twips, 15 past their left of 1080, which their
    // indent keeps clear.
    CreatePictures();

    m_command1 = new QPushButton(QStringLiteral("Bye, Monty && pals!"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(TwipsRect(1200, 4800, 2295, 495));
    // Enter presses Command1, which hides the box.
    m_command1->setDefault(true);
    connect(m_command1, &QPushButton::clicked, this, &About::Command1_Click);

    m_timer1 = new QTimer(this);
    m_timer1->setInterval(650);
    connect(m_timer1, &QTimer::timeout, this, &About::Timer1_Timer);
    m_timer1->start();

    // Seeding comes before the timer's first tick, which needs the event loop.
    Form_Load();
}

void About::CreateTexts() {
    for (const TextLabel& design : kTextLabels) {
        auto* label = new QLabel(QString::fromLatin1(design.text), this);
        label->setObjectName(QString::fromLatin1(design.name));
        label->setGeometry(TwipsRect(design.left, design.top, design.width, design.height));
        if (design.isTitle) {
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
            label->setAlignment(Qt::AlignCenter);
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
        } else {
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            label->setIndent(design.indent);
        }
    }
}

void About::CreatePictures() {
    auto* portrait = new QLabel(this);
    portrait->setObjectName(QStringLiteral("Image1"));
    portrait->setGeometry(TwipsRect(120, 3960, 975, 1335));
    portrait->setFrameStyle(QFrame::Box | QFrame::Plain);
    portrait->setLineWidth(1);
    portrait->setScaledContents(true);
    // The pixmap is stretched to the contents rectangle inside the one-pixel border, which is
    // final only after the geometry and frame style above.
    portrait->setPixmap(Stretched(pictures::Portrait(), portrait->contentsRect().size()));
    portrait->setToolTip(QStringLiteral("Monty, the Hexmonger mascot"));

    const std::array<QPixmap, 4> frames = pictures::DanceFrames();
    for (std::size_t i = 0; i < m_frames.size(); ++i) {
        QLabel* frame =
            Figure(this, QStringLiteral("R%1").arg(i), kFramePlaces[i].left, kFramePlaces[i].top);
        frame->setPixmap(Stretched(frames[i], frame->size()));
        // Never shown: the dancers take their pixmaps from these labels.
        frame->hide();
        m_frames[i] = frame;
    }

    for (std::size_t i = 0; i < m_dancers.size(); ++i) {
        const DancerPlace& place = kDancerPlaces[i];
        QLabel* dancer = Figure(this, QString::fromLatin1(place.name), place.left, place.top);
        dancer->setPixmap(m_frames[static_cast<std::size_t>(place.startFrame)]->pixmap());
        dancer->setToolTip(QStringLiteral("Look at me dance!"));
        m_dancers[i] = dancer;
    }

    // The box is drawn over the dancers, whose pictures reach its edges.
    for (const Line& design : kLines) {
        auto* line = new QWidget(this);
        // A QRect from two points includes both ends, so a horizontal line is one pixel high and a
        // vertical one is one pixel wide.
        line->setGeometry(
            QRect(QPoint(Px(design.x1), Px(design.y1)), QPoint(Px(design.x2), Px(design.y2))));
        line->setAutoFillBackground(true);
        QPalette ink = line->palette();
        // Filled with the dialog's text colour.
        ink.setColor(QPalette::Window, palette().color(QPalette::WindowText));
        line->setPalette(ink);
        line->raise();
    }
}

void About::Form_Load() {
    // Once per run, however often the box is made or shown.
    if (g_seedCount == 0) {
        // The clock's tick count since the epoch differs between runs, so each run dances
        // differently.
        const auto now = std::chrono::system_clock::now().time_since_epoch().count();
        Generator().seed(static_cast<std::mt19937::result_type>(now));
        ++g_seedCount;
    }
}

void About::Timer1_Timer() {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (QLabel* dancer : m_dancers) {
        // r in [0, 1), scaled by 4 and floored, picks a picture from 0 to 3: r = 0.6 gives 2.4, so
        // R2.
        const double r = unit(Generator());
        // r is below 1, but guard the index should rounding ever give 1.
        const int frame = std::min(3, static_cast<int>(std::floor(r * 4)));
        dancer->setPixmap(m_frames[static_cast<std::size_t>(frame)]->pixmap());
    }
}

void About::Command1_Click() {
    // Hides rather than destroys the box, and the timer keeps running while it is hidden.
    hide();
}

void About::reject() {
    // QDialog hides itself here on Escape and on a request to close, which
    // is then refused while the box stays up.
}

// 0 before any About box is made, 1 after.
int About::SeedCount() {
    return g_seedCount;
}

}  // namespace hexmonger
