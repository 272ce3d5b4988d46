/*
 * Opens the parameter dialogs. Each opener passes a Maker that builds its kind of dialog and a
 * settings step to run on it. The Maker goes either to OpenShared, together with the QPointer
 * member that holds that kind of dialog, or to OpenFresh, which has no member. The money openers
 * use a PauseDialog and the Goto-and-Return opener uses a LinkerDialog, both through OpenFresh, so
 * they never touch m_pause or m_linker. Every dialog gets the host's CodeTags and parent window.
 */
#include "ui/dialogs/DialogHost.h"

#include "ui/dialogs/FancyDialog.h"
#include "ui/dialogs/FlagsDialog.h"
#include "ui/dialogs/FontDialog.h"
#include "ui/dialogs/ItemsDialog.h"
#include "ui/dialogs/LinkerDialog.h"
#include "ui/dialogs/MenuDialog.h"
#include "ui/dialogs/PauseDialog.h"
#include "ui/dialogs/PickerDialog.h"
#include "ui/dialogs/TextDialog.h"

namespace hexmonger {

namespace {

/** Makes a dialog of the given kind for this host's tags and parent window. */
template <class Dialog>
auto Maker(CodeTags& tags, QWidget* parent) {
    // The lambda binds to the CodeTags object itself rather than to the parameter, and it copies
    // the parent pointer. It therefore stays usable after Maker returns for as long as the host's
    // tags live.
    return [&tags, parent] { return new Dialog(tags, parent); };
}

/** For the openers that apply no settings. */
constexpr auto kAsDesigned = [](auto&) {};

}  // namespace

DialogHost::DialogHost(CodeTags& tags, QWidget* parent) : m_tags(tags), m_parent(parent) {}

// delete on a null pointer does nothing, and a QPointer reads null once its dialog has been
// destroyed elsewhere. So each of these deletes removes only a dialog that is still alive.
DialogHost::~DialogHost() {
    // Without a parent window nothing else would delete the shared dialogs.
    delete m_pause.data();
    delete m_linker.data();
    delete m_menu.data();
    delete m_flags.data();
    delete m_names.data();
    delete m_values.data();
    delete m_towns.data();
    delete m_items.data();
    delete m_font.data();
    delete m_fancy.data();
    delete m_text.data();
}

bool DialogHost::OpenPause() {
    // The number is emptied each time this opener runs, so the dialog kept in m_pause does not
    // carry one over from an earlier opening.
    return OpenShared(m_pause, Maker<PauseDialog>(m_tags, m_parent),
               [](PauseDialog& dialog) { dialog.EmptyNumber(); });
}

bool DialogHost::OpenMoney(MoneyOpener opener) {
    // This is a PauseDialog switched to a money mode. Because it never goes into m_pause, the
    // plain Pause dialog keeps its own state.
    return OpenFresh<PauseDialog>(Maker<PauseDialog>(m_tags, m_parent),
                           [opener](PauseDialog& dialog) { dialog.ApplyMoneyMode(opener); });
}

bool DialogHost::OpenFont() {
    return OpenShared(m_font, Maker<FontDialog>(m_tags, m_parent), kAsDesigned);
}

bool DialogHost::OpenFancy() {
    return OpenShared(m_fancy, Maker<FancyDialog>(m_tags, m_parent), kAsDesigned);
}

bool DialogHost::OpenValues() {
    return OpenShared(m_values, Maker<ValuesDialog>(m_tags, m_parent), kAsDesigned);
}

bool DialogHost::OpenNames() {
    return OpenShared(m_names, Maker<NamesDialog>(m_tags, m_parent), kAsDesigned);
}

bool DialogHost::OpenTowns() {
    return OpenShared(m_towns, Maker<TeleporteDialog>(m_tags, m_parent), kAsDesigned);
}

bool DialogHost::OpenItems(ItemOpener opener) {
    // opener is copied into the lambda and chooses which of the three item modes the shared
    // ItemsDialog takes on this opening.
    return OpenShared(m_items, Maker<ItemsDialog>(m_tags, m_parent),
               [opener](ItemsDialog& dialog) { dialog.ApplyOpener(opener); });
}

bool DialogHost::OpenGotoLink() {
    return OpenShared(m_linker, Maker<LinkerDialog>(m_tags, m_parent),
               [](LinkerDialog& dialog) { dialog.ResetAddress(); });
}

bool DialogHost::OpenGotoAndReturnLink() {
    // This uses the same class as Goto Link, built fresh and retitled, so the title of the shared
    // m_linker stays as it is.
    return OpenFresh<LinkerDialog>(Maker<LinkerDialog>(m_tags, m_parent), [](LinkerDialog& dialog) {
        dialog.setWindowTitle(QStringLiteral("G-a-R Link"));
        dialog.ResetAddress();
    });
}

bool DialogHost::OpenMenu() {
    return OpenShared(m_menu, Maker<MenuDialog>(m_tags, m_parent),
               [](MenuDialog& dialog) { dialog.ResetChoices(); });
}

bool DialogHost::OpenFlags(FlagMode mode) {
    // One shared FlagsDialog serves all three flag buttons, and mode decides which of them it acts
    // as this time.
    return OpenShared(m_flags, Maker<FlagsDialog>(m_tags, m_parent),
               [mode](FlagsDialog& dialog) { dialog.ApplyMode(mode); });
}

bool DialogHost::OpenText() {
    return OpenShared(m_text, Maker<TextDialog>(m_tags, m_parent),
               [](TextDialog& dialog) { dialog.EmptyText(); });
}

}  // namespace hexmonger
