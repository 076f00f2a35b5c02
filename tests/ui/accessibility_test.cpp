// What the window's accessible interfaces tell a screen reader, read in the process. The whole path
// over the accessibility bus, with real input, is tests/a11y/screen_reader_test.py.
#include <QAbstractItemView>
#include <QAccessible>

#include "tests/ui/window_fixture.h"

namespace tarvenic::testing {
namespace {

QString NameOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}

TEST_F(WindowTest, FieldsAreNamedAndLabelledByTheirCaptions) {
    const char* captions[] = {"(R) Resistencia", "(E) Tensi\u00f3n", "(I) Corriente", "(W) Potencia"};
    for (int row = 1; row <= 4; ++row) {
        SCOPED_TRACE(row);
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(Edit(row));
        EXPECT_EQ(field->text(QAccessible::Name), QString::fromUtf8(captions[row - 1]));
        const auto labels = field->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels.first().first->object(),
                  static_cast<QObject*>(Label(QStringLiteral("Label%1").arg(row).toLatin1())));
    }
}

TEST_F(WindowTest, UnitListsReadTheirRowAndTheUnitLabelOnly) {
    const struct {
        int row;
        int item;  // 0-based
        const char* closed;
    } cases[] = {
        {1, 2, "Unidad de resistencia: Ohms"},
        {1, 0, "Unidad de resistencia: M Ohms (10^6 Ohms)"},
        {2, 3, "Unidad de tensi\u00f3n: \u00b5V (10^-6 V)"},
        {3, 1, "Unidad de corriente: mA  (mili Ampere) (10^-3 A)"},
        {4, 1, "Unidad de potencia: W (Watt)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closed);
        List(c.row)->setCurrentIndex(c.item);
        EXPECT_EQ(NameOf(List(c.row)), QString::fromUtf8(c.closed));
    }
    // The open list: each item reads the label that ends the closed list's name.
    for (int row = 1; row <= 4; ++row) {
        QAccessibleInterface* open = QAccessible::queryAccessibleInterface(List(row))->child(0);
        ASSERT_NE(open, nullptr);
        ASSERT_EQ(open->object(), static_cast<QObject*>(List(row)->view()));
        ASSERT_EQ(open->childCount(), 4);
        for (int item = 0; item < 4; ++item) {
            List(row)->setCurrentIndex(item);
            const QString label = open->child(item)->text(QAccessible::Name);
            SCOPED_TRACE(label.toStdString());
            EXPECT_FALSE(label.isEmpty());
            EXPECT_FALSE(label.contains("x10^"));
            EXPECT_TRUE(NameOf(List(row)).endsWith(": " + label));
        }
    }
}

TEST_F(WindowTest, PicturesAndTheFormulaLineReadWhatTheyShow) {
    for (const char* picture : {"Image1", "Image2", "Image3", "Image4", "Image6"}) {
        EXPECT_FALSE(NameOf(Label(picture)).isEmpty()) << picture;
    }
    EXPECT_TRUE(NameOf(Label("Image1")).startsWith("Ley de Ohm: E = I \u00d7 R"));

    Type(1, "10");
    Type(2, "5");
    Click(Button("cmdCalcular"));
    const QString line = Label("lblFormulas")->text();
    ASSERT_TRUE(line.startsWith("F\u00f3rmulas utilizadas: I = E / R"));
    EXPECT_EQ(NameOf(Label("lblFormulas")), line);
}

}  // namespace
}  // namespace tarvenic::testing
