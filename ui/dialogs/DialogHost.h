#pragma once

// Owns the parameter dialogs and opens them for the main window's buttons.
// Each Open call applies the opener's settings, shows the dialog modally and
// returns true once the dialog has hidden itself (confirmed: its tags are
// written), false when it was closed (nothing written, the dialog discarded).
// Only after a confirm does the caller append its own tag entry from CodeTags.
//
// Shared dialogs live in QPointer members, created on first use; the money
// dialogs and the "G-a-R Link" dialog are fresh for every call.

#include <QPointer>

class QWidget;

namespace hexmonger {

class CodeTags;
class PauseDialog;
class LinkerDialog;
class MenuDialog;
class FlagsDialog;
class NamesDialog;
class ValuesDialog;
class TeleporteDialog;
class ItemsDialog;
class FontDialog;
class FancyDialog;
class TextDialog;

enum class MoneyOpener { GetMoney, LoseMoney };
enum class ItemOpener { ItemNames, GetItem, LoseItem };
enum class FlagMode { Set, Reset, GotoIf };

class DialogHost {
public:
    DialogHost(CodeTags& tags, QWidget* parent);
    ~DialogHost();
    DialogHost(const DialogHost&) = delete;
    DialogHost& operator=(const DialogHost&) = delete;

    bool OpenPause();                      // "Pause"
    bool OpenMoney(MoneyOpener opener);    // "Get Money", "Lose Money": a fresh dialog
    bool OpenFont();                       // "Change Text"
    bool OpenFancy();                      // "Fancy Text"
    bool OpenValues();                     // "Values"
    bool OpenNames();                      // "Names"
    bool OpenTowns();                      // "Teleport Locations"
    bool OpenItems(ItemOpener opener);     // "Item Names", "Get an Item", "Lose an Item"
    bool OpenGotoLink();                   // "Goto Link"
    bool OpenGotoAndReturnLink();          // "Goto-and-Return Link": a fresh dialog
    bool OpenMenu();                       // "Let's Make a Menu!"
    bool OpenFlags(FlagMode mode);         // the three event-flag buttons
    bool OpenText();                       // "Enter Text...": the box emptied first

private:
    CodeTags& m_tags;
    QWidget* m_parent;

    // The shared dialogs; null until first use and again once discarded.
    QPointer<PauseDialog> m_pause;
    QPointer<LinkerDialog> m_linker;
    QPointer<MenuDialog> m_menu;
    QPointer<FlagsDialog> m_flags;
    QPointer<NamesDialog> m_names;
    QPointer<ValuesDialog> m_values;
    QPointer<TeleporteDialog> m_towns;
    QPointer<ItemsDialog> m_items;
    QPointer<FontDialog> m_font;
    QPointer<FancyDialog> m_fancy;
    QPointer<TextDialog> m_text;
};

}  // namespace hexmonger
