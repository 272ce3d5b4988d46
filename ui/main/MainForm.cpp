/*
 * Builds the program's main window from its design tables: pages, frames, pick lists, options,
 * code buttons, the bottom row of page switches and the menus, each kept in a name-keyed map that
 * Control, Button and Action look up. Code buttons and block-changing commands are wired through
 * RunStep, so the history records each click as a step named after its caption, and the handlers
 * add fragments to the block through the tag entries, straight from the catalogue, from this
 * window's own controls, or after a confirmed dialog. Form_Load has to run after construction to
 * fill the lists, start the music and the caption timer, and reveal the extras already unlocked.
 * The window also owns the Explain Codes and Preview windows, made on first use and tied together
 * by whichever opens second, and the quit path that keeps the Explain window's state and puts the
 * music away.
 */
#include "ui/main/MainForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "core/ccscript/ScriptWriter.h"
#include "core/codetext/Catalogue.h"
#include "core/codetext/Vocabulary.h"
#include "secrets/SecretDescriptions.h"
#include "ui/explain/ExplainWindow.h"
#include "ui/main/MainLayout.h"
#include "ui/main/MenuShortcuts.h"
#include "ui/main/TeleportPlaces.h"
#include "ui/main/UserGuide.h"
#include "music/HelperProcessPlayer.h"
#include "ui/media/About.h"
#include "ui/media/Pictures.h"
#include "ui/media/ThanksScroller.h"
#include "ui/preview/PreviewWindow.h"
#include "ui/settings/Settings.h"
#include "ui/widgets/CaptionButton.h"
#include "ui/widgets/FocusOrder.h"
#include "ui/widgets/PickList.h"
#include "ui/widgets/Twips.h"

namespace hexmonger {

namespace {

QString Text(std::string_view text) {
    // The size is passed explicitly, so a view that does not end in a null character converts
    // correctly.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect Place(const TwipsPlace& place) {
    // A design place, given as left, top, width and height, becomes a widget rectangle through
    // TwipsRect.
    return TwipsRect(place.left, place.top, place.width, place.height);
}

/** One menu item of the design. */
struct MenuItemDesign {
    std::string_view menu;     // "File"
    std::string_view name;     // "Comman18"; separators have names too
    std::string_view caption;  // empty for a separator
    QKeySequence shortcut;
};

// Items appear in their menu in the order listed here; a separator is a row with an empty caption,
// and its name still lets Action() find it.
const MenuItemDesign kMenuItems[] = {
    {"File", "Project", "Open &Project Folder...", {}},
    {"File", "Comman18", "&Clear Entire Block", {}},
    {"File", "Music", "&Music", {}},
    {"File", "Dash", "", {}},
    {"File", "Quit", "&Quit this Silly Program", {}},
    {"Edit", "Undo", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
    {"Edit", "Redo", "&Redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
    {"Actions", "Comman3", "Ne&w Code", QKeySequence(Qt::CTRL | Qt::Key_A)},
    {"Actions", "Comman17", "&End Code", QKeySequence(Qt::CTRL | Qt::Key_S)},
    {"Actions", "DDash", "", {}},
    {"Actions", "Comman16", "Enter Te&xt...", QKeySequence(Qt::Key_F3)},
    {"Actions", "DDDash", "", {}},
    {"Actions", "Comman2", "Show Block", QKeySequence(Qt::Key_F2)},
    {"Actions", "Comman12", "Copy Block to Clipboard", QKeySequence(Qt::CTRL | Qt::Key_C)},
    {"Actions", "CopyScript", "Copy as CC&Script", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
    {"Actions", "ScriptCommands", "CCScript with Standard &Commands", {}},
    {"Actions", "DDDDash", "", {}},
    {"Actions", "Explain", "Ex&plain Codes...", QKeySequence(Qt::Key_F5)},
    {"Actions", "Preview", "Pre&view...", QKeySequence(Qt::Key_F6)},
    {"Helpy", "Pleh", "Instructions", QKeySequence(Qt::Key_F1)},
    {"Helpy", "About", "Abo&ut", {}},
    {"Secrety", "Thanks", "&Thank You Mode", {}},
    {"Secrety", "Haxor", "Hac&ker Music", {}},
    {"Secrety", "Dashing", "", {}},
    {"Secrety", "SeDe", "Secret Descriptions", QKeySequence(Qt::Key_F4)},
};

struct MenuDesign {
    std::string_view name;
    std::string_view caption;
};

// Menus appear on the bar in this order; their names are what the items' `menu` field refers to.
const MenuDesign kMenus[] = {
    {"File", "&File"},
    {"Edit", "&Edit"},
    {"Actions", "&Actions"},
    {"Helpy", "&Help"},
    {"Secrety", "&Secrets"},
};

/** What Undo and Redo call a step: a command's caption without its "&" and "...". */
QString StepName(QString caption) {
    // Each lone "&" that marks an accelerator goes: "Ne&w Code" becomes "New Code", and "Enter
    // Te&xt..." becomes "Enter Text" once the dots below are cut.
    caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
    if (caption.endsWith(QStringLiteral("..."))) {
        caption.chop(3);
    }
    return caption.simplified();
}

// Menu commands offered only while no code is open.
constexpr std::string_view kClosedOnlyCommands[] = {"Comman3", "Comman16", "Comman2", "Comman18"};

}  // namespace

MainForm::MainForm(std::filesystem::path workingDir, std::unique_ptr<MusicPlayer> player)
    : m_workingDir(std::move(workingDir)),
      m_messages(this),
      m_block(m_clipboard, m_messages),
      m_history(m_block),
      m_dialogs(m_tags, this),
      m_secrets(m_workingDir / "Secrets.ini"),
      m_makePlayer(player ? nullptr
                          : std::function([] {
                                // The synthesizer plays in the helper beside the program.
                                const QString helper = QCoreApplication::applicationDirPath() +
                                                       QLatin1Char('/') +
                                                       QLatin1String(kMusicHelperName);
                                // The helper is looked for beside the program's own executable.
                                return std::unique_ptr<MusicPlayer>(
                                    new HelperProcessPlayer(helper.toStdString()));
                            })),
      m_player(player ? std::move(player) : m_makePlayer()),
      m_music(*m_player, m_workingDir, settings::GetBool(Setting::MusicOn)) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QString::fromLatin1(kProgramCaption));
    setWindowIcon(pictures::WindowIcon());
    // An empty folder here means no project: CurrentFonts then gives the built-in fonts.
    m_projectFolder = settings::Get(Setting::ProjectFolder).toString();
    // A fixed single border: close box and minimize button, no maximize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    // The whole window's controls live on this one widget, whose background is set just below.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    // The design's background is the system's menu colour.
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, QApplication::palette("QMenu").color(QPalette::Window));
    client->setPalette(pal);
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    // Pages and frames come first: every later control finds its parent with Control(), which
    // asserts that the name is already in the map.
    CreatePages();
    CreateCodeButtons();
    CreatePageControls();
    CreateBottomRow();
    CreateMenus();
    // The connections come after every control and menu item exists, since they too look them up
    // by name.
    ConnectCodeButtons();
    ConnectBottomRow();
    ConnectMenus();

