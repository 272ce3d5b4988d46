#include "ui/widgets/FocusOrder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace hexmonger {

namespace {

/** A control takes the focus itself; anything else may only hold controls. */
bool IsControl(const QWidget& widget) {
    // Options count even while Qt has taken their Tab stop away: they are
    // still where the group's stop may go.
    return qobject_cast<const QAbstractButton*>(&widget) != nullptr ||
           (widget.focusPolicy() & Qt::TabFocus) != 0;
}

bool IsPushButton(const QWidget& widget) {
    return qobject_cast<const QPushButton*>(&widget) != nullptr;
}

bool CanTakeTabNow(const QWidget& widget) {
    return widget.isEnabled() && widget.isVisibleTo(widget.window()) &&
           (widget.focusPolicy() & Qt::TabFocus) != 0;
}

/** A direct child of the area being ordered, with the controls it stands for. */
struct Placed {
    QRect place;
    bool pushButton;
    QList<QWidget*> controls;
};

/**
 * An option of the kind Qt groups by parent: checkable and auto-exclusive,
 * belonging to no button group.
 */
bool IsParentGroupedOption(const QAbstractButton& button) {
    return button.isCheckable() && button.autoExclusive() && button.group() == nullptr;
}

/** The options that Qt treats as one exclusive group: those of one parent. */
QList<QAbstractButton*> OptionGroup(const QWidget& parent) {
    QList<QAbstractButton*> options;
    for (auto* button : parent.findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        if (IsParentGroupedOption(*button)) {
            options << button;
        }
    }
    return options;
}

/**
 * Keeps a group of options one Tab stop at its chosen option. Qt moves the
 * stop only when an option takes the focus; when the program chooses another
 * option or disables the chosen one, the stop would stay on an option Tab
 * skips, and the group could no longer be reached.
 */
class OptionGroupTabStop : public QObject {
public:
    static void KeepOn(QWidget& parent) {
        if (parent.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly) == nullptr) {
            new OptionGroupTabStop(parent);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange) {
            Update();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static inline const QString kName = QStringLiteral("OptionGroupTabStop");

    explicit OptionGroupTabStop(QWidget& parent) : QObject(&parent), m_parent(&parent) {
        setObjectName(kName);
        for (QAbstractButton* option : OptionGroup(parent)) {
            option->installEventFilter(this);
            connect(option, &QAbstractButton::toggled, this, &OptionGroupTabStop::Update);
        }
        Update();
    }

    void Update() {
        const QList<QAbstractButton*> options = OptionGroup(*m_parent);
        QAbstractButton* stop = nullptr;
        for (QAbstractButton* option : options) {
            if (option->isChecked() && option->isEnabled()) {
                stop = option;
            }
        }
        if (stop == nullptr) {
            // The first usable option in reading order.
            for (QWidget* control : ReadingOrder(*m_parent)) {
                auto* option = qobject_cast<QAbstractButton*>(control);
                if (options.contains(option) && option->isEnabled()) {
                    stop = option;
                    break;
                }
            }
        }
        for (QAbstractButton* option : options) {
            const Qt::FocusPolicy policy = option->focusPolicy();
            option->setFocusPolicy(option == stop ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                  : Qt::FocusPolicy(policy & ~Qt::TabFocus));
        }
    }

    QPointer<QWidget> m_parent;
};

}  // namespace

QList<QWidget*> ReadingOrder(const QWidget& area) {
    std::vector<Placed> items;
    for (QWidget* child : area.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow()) {
            continue;
        }
        if (IsControl(*child)) {
            items.push_back({child->geometry(), IsPushButton(*child), {child}});
        } else if (QList<QWidget*> inner = ReadingOrder(*child); !inner.isEmpty()) {
            items.push_back({child->geometry(), false, std::move(inner)});
        }
    }
    // Push buttons last, each kind from the top; stable, so that controls
    // stacked on one spot keep the order in which they were made.
    std::stable_sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) {
        if (a.pushButton != b.pushButton) {
            return b.pushButton;
        }
        return a.place.top() < b.place.top();
    });

    QList<QWidget*> order;
    auto row = items.begin();
    while (row != items.end()) {
        // A row: the topmost control left, and what starts no lower than its middle.
        const int middle = row->place.top() + row->place.height() / 2;
        auto rowEnd = std::next(row);
        while (rowEnd != items.end() && rowEnd->pushButton == row->pushButton &&
               rowEnd->place.top() <= middle) {
            ++rowEnd;
        }
        std::stable_sort(row, rowEnd, [](const Placed& a, const Placed& b) {
            return a.place.left() < b.place.left();
        });
        for (auto item = row; item != rowEnd; ++item) {
            order += item->controls;
        }
        row = rowEnd;
    }
    return order;
}

void OrderTabsByReading(QWidget& area) {
    const QList<QWidget*> order = ReadingOrder(area);
    for (qsizetype i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
    for (QWidget* control : order) {
        const auto* option = qobject_cast<QAbstractButton*>(control);
        if (option != nullptr && IsParentGroupedOption(*option) &&
            control->parentWidget() != nullptr) {
            OptionGroupTabStop::KeepOn(*control->parentWidget());
        }
    }
}

QWidget* FocusFirstControl(QWidget& area) {
    for (QWidget* control : ReadingOrder(area)) {
        if (CanTakeTabNow(*control)) {
            control->setFocus(Qt::TabFocusReason);
            return control;
        }
    }
    return nullptr;
}

QWidget* FocusFirstInput(QWidget& area) {
    for (QWidget* control : ReadingOrder(area)) {
        if (!CanTakeTabNow(*control)) {
            continue;
        }
        QLineEdit* field = qobject_cast<QLineEdit*>(control);
        if (auto* list = qobject_cast<QComboBox*>(control); list != nullptr && list->isEditable()) {
            field = list->lineEdit();
        }
        if (field != nullptr && !field->isReadOnly()) {
            control->setFocus(Qt::TabFocusReason);
            field->selectAll();
            return control;
        }
    }
    return FocusFirstControl(area);
}

}  // namespace hexmonger
