// TForm1: the rotation of the two banner pairs. Timer1 swaps the upper pair every 4 s; Timer2 sets
// the lower pair every 5 s from the state of the upper one, so the lower pair first changes at 10 s.
#include <QLabel>

#include "form1.h"

namespace tarvenic {

void TForm1::Timer1Timer() {
    Image3->setHidden(!Image3->isHidden());
    Image4->setHidden(!Image4->isHidden());
}

void TForm1::Timer2Timer() {
    Image1->setVisible(Image3->isHidden());
    Image6->setVisible(Image4->isHidden());
}

}  // namespace tarvenic
