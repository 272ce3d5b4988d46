#include "ui/dialogs/DialogHost.h"

// Until the dialogs exist, each opener leaves the tags as they stand.

namespace hexmonger {

DialogHost::DialogHost(CodeTags& tags, QWidget* parent) : m_tags(tags), m_parent(parent) {}
DialogHost::~DialogHost() = default;

void DialogHost::OpenPause() {}
void DialogHost::OpenMoney(MoneyOpener) {}
void DialogHost::OpenFont() {}
void DialogHost::OpenFancy() {}
void DialogHost::OpenValues() {}
void DialogHost::OpenNames() {}
void DialogHost::OpenTowns() {}
void DialogHost::OpenItems(ItemOpener) {}
void DialogHost::OpenGotoLink() {}
void DialogHost::OpenGotoAndReturnLink() {}
void DialogHost::OpenMenu() {}
void DialogHost::OpenFlags(FlagMode) {}
void DialogHost::OpenText() {}

}  // namespace hexmonger
