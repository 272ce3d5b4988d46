#pragma once

// The program's one working window: seven category pages of code buttons
// stacked on one spot, a bottom row that chooses the page, and the menus that
// carry the block commands. It owns the block, the tag store, the secrets
// record and the music for the whole run.

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/block/BlockHistory.h"
#include "core/block/CodeBlock.h"
#include "secrets/Secrets.h"
#include "ui/dialogs/CodeTags.h"
#include "ui/dialogs/DialogHost.h"
#include "ui/main/QtClipboard.h"
#include "music/BackgroundMusic.h"
#include "ui/widgets/MessageBox.h"

class QAbstractButton;
class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTimer;

namespace hexmonger {

class About;
class CaptionButton;
class ExplainWindow;
class TeleportPlaces;
class PreviewWindow;
struct PreviewFonts;
class MenuShortcuts;
class MusicPlayer;
class PickList;
class Secretz;
class ThanksScroller;
class UserGuide;

class MainForm : public QMainWindow {
    Q_OBJECT
public:
    /**
     * Builds the window. Files ("Secrets.ini", the music) are looked up in
     * `workingDir`; `player` plays the music (a real synthesizer by default).
     */
    explicit MainForm(std::filesystem::path workingDir = ".",
                      std::unique_ptr<MusicPlayer> player = nullptr);
    ~MainForm() override;

    /** The load sequence: secrets start-up, then the music, then the lists. */
    void Form_Load();

    /** No music in this run, whatever the settings say; they are kept as they are. */
    void KeepMusicOffThisRun();

    // The block and its tags, for the handlers and for tests.
    CodeBlock& Block() { return m_block; }
    BlockHistory& History() { return m_history; }
    CodeTags& Tags() { return m_tags; }
    DialogHost& Dialogs() { return m_dialogs; }
    /** Shows the window's client height in twips (the thank-you strip changes it). */
    void SetClientHeightTwips(int twips);

    // Menu commands.
    void Comman3_Click();   // New Code
    void Comman17_Click();  // End Code
    void Comman16_Click();  // Enter Text
    void Comman18_Click();  // Clear Entire Block
    void Comman2_Click();   // Show Block
    void Comman12_Click();  // Copy Block to Clipboard
    void CopyScript_Click();  // Copy as CCScript
    void ScriptCommands_Click(bool checked);  // CCScript with Standard Commands
    void Explain_Click();   // Explain Codes, in both block states
    void Preview_Click();   // Game Preview
    void Project_Click();   // Open Project Folder

    /** Fonts and windows from now on from this project folder; kept for the next runs if `remember`. */
    void UseProjectFolder(const QString& folder, bool remember);
    void Undo_Click();
    void Redo_Click();
    void Music_Click();     // the music on and off, kept in the settings
    void Pleh_Click();      // Instructions: the user's guide
    void Quit_Click();
    void About_Click();
    void Haxor_Click();
    void Thanks_Click();
    void SeDe_Click();

    // Bottom row.
    void Command1_Click();   // Basic Text Codes
    void Command2_Click();   // Interactive Codes
    void Command24_Click();  // Teleportation Codes
    void Command26_Click();  // Window Codes
    void Command38_Click();  // Music + Sound Effect Codes
    void Link_Click();       // Link Codes
    void Command49_Click();  // Plot-Defining Codes
    void Command27_Click();  // Next...
    void Command37_Click();  // Previous

    void Timer1_Timer();

    // Code buttons, page by page, each with its caption (the catalogue's rows,
    // core/codetext/Catalogue.cpp).
    // Text Codes
    void Command4_Click();   // New Line
    void Command5_Click();   // Clear Window
    void Command6_Click();   // End of String
    void Command7_Click();   // Wait for Input, Prompt
    void Command8_Click();   // Wait for Input, no Prompt
    void Command9_Click();   // Pause
    void Command10_Click();  // Change Text
    void Command11_Click();  // Fancy Text
    void Command14_Click();  // Values
    void Command15_Click();  // Names
    void Command13_Click();  // Item Names
    void Command19_Click();  // Teleport Locations
    void Command20_Click();  // Performer of the Action
    void Command21_Click();  // Target of the Action

    // Interactive Codes
    void Command3_Click();   // Get an Item
    void Command12_Click();  // Lose an Item
    void Command16_Click();  // Get Money
    void Command17_Click();  // Lose Money
    void Command18_Click();  // Afflict
    void Command22_Click();  // HP to Full
    void Command23_Click();  // PP to Full

    // Teleportation Codes
    void Command25_Click();  // Teleport

    // Window Codes
    void Command28_Click();  // Close All Windows
    void Command29_Click();  // Open A Rectangular Battle Window
    void Command30_Click();  // Open An In-Battle Text Window
    void Command42_Click();  // Battle Pause
    void Command31_Click();  // Close All Windows
    void Command32_Click();  // Vertically Center Text
    void Command33_Click();  // Display Cash Count
    void Command34_Click();  // Show Status Screen
    void Command35_Click();  // Close Status Screen
    void Command36_Click();  // Open Huge Text Window

