// The yardstick for bench/startup_full.cpp: a plain Qt window with the same kinds and number of
// widgets as the main window (13 text labels in the same fonts, 4 fields, 4 lists of 4 long items,
// 2 buttons, 5 pictures of the same pixel sizes, 2 running timers) and nothing else: no resources,
// no SVG, no icon, no scroll area. It ends its loop after its first paint, as the full one does.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "bench/first_paint.h"

namespace {

QFont Font(const QString& family, int pixelSize, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFont(Font(QStringLiteral("DejaVu Sans"), 11, false));
    window.move(94, 120);
    window.resize(662, 413);

    // The window's four label fonts, as many labels of each as it has: the captions, the publisher's
    // name, the formula line, the small print.
    const QFont serif = Font(QStringLiteral("Liberation Serif"), 16, true);
    const QFont publisher = Font(QStringLiteral("Liberation Sans"), 13, true);
    const QFont formula = Font(QStringLiteral("DejaVu Sans"), 16, true);
    const QFont sans = Font(QStringLiteral("Liberation Sans"), 12, true);
    for (int i = 0; i < 13; ++i) {
        auto* label = new QLabel(QStringLiteral("Texto de la etiqueta n\u00famero %1").arg(i), &window);
        label->setFont(i < 5 ? serif : i == 5 ? publisher : i == 6 ? formula : sans);
        label->setAutoFillBackground(true);
        label->move(4 + (i % 2) * 300, 3 + i * 22);
        label->adjustSize();
    }

    const QSize pictureSizes[] = {{193, 65}, {469, 65}, {471, 65}, {468, 60}, {468, 60}};
    int y = 52;
    for (const QSize& size : pictureSizes) {
        QPixmap pixmap(size);
        pixmap.fill(QColor(0x27, 0x66, 0xad));
        auto* picture = new QLabel(&window);
        picture->setPixmap(pixmap);
        picture->setGeometry(QRect(QPoint(180, y), size));
        y += 70;
    }

    for (int row = 0; row < 4; ++row) {
        auto* edit = new QLineEdit(QStringLiteral("0"), &window);
        edit->setGeometry(120, 40 + row * 32, 121, 21);
        auto* list = new QComboBox(&window);
        for (int item = 0; item < 4; ++item) {
            list->addItem(QStringLiteral("Unidad larga n\u00famero %1 de la fila %2          E%3")
                              .arg(item)
                              .arg(row)
                              .arg(item * 3));
        }
        list->setGeometry(248, 40 + row * 32, 145, 21);
    }
    (new QPushButton(QStringLiteral("Calcular"), &window))->setGeometry(116, 171, 75, 25);
    (new QPushButton(QStringLiteral("Borrar valores"), &window))->setGeometry(212, 171, 85, 25);

    QTimer timer1;
    QTimer timer2;
    timer1.setTimerType(Qt::PreciseTimer);
    timer2.setTimerType(Qt::PreciseTimer);
    timer1.start(4000);
    timer2.start(5000);

    tarvenic::bench::QuitAtFirstPaint(&window);
    window.show();
    return app.exec();
}
