/*
 * Builds the event flag dialog at fixed twip positions, fills its table of useful flags once, and
 * lets ApplyMode restyle it for each opener. ApplyMode looks up the mode's ModeDesign row and
 * changes the caption, the colours, which controls show, the button's height and the window
 * height. Command1_Click reads both boxes, whatever the mode, and writes four entries into the
 * shared CodeTags before Confirm hides the dialog.
 */
#include "ui/dialogs/FlagsDialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "core/codetext/Catalogue.h"
#include "core/codetext/Vocabulary.h"
#include "ui/dialogs/CodeTags.h"
#include "ui/dialogs/DesignParts.h"
#include "ui/widgets/TextBox.h"
#include "ui/widgets/Twips.h"

namespace hexmonger {

namespace {

constexpr std::uint32_t kRed = 0x000000FF;
constexpr std::uint32_t kBlue = 0x00FF0000;
constexpr int kClientWidth = 2670;
constexpr int kDesignClientHeight = 6540;
// The openers give the height of the whole window; on this toolkit the frame
// adds the title bar only, 405 twips (27 pixels), to the client area.
constexpr int kTitleBarHeight = 405;
constexpr int kFlagDigits = 5;
constexpr int kAddressDigits = 6;
constexpr int kFlagColumns = 2;
constexpr int kStandardColumnWidth = 960;  // the table's standard column width
constexpr int kRowHeight = 240;
constexpr int kTargetButtonTop = 1800;  // below the target box

constexpr DesignFont kLabel1Font{"DejaVu Serif", 8.25, true, false};  // for Elephant
constexpr DesignFont kLabel3Font{"DejaVu Serif", 9.0, true, false};
constexpr DesignFont kTableFont{"DejaVu Sans Condensed", 8.0, false, false};

/** What an opener's mode sets. */
struct ModeDesign {
    FlagMode mode;
    const char* confirmCaption;
    QRgb background;  // of the window and "Event Flag:"
    bool asksTarget;  // the target box and its label instead of the table
    int outerHeight;  // twips, the title bar included
};

// There is one row per opener mode, and DesignOf takes the first match. Set and Reset show the
// table and need the tall window of 6975 twips; GotoIf asks for a target and needs only 2760.
constexpr ModeDesign kModes[] = {
    {FlagMode::Set, "Set Event Flag", qRgb(255, 0, 0), false, 6975},
    {FlagMode::Reset, "Unset Event Flag", qRgb(255, 255, 255), false, 6975},
    {FlagMode::GotoIf, "Set Event Flag Link", qRgb(0, 0, 255), true, 2760},
};

const ModeDesign& DesignOf(FlagMode mode) {
    for (const ModeDesign& design : kModes) {
        if (design.mode == mode) {
            return design;
        }
    }
    // A mode that is not listed gets the Set row, so ApplyMode still has a caption, colours and a
    // height to apply.
    return kModes[0];
}

}  // namespace

FlagsDialog::FlagsDialog(CodeTags& tags, QWidget* parent) : DesignDialog(parent), m_tags(tags) {
    const QColor red = DesignColor(kRed);
    // The client height of 6540 lasts only until ApplyMode sets the height from the mode's outer
    // height.
    SetUpWindow(*this, "Flags", QStringLiteral("Event Flags"), Border::FixedSingle, kClientWidth,
                kDesignClientHeight, red);

    m_label1 =
        AddLabel(this, "Label1", QStringLiteral("Event Flag:"), TwipsRect(840, 120, 1575, 375));
    SetControlBackground(*m_label1, red);
    SetLabelFont(*m_label1, kLabel1Font);
    m_label3 = AddLabel(this, "Label3", QStringLiteral("Target:"), TwipsRect(840, 840, 975, 255));
    SetControlBackground(*m_label3, DesignColor(kBlue));
    SetLabelFont(*m_label3, kLabel3Font);
    m_label2 =
        AddLabel(this, "Label2", QStringLiteral("Useful Flags:"), TwipsRect(120, 1320, 1215, 375));
    SetControlBackground(*m_label2, red);

    m_text1 = AddTextBox(this, "Text1", QStringLiteral("02 00"), TwipsRect(840, 360, 1095, 375),
                         kFlagDigits);
    // Both boxes copy their screen-reader names from the labels above them, once, here.
    m_text1->setAccessibleName(m_label1->text());
    m_text2 = AddTextBox(this, "Text2", QStringLiteral("000000"), TwipsRect(840, 1080, 1095, 375),
                         kAddressDigits);
    m_text2->setAccessibleName(m_label3->text());
    for (TextBox* box : {m_text1, m_text2}) {
        SetDesignFont(*box, kSystemBold);
    }

    // The table has kFlagTableRows rows whatever the number of presets; Form_Load fills only as
    // many rows as kFlagPresets holds.
    m_grid = new QTableWidget(kFlagTableRows, kFlagColumns, this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setAccessibleName(m_label2->text());
    m_grid->setGeometry(TwipsRect(0, 1560, 2655, 4935));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setDefaultSectionSize(Px(kStandardColumnWidth));
    // The minimum is lowered along with the default, so rows can be as short as 240 twips.
    m_grid->verticalHeader()->setMinimumSectionSize(Px(kRowHeight));
    m_grid->verticalHeader()->setDefaultSectionSize(Px(kRowHeight));
    // A table to read: nothing in it can be edited, and nothing it does
    // reaches the rest of the dialog.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setTabKeyNavigation(false);
    KeepStandardColors(*m_grid);
    SetDesignFont(*m_grid, kTableFont);

    // The button stands over "Target:" until a mode moves it.
    m_command1 = AddButton(this, "Command1", QStringLiteral("Set Event Flag"),
                           TwipsRect(360, 840, 1935, 375));
    // Pressing Enter in either box clicks this button.
    m_command1->setDefault(true);
    connect(m_command1, &QPushButton::clicked, this, &FlagsDialog::Command1_Click);

    // The table is filled once, here; ApplyMode only shows or hides it.
    Form_Load();
}

void FlagsDialog::Form_Load() {
    // Column 0 gets its own width; column 1 keeps the standard 960 twips set in the constructor.
    m_grid->setColumnWidth(0, Px(kFlagLabelColumnTwips));
    for (int row = 0; row < static_cast<int>(kFlagPresets.size()); ++row) {
        const FlagPreset& preset = kFlagPresets[static_cast<std::size_t>(row)];
        m_grid->setItem(row, 0, new QTableWidgetItem(FromView(preset.label)));
        auto* flag = new QTableWidgetItem(FromView(preset.flag));
        if (preset.flagAlignedRight) {
            flag->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        m_grid->setItem(row, 1, flag);
    }
}

void FlagsDialog::ApplyMode(FlagMode mode) {
    const ModeDesign& design = DesignOf(mode);
    const QColor background = QColor::fromRgb(design.background);
    m_command1->setText(QString::fromLatin1(design.confirmCaption));
    m_command1->setAccessibleName(m_command1->text());
    SetBackground(background);
    SetControlBackground(*m_label1, background);
    if (design.asksTarget) {
        m_grid->hide();
        m_label2->hide();
        m_text2->show();
        m_label3->show();
        // Only the height on screen changes: x stays, and the button drops to 1800 twips, under
        // the target box, which ends at 1080 + 375 = 1455.
        m_command1->move(m_command1->x(), Px(kTargetButtonTop));
    } else {
        SetControlBackground(*m_label2, background);
        m_grid->show();
        m_label2->show();
        m_text2->hide();
    }
    // The outer height minus the 405-twip title bar gives the client height: 6975 - 405 = 6570 for
    // Set and Reset, and 2760 - 405 = 2355 for GotoIf.
    SetClientSizeTwips(kClientWidth, design.outerHeight - kTitleBarHeight, true);
}

void FlagsDialog::Command1_Click() {
    const std::string flag = m_text1->text().toStdString();
    const std::string target = m_text2->text().toStdString();
    // All four entries are written whatever the mode. In Set or Reset mode the target box is
    // hidden but still holds its text, which is "000000" unless it was changed.
    m_tags.Set("Command46", SetFlagFragment(flag));
    m_tags.Set("Command47", ResetFlagFragment(flag));
    m_tags.Set("Command43", LinkEntry(target));
    m_tags.Set("Command48", GotoIfFlagFragment(flag, target));
    Confirm();
}

}  // namespace hexmonger
