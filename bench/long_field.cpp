// Time of a 1 MB field text: pasting it (Ctrl+V), leaving the field (Tab), and "Calcular" (a click),
// each followed by the repaint it causes, with E = 5. Two texts in R: a number ("1e", a million zeros,
// "3": 1000, kept as typed) and a text that is no number (a million "x", which the exit turns into 0;
// then I = 1 is the second value).
//
//   long_field [REPEATS [CHARACTERS]]    defaults 5 and 1000000; prints the median and the slowest
//                                        of each step in ms
//
// Runs on any Qt platform (QT_QPA_PLATFORM=offscreen, or an X server).
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/number_text.h"
#include "ui/main_window.h"

namespace {

double Elapsed(const std::function<void()>& step) {
    QElapsedTimer clock;
    clock.start();
    step();
    QApplication::processEvents();  // the repaint
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

void Report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-34s median %8.1f ms   slowest %8.1f ms\n", what, ms[ms.size() / 2], ms.back());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int length = argc > 2 ? std::max(3, std::atoi(argv[2])) : 1000000;
    const struct {
        const char* name;
        QString text;
        QString keptAfterExit;
        QString current;  // I: with the 0 of a refused text, E and I are the two values
    } cases[] = {
        {"number", "1e" + QString(length - 3, '0') + "3", QString(), QStringLiteral("0")},
        {"not a number", QString(length, 'x'), QStringLiteral("0"), QStringLiteral("1")},
    };
    for (const auto& c : cases) {
        std::vector<double> paste, exit, calcular;
        for (int i = 0; i < repeats; ++i) {
            tarvenic::MainWindow form(QStringLiteral("Tarvenic 1.0"));
            form.show();
            if (!QTest::qWaitForWindowExposed(&form)) return 2;
            auto* r = form.findChild<QLineEdit*>(QStringLiteral("Edit1"));
            auto* e = form.findChild<QLineEdit*>(QStringLiteral("Edit2"));
            auto* button = form.findChild<QPushButton*>(QStringLiteral("cmdCalcular"));
            e->setText(QStringLiteral("5"));
            form.findChild<QLineEdit*>(QStringLiteral("Edit3"))->setText(c.current);
            r->setFocus();
            r->selectAll();
            QApplication::clipboard()->setText(c.text);
            paste.push_back(Elapsed([r] { QTest::keyClick(r, Qt::Key_V, Qt::ControlModifier); }));
            exit.push_back(Elapsed([r] { QTest::keyClick(r, Qt::Key_Tab); }));
            const QString expected = c.keptAfterExit.isEmpty() ? c.text : c.keptAfterExit;
            if (r->text() != expected) {
                std::fprintf(stderr, "long_field: the field does not hold the expected text\n");
                return 1;
            }
            calcular.push_back(Elapsed([button] { QTest::mouseClick(button, Qt::LeftButton); }));
        }
        std::printf("%s, %lld characters:\n", c.name, static_cast<long long>(c.text.size()));
        Report("  paste (Ctrl+V)", paste);
        Report("  leave the field (Tab)", exit);
        Report("  Calcular (click)", calcular);
    }
    return 0;
}
