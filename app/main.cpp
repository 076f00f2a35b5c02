/*
 * Passes RunApplication a window factory, because widgets can be built only once QApplication
 * exists.
 */
#include "app/startup.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
    return tarvenic::RunApplication(
        argc, argv, [](const QString& title) { return std::make_unique<tarvenic::MainWindow>(title); });
}
