#include "startup.h"
#include "ui/form1.h"

int main(int argc, char** argv) {
    return tarvenic::RunApplication(
        argc, argv, [](const QString& title) { return std::make_unique<tarvenic::TForm1>(title); });
}
