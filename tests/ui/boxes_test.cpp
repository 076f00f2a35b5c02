// Notices and error reports: what the boxes show, which keys close them, and that a failed solve
// changes nothing in the window.
#include "ui/boxes.h"

#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>

#include "core/number_text.h"
#include "tests/ui/window_fixture.h"

namespace tarvenic::testing {
namespace {

// The window must use exactly these wordings: the direct notice tests pass them to ShowNotice, and
// a window test compares the text its own notice shows with kTooMany.
const QString kTooMany = QStringLiteral("Debe completar solamente dos valores para calcular los restantes");
const QString kTooFew = QStringLiteral("Debe completar dos valores para calcular los restantes");

TEST(Notice, ShowsItsTextPlainWithTheInformationIconAndOneOk) {
    // The answer is armed before the call because ShowNotice returns only once the box has closed.
    // What the box looked like comes back through the shared optional, which stays empty if no box
    // was seen, so it is checked before being dereferenced.
    auto seen = AnswerNextBox(Qt::Key_Return);
    EXPECT_EQ(ShowNotice(kTooMany), kNoticeOk);
    ASSERT_TRUE(seen->has_value());
    const BoxSeen& box = **seen;
    EXPECT_EQ(box.title, "Information");
    EXPECT_EQ(box.text, kTooMany);  // no full stop added
    EXPECT_TRUE(box.plainText);
    EXPECT_EQ(box.buttons, QStringList{"OK"});
    // Measured in device-independent pixels, so a scaled display with a larger pixmap still gives
    // 32 by 32.
    EXPECT_EQ(box.icon.deviceIndependentSize().toSize(), QSize(32, 32));
}

// Posts an Escape key press to the next dialog as it is shown.
class EscapeOnShow : public QObject {
public:
    // Filtering on the application catches the dialog's show event without a pointer to the
    // dialog, which does not exist yet when the filter is installed.
    EscapeOnShow() { qApp->installEventFilter(this); }
    ~EscapeOnShow() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->inherits("QDialog")) {
            // Removed at the first dialog, so one instance sends one Escape and later boxes in the
            // same test are left alone.
            qApp->removeEventFilter(this);
            // Posted rather than sent: the key is delivered from the event queue after the show
            // event has been handled. The queue takes ownership of the event.
            QCoreApplication::postEvent(watched,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        }
        // The show event is only observed; returning true would keep it from the dialog.
        return false;
    }
};

TEST(Notice, KeysAndOkGiveOkTheCloseBoxGivesCancel) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        AnswerNextBox(key);
        EXPECT_EQ(ShowNotice(kTooFew), kNoticeOk);
    }
    // Escape arriving before the window system has made the box the active window, when no window
    // shortcut of the box applies yet: posted as the box is shown.
    EscapeOnShow early;
    EXPECT_EQ(ShowNotice(kTooFew), kNoticeOk);
    WhenBoxOpens([](QWidget* box) { QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton); });
    EXPECT_EQ(ShowNotice(kTooFew), kNoticeOk);
    // Closing the box without a key is the one way here to get kNoticeClosed; Escape counts as OK,
    // unlike in a plain QDialog, where it rejects.
    WhenBoxOpens([](QWidget* box) { box->close(); });
    EXPECT_EQ(ShowNotice(kTooFew), kNoticeClosed);
}

TEST(Notice, IsCentredOnTheScreenAndWrapsAtHalfItsWidth) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QRect geometry;
    int lineHeight = 0;
    // The sizes are taken while the box is open and kept in locals for the checks after ShowNotice
    // has returned. Closing the box here is what lets it return.
    WhenBoxOpens([&](QWidget* box) {
        geometry = box->frameGeometry();
        lineHeight = QFontMetrics(box->findChild<QLabel*>("text")->font()).height();
        box->close();
    });
    // Forty words of 40 letters, each followed by a blank, make 1640 characters: far too long for
    // one line, with a place to break after each word.
    ShowNotice(QString(40, 'x').append(' ').repeated(40));
    EXPECT_LE(std::abs(geometry.center().x() - screen.center().x()), 3);  // within the frame
    EXPECT_LE(std::abs(geometry.center().y() - screen.center().y()), 3);
    EXPECT_LE(geometry.width(), screen.width() / 2 + 120);  // text, icon and margins
    EXPECT_GT(geometry.height(), 4 * lineHeight);
}

