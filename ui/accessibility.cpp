#include "ui/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "core/units.h"

namespace tarvenic {

namespace {

// A drop-down list that takes no typed text, read as "<its accessible name>: <label of the selected
// item>". Qt's own interface for such a list ignores the accessible name and reads the selected item's
// whole text. The label is the item's Qt::AccessibleTextRole data, or its text without one; the open
// list's items read that same data (Qt's item views name a row by it).
class ListAccessible : public QAccessibleWidget {
public:
    explicit ListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        const QString row = list()->accessibleName();
        const int index = list()->currentIndex();
        if (index < 0) return row;
        QString unit = list()->itemData(index, Qt::AccessibleTextRole).toString();
        if (unit.isEmpty()) unit = list()->itemText(index);
        return row.isEmpty() ? unit : row + QStringLiteral(": ") + unit;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = list()->view()->isVisible();
        return s;
    }

    // The open list is the only child, as in Qt's own interface.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == list()->view() ? 0 : -1;
    }

    QStringList actionNames() const override {
        return {QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction()};
    }
    void doAction(const QString& action) override {
        if (action != QAccessibleActionInterface::showMenuAction() &&
            action != QAccessibleActionInterface::pressAction()) {
            return;
        }
        if (list()->view()->isVisible()) {
            list()->hidePopup();
        } else {
            list()->showPopup();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
};

bool IsNamedList(QObject* object) {
    auto* list = qobject_cast<QComboBox*>(object);
    return list && !list->isEditable() && !list->accessibleName().isEmpty();
}

QAccessibleInterface* ListFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox") && IsNamedList(object)) {
        return new ListAccessible(static_cast<QComboBox*>(object));
    }
    return nullptr;
}

// Qt keeps one interface per object once it has made one: one made before the factory could answer
// (the list was created while assistive technology was already listening) is replaced.
void UseListInterface(QComboBox* list) {
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(list);
    if (made && !dynamic_cast<ListAccessible*>(made)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

}  // namespace

void DescribeRow(Quantity quantity, QLabel* caption, QLineEdit* field, QComboBox* unitList) {
    static const bool factoryInstalled = (QAccessible::installFactory(ListFactory), true);
    (void)factoryInstalled;

    // A field without a name of its own is named by its buddy, the caption, and labelled by it.
    caption->setBuddy(field);
    const UnitList& units = kUnitLists[quantity];
    for (int i = 0; i < unitList->count() && i < static_cast<int>(kUnitsPerList); ++i) {
        const std::string_view label = units.items[static_cast<std::size_t>(i)].label;
        unitList->setItemData(i, QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())),
                              Qt::AccessibleTextRole);
    }
    UseListInterface(unitList);
}

void AnnounceTextChange(QLabel* label) {
    // A label without an accessible name of its own reports each new text as a change of its name.
    // Screen readers speak that only for the control in focus; from Qt 6.8 on, an announcement
    // makes them read the new text wherever the focus is.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (!QAccessible::isActive() || label->text().isEmpty()) return;
    QAccessibleAnnouncementEvent announcement(label, label->text());
    QAccessible::updateAccessibility(&announcement);
#else
    Q_UNUSED(label);
#endif
}

}  // namespace tarvenic