    // Music + Sound Effect Codes
    void Command39_Click();  // Play SFX
    void Command41_Click();  // Play Music
    void Command40_Click();  // Reload Original Music
    void Command54_Click();  // Fade Out

    // Link Codes
    void Command43_Click();  // Goto Link
    void Command44_Click();  // Goto-and-Return Link
    void Command45_Click();  // Let's Make a Menu!
    void Command46_Click();  // Set an Event Flag
    void Command47_Click();  // Reset an Event Flag
    void Command48_Click();  // Goto-If-Flag-Is-Set Link

    // Plot-Defining Codes
    void Command51_Click();  // Add to Party
    void Command52_Click();  // Remove from Party
    void Command55_Click();  // Call Special Event
    void Command53_Click();  // Give PSI
    void Command56_Click();  // Set Level
    void Option3_Click();    // Give PSI, recipient "Ness"
    void Option4_Click();    // Give PSI, recipient "Poo"

    /** The one path by which any fragment enters the block. */
    void EnterCode(const std::string& TagNum);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreatePages();
    void CreateCodeButtons();
    void CreatePageControls();
    void CreateBottomRow();
    void CreateMenus();
    void ConnectCodeButtons();
    void ConnectBottomRow();
    void ConnectMenus();
    /** Connects a command that changes the block as one step, named by its caption. */
    void ConnectStep(QAbstractButton* button, void (MainForm::*handler)());
    void ConnectStep(QAction* action, void (MainForm::*handler)());
    void RunStep(const QString& name, void (MainForm::*handler)());
    /** Names the steps Undo and Redo would take, or disables them. */
    void RefreshEditMenu();

    void ShowPage(std::string_view page);
    void ShowButtonPage(int buttonPage);
    void SetCodeOpen(bool open);
    /** Appends a button's own tag entry. */
    void AppendTag(std::string_view control);
    /** Puts a fragment into a button's own entry, then appends the entry. */
    void SetAndAppendTag(std::string_view control, std::string fragment);
    /** A dialog button's click: its dialog, then its entry appended if confirmed (kDialogButtons).
     */
    void RunDialogButton(std::string_view button);
    /**
     * The list's chosen position (-1 for nothing chosen); nullopt, with the
     * message shown, when its field holds typed text that names no entry.
     */
    std::optional<std::int16_t> ChosenOrSay(const PickList& list);
    PreviewFonts CurrentFonts() const;
    /** The preview lays Explain Codes' text out again whenever it changes. */
    void ConnectPreviewToExplain();
    void RevealSecretsMenu();
    void RevealHackerMusic();
    void RevealThankYouMode();
    void OnCopyAward();

    CaptionButton* Button(std::string_view name) const;
    QAction* Action(std::string_view name) const;
    QWidget* Control(std::string_view name) const;

    std::filesystem::path m_workingDir;
    QtClipboard m_clipboard;
    MessageBoxDisplay m_messages;
    CodeBlock m_block;
    BlockHistory m_history;
    CodeTags m_tags;
    DialogHost m_dialogs;
    Secrets m_secrets;
    SecretsUnlocks m_found;  // the extras revealed in this run, which the menu shows
    // Makes a player that has loaded nothing yet, to stand in for one that
    // played while the music is off; empty for a player a test gave.
    std::function<std::unique_ptr<MusicPlayer>()> m_makePlayer;
    std::unique_ptr<MusicPlayer> m_player;
    BackgroundMusic m_music;

    QHash<QString, QWidget*> m_controls;  // every named control, by its design name
    QHash<QString, QAction*> m_actions;   // every menu item, by its design name
    QHash<QString, QGroupBox*> m_pages;
    QMenu* m_secretsMenu = nullptr;
    PickList* m_sickness = nullptr;
    PickList* m_soundEffects = nullptr;
    PickList* m_musicList = nullptr;
    PickList* m_teleportLocation = nullptr;
    TeleportPlaces* m_places = nullptr;  // names m_teleportLocation's entries from the project
    PickList* m_party = nullptr;
    PickList* m_events = nullptr;
    QLineEdit* m_level = nullptr;
    QGroupBox* m_base = nullptr;
    QTimer* m_captionTimer = nullptr;
    int m_captionStep = 0;
    ThanksScroller* m_scroller = nullptr;
    MenuShortcuts* m_shortcuts = nullptr;
    QPointer<About> m_about;
    QPointer<Secretz> m_secretz;
    QPointer<ExplainWindow> m_explain;
    QPointer<PreviewWindow> m_preview;
    QString m_projectFolder;
    QPointer<UserGuide> m_guide;
    bool m_quitting = false;
};

}  // namespace hexmonger
