#include "ui/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

#include "core/units.h"

namespace tarvenic {

namespace {

// The dynamic property that holds the value of a unit list's first item (ListAccessible's value).
constexpr const char* kFirstValueProperty = "tarvenicFirstAccessibleValue";

// A drop-down list that takes no typed text, read as "<its accessible name>: <label of the selected
// item>". Qt's own interface for such a list ignores the accessible name and reads the selected item's
// whole text. The label is the item's Qt::AccessibleTextRole data, or its text without one; the open
// list's items read that same data (Qt's item views name a row by it).
//
// Its value is the number of the selected item, counted across the window's lists (kFirstValueProperty
// is the first item's). QComboBox reports each change of item as a change of value; with a value
// interface Qt passes that on to the bus as such, and screen readers speak a new value of the focused
// control (without one, Qt 6.4 sends a name change and a selection change, which Orca 43 drops for a
// combo box). Orca skips a value equal to the last one it spoke, from whichever control, so the lists
// never share a value.
class ListAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return FirstValue() + list()->currentIndex(); }
    void setCurrentValue(const QVariant& value) override {
        const int index = value.toInt() - FirstValue();
        if (index >= 0 && index < list()->count()) list()->setCurrentIndex(index);
    }
    QVariant maximumValue() const override { return FirstValue() + list()->count() - 1; }
    QVariant minimumValue() const override { return FirstValue(); }
    QVariant minimumStepSize() const override { return 1; }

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
    int FirstValue() const { return list()->property(kFirstValueProperty).toInt(); }
};

// The property that marks the window's result notice.
constexpr const char* kResultNoticeProperty = "tarvenicResultNotice";

bool IsNamedList(QObject* object) {
    auto* list = qobject_cast<QComboBox*>(object);
    return list && !list->isEditable() && !list->accessibleName().isEmpty();
}

QAccessibleInterface* WindowFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox") && IsNamedList(object)) {
        return new ListAccessible(static_cast<QComboBox*>(object));
    }
    // The result notice: a notification named by the last result.
    if (object && object->isWidgetType() && object->property(kResultNoticeProperty).toBool()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    }
    return nullptr;
}

void InstallFactory() {
    static const bool installed = (QAccessible::installFactory(WindowFactory), true);
    (void)installed;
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
    InstallFactory();

    // A field without a name of its own is named by its buddy, the caption, and labelled by it.
    caption->setBuddy(field);
    const UnitList& units = kUnitLists[quantity];
    for (int i = 0; i < unitList->count() && i < static_cast<int>(kUnitsPerList); ++i) {
        const std::string_view label = units.items[static_cast<std::size_t>(i)].label;
        unitList->setItemData(i, QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())),
                              Qt::AccessibleTextRole);
    }
    unitList->setProperty(kFirstValueProperty, static_cast<int>(quantity) * static_cast<int>(kUnitsPerList));
    UseListInterface(unitList);
}

QWidget* CreateResultNotice(QWidget* parent) {
    InstallFactory();
    auto* notice = new QWidget(parent);
    notice->setObjectName(QStringLiteral("resultNotice"));
    notice->setProperty(kResultNoticeProperty, true);
    notice->hide();  // never drawn: it exists for the bus alone
    return notice;
}

void AnnounceResult(QWidget* source, QWidget* resultNotice, const QString& text) {
    if (!QAccessible::isActive() || text.isEmpty()) return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    Q_UNUSED(resultNotice);
    QAccessibleAnnouncementEvent announcement(source, text);
    QAccessible::updateAccessibility(&announcement);
#else
    // Orca 43 speaks a notification that starts showing, wherever the focus is; a label's change of
    // name or text it ignores. The notice stays hidden on the screen.
    Q_UNUSED(source);
    resultNotice->setAccessibleName(text);
    QAccessibleEvent shown(resultNotice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}

}  // namespace tarvenic
