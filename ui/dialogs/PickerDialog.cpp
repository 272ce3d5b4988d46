/*
 * Builds three list-picker dialogs from one design table. Each PickerDesign row holds the window,
 * list and button layout in twips, the tag to write and a function that turns a list position into
 * text. The constructor lays out the window, the PickList and the default button, then fills the
 * list through Form_Load. On confirmation the list's typed problem is checked first; only if there
 * is none is the chosen position's text written under the row's tag. NamesDialog, ValuesDialog and
 * TeleporteDialog differ only in the row they pass.
 */
#include "ui/dialogs/PickerDialog.h"

#include <QPushButton>

#include "core/codetext/Catalogue.h"
#include "core/codetext/Vocabulary.h"
#include "ui/dialogs/CodeTags.h"
#include "ui/dialogs/DesignParts.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/PickList.h"
#include "ui/widgets/Twips.h"

namespace hexmonger {

/** The design of one picker; places and sizes in twips. */
struct PickerDesign {
    const char* name;
    const char* caption;
    std::uint32_t background;
    Border border;
    int clientWidth, clientHeight;
    int comboLeft, comboWidth;
    std::uint32_t listBackground;  // kNoListBackground keeps the standard one
    // A reference, so the list object it names must outlive every design that uses it.
    const PickListDesign& list;
    int buttonLeft, buttonWidth;
    const char* buttonCaption;
    const char* entry;  // the tag the confirmation writes
    // Maps the position chosen in the list to the text stored under entry.
    std::string (*fragment)(std::int16_t position);
};

namespace {

// The all-ones value marks "no colour given", so this exact value can never be asked for as a real
// list background.
constexpr std::uint32_t kNoListBackground = 0xFFFFFFFFu;
// Top and height are shared by all three designs; only the left edge and width come from each row.
constexpr int kComboTop = 120;
constexpr int kComboHeight = 315;
constexpr int kButtonTop = 480;
constexpr int kButtonHeight = 495;

// clang-format off
const PickerDesign kNamesDesign{
    "Names", "Names", 0x00C0FFC0, Border::Sizable, 2475, 1065, 120, 2295, kNoListBackground,
    kNameList, 600, 1335, "Sour Donkey", "Command15", &NamesFragment};
const PickerDesign kValuesDesign{
    "Values", "Values", 0x0080FF80, Border::FixedSingle, 2505, 1095, 120, 2175, kNoListBackground,
    kValueList, 600, 1215, "Soylent Green", "Command14", &ValuesFragment};
const PickerDesign kTeleporteDesign{
    "Teleporte", "Teleport-able Towns", 0x00800000, Border::Sizable, 3015, 1110, 480, 1935,
    0x00FFFFFF, kTownList, 840, 1215, "Dakotas!", "Command19", &TownsFragment};
// clang-format on

}  // namespace

// m_design keeps a reference, so the design must outlive the dialog; the three subclasses here
// pass namespace-scope constants.
PickerDialog::PickerDialog(const PickerDesign& design, CodeTags& tags, QWidget* parent)
    : DesignDialog(parent), m_design(design), m_tags(tags) {
    SetUpWindow(*this, design.name, QString::fromLatin1(design.caption), design.border,
                design.clientWidth, design.clientHeight, DesignColor(design.background));

    m_combo1 = new PickList(this);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setGeometry(TwipsRect(design.comboLeft, kComboTop, design.comboWidth, kComboHeight));
    // Only the Teleporte row gives a list background; the other two keep the palette's standard
    // base colour.
    if (design.listBackground != kNoListBackground) {
        QPalette palette = m_combo1->palette();
        palette.setColor(QPalette::Base, DesignColor(design.listBackground));
        m_combo1->setPalette(palette);
    }

    QPushButton* confirm =
        AddButton(this, "Command1", QString::fromLatin1(design.buttonCaption),
                  TwipsRect(design.buttonLeft, kButtonTop, design.buttonWidth, kButtonHeight));
    // Default, so Enter in the list confirms.
    confirm->setDefault(true);
    connect(confirm, &QPushButton::clicked, this, &PickerDialog::Command1_Click);

    // Runs only after m_combo1 exists, since Form_Load fills it.
    Form_Load();
}

void PickerDialog::Form_Load() {
    m_combo1->Fill(m_design.list);
}

void PickerDialog::Command1_Click() {
    const QString problem = m_combo1->TypedProblem();
    // A non-empty problem leaves the tags untouched and the dialog open, so the user can correct
    // the choice.
    if (!problem.isEmpty()) {
        ShowMessage(this, problem);
        return;
    }
    // For "Names", for example, the text for the chosen position is stored under "Command15".
    m_tags.Set(m_design.entry, m_design.fragment(m_combo1->ChosenPosition()));
    Confirm();
}

NamesDialog::NamesDialog(CodeTags& tags, QWidget* parent)
    : PickerDialog(kNamesDesign, tags, parent) {}

ValuesDialog::ValuesDialog(CodeTags& tags, QWidget* parent)
    : PickerDialog(kValuesDesign, tags, parent) {}

TeleporteDialog::TeleporteDialog(CodeTags& tags, QWidget* parent)
    : PickerDialog(kTeleporteDesign, tags, parent) {}

}  // namespace hexmonger