// Neither box shows an icon in its title bar: its window icon draws nothing, where a window without
// one would show the program's.
TEST(Boxes, ShowNoIconInTheirTitleBars) {
    // An opaque red program icon makes the fallback visible: a box without an icon of its own
    // would inherit it and yield pixels that are not transparent.
    QPixmap red(16, 16);
    red.fill(Qt::red);
    const QIcon programIcon = QApplication::windowIcon();
    QApplication::setWindowIcon(QIcon(red));
    QStringList drawn;
    const auto look = [&drawn](QWidget* box) {
        // A null pixmap gives an image of height 0, so the loops do not run and it counts as
        // blank, as does one whose pixels all have alpha 0.
        const QImage icon = box->windowIcon().pixmap(16, 16).toImage();
        bool blank = true;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) blank = blank && qAlpha(icon.pixel(x, y)) == 0;
        }
        if (!blank) drawn << box->windowTitle();
        box->close();
    };
    WhenBoxOpens(look);
    ShowNotice(kTooFew);
    WhenBoxOpens(look);
    ReportError(QStringLiteral("Tarvenic 1.0"), QStringLiteral("Floating point overflow"));
    // The icon is application-wide, so it is put back before the check for the tests that follow.
    QApplication::setWindowIcon(programIcon);
    EXPECT_TRUE(drawn.isEmpty()) << drawn.join(", ").toStdString();
}

// The cases fit one rule: a stop is added when the last character sorts above "." (0x2E). "w"
// (0x77) gets one; ")" (0x29), a blank (0x20) and "." itself do not, and an empty message stays
// empty.
TEST(ErrorReport, AddsAFullStopUnlessTheMessageEndsLow) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"Ends with a stop.", "Ends with a stop."},
        {"Ends with (x)", "Ends with (x)"},  // ")" is below "."
        {"Ends with a blank ", "Ends with a blank "},
        {"", ""},
        {"'1,5' is not a valid floating point value", "'1,5' is not a valid floating point value."},
    };
    for (const auto& c : cases) EXPECT_EQ(ReportText(QString::fromUtf8(c.message)), c.shown) << c.message;
}

TEST(ErrorReport, ShowsMarkupAsPlainText) {
    const QString typed =
        QStringLiteral("'<img src=\"/etc/passwd\"><b>x</b>' is not a valid floating point value");
    // Each key must close the box by itself, or ReportError would not return.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        auto seen = AnswerNextBox(key);
        ReportError(QStringLiteral("Tarvenic 1.0"), typed);
        ASSERT_TRUE(seen->has_value());
        EXPECT_EQ((*seen)->title, "Tarvenic 1.0");
        EXPECT_EQ((*seen)->text, typed + ".");
        EXPECT_TRUE((*seen)->plainText);
        EXPECT_FALSE((*seen)->icon.isNull());  // the stop icon
    }
}

// The address is padded to eight upper-case hexadecimal digits, 0x1a2b becoming 00001A2B, and the
// message gains its full stop as in an error report.
TEST(ErrorReport, FatalStartErrorNamesKindModuleAndAddress) {
    auto seen = AnswerNextBox(Qt::Key_Return);
    ShowFatalError("EOutOfMemory", "tarvenic", 0x1a2b, "Out of memory");
    ASSERT_TRUE(seen->has_value());
    EXPECT_EQ((*seen)->title, "Application Error");
    EXPECT_EQ((*seen)->text, "Exception EOutOfMemory in module tarvenic at 00001A2B.\nOut of memory.");
}

// --- Through the window -------------------------------------------------------------------------

