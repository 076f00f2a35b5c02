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

struct Description {
    const char* objectName;
    const char* name;  // empty: the widget's own (its text)
    const char* description;
};

// Pictures by what they show, banners by the words they print; the buttons by what they do.
const Description kDescriptions[] = {
    {"Image2", "Logotipo de Tarvenic Soft", ""},
    {"Image3",
     "Calcule R, E, I y W con solo dos datos. Escriba dos valores, pulse Calcular y obtenga los otros "
     "dos.",
     ""},
    {"Image4",
     "Del nanoamperio al megaohmio. Resultados exactos con 9 cifras significativas en cada "
     "c\u00e1lculo.",
     ""},
    {"Image1",
     "Ley de Ohm: E = I \u00d7 R. La tensi\u00f3n es igual a la corriente por la resistencia. "
     "I = E / R. R = E / I.",
     ""},
    {"Image6",
     "C\u00f3digo de colores de resistencias: marr\u00f3n, negro, rojo y oro = 1 k\u03a9 con "
     "tolerancia del \u00b15 %.",
     ""},
    {"cmdCalcular", "", "Calcula los dos valores que faltan a partir de los dos ingresados."},
    {"cmdBorrar", "", "Pone los cuatro valores en 0 y cada unidad en la b\u00e1sica."},
    {"lblFormulas", "", "Las f\u00f3rmulas del \u00faltimo c\u00e1lculo."},
};

}  // namespace

void SetUpAccessibility(QWidget* controls) {
    static const bool factoryInstalled = (QAccessible::installFactory(ListFactory), true);
    (void)factoryInstalled;

    for (int row = 1; row <= kRowCount; ++row) {
        // A field without a name of its own is named by its buddy, the caption, and labelled by it.
        auto* field = controls->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(row));
        auto* caption = controls->findChild<QLabel*>(QStringLiteral("Label%1").arg(row));
        if (field && caption) caption->setBuddy(field);
        auto* list = controls->findChild<QComboBox*>(QStringLiteral("ComboBox%1").arg(row));
        if (!list) continue;
        const UnitList& units = kUnitLists[static_cast<std::size_t>(row - 1)];
        for (int i = 0; i < list->count() && i < kUnitsPerRow; ++i) {
            const std::string_view label = units.items[static_cast<std::size_t>(i)].label;
            list->setItemData(i, QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())),
                              Qt::AccessibleTextRole);
        }
        UseListInterface(list);
    }

    for (const Description& d : kDescriptions) {
        auto* widget = controls->findChild<QWidget*>(QLatin1String(d.objectName));
        if (!widget) continue;
        if (*d.name) widget->setAccessibleName(QString::fromUtf8(d.name));
        widget->setAccessibleDescription(QString::fromUtf8(d.description));
    }
    // The formula line has no name of its own: it reads its text, which names itself
    // ("Fórmulas utilizadas: ...").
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
