// The real program up to its first paint: the start-up path of app/main.cpp (RunApplication with
// the main window), with an event filter on the window and its widgets that ends the loop after the
// first paint.
// Timed from outside by bench/startup.sh.
#include <memory>

#include "app/startup.h"
#include "bench/first_paint.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
    return tarvenic::RunApplication(argc, argv, [](const QString& title) {
        auto form = std::make_unique<tarvenic::MainWindow>(title);
        tarvenic::bench::QuitAtFirstPaint(form.get());
        return form;
    });
}