TEST_F(WindowTest, NoticeForTooManyValuesChangesNothing) {
    // A number with leading zeros shows up a rewrite: had the refused solve written the field back
    // as a number, "007" would have become "7".
    Type(1, "007");
    Type(2, "5");
    Type(3, "1");
    const QStringList before = FieldTexts();
    auto seen = AnswerNextBox(Qt::Key_Escape);
    Click(Button("cmdCalcular"));
    ASSERT_TRUE(seen->has_value());
    EXPECT_EQ((*seen)->text, kTooMany);
    EXPECT_EQ(FieldTexts(), before);
}

struct SolveErrorCase {
    const char* name;
    const char* r;
    const char* e;
    const char* i;
    const char* w;
    const char* message;  // as shown, full stop included
};
// A failing case is printed by its name, not as the bytes of the struct.
void PrintTo(const SolveErrorCase& c, std::ostream* out) { *out << c.name; }

class SolveErrors : public WindowTest, public ::testing::WithParamInterface<SolveErrorCase> {};

TEST_P(SolveErrors, AreReportedAndChangeNothingThenTheNextSolveWorks) {
    const SolveErrorCase& c = GetParam();
    Type(1, "10");
    Type(2, "5");
    Click(Button("cmdCalcular"));  // a solve, so that the formula line holds something
    const char* texts[] = {c.r, c.e, c.i, c.w};
    // Set directly while the button has the focus, so no field is left and the solve reads these
    // texts as they stand.
    for (int row = 1; row <= 4; ++row) Edit(row)->setText(QString::fromUtf8(texts[row - 1]));
    // Tied to the case's name: renaming "Convert" would leave the point as separator, and 2.5
    // would read as a number.
    if (QString(c.name) == "Convert") SetDecimalSeparator(U',');  // 2.5 no longer reads
    const QStringList before = FieldTexts();

    auto seen = AnswerNextBox(Qt::Key_Return);
    Click(Button("cmdCalcular"));
    ASSERT_TRUE(seen->has_value());
    EXPECT_EQ((*seen)->title, "Tarvenic 1.0");
    EXPECT_EQ((*seen)->text, c.message);
    EXPECT_EQ(FieldTexts(), before);

    // The separator outlasts the solve, so the point is restored before the next one.
    SetDecimalSeparator(U'.');
    // R = 4 and E = 4 give I = 4 / 4 = 1 and W = 4 * 4 / 4 = 4, which shows that the failure left
    // nothing behind that blocks a later solve.
    for (int row = 1; row <= 4; ++row) Edit(row)->setText(row <= 2 ? "4" : "0");
    Click(Button("cmdCalcular"));
    EXPECT_EQ(FieldTexts().mid(0, 4), QStringList({"4", "4", "1", "4"}));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SolveErrors,
    ::testing::Values(SolveErrorCase{"Convert", "0", "2.5", "0", "1",
                                     "'\u20682.5\u2069' is not a valid floating point value."},
                      SolveErrorCase{"InvalidOp", "-10", "0", "0", "5", "Invalid floating point operation."},
                      SolveErrorCase{"ZeroDivide", "0", "0", "1E-3000", "1",
                                     "Floating point division by zero."},
                      SolveErrorCase{"Overflow", "1E4000", "0", "1E4000", "0", "Floating point overflow."}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(WindowTest, WindowTakesNoInputWhileABoxIsOpen) {
    // Three values are one too many, so the solve opens the notice that the callback works under.
    Type(1, "1");
    Type(2, "2");
    Type(3, "3");
    bool blocked = false;
    WhenBoxOpens([&](QWidget* box) {
        // Noted in a local and checked after the box has closed, which also fails the test if the
        // callback never ran.
        blocked = QApplication::activeModalWidget() == box && box->isModal();
        Edit(1)->setText("9");  // the program may write; the user cannot reach the window
        // through the window system, where modality applies
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                          Button("cmdBorrar")->mapTo(form.get(), QPoint(5, 5)));
        QTest::keyClick(box, Qt::Key_Escape);
    });
    Click(Button("cmdCalcular"));
    EXPECT_TRUE(blocked);
    // Row 2 is the witness because the callback itself overwrites row 1.
    EXPECT_EQ(Edit(2)->text(), "2");  // "Borrar valores" did not run under the box
    // Once the box has gone, the window must become active again by itself.
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

}  // namespace
}  // namespace tarvenic::testing
