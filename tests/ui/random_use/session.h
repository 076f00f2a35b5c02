// One window under random use: a fresh window, the user's hands on it, and the rules of the window
// checked after every action. Boxes that open are answered with the action's box key from inside
// their own event loop.
#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "tests/ui/random_use/actions.h"
#include "tests/ui/window_fixture.h"

namespace tarvenic::testing {

// A rule the window broke, and how.
struct Failure {
    std::string rule;
    std::string detail;
};

// What a session has seen so far.
struct Counts {
    long solved = 0;            // solves that wrote a result
    long ohmsLawChecks = 0;     // of those, the ones whose values Ohm's law was checked on
    long solveBoxes = 0;        // solves that ended in a notice or an error box
    long unitChanges = 0;       // unit changes that converted the number
    long unitChangeErrors = 0;  // unit changes refused with an error box
    long resets = 0;
    long boxes = 0;
    long longPastes = 0;
    long twoRowFills = 0;
};

// An extra rule of a session, for checking the shrinker against a planted fault.
using ExtraRule = std::function<std::optional<std::string>(const WindowControls&)>;

class Session : public QObject, public WindowControls {
public:
    explicit Session(char32_t separator, ExtraRule extra = {});
    ~Session() override;

    MainWindow& Form() const { return *form; }
    const Counts& Totals() const { return counts_; }

    // Runs one action and checks every rule; returns the first one broken.
    std::optional<Failure> Run(const Action& a);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct RowState {
        QString text;
        int exp = 0;
    };

    void Fail(std::string rule, std::string detail);

    // What a unit change starts from: the rows, taken before each action, after each checked
    // command and whenever the focus moves (after a field's exit has run), and the boxes so far.
    void RememberRows();
    void Remember();

    // --- The user's hands ---

    void Perform(const Action& a);
    void Click(QWidget* widget, QPoint at);
    void ClickButton(const char* name);
    void Fill(int row, int x, const QString& text);
    void Type(const QString& text);

    // Whether a window takes the keys. Right after a box closes, the window is activated again by
    // a queued event, which a user's next keystroke would find handled: so handle it first.
    bool KeyboardTaken();

    // A key as the window system delivers it: to the open drop-down list, else to the focus.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const QString& text = QString());

    // The key that types a character: Qt's key codes are the Latin-1 capitals; a control
    // character is its key (Tab, Return, ...) or no key at all.
    static Qt::Key KeyFor(char32_t c);

    void Paste(const QString& text, bool viaClipboard);

    // A wheel notch over a list, spontaneous as from the window system so that the list takes
    // the focus first; over the open drop-down list when there is one.
    void Wheel(int row, int direction);

    // --- Boxes ---

    void Answer(const QPointer<QDialog>& box, int attempt);

    // --- Rules ---

    void CheckSolve();

    // The four numbers a solve shows obey |E| = |I R| and |W| = |E I| (the roots of the formulas
    // drop the signs of negative inputs), and the two given ones keep their values, all to the nine
    // digits shown. Checked where no product or square of the values can leave the extended range
    // (beyond it the core's silent underflow to zero is by design).
    void CheckOhmsLaw(const QStringList& before, const QStringList& after);

    void CheckReset();

    // A chosen unit converts the row's number, or reports an error and changes nothing.
    void CheckUnitChange(int row, int index);

    void CheckRules();

    ExtraRule extra_;
    Qt::Key boxKey_ = Qt::Key_Return;
    std::optional<Failure> failure_;
    Counts counts_;
    long actionsRun_ = 0;
    std::array<RowState, kRows> rows_;
    long boxesAtRemember_ = 0;
    std::optional<QStringList> atPress_;
    long boxesAtPress_ = 0;
};

}  // namespace tarvenic::testing