    // The scroller grows and shrinks the window through SetClientHeightTwips as it runs.
    m_scroller = new ThanksScroller(client, [this](int twips) { SetClientHeightTwips(twips); });
    m_block.SetCopyAwardListener([this] { OnCopyAward(); });
    // The preview is only told of block changes once it exists; before that, or after it is
    // deleted, the guarded pointer is null and nothing is sent.
    m_block.AddChangeListener([this] {
        if (!m_preview.isNull()) {
            m_preview->BlockText_Change();
        }
    });
    m_shortcuts = new MenuShortcuts(this);

    // The timer is only set up here; Form_Load starts it.
    m_captionTimer = new QTimer(this);
    m_captionTimer->setObjectName(QStringLiteral("Timer1"));
    m_captionTimer->setInterval(kCaptionTickMs);
    connect(m_captionTimer, &QTimer::timeout, this, &MainForm::Timer1_Timer);

    SetClientHeightTwips(kClientHeight);
    // The window opens on the Text page and the first bottom-row page, with no code open, so the
    // code pages start greyed.
    ShowPage("Text");
    ShowButtonPage(0);
    SetCodeOpen(false);
    // Tab order and first focus are set last, when every control is in place.
    OrderTabsByReading(*client);
    FocusFirstControl(*client);
}

MainForm::~MainForm() = default;

// ---- Building the window from its design tables.

void MainForm::CreatePages() {
    for (const PageDesign& page : kPages) {
        auto* frame = new QGroupBox(Text(page.caption), centralWidget());
        frame->setObjectName(Text(page.name));
        // Every page shares one place; ShowPage leaves only one of them visible.
        frame->setGeometry(Place(kPagePlace));
        m_pages.insert(frame->objectName(), frame);
        m_controls.insert(frame->objectName(), frame);
    }
    // A frame's parent is a page or a frame made before it, so the design lists outer frames ahead
    // of those inside them.
    for (const FrameDesign& design : kFrames) {
        QWidget* parent = Control(design.parent);
        auto* frame = new QGroupBox(Text(design.caption), parent);
        frame->setObjectName(Text(design.name));
        frame->setGeometry(Place(design.place));
        // Without a name of its own, a group inside a group is named after the
        // outer one; the lists in it are labelled by these names.
        frame->setAccessibleName(frame->title());
        m_controls.insert(frame->objectName(), frame);
    }
    // "Base" must be one of the groups above; its title starts from a fixed caption and is then
    // cycled by Timer1_Timer.
    m_base = qobject_cast<QGroupBox*>(Control("Base"));
    m_base->setTitle(Text(kBaseStartCaption));
    m_base->setAccessibleName(m_base->title());
}

void MainForm::CreateCodeButtons() {
    for (const ControlDesign& place : kCodeButtonPlaces) {
        const CodeButtonRow* row = FindCodeButton(place.name);
        // Every place for a code button must have a catalogue row, which gives its caption.
        Q_ASSERT(row != nullptr);
        auto* button = new CaptionButton(Text(row->caption), Control(place.frame));
        button->setObjectName(Text(place.name));
        button->setGeometry(Place(place.place));
        m_controls.insert(button->objectName(), button);
    }
}

void MainForm::CreatePageControls() {
    for (const ControlDesign& place : kListPlaces) {
        auto* list = new PickList(Control(place.frame));
        list->setObjectName(Text(place.name));
        list->setGeometry(Place(place.place));
        // A list is named for assistive technology after the group it sits in; its parent must be
        // a group box for the title to be found.
        list->setAccessibleName(qobject_cast<QGroupBox*>(Control(place.frame))->title());
        m_controls.insert(list->objectName(), list);
    }
    // Each of these names must be a list of the design; Control() asserts otherwise.
    m_sickness = qobject_cast<PickList*>(Control("Sickness"));
    m_soundEffects = qobject_cast<PickList*>(Control("SFEx"));
    m_musicList = qobject_cast<PickList*>(Control("Music"));
    m_teleportLocation = qobject_cast<PickList*>(Control("Tport"));
    m_party = qobject_cast<PickList*>(Control("Party"));
    m_events = qobject_cast<PickList*>(Control("Events"));
    // The lists show their default texts from the start; entries come at load.
    m_sickness->SetDefaultText(Text(kAfflictionList.defaultText));
    m_soundEffects->SetDefaultText(Text(kSoundEffectList.defaultText));
    m_musicList->SetDefaultText(Text(kMusicList.defaultText));
    m_teleportLocation->SetDefaultText(Text(kTeleportLocationList.defaultText));
    m_party->SetDefaultText(Text(kPartyList.defaultText));
    m_events->SetDefaultText(Text(kEventList.defaultText));

    for (const ChoiceDesign& design : kOptions) {
        auto* option = new QRadioButton(Text(design.caption), Control(design.frame));
        option->setObjectName(Text(design.name));
        option->setGeometry(Place(design.place));
        m_controls.insert(option->objectName(), option);
    }
    // Option1 chosen leaves Option2, which Command25 reads as fading to white, off by default.
    qobject_cast<QRadioButton*>(Control("Option1"))->setChecked(true);
    // Option3 is chosen before its toggled signal is connected, so Option3_Click does not run here
    // and the two skills of the other recipient are greyed by hand below, as Option3_Click would.
    qobject_cast<QRadioButton*>(Control("Option3"))->setChecked(true);
    qobject_cast<QRadioButton*>(Control("Option5"))->setChecked(true);
    Control("Option7")->setEnabled(false);
    Control("Option8")->setEnabled(false);

    for (const ChoiceDesign& design : kLevelChecks) {
        auto* check = new QCheckBox(Text(design.caption), Control(design.frame));
        check->setObjectName(Text(design.name));
        check->setGeometry(Place(design.place));
        m_controls.insert(check->objectName(), check);
    }
    auto* levelLabel = new QLabel(QStringLiteral("Lv."), Control("Frame20"));
    levelLabel->setObjectName(QStringLiteral("Label1"));
    levelLabel->setGeometry(Place(kLevelLabelPlace));
    // The level box starts at 99 and takes at most two characters; whether they make a level is
    // only checked when Command56 is clicked.
    m_level = new QLineEdit(QStringLiteral("99"), Control("Frame20"));
    m_level->setObjectName(QStringLiteral("Text2"));
    m_level->setGeometry(Place(kLevelBoxPlace));
    m_level->setAlignment(Qt::AlignCenter);
    m_level->setMaxLength(2);
    m_level->setAccessibleName(QStringLiteral("Lv."));
    levelLabel->setBuddy(m_level);
    m_controls.insert(m_level->objectName(), m_level);
}

void MainForm::CreateBottomRow() {
    // The bottom row's captions are small and bold, to fit three lines under a picture.
    QFont font = this->font();
    font.setBold(true);
    // 0.875 of the window's point size, so at the usual 8 points the captions are 7.
    font.setPointSizeF(font.pointSizeF() * 0.875);
    for (const BottomButtonDesign& design : kBottomRow) {
        auto* button = new CaptionButton(Text(design.caption), centralWidget());
        button->setObjectName(Text(design.name));
        // All buttons of the row share one top, width and height; only their left edge differs,
        // and which bottom-row page shows them is read from the design.
        button->setGeometry(TwipsRect(design.left, kBottomRowTop, kBottomButtonWidth,
                                      kBottomButtonHeight));
        button->setFont(font);
        button->SetPicture(pictures::BottomRowPicture(design.name));
        m_controls.insert(button->objectName(), button);
    }
}

void MainForm::CreateMenus() {
    QHash<QString, QMenu*> menus;
    for (const MenuDesign& design : kMenus) {
        QMenu* menu = menuBar()->addMenu(Text(design.caption));
        menu->setObjectName(Text(design.name));
        // The menu's bar entry carries the same name as the menu itself.
        menu->menuAction()->setObjectName(Text(design.name));
        menus.insert(menu->objectName(), menu);
    }
    for (const MenuItemDesign& item : kMenuItems) {
        QMenu* menu = menus.value(Text(item.menu));
        // A separator is still a QAction, named and kept in the map like any item.
        QAction* action = item.caption.empty() ? menu->addSeparator()
                                               : menu->addAction(Text(item.caption));
        action->setObjectName(Text(item.name));
        // An empty key sequence sets no shortcut.
        action->setShortcut(item.shortcut);
        // Accelerators work anywhere in the window, whatever has the focus.
        action->setShortcutContext(Qt::WindowShortcut);
        m_actions.insert(action->objectName(), action);
    }
    // Explain Codes (F5) and the Game Preview (F6) open from every window of
    // the program that is not waiting for an answer.
    Action("Explain")->setShortcutContext(Qt::ApplicationShortcut);
    Action("Preview")->setShortcutContext(Qt::ApplicationShortcut);
    // Reveal functions later show this menu through this pointer.
    m_secretsMenu = menus.value(QStringLiteral("Secrety"));
    // Hidden until an extra is unlocked; none of its items can be reached meanwhile.
    m_secretsMenu->menuAction()->setVisible(false);
    Action("SeDe")->setEnabled(false);
    Action("Thanks")->setVisible(false);
    Action("Thanks")->setCheckable(true);
    Action("Haxor")->setVisible(false);
    Action("Haxor")->setCheckable(true);
    // This replaces the one shortcut from the table with two, so Ctrl+Y redoes as well.
    Action("Redo")->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    Action("ScriptCommands")->setCheckable(true);
    // The check is set before ConnectMenus connects toggled, so setting it from the settings does
    // not write them back.
    Action("ScriptCommands")->setChecked(settings::GetBool(Setting::ScriptCommands));
    Action("Music")->setCheckable(true);
    // The check follows the music's state, which started from the MusicOn setting.
    Action("Music")->setChecked(m_music.IsOn());
    // A greyed item tells why (SetCodeOpen).
    for (QMenu* menu : std::as_const(menus)) {
        menu->setToolTipsVisible(true);
    }
    // Undo and Redo start greyed with their bare captions, since the history is empty.
    RefreshEditMenu();
}

namespace {

// Each code button and its handler, page by page.
struct CodeButtonHandler {
    std::string_view button;
    void (MainForm::*handler)();
};

// Every button listed here is wired through ConnectStep, so each click is an undoable step;
// buttons of the bottom row are connected separately and are no steps.
const CodeButtonHandler kCodeButtonHandlers[] = {
    // Text Codes
    {"Command4", &MainForm::Command4_Click},
    {"Command5", &MainForm::Command5_Click},
    {"Command6", &MainForm::Command6_Click},
    {"Command7", &MainForm::Command7_Click},
    {"Command8", &MainForm::Command8_Click},
    {"Command9", &MainForm::Command9_Click},
    {"Command10", &MainForm::Command10_Click},
    {"Command11", &MainForm::Command11_Click},
    {"Command14", &MainForm::Command14_Click},
    {"Command15", &MainForm::Command15_Click},
    {"Command13", &MainForm::Command13_Click},
    {"Command19", &MainForm::Command19_Click},
    {"Command20", &MainForm::Command20_Click},
    {"Command21", &MainForm::Command21_Click},
    // Interactive Codes
    {"Command3", &MainForm::Command3_Click},
    {"Command12", &MainForm::Command12_Click},
    {"Command16", &MainForm::Command16_Click},
    {"Command17", &MainForm::Command17_Click},
    {"Command18", &MainForm::Command18_Click},
    {"Command22", &MainForm::Command22_Click},
    {"Command23", &MainForm::Command23_Click},
    // Teleportation Codes
    {"Command25", &MainForm::Command25_Click},
    // Window Codes
    {"Command28", &MainForm::Command28_Click},
    {"Command29", &MainForm::Command29_Click},
    {"Command30", &MainForm::Command30_Click},
    {"Command42", &MainForm::Command42_Click},
    {"Command31", &MainForm::Command31_Click},
    {"Command32", &MainForm::Command32_Click},
    {"Command33", &MainForm::Command33_Click},
    {"Command34", &MainForm::Command34_Click},
    {"Command35", &MainForm::Command35_Click},
    {"Command36", &MainForm::Command36_Click},
    // Music + Sound Effect Codes
    {"Command39", &MainForm::Command39_Click},
    {"Command41", &MainForm::Command41_Click},
    {"Command40", &MainForm::Command40_Click},
    {"Command54", &MainForm::Command54_Click},
    // Link Codes
    {"Command43", &MainForm::Command43_Click},
    {"Command44", &MainForm::Command44_Click},
    {"Command45", &MainForm::Command45_Click},
    {"Command46", &MainForm::Command46_Click},
    {"Command47", &MainForm::Command47_Click},
    {"Command48", &MainForm::Command48_Click},
    // Plot-defining Codes
    {"Command51", &MainForm::Command51_Click},
    {"Command52", &MainForm::Command52_Click},
    {"Command55", &MainForm::Command55_Click},
    {"Command53", &MainForm::Command53_Click},
    {"Command56", &MainForm::Command56_Click},
};

}  // namespace

void MainForm::ConnectCodeButtons() {
    for (const CodeButtonHandler& row : kCodeButtonHandlers) {
        // The step's name is taken from the button's caption at the moment it is clicked.
        ConnectStep(Button(row.button), row.handler);
    }
    // A recipient's handler runs whenever that option becomes the chosen one:
    // by a click, the arrow keys, or an assistive technology's toggle action.
    // The handlers choose only skills, so they never set each other off.
    connect(qobject_cast<QRadioButton*>(Control("Option3")), &QRadioButton::toggled, this,
            [this](bool chosen) {
                // toggled fires for the option turned off as well; only the one just chosen runs
                // its handler.
                if (chosen) {
                    Option3_Click();
                }
            });
    connect(qobject_cast<QRadioButton*>(Control("Option4")), &QRadioButton::toggled, this,
            [this](bool chosen) {
                if (chosen) {
                    Option4_Click();
                }
            });
}

void MainForm::ConnectBottomRow() {
    // Switching pages changes nothing in the block, so these are plain connections, not steps.
    connect(Button("Command1"), &QPushButton::clicked, this, &MainForm::Command1_Click);
    connect(Button("Command2"), &QPushButton::clicked, this, &MainForm::Command2_Click);
    connect(Button("Command24"), &QPushButton::clicked, this, &MainForm::Command24_Click);
    connect(Button("Command26"), &QPushButton::clicked, this, &MainForm::Command26_Click);
    connect(Button("Command38"), &QPushButton::clicked, this, &MainForm::Command38_Click);
    connect(Button("Link"), &QPushButton::clicked, this, &MainForm::Link_Click);
    connect(Button("Command49"), &QPushButton::clicked, this, &MainForm::Command49_Click);
    connect(Button("Command27"), &QPushButton::clicked, this, &MainForm::Command27_Click);
    connect(Button("Command37"), &QPushButton::clicked, this, &MainForm::Command37_Click);
    // "This Space For Rent" does nothing.
}

void MainForm::ConnectMenus() {
    // The commands that change the block are steps Undo can take back.
    ConnectStep(Action("Comman18"), &MainForm::Comman18_Click);
    ConnectStep(Action("Comman3"), &MainForm::Comman3_Click);
    ConnectStep(Action("Comman17"), &MainForm::Comman17_Click);
    ConnectStep(Action("Comman16"), &MainForm::Comman16_Click);
    // Music, Quit, Undo and Redo are plain connections; Undo and Redo manage the history
    // themselves.
    connect(Action("Music"), &QAction::triggered, this, &MainForm::Music_Click);
    connect(Action("Quit"), &QAction::triggered, this, &MainForm::Quit_Click);
    connect(Action("Undo"), &QAction::triggered, this, &MainForm::Undo_Click);
    connect(Action("Redo"), &QAction::triggered, this, &MainForm::Redo_Click);
    // Show Block runs neighbouring codes together in the block itself, so it
    // is a step too whenever it does; showing alone changes nothing and is none.
    ConnectStep(Action("Comman2"), &MainForm::Comman2_Click);
    // Copy Block is connected plainly, so it records no step.
    connect(Action("Comman12"), &QAction::triggered, this, &MainForm::Comman12_Click);
    connect(Action("Explain"), &QAction::triggered, this, &MainForm::Explain_Click);
    connect(Action("CopyScript"), &QAction::triggered, this, &MainForm::CopyScript_Click);
    // toggled passes the new check state straight to the handler.
    connect(Action("ScriptCommands"), &QAction::toggled, this, &MainForm::ScriptCommands_Click);
    connect(Action("Preview"), &QAction::triggered, this, &MainForm::Preview_Click);
    connect(Action("Project"), &QAction::triggered, this, &MainForm::Project_Click);
    connect(Action("About"), &QAction::triggered, this, &MainForm::About_Click);
    connect(Action("Thanks"), &QAction::triggered, this, &MainForm::Thanks_Click);
    connect(Action("Haxor"), &QAction::triggered, this, &MainForm::Haxor_Click);
    connect(Action("SeDe"), &QAction::triggered, this, &MainForm::SeDe_Click);
    connect(Action("Pleh"), &QAction::triggered, this, &MainForm::Pleh_Click);
}

void MainForm::ConnectStep(QAbstractButton* button, void (MainForm::*handler)()) {
    connect(button, &QAbstractButton::clicked, this,
            [this, button, handler] { RunStep(StepName(button->text()), handler); });
}

void MainForm::ConnectStep(QAction* action, void (MainForm::*handler)()) {
    connect(action, &QAction::triggered, this,
            [this, action, handler] { RunStep(StepName(action->text()), handler); });
}

void MainForm::RunStep(const QString& name, void (MainForm::*handler)()) {
    // A dialog cancelled, a full block or a bad number change nothing: no step.
    m_history.Record(name.toStdString(), [this, handler] { (this->*handler)(); });
    // The Edit menu is refreshed after each step so Undo names the newest one.
    RefreshEditMenu();
}

CaptionButton* MainForm::Button(std::string_view name) const {
    auto* button = qobject_cast<CaptionButton*>(Control(name));
    // The asserts only stop debug builds; in a release build a missing name, or a control that is
    // no CaptionButton, gives nullptr.
    Q_ASSERT_X(button != nullptr, "MainForm::Button", "no such button in the design");
    return button;
}

QAction* MainForm::Action(std::string_view name) const {
    QAction* action = m_actions.value(Text(name));
    Q_ASSERT_X(action != nullptr, "MainForm::Action", "no such menu item in the design");
    return action;
}

QWidget* MainForm::Control(std::string_view name) const {
    QWidget* control = m_controls.value(Text(name));
    Q_ASSERT_X(control != nullptr, "MainForm::Control", "no such control in the design");
    return control;
}

void MainForm::SetClientHeightTwips(int twips) {
    // The width is fixed from the design and the height from `twips`; the window is then sized to
    // the client plus the menu bar, so the scroller can change the height alone.
    centralWidget()->setFixedSize(TwipsSize(kClientWidth, twips));
    setFixedSize(centralWidget()->width(), menuBar()->sizeHint().height() + Px(twips));
}

// ---- Load and quit.

void MainForm::Form_Load() {
    const SecretsUnlocks unlocks =
        m_secrets.RunStartup([this](const std::string& text) { m_messages.ShowMessage(text); });
    if (unlocks.hackerMusic) {
        RevealHackerMusic();
    }
    if (unlocks.thankYouMode) {
        RevealThankYouMode();
    }
    m_music.Start();
    // The lists had only their default texts until now.
    m_sickness->Fill(kAfflictionList);
    m_soundEffects->Fill(kSoundEffectList);
    m_musicList->Fill(kMusicList);
    m_teleportLocation->Fill(kTeleportLocationList);
    // The teleport places are made only after the teleport list is filled, and start from the
    // project folder read in the constructor; before this, m_places is null, which
    // UseProjectFolder checks.
    m_places = new TeleportPlaces(*m_teleportLocation, this);
    m_places->SetProject(m_projectFolder);
    m_party->Fill(kPartyList);
    m_events->Fill(kEventList);
    m_captionTimer->start();
}

void MainForm::KeepMusicOffThisRun() {
    // Unlike Music_Click, this leaves the MusicOn setting as it is, so the music is off for this
    // run only.
    m_music.SetOn(false);
    Action("Music")->setChecked(false);
}

void MainForm::Music_Click() {
    const bool on = Action("Music")->isChecked();
    // The choice is kept for the next run before the music is switched.
    settings::Set(Setting::MusicOn, on);
    m_music.SetOn(on);
    // Only a player this form made for itself is replaced; a player handed in stays.
    if (!on && m_makePlayer) {
        // The player that played keeps its helper, with FluidSynth, the sound
        // font and the sound libraries, until it goes: a fresh one, which starts
        // nothing until it plays, takes its place, and the helper ends.
        std::unique_ptr<MusicPlayer> fresh = m_makePlayer();
        // The music is pointed at the fresh player before the old one is destroyed by the
        // assignment below, so it never refers to a player that is gone.
        m_music.UsePlayer(*fresh);
        m_player = std::move(fresh);
    }
}

void MainForm::Quit_Click() {
    // Set first, so the close event that leaving the program may bring does not run Quit again.
    m_quitting = true;
    // A hidden Explain window was already kept when it hid, so only a visible one is kept here.
    if (!m_explain.isNull() && m_explain->isVisible()) {
        m_explain->KeepForNextRun();
    }
    m_music.PutAway();
    // Leaves the event loop with exit code 0.
    QCoreApplication::exit(0);
}

void MainForm::closeEvent(QCloseEvent* event) {
    // The close box ends the program the way Quit does.
    event->accept();
    if (!m_quitting) {
        Quit_Click();
    }
}

// ---- Block commands and their enablement.

void MainForm::SetCodeOpen(bool open) {
    // These work on whole entries: while a code is open they are greyed, and
    // say why when pointed at.
    const QString why = open ? QStringLiteral("Close the open code first: End Code (Ctrl+S).")
                             : QString();
    for (std::string_view name : kClosedOnlyCommands) {
        Action(name)->setEnabled(!open);
        Action(name)->setToolTip(why);
    }
    // End Code is the opposite: usable only while a code is open.
    Action("Comman17")->setEnabled(open);
    for (QGroupBox* page : std::as_const(m_pages)) {
        // The code pages can only be used while a code is open.
        page->setEnabled(open);
    }
    // A control of a page that was just disabled loses the focus; the
    // keyboard goes on from the first control still usable.
    if (focusWidget() == nullptr) {
        FocusFirstControl(*centralWidget());
    }
}

void MainForm::Comman3_Click() {
    // NewCode refuses when the block is full; the code then stays closed and the pages stay
    // greyed.
    if (!m_block.NewCode()) {
        m_messages.ShowMessage(std::string(kBlockFullMessage));
        return;
    }
    SetCodeOpen(true);
}

void MainForm::Comman17_Click() {
    // The pages are greyed before the block closes the code.
    SetCodeOpen(false);
    m_block.EndCode();
}

void MainForm::Comman16_Click() {
    // A full block is refused before the dialog opens, so nothing is typed in vain.
    if (m_block.IsFull()) {
        m_messages.ShowMessage(std::string(kBlockFullMessage));
        return;
    }
    if (m_dialogs.OpenText()) {
        // The text the dialog confirmed is read from the "Comman16" tag entry.
        m_block.EnterText(m_tags.Get("Comman16"));
    }
}

void MainForm::Comman18_Click() { m_block.ClearBlock(); }

void MainForm::Undo_Click() {
    if (m_history.Undo()) {
        // The step undone may have opened or closed a code, so the pages and commands follow the
        // block's state afterwards; a failed undo changes nothing.
        SetCodeOpen(m_block.IsCodeOpen());
    }
    RefreshEditMenu();
}

void MainForm::Redo_Click() {
    if (m_history.Redo()) {
        SetCodeOpen(m_block.IsCodeOpen());
    }
    RefreshEditMenu();
}

void MainForm::RefreshEditMenu() {
    const auto name = [](const char* command, const std::string& step) {
        // With step "New Code" the item reads "&Undo New Code"; with no step, just "&Undo".
        return step.empty() ? QString::fromLatin1(command)
                            : QStringLiteral("%1 %2").arg(QLatin1String(command),
                                                           QString::fromStdString(step));
    };
    Action("Undo")->setText(name("&Undo", m_history.UndoName()));
    Action("Undo")->setEnabled(m_history.CanUndo());
    Action("Redo")->setText(name("&Redo", m_history.RedoName()));
    Action("Redo")->setEnabled(m_history.CanRedo());
}
void MainForm::Comman2_Click() { m_block.ShowBlock(); }
void MainForm::Comman12_Click() { m_block.CopyBlock(); }

void MainForm::CopyScript_Click() {
    // The block as one CCScript string; a copy for the script, not counted
    // toward the copy award.
    const auto style = settings::GetBool(Setting::ScriptCommands) ? ccscript::CodeStyle::Commands
                                                                  : ccscript::CodeStyle::Brackets;
    const ccscript::ScriptString script = ccscript::ToScriptString(m_block.JoinedText(), style);
    // A clipboard that will not take the text gets its own message, and then the left-out message
    // is not shown.
    if (!m_clipboard.PutText(script.text)) {
        m_messages.ShowMessage(std::string(kClipboardFailedMessage));
    } else if (const std::string leftOut = ccscript::LeftOutMessage(script); !leftOut.empty()) {
        // The string keeps the block's bytes exactly, so what stands for no
        // byte is not in it: the user is told rather than left to find out.
        m_messages.ShowMessage(leftOut);
    }
}

void MainForm::ScriptCommands_Click(bool checked) {
    settings::Set(Setting::ScriptCommands, checked);
}

void MainForm::Explain_Click() {
    // One window for the run, made at its first use. It is modeless: the main
    // window stays usable beside it, and its "Explain the Block" reads the
    // block as a copy would, counting no copy.
    if (m_explain.isNull()) {
        // The main window is the parent, so the Explain window is deleted with it; the guarded
        // pointer turns null if it ever is.
        m_explain = new ExplainWindow([this] { return m_block.JoinedText(); }, this);
        // Called from both window makers, so the two are connected by whichever opens second.
        ConnectPreviewToExplain();
    }
    // Showing, raising and activating brings the window forward whether it was hidden, behind
    // others or never shown.
    m_explain->show();
    m_explain->raise();
    m_explain->activateWindow();
}

void MainForm::Preview_Click() {
    // One window for the run, like Explain Codes. It shows the block, or the
    // text in Explain Codes, read as Explain Codes reads it; opened from
    // Explain Codes it shows that window's text.
    const bool fromExplain = !m_explain.isNull() && m_explain->isActiveWindow();
    if (m_preview.isNull()) {
        m_preview = new PreviewWindow(
            [this] { return m_block.JoinedText(); },
            [this] {
                // Without an Explain window, the preview gets an empty text.
                return m_explain.isNull()
                           ? PreviewText{}
                           : PreviewText{m_explain->Text().toStdString(), m_explain->Form()};
            },
            this);
        // The fonts come from the project folder, or the built-in ones when there is none.
        m_preview->SetFonts(CurrentFonts());
        ConnectPreviewToExplain();
    }
    if (fromExplain) {
        m_preview->ShowExplainText();
    }
    m_preview->show();
    m_preview->raise();
    m_preview->activateWindow();
}

void MainForm::ConnectPreviewToExplain() {
    if (!m_preview.isNull() && !m_explain.isNull()) {
        // Each window is made only once, so this connection is made once, by whichever maker finds
        // the other already there.
        connect(m_explain, &ExplainWindow::TextChanged, m_preview,
                &PreviewWindow::ExplainText_Change);
    }
}

void MainForm::Project_Click() {
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Open Project Folder"), m_projectFolder);
    // A cancelled folder dialog gives an empty string and changes nothing.
    if (!folder.isEmpty()) {
        UseProjectFolder(folder, true);
    }
}

void MainForm::UseProjectFolder(const QString& folder, bool remember) {
    m_projectFolder = folder;
    // With `remember` false the folder holds for this run only.
    if (remember) {
        settings::Set(Setting::ProjectFolder, folder);
    }
    if (!m_preview.isNull()) {
        m_preview->SetFonts(CurrentFonts());
    }
    // The places exist only after Form_Load, so an earlier call skips them.
    if (m_places != nullptr) {
        m_places->SetProject(folder);
    }
}

PreviewFonts MainForm::CurrentFonts() const {
    return m_projectFolder.isEmpty() ? BuiltInFonts() : ProjectFonts(m_projectFolder);
}

void MainForm::EnterCode(const std::string& TagNum) { m_block.EnterCode(TagNum); }

void MainForm::AppendTag(std::string_view control) { EnterCode(m_tags.Get(control)); }

void MainForm::SetAndAppendTag(std::string_view control, std::string fragment) {
    // The tag entry keeps the last fragment set, and AppendTag reads it back from there.
    m_tags.Set(control, std::move(fragment));
    AppendTag(control);
}

// ---- Pages and button pages.

void MainForm::ShowPage(std::string_view page) {
    for (QGroupBox* frame : std::as_const(m_pages)) {
        // Only the named page stays visible; every other page hides.
        frame->setVisible(frame->objectName() == Text(page));
    }
    // The keyboard goes on in the page just chosen, if its codes can be used.
    FocusFirstControl(*m_pages.value(Text(page)));
}

void MainForm::ShowButtonPage(int buttonPage) {
    for (const BottomButtonDesign& design : kBottomRow) {
        // Each bottom-row button belongs to one page of the row, 0 or 1, and shows only while that
        // page does.
        Control(design.name)->setVisible(design.buttonPage == buttonPage);
    }
}

void MainForm::Command1_Click() { ShowPage("Text"); }
void MainForm::Command2_Click() { ShowPage("Interactive"); }
void MainForm::Command24_Click() { ShowPage("Teleport"); }
void MainForm::Command26_Click() { ShowPage("Window"); }
void MainForm::Command38_Click() { ShowPage("SFX"); }
void MainForm::Link_Click() { ShowPage("Links"); }
void MainForm::Command49_Click() { ShowPage("Plot"); }
// The pressed switch hides itself; the focus goes to the one that takes its place.
void MainForm::Command27_Click() {
    ShowButtonPage(1);
    Control("Command37")->setFocus(Qt::TabFocusReason);
}
void MainForm::Command37_Click() {
    ShowButtonPage(0);
    Control("Command27")->setFocus(Qt::TabFocusReason);
}

void MainForm::Timer1_Timer() {
    // The captions cycle in order and wrap: with three of them the steps go 0, 1, 2, 0.
    m_base->setTitle(Text(kBaseCaptions[static_cast<std::size_t>(m_captionStep)]));
    // The accessible name follows the title, as when it was set at the start.
    m_base->setAccessibleName(m_base->title());
    m_captionStep = (m_captionStep + 1) % static_cast<int>(kBaseCaptions.size());
}

// ---- Code buttons: fixed fragments, kept in their own tag entries.

void MainForm::Command4_Click() { AppendTag("Command4"); }
void MainForm::Command5_Click() { AppendTag("Command5"); }
void MainForm::Command6_Click() { AppendTag("Command6"); }
void MainForm::Command7_Click() { AppendTag("Command7"); }
void MainForm::Command8_Click() { AppendTag("Command8"); }
void MainForm::Command22_Click() { AppendTag("Command22"); }
void MainForm::Command23_Click() { AppendTag("Command23"); }
void MainForm::Command28_Click() { AppendTag("Command28"); }
void MainForm::Command29_Click() { AppendTag("Command29"); }
void MainForm::Command30_Click() { AppendTag("Command30"); }
void MainForm::Command31_Click() { AppendTag("Command31"); }
void MainForm::Command32_Click() { AppendTag("Command32"); }
void MainForm::Command33_Click() { AppendTag("Command33"); }
void MainForm::Command34_Click() { AppendTag("Command34"); }
void MainForm::Command35_Click() { AppendTag("Command35"); }
void MainForm::Command36_Click() { AppendTag("Command36"); }

// Fixed fragments that go through the button's own entry on each click.
void MainForm::Command20_Click() {
    // The entry is set from the catalogue on every click before it is appended.
    SetAndAppendTag("Command20", std::string(FindCodeButton("Command20")->fixedFragment));
}
void MainForm::Command21_Click() {
    SetAndAppendTag("Command21", std::string(FindCodeButton("Command21")->fixedFragment));
}

// Fixed fragments appended directly.
void MainForm::Command40_Click() { EnterCode(std::string(FindCodeButton("Command40")->fixedFragment)); }
void MainForm::Command42_Click() { EnterCode(std::string(FindCodeButton("Command42")->fixedFragment)); }
void MainForm::Command54_Click() { EnterCode(std::string(FindCodeButton("Command54")->fixedFragment)); }

// ---- Code buttons computed from this window's own controls.

std::optional<std::int16_t> MainForm::ChosenOrSay(const PickList& list) {
    const QString problem = list.TypedProblem();
    if (!problem.isEmpty()) {
        m_messages.ShowMessage(problem.toStdString());
        return std::nullopt;
    }
    // A problem is shown and nothing is returned; an empty ChosenPosition passes through too, and
    // the caller then appends nothing, without a message.
    return list.ChosenPosition();
}

void MainForm::Command18_Click() {
    if (const auto position = ChosenOrSay(*m_sickness)) {
        SetAndAppendTag("Command18", AfflictFragment(*position));
    }
}

void MainForm::Command25_Click() {
    // The option is read first; Option1, chosen at the start, is the other choice.
    const bool fadeToWhite = qobject_cast<QRadioButton*>(Control("Option2"))->isChecked();
    if (const auto position = ChosenOrSay(*m_teleportLocation)) {
        EnterCode(TeleportFragment(fadeToWhite, *position));
    }
}

void MainForm::Command39_Click() {
    if (const auto position = ChosenOrSay(*m_soundEffects)) {
        EnterCode(PlaySfxFragment(*position));
    }
}
void MainForm::Command41_Click() {
    if (const auto position = ChosenOrSay(*m_musicList)) {
        EnterCode(PlayMusicFragment(*position));
    }
}

void MainForm::Command51_Click() {
    if (const auto position = ChosenOrSay(*m_party)) {
        SetAndAppendTag("Command51", AddToPartyFragment(*position));
    }
}
void MainForm::Command52_Click() {
    if (const auto position = ChosenOrSay(*m_party)) {
        SetAndAppendTag("Command52", RemoveFromPartyFragment(*position));
    }
}
void MainForm::Command55_Click() {
    if (const auto position = ChosenOrSay(*m_events)) {
        SetAndAppendTag("Command55", SpecialEventFragment(*position));
    }
}

void MainForm::Command53_Click() {
    static constexpr std::pair<std::string_view, PsiSkill> kSkillOptions[] = {
        {"Option5", PsiSkill::TeleportAlpha},
        {"Option6", PsiSkill::TeleportBeta},
        {"Option7", PsiSkill::StarstormAlpha},
        {"Option8", PsiSkill::StarstormOmega},
    };
    PsiSkill skill = PsiSkill::TeleportAlpha;
    // The options of one frame exclude each other, so at most one is checked; with none, the first
    // skill stays.
    for (const auto& [name, option] : kSkillOptions) {
        if (qobject_cast<QRadioButton*>(Control(name))->isChecked()) {
            skill = option;
        }
    }
    // Option3 chosen means the first recipient; Option4 the other.
    const bool ness = qobject_cast<QRadioButton*>(Control("Option3"))->isChecked();
    EnterCode(GivePsiFragment(ness, skill));
}

void MainForm::Command56_Click() {
    LevelTicks ticked{};
    // The ticks are read in the order of kLevelChecks.
    for (std::size_t i = 0; i < kLevelChecks.size(); ++i) {
        ticked[i] = qobject_cast<QCheckBox*>(Control(kLevelChecks[i].name))->isChecked();
    }
    const std::optional<std::string> fragment =
        SetLevelFragment(m_level->text().toStdString(), ticked);
    // A level the fragment maker refuses gives a message and appends nothing.
    if (!fragment) {
        m_messages.ShowMessage("Enter a level from 0 to 99.");
        return;
    }
    EnterCode(*fragment);
}

// Give PSI: each recipient has its own pair of skills; choosing a recipient
// resets the skill to the first of that pair.
void MainForm::Option3_Click() {
    Control("Option5")->setEnabled(true);
    Control("Option6")->setEnabled(true);
    Control("Option7")->setEnabled(false);
    Control("Option8")->setEnabled(false);
    // Checking Option5 unchecks its siblings in the same frame, so a skill of the other recipient
    // never stays chosen.
    qobject_cast<QRadioButton*>(Control("Option5"))->setChecked(true);
}

void MainForm::Option4_Click() {
    Control("Option7")->setEnabled(true);
    Control("Option8")->setEnabled(true);
    Control("Option5")->setEnabled(false);
    Control("Option6")->setEnabled(false);
    qobject_cast<QRadioButton*>(Control("Option7"))->setChecked(true);
}

// ---- Code buttons driven by a dialog: the dialog leaves its fragment in the
// button's own tag entry, and only a confirmed dialog appends anything. The
// two link buttons wrap the address the Goto Link dialog leaves in its entry.

namespace {

struct DialogButton {
    std::string_view button;
    bool (*open)(DialogHost& dialogs);
    // A null wrapLink appends the button's own entry as the dialog left it.
    std::string (*wrapLink)(std::string_view linkEntry);  // nullptr: the entry as it is
};

const DialogButton kDialogButtons[] = {
    {"Command9", [](DialogHost& d) { return d.OpenPause(); }, nullptr},
    {"Command16", [](DialogHost& d) { return d.OpenMoney(MoneyOpener::GetMoney); }, nullptr},
    {"Command17", [](DialogHost& d) { return d.OpenMoney(MoneyOpener::LoseMoney); }, nullptr},
    {"Command10", [](DialogHost& d) { return d.OpenFont(); }, nullptr},
    {"Command11", [](DialogHost& d) { return d.OpenFancy(); }, nullptr},
    {"Command14", [](DialogHost& d) { return d.OpenValues(); }, nullptr},
    {"Command15", [](DialogHost& d) { return d.OpenNames(); }, nullptr},
    {"Command19", [](DialogHost& d) { return d.OpenTowns(); }, nullptr},
    {"Command13", [](DialogHost& d) { return d.OpenItems(ItemOpener::ItemNames); }, nullptr},
    {"Command3", [](DialogHost& d) { return d.OpenItems(ItemOpener::GetItem); }, nullptr},
    {"Command12", [](DialogHost& d) { return d.OpenItems(ItemOpener::LoseItem); }, nullptr},
    {"Command43", [](DialogHost& d) { return d.OpenGotoLink(); }, GotoLinkFragment},
    {"Command44", [](DialogHost& d) { return d.OpenGotoAndReturnLink(); },
     GotoAndReturnLinkFragment},
    {"Command45", [](DialogHost& d) { return d.OpenMenu(); }, nullptr},
    {"Command46", [](DialogHost& d) { return d.OpenFlags(FlagMode::Set); }, nullptr},
    {"Command47", [](DialogHost& d) { return d.OpenFlags(FlagMode::Reset); }, nullptr},
    {"Command48", [](DialogHost& d) { return d.OpenFlags(FlagMode::GotoIf); }, nullptr},
};

}  // namespace

void MainForm::RunDialogButton(std::string_view button) {
    // The button's row is found by name; a name missing from the table stops debug builds.
    const auto row = std::find_if(std::begin(kDialogButtons), std::end(kDialogButtons),
                                  [&](const DialogButton& r) { return r.button == button; });
    Q_ASSERT(row != std::end(kDialogButtons));
    // A cancelled dialog leaves the block as it was.
    if (!row->open(m_dialogs)) {
        return;
    }
    if (row->wrapLink != nullptr) {
        // Command44 reads the "Command43" entry too, so its dialog must leave the address there.
        EnterCode(row->wrapLink(m_tags.Get("Command43")));
    } else {
        AppendTag(button);
    }
}

void MainForm::Command9_Click() {
    // Each of these only names its row; the table holds what differs.
    RunDialogButton("Command9");
}
void MainForm::Command16_Click() {
    RunDialogButton("Command16");
}
void MainForm::Command17_Click() {
    RunDialogButton("Command17");
}
void MainForm::Command10_Click() {
    RunDialogButton("Command10");
}
void MainForm::Command11_Click() {
    RunDialogButton("Command11");
}
void MainForm::Command14_Click() {
    RunDialogButton("Command14");
}
void MainForm::Command15_Click() {
    RunDialogButton("Command15");
}
void MainForm::Command19_Click() {
    RunDialogButton("Command19");
}
void MainForm::Command13_Click() {
    RunDialogButton("Command13");
}
void MainForm::Command3_Click() {
    RunDialogButton("Command3");
}
void MainForm::Command12_Click() {
    RunDialogButton("Command12");
}
void MainForm::Command43_Click() {
    RunDialogButton("Command43");
}
void MainForm::Command44_Click() {
    RunDialogButton("Command44");
}
void MainForm::Command45_Click() {
    RunDialogButton("Command45");
}
void MainForm::Command46_Click() {
    RunDialogButton("Command46");
}
void MainForm::Command47_Click() {
    RunDialogButton("Command47");
}
void MainForm::Command48_Click() {
    RunDialogButton("Command48");
}

// ---- Help, secrets and media.

void MainForm::Pleh_Click() {
    if (m_guide.isNull()) {
        // One guide for the run, made on first use; it is modeless, like the Explain window.
        m_guide = new UserGuide(this);
    }
    m_guide->show();
    m_guide->raise();
    m_guide->activateWindow();
}

void MainForm::About_Click() {
    if (m_about.isNull()) {
        m_about = new About(this);
    }
    // About is made once and shown modally each time.
    m_about->exec();
}

void MainForm::RevealSecretsMenu() {
    m_secretsMenu->menuAction()->setVisible(true);
    // Secret Descriptions becomes usable with the menu; the two extras still show only as each is
    // revealed.
    Action("SeDe")->setEnabled(true);
}

void MainForm::RevealHackerMusic() {
    // The found flags are what Secret Descriptions later describes.
    m_found.hackerMusic = true;
    RevealSecretsMenu();
    Action("Haxor")->setVisible(true);
}

void MainForm::RevealThankYouMode() {
    m_found.thankYouMode = true;
    RevealSecretsMenu();
    Action("Thanks")->setVisible(true);
}

void MainForm::OnCopyAward() {
    const std::optional<std::string> failure = m_secrets.WriteAward();
    // The extra is revealed even when writing the award fails; the failure is then told after.
    RevealThankYouMode();
    if (failure) {
        m_messages.ShowMessage(*failure);
    }
}

// The check mark follows what switching the piece returns, not the menu's own toggle.
void MainForm::Haxor_Click() { Action("Haxor")->setChecked(m_music.SwitchPiece()); }

void MainForm::Thanks_Click() {
    // The menu item toggles its own check mark before this runs; the scroller
    // decides from the state before the click.
    QAction* thanks = Action("Thanks");
    thanks->setChecked(m_scroller->Thanks_Click(!thanks->isChecked()));
}

void MainForm::SeDe_Click() {
    // The flags are copied before the window is opened and used in the callback.
    const bool thankYouFound = m_found.thankYouMode;
    const bool hackerFound = m_found.hackerMusic;
    OpenShared(
        m_secretz, [this] { return new Secretz(this); },
        [&](Secretz& window) {
            window.Describe(thankYouFound, hackerFound);
            if (thankYouFound && hackerFound) {
                // The extra message comes only when both extras have been found.
                m_messages.ShowMessage(std::string(kBothSecretsFoundMessage));
            }
        });
}

}  // namespace hexmonger
