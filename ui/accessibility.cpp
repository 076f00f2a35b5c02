#include "ui/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVariant>

#include "core/units.h"
#include "ui/core_text.h"
#include "ui/focus_first.h"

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
    // A unit chosen through the interface is the user's choice, as by the keyboard: the list takes
    // the focus first (the field being edited is left), then the unit changes and is converted. As
    // Qt does for a button's press, it happens once the call has returned: an error box must not
    // hold the assistive technology's call open.
    void setCurrentValue(const QVariant& value) override {
        const int index = value.toInt() - FirstValue();
        if (index < 0 || index >= list()->count() || index == list()->currentIndex()) return;
        QTimer::singleShot(0, list(), [list = list(), index] {
            if (!TakeFocusForPress(list)) return;
            list->setCurrentIndex(index);
            emit list->activated(index);
        });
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

    // Qt's own focus action (SetFocus, which AT-SPI's grabFocus calls too) besides the list's.
    QStringList actionNames() const override {
        return QStringList{QAccessibleActionInterface::showMenuAction(),
                           QAccessibleActionInterface::pressAction()} +
               QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == QAccessibleActionInterface::setFocusAction())
            return QAccessibleWidget::doAction(action);
        if (action != QAccessibleActionInterface::showMenuAction() &&
            action != QAccessibleActionInterface::pressAction()) {
            return;
        }
        if (list()->view()->isVisible()) {
            list()->hidePopup();
        } else if (TakeFocusForPress(list())) {
            list()->showPopup();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
    int FirstValue() const { return list()->property(kFirstValueProperty).toInt(); }
};

// A field (a line edit) as Qt's own interface reads it, with one difference: its text is one run of
// attributes. Qt 6.4 reports an empty run at every offset, which Orca 43 takes for line ends: moving
// into "2.5" read "2.5" and then "2.". Qt's own interface is private to Qt, so this one is whole.
class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit FieldAccessible(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText) {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return field()->text();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) return QAccessibleWidget::setText(t, text);
        field()->setText(text);
        LeaveIfUnfocused(field());
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !field()->isReadOnly();
        s.readOnly = field()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !field()->hasSelectedText()) return;
        *start = field()->selectionStart();
        *end = *start + static_cast<int>(field()->selectedText().size());
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) field()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) field()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int start, int end) const override { return field()->text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(field()->text().size()); }
    QRect characterRect(int offset) const override {
        const QString text = field()->text();
        if (offset < 0 || offset >= text.size()) return QRect();
        // The caret's place before the character, from the field's own mapping of points to offsets.
        const QFontMetrics metrics(field()->font());
        const QRect contents = field()->contentsRect();
        int left = contents.left();
        for (int x = contents.left(); x <= contents.right(); ++x) {
            if (field()->cursorPositionAt(QPoint(x, contents.center().y())) >= offset) {
                left = x;
                break;
            }
        }
        const QRect local(left, contents.top(), metrics.horizontalAdvance(text.at(offset)),
                          contents.height());
        return QRect(field()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int) override { field()->setCursorPosition(start); }
    // Offset -2 is the caret's, as the bus asks for it.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        return QAccessibleTextInterface::textBeforeOffset(offset == -2 ? cursorPosition() : offset, type,
                                                          start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        return QAccessibleTextInterface::textAfterOffset(offset == -2 ? cursorPosition() : offset, type,
                                                         start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        return QAccessibleTextInterface::textAtOffset(offset == -2 ? cursorPosition() : offset, type, start,
                                                      end);
    }
    QString attributes(int offset, int* start, int* end) const override {
        // The whole text is one run without attributes.
        *start = 0;
        *end = characterCount();
        if (offset < 0 || offset > *end) *start = *end = offset;
        return QString();
    }

    // QAccessibleEditableTextInterface
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        if (field()->isReadOnly()) return;
        field()->setText(field()->text().replace(start, end - start, text));
        LeaveIfUnfocused(field());  // a field written while another control has the focus
    }

private:
    QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }
};

// The property that marks the window's result notice.
constexpr const char* kResultNoticeProperty = "tarvenicResultNotice";

// The property that marks the fields of the rows (FieldAccessible).
constexpr const char* kRowFieldProperty = "tarvenicRowField";

bool IsNamedList(QObject* object) {
    auto* list = qobject_cast<QComboBox*>(object);
    return list && !list->isEditable() && !list->accessibleName().isEmpty();
}

QAccessibleInterface* WindowFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox") && IsNamedList(object)) {
        return new ListAccessible(static_cast<QComboBox*>(object));
    }
    if (className == QLatin1String("QLineEdit") && object->property(kRowFieldProperty).toBool()) {
        return new FieldAccessible(static_cast<QLineEdit*>(object));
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
// (the control was created while assistive technology was already listening) is replaced.
template <typename Interface>
void UseOwnInterface(QWidget* widget) {
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
    if (made && !dynamic_cast<Interface*>(made)) {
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
        unitList->setItemData(i, FromCoreText(label), Qt::AccessibleTextRole);
    }
    unitList->setProperty(kFirstValueProperty, static_cast<int>(quantity) * static_cast<int>(kUnitsPerList));
    UseOwnInterface<ListAccessible>(unitList);
    // The list's name holds its unit. Orca 48 keeps the names it has read and reads them again only
    // on a name change, so the new unit is announced as such before Qt reports the new value (which
    // QComboBox does after this signal). Orca 43 ignores a combo box's name change.
    QObject::connect(unitList, &QComboBox::currentIndexChanged, unitList, [unitList] {
        QAccessibleEvent renamed(unitList, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    });
    field->setProperty(kRowFieldProperty, true);
    UseOwnInterface<FieldAccessible>(field);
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
    if (text.isEmpty()) return;
    resultNotice->setAccessibleName(text);  // for a later look too; hidden, so never spoken by its name
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(source, text);
    QAccessible::updateAccessibility(&announcement);
#else
    // Orca 43 speaks a notification that starts showing, wherever the focus is; a label's change of
    // name or text it ignores. The notice stays hidden on the screen.
    Q_UNUSED(source);
    QAccessibleEvent shown(resultNotice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}

}  // namespace tarvenic
