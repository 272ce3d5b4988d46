#pragma once

// The list pickers "Names", "Values" and "Teleporte": one choice from a fixed
// list, written as its code into the entry of the button that opens the
// picker. Only the position picked from the list counts; until the user picks
// one, or once the user types into the field, nothing is chosen. The three
// differ only in their design, which is data (one row each).

#include <cstdint>
#include <string>

#include "ui/widgets/DesignDialog.h"

namespace hexmonger {

class CodeTags;
class PickList;
struct PickerDesign;

class PickerDialog : public DesignDialog {
    Q_OBJECT
public:
    /** Writes the entry of the chosen position and hides the dialog. */
    void Command1_Click();

protected:
    PickerDialog(const PickerDesign& design, CodeTags& tags, QWidget* parent);

private:
    /** Fills the list; runs when the dialog is created. */
    void Form_Load();

    const PickerDesign& m_design;
    CodeTags& m_tags;
    PickList* m_combo1;
};

/** "Names": a name to print, for "Names" (`Command15`). */
class NamesDialog : public PickerDialog {
    Q_OBJECT
public:
    NamesDialog(CodeTags& tags, QWidget* parent);
};

/** "Values": a value to print, for "Values" (`Command14`). */
class ValuesDialog : public PickerDialog {
    Q_OBJECT
public:
    ValuesDialog(CodeTags& tags, QWidget* parent);
};

/** "Teleporte": a town, for "Teleport Locations" (`Command19`). */
class TeleporteDialog : public PickerDialog {
    Q_OBJECT
public:
    TeleporteDialog(CodeTags& tags, QWidget* parent);
};

}  // namespace hexmonger
