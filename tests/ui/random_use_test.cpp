// Random use of the real window: seeded runs of thousands of user actions (typing, pasting, Tab,
// clicks on fields, lists and buttons, arrow walks through the lists, wheel notches, Enter and
// Escape in the boxes that open), with every rule of the window checked after each action. A
// failing run prints its seed and the shortest action list, found by replaying on fresh windows
// (in child processes for a crash or a hang), that still fails.
//
//   TARVENIC_RANDOM_ACTIONS  actions per run (default 5000)
//   TARVENIC_RANDOM_SEED     the run's seed (default: from the clock); always printed
//
// Long texts of a megabyte are measured here too: leaving a field and a solve with one, and the
// length of the error message they produce.
#include <unistd.h>

#include <QAbstractItemView>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>
#include <numeric>
#include <optional>
#include <random>
#include <thread>

#include "core/arithmetic.h"
#include "core/errors.h"
#include "core/number_text.h"
#include "core/solve.h"
#include "core/units.h"
#include "tests/ui/window_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace tarvenic::testing {
namespace {

constexpr int kDefaultActions = 5000;
constexpr int kLongTextLength = 1 << 20;  // characters, all ASCII: one megabyte
const QString kTitle = QStringLiteral("Tarvenic 1.0");

std::string Utf8(const QString& text) { return text.toStdString(); }

bool Parses(const QString& text) { return TryParseNumber(Utf8(text)).has_value(); }

// --- Actions ------------------------------------------------------------------------------------

enum class Kind : std::uint8_t {
    ClickField,     // target: row 1..4; x: where in the field
    ClickList,      // target: row 1..4 (opens its drop-down list)
    ClickButton,    // target: 0 cmdCalcular, 1 cmdBorrar
    ClickListItem,  // target: item 0..3 of the open drop-down list, if one is open
    Fill,           // target: row 1..4; click the field, Ctrl+A, type text
    Type,           // text, one key per character, to whatever has the keyboard (after Ctrl+A
                    // when selectAll is set)
    Paste,          // text into the focused control: Ctrl+V, or setText on a focused field
    PasteLong,      // as Paste, with a megabyte made from longShape and longSeed
    Key,            // key with modifiers, to whatever has the keyboard
    Wheel,          // target: row 1..4; x: +1 a notch up, -1 down (to the open list, if one is)
};

enum LongShape : std::uint8_t {
    kJunk,
    kDigits,
    kNumberThenBlanks,
    kBlanksThenNumber,
    kZerosThenFive,
    kShapes
};
const char* const kShapeNames[kShapes] = {"junk", "digits", "a number then blanks", "blanks then a number",
                                          "zeros then 5"};

// One user action, as data: a run is a list of these, replayable on a fresh window.
struct Action {
    Kind kind = Kind::Key;
    int target = 0;
    int x = 5;
    QString text;
    bool viaClipboard = true;
    bool selectAll = false;
    LongShape longShape = kJunk;
    std::uint32_t longSeed = 0;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    Qt::Key boxKey = Qt::Key_Return;  // answers every box the action opens
};

QString LongText(LongShape shape, std::uint32_t seed, QChar separator) {
    std::mt19937 rng(seed);
    QString text;
    text.reserve(kLongTextLength);
    switch (shape) {
        case kJunk: {
            const QString alphabet = QStringLiteral("0123456789+-.,eE abcxyz\t\x01");
            while (text.size() < kLongTextLength) text += alphabet[rng() % alphabet.size()];
            break;
        }
        case kDigits:
            while (text.size() < kLongTextLength) text += QChar(static_cast<char16_t>(u'0' + rng() % 10));
            break;
        case kNumberThenBlanks:
            text = QStringLiteral("7") + separator + QStringLiteral("5");
            text += QString(kLongTextLength - text.size(), u' ');
            break;
        case kBlanksThenNumber:
            text = QString(kLongTextLength - 3, u' ') + QStringLiteral("2") + separator + QStringLiteral("5");
            break;
        case kZerosThenFive:
            text = QString(kLongTextLength - 1, u'0') + QStringLiteral("5");
            break;
        case kShapes:
            break;
    }
    return text;
}

QString KeyName(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_Backtab) modifiers &= ~Qt::ShiftModifier;  // "Shift+Backtab" reads oddly
    QString name = QKeySequence(key | modifiers).toString();
    if (key == Qt::Key_Backtab) name = QStringLiteral("Shift+Tab");
    return name;
}

// The text with everything that is not printable ASCII written as \x{..}.
QString Quoted(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const char32_t c : text.toUcs4()) {
        if (c >= 0x20 && c < 0x7f && c != u'"' && c != u'\\') {
            out += QChar(c);
        } else {
            out += QStringLiteral("\\x{%1}").arg(static_cast<uint>(c), 0, 16);
        }
    }
    return out + u'"';
}

QString ActionText(const Action& a) {
    static const char* const buttons[] = {"cmdCalcular", "cmdBorrar"};
    QString s;
    switch (a.kind) {
        case Kind::ClickField:
            s = QStringLiteral("click Edit%1 at x=%2").arg(a.target).arg(a.x);
            break;
        case Kind::ClickList:
            s = QStringLiteral("click ComboBox%1").arg(a.target);
            break;
        case Kind::ClickButton:
            s = QStringLiteral("click %1").arg(QLatin1String(buttons[a.target]));
            break;
        case Kind::ClickListItem:
            s = QStringLiteral("click item %1 of the open list").arg(a.target + 1);
            break;
        case Kind::Fill:
            s = QStringLiteral("click Edit%1, Ctrl+A, type %2").arg(a.target).arg(Quoted(a.text));
            break;
        case Kind::Type:
            s = QStringLiteral("%1 %2").arg(
                a.selectAll ? QStringLiteral("Ctrl+A, type") : QStringLiteral("type"), Quoted(a.text));
            break;
        case Kind::Paste:
            s = a.viaClipboard ? QStringLiteral("paste %1 with Ctrl+V").arg(Quoted(a.text))
                               : QStringLiteral("setText %1 on the focused field").arg(Quoted(a.text));
            break;
        case Kind::PasteLong:
            s = QStringLiteral("%1 %2 characters of %3 (seed %4)")
                    .arg(a.viaClipboard ? QStringLiteral("paste with Ctrl+V")
                                        : QStringLiteral("setText on the focused field"))
                    .arg(kLongTextLength)
                    .arg(QLatin1String(kShapeNames[a.longShape]))
                    .arg(a.longSeed);
            break;
        case Kind::Key:
            s = QStringLiteral("key %1").arg(KeyName(a.key, a.modifiers));
            break;
        case Kind::Wheel:
            s = QStringLiteral("wheel %1 over ComboBox%2").arg(a.x > 0 ? "up" : "down").arg(a.target);
            break;
    }
    return s + QStringLiteral("   [boxes: %1]").arg(KeyName(a.boxKey, {}));
}

// The actions of a run: a function of the seed alone, so that a seed and a count give the run back.
class ActionMaker {
public:
    explicit ActionMaker(std::uint64_t seed) : rng_(seed) {}

    std::vector<Action> Make(int count) {
        std::vector<Action> actions;
        actions.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) actions.push_back(Next());
        return actions;
    }

    int Below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }

private:
    Action Next() {
        Action a;
        static const Qt::Key boxKeys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape};
        a.boxKey = boxKeys[Below(3)];
        const int roll = Below(1000);
        if (roll < 80) {
            a.kind = Kind::ClickField;
            a.target = 1 + Below(4);
            a.x = 2 + Below(116);
        } else if (roll < 150) {
            a.kind = Kind::Fill;
            a.target = 1 + Below(4);
            a.x = 2 + Below(116);
            const int pick = Below(10);
            a.text = pick < 4 ? QStringLiteral("0") : pick < 9 ? NumberLike() : Huge();
        } else if (roll < 410) {
            a.kind = Kind::Type;
            const int pick = Below(12);
            a.text = pick < 2 ? QStringLiteral("0") : pick < 9 ? NumberLike() : Junk(1 + Below(8));
            a.selectAll = pick < 2 || Below(2) == 0;  // a zero mostly clears a value
        } else if (roll < 450) {
            a.kind = Kind::Paste;
            a.viaClipboard = Below(2) == 0;
            a.text = Below(2) == 0 ? NumberLike() : Junk(Below(40));
        } else if (roll < 453) {
            a.kind = Kind::PasteLong;
            a.viaClipboard = Below(2) == 0;
            a.longShape = static_cast<LongShape>(Below(kShapes));
            a.longSeed = static_cast<std::uint32_t>(rng_());
        } else if (roll < 570) {
            a.kind = Kind::Key;
            const bool back = Below(3) == 0;
            a.key = back ? Qt::Key_Backtab : Qt::Key_Tab;
            a.modifiers = back ? Qt::ShiftModifier : Qt::NoModifier;
        } else if (roll < 710) {
            a.kind = Kind::Key;
            static const Qt::Key walks[] = {Qt::Key_Up,   Qt::Key_Down, Qt::Key_Down,   Qt::Key_Up,
                                            Qt::Key_Home, Qt::Key_End,  Qt::Key_PageUp, Qt::Key_PageDown};
            a.key = walks[Below(8)];
        } else if (roll < 790) {
            a.kind = Kind::Key;
            static const std::pair<Qt::Key, Qt::KeyboardModifiers> others[] = {
                {Qt::Key_Return, {}},
                {Qt::Key_Enter, {}},
                {Qt::Key_Escape, {}},
                {Qt::Key_Space, {}},
                {Qt::Key_Backspace, {}},
                {Qt::Key_Delete, {}},
                {Qt::Key_Left, {}},
                {Qt::Key_Right, {}},
                {Qt::Key_F4, {}},
                {Qt::Key_Down, Qt::AltModifier},
                {Qt::Key_A, Qt::ControlModifier},
                {Qt::Key_Z, Qt::ControlModifier},
                {Qt::Key_X, Qt::ControlModifier},
                {Qt::Key_C, Qt::ControlModifier},
                {Qt::Key_V, Qt::ControlModifier}};
            const auto& [key, modifiers] = others[Below(std::size(others))];
            a.key = key;
            a.modifiers = modifiers;
        } else if (roll < 840) {
            a.kind = Kind::ClickList;
            a.target = 1 + Below(4);
        } else if (roll < 870) {
            a.kind = Kind::ClickListItem;
            a.target = Below(4);
        } else if (roll < 890) {
            a.kind = Kind::Wheel;
            a.target = 1 + Below(4);
            a.x = Below(2) ? 1 : -1;
        } else if (roll < 980) {
            a.kind = Kind::ClickButton;
            a.target = 0;
        } else {
            a.kind = Kind::ClickButton;
            a.target = 1;
        }
        return a;
    }

    // Mostly numbers, in either separator, with blanks, signs and exponents; now and then too big.
    QString NumberLike() {
        QString s;
        if (Below(6) == 0) s += QString(1 + Below(3), u' ');
        if (Below(4) == 0) s += Below(2) ? u'-' : u'+';
        const int digits = Below(5) == 0 ? 0 : 1 + Below(6);
        for (int i = 0; i < digits; ++i)
            s += QChar(static_cast<char16_t>((i == 0 ? u'1' : u'0') + Below(i == 0 ? 9 : 10)));
        if (Below(3) == 0) {
            s += Below(4) ? u'.' : u',';
            for (int i = Below(4); i > 0; --i) s += QChar(u'0' + Below(10));
        }
        if (Below(4) == 0) {
            s += Below(2) ? u'e' : u'E';
            if (Below(2)) s += Below(2) ? u'-' : u'+';
            // Now and then near the top of the range, where a unit change overflows.
            const int e = Below(8) == 0 ? (Below(2) ? 4930 - digits + Below(3) : Below(5000)) : Below(12);
            s += QString::number(e);
        }
        if (Below(8) == 0) s += u' ';
        return s;
    }

    // A number within a factor of a thousand of the largest extended value: a move to a smaller
    // unit overflows.
    QString Huge() {
        return QStringLiteral("%1%2%3E%4")
            .arg(1 + Below(9))
            .arg(Below(2) ? QStringLiteral(".") : QString())
            .arg(Below(100))
            .arg(4928 + Below(3));
    }

    QString Junk(int length) {
        static const char32_t alphabet[] = {
            U'0',      U'1',      U'5',      U'9',      U'+',         U'-',    U'.',      U',',
            U'e',      U'E',      U'a',      U'x',      U'Z',         U' ',    U'\t',     U'\r',
            U'\n',     U'\b',     U'\x1b',   U'\x01',   U'\x1f',      U'\x7f', U'\u00f1', U'\u00b5',
            U'\u00fc', U'\u00d1', U'\u00a0', U'\u20ac', U'\U0001F600'};
        QString s;
        for (int i = 0; i < length; ++i) {
            const char32_t c = alphabet[Below(std::size(alphabet))];
            s += QString::fromUcs4(&c, 1);
        }
        return s;
    }

    std::mt19937_64 rng_;
};

// --- One window under random use ----------------------------------------------------------------

struct Failure {
    std::string rule;
    std::string detail;
};

struct Counts {
    long solved = 0, solveBoxes = 0, unitChanges = 0, unitChangeErrors = 0, resets = 0, boxes = 0;
    long longPastes = 0;
};

// An extra rule of a session, for checking the shrinker against a planted fault.
using ExtraRule = std::function<std::optional<std::string>(const WindowControls&)>;

// A fresh window, the user's hands on it, and the rules checked after every action. Boxes that
// open are answered with the action's box key from inside their own event loop.
class Session : public QObject, public WindowControls {
public:
    explicit Session(char32_t separator, ExtraRule extra = {}) : extra_(std::move(extra)) {
        SetDecimalSeparator(separator);
        form = std::make_unique<MainWindow>(kTitle);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get())) Fail("start", "the window was not exposed");
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get())) Fail("start", "the window did not become active");
        qApp->installEventFilter(this);
        // The banners turn a hundred times faster, in their 4 : 5 rhythm, so a short run sees them turn.
        form->findChild<QTimer*>(QStringLiteral("Timer1"))->setInterval(40);
        form->findChild<QTimer*>(QStringLiteral("Timer2"))->setInterval(50);

        for (int row = 1; row <= kRowCount; ++row) {
            connect(List(row), &QComboBox::activated, this,
                    [this, row](int index) { CheckUnitChange(row, index); });
        }
        for (QPushButton* button : {Button("cmdCalcular"), Button("cmdBorrar")}) {
            connect(button, &QPushButton::pressed, this, [this] {
                atPress_ = FieldTexts();
                boxesAtPress_ = counts_.boxes;
            });
        }
        connect(Button("cmdCalcular"), &QPushButton::clicked, this, [this] { CheckSolve(); });
        connect(Button("cmdBorrar"), &QPushButton::clicked, this, [this] { CheckReset(); });
        connect(qApp, &QApplication::focusChanged, this, [this] { RememberRows(); });
        Remember();
    }

    ~Session() override {
        qApp->removeEventFilter(this);
        QObject::disconnect(qApp, nullptr, this, nullptr);
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetDecimalSeparator(U'.');
    }

    MainWindow& Form() const { return *form; }
    const Counts& Totals() const { return counts_; }

    // Runs one action and checks every rule; returns the first one broken.
    std::optional<Failure> Run(const Action& a) {
        boxKey_ = a.boxKey;
        Remember();
        Perform(a);
        QCoreApplication::processEvents();
        if (++actionsRun_ % 64 == 0) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CheckRules();
        std::optional<Failure> failure;
        std::swap(failure, failure_);
        return failure;
    }

private:
    struct RowState {
        QString text;
        int exp = 0;
    };

    void Fail(std::string rule, std::string detail) {
        if (!failure_) failure_ = Failure{std::move(rule), std::move(detail)};
    }

    // What a unit change starts from: the rows, taken before each action, after each checked
    // command and whenever the focus moves (after a field's exit has run), and the boxes so far.
    void RememberRows() {
        for (int row = 1; row <= kRowCount; ++row) rows_[row - 1] = {Edit(row)->text(), UnitExp(row)};
    }
    void Remember() {
        RememberRows();
        boxesAtRemember_ = counts_.boxes;
    }

    // --- The user's hands ---

    void Click(QWidget* widget, QPoint at) {
        QWidget* top = widget->window();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, widget->mapTo(top, at));
    }

    // Whether a window takes the keys. Right after a box closes, the window is activated again by
    // a queued event, which a user's next keystroke would find handled: so handle it first.
    bool KeyboardTaken() {
        const auto taken = [] {
            return QApplication::activePopupWidget() || QGuiApplication::focusWindow() ||
                   QApplication::focusWidget() || QApplication::activeWindow();
        };
        if (!taken()) QCoreApplication::processEvents();
        if (taken()) return true;
        Fail("keyboard", "no window takes the keys");
        return false;
    }

    // A key as the window system delivers it: to the open drop-down list, else to the focus.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const QString& text = QString()) {
        if (!KeyboardTaken()) return;
        QString typed = text;
        if (typed.isNull()) {
            if (const char ascii = QTest::keyToAscii(key)) typed = QChar::fromLatin1(ascii);
        }
        QTest::sendKeyEvent(QTest::Click, static_cast<QWidget*>(nullptr), key, typed, modifiers);
    }

    // The key that types a character: Qt's key codes are the Latin-1 capitals; a control
    // character is its key (Tab, Return, ...) or no key at all.
    static Qt::Key KeyFor(char32_t c) {
        switch (c) {
            case U'\b':
                return Qt::Key_Backspace;
            case U'\t':
                return Qt::Key_Tab;
            case U'\n':
            case U'\r':
                return Qt::Key_Return;
            case U'\x1b':
                return Qt::Key_Escape;
            case U'\x7f':
                return Qt::Key_Delete;
            default:
                break;
        }
        if (c < 0x20 || (c >= 0x80 && c < 0xa0)) return Qt::Key_unknown;
        if (c <= 0xff) {
            const QChar upper = QChar(c).toUpper();
            return static_cast<Qt::Key>(upper.unicode() <= 0xff ? upper.unicode() : c);
        }
        return Qt::Key_unknown;
    }

    void Paste(const QString& text, bool viaClipboard) {
        if (viaClipboard) {
            QGuiApplication::clipboard()->setText(text);
            Press(Qt::Key_V, Qt::ControlModifier);
        } else if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                   field && form->isAncestorOf(field)) {
            field->setText(text);
        }
    }

    void Perform(const Action& a) {
        switch (a.kind) {
            case Kind::ClickField:
                Click(Edit(a.target), QPoint(a.x, 10));
                break;
            case Kind::ClickList:
                Click(List(a.target), List(a.target)->rect().center());
                break;
            case Kind::ClickButton: {
                QPushButton* button = Button(a.target == 0 ? "cmdCalcular" : "cmdBorrar");
                Click(button, button->rect().center());
                break;
            }
            case Kind::ClickListItem:
                if (QWidget* popup = QApplication::activePopupWidget()) {
                    auto* view = popup->findChild<QAbstractItemView*>();
                    if (view && a.target < view->model()->rowCount()) {
                        const QRect item = view->visualRect(view->model()->index(a.target, 0));
                        // The item texts run far to the right (their blanks): click inside the list.
                        Click(view->viewport(), QPoint(view->viewport()->width() / 2, item.center().y()));
                    }
                }
                break;
            case Kind::Fill:
                Click(Edit(a.target), QPoint(a.x, 10));
                Press(Qt::Key_A, Qt::ControlModifier);
                for (const char32_t c : a.text.toUcs4()) Press(KeyFor(c), {}, QString::fromUcs4(&c, 1));
                break;
            case Kind::Type:
                if (a.selectAll) Press(Qt::Key_A, Qt::ControlModifier);
                for (const char32_t c : a.text.toUcs4()) Press(KeyFor(c), {}, QString::fromUcs4(&c, 1));
                break;
            case Kind::Paste:
                Paste(a.text, a.viaClipboard);
                break;
            case Kind::PasteLong: {
                const char32_t separator = DecimalSeparator();
                Paste(LongText(a.longShape, a.longSeed, QString::fromUcs4(&separator, 1)[0]), a.viaClipboard);
                ++counts_.longPastes;
                break;
            }
            case Kind::Key:
                Press(a.key, a.modifiers);
                break;
            case Kind::Wheel:
                Wheel(a.target, a.x);
                break;
        }
    }

    // A wheel notch over a list, spontaneous as from the window system so that the list takes
    // the focus first; over the open drop-down list when there is one.
    void Wheel(int row, int direction) {
        QWidget* target = List(row);
        if (QWidget* popup = QApplication::activePopupWidget()) {
            auto* view = popup->findChild<QAbstractItemView*>();
            target = view ? view->viewport() : popup;
        }
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120 * direction), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(target, &wheel);
    }

    // --- Boxes ---

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isWindow()) {
                ++counts_.boxes;
                QTimer::singleShot(0, this, [this, box = QPointer<QDialog>(dialog)] { Answer(box, 0); });
            }
        }
        return QObject::eventFilter(watched, event);
    }

    void Answer(const QPointer<QDialog>& box, int attempt) {
        if (!box || !box->isVisible()) return;
        if (attempt == 0) {
            const BoxSeen seen = Describe(box);
            if (seen.title != kTitle && seen.title != QStringLiteral("Information")) {
                Fail("box", "a box titled " + Utf8(seen.title));
            }
            // The core caps a message at kMaxMessageLength characters; the report adds a full stop.
            const auto length = static_cast<std::size_t>(seen.text.toUcs4().size());
            if (length > kMaxMessageLength + 1) {
                Fail("box", "a box message of " + std::to_string(length) + " characters");
            }
            QWidget* target = box->focusWidget() ? box->focusWidget() : box.data();
            QTest::keyClick(target, boxKey_);
        }
        if (!box || !box->isVisible()) return;
        if (attempt < 2) {
            QTimer::singleShot(0, this, [this, box, attempt] { Answer(box, attempt + 1); });
            return;
        }
        Fail("box", Utf8(QStringLiteral("the box \"%1\" stayed open after %2")
                             .arg(box->windowTitle(), KeyName(boxKey_, {}))));
        box->done(QDialog::Rejected);
    }

    // --- Rules ---

    void CheckSolve() {
        if (!atPress_) return;
        const QStringList before = *std::exchange(atPress_, std::nullopt);
        const long boxes = counts_.boxes - boxesAtPress_;
        const QStringList after = FieldTexts();
        if (boxes == 0) {
            ++counts_.solved;
            for (int row = 1; row <= kRowCount; ++row) {
                const QString& text = after[row - 1];
                // Solve writes what FormatNumber wrote: a number that reads back as itself.
                if (!Parses(text) || QString::fromStdString(FormatNumber(ParseNumber(Utf8(text)))) != text) {
                    Fail("solve",
                         Utf8(QStringLiteral("a solve wrote %1 into Edit%2").arg(Quoted(text)).arg(row)));
                }
            }
            if (!after[4].startsWith(QString::fromUtf8(kFormulaHead.data(), kFormulaHead.size()))) {
                Fail("solve", "a solve wrote the formula line " + Utf8(Quoted(after[4])));
            }
            if (!failure_) CheckOhmsLaw(before, after);
        } else {
            ++counts_.solveBoxes;
            if (boxes > 1) Fail("solve", "one solve opened " + std::to_string(boxes) + " boxes");
            if (after != before) {
                Fail("solve", Utf8(QStringLiteral("a solve that ended in a box changed %1 into %2")
                                       .arg(Quoted(before.join(u'|')), Quoted(after.join(u'|')))));
            }
        }
        Remember();
    }

    // The four numbers a solve shows obey |E| = |I R| and |W| = |E I| (the roots of the formulas
    // drop the signs of negative inputs), and the two given ones keep their values, all to the nine
    // digits shown. Checked where no product or square of the values can leave the extended range
    // (beyond it the core's silent underflow to zero is by design).
    void CheckOhmsLaw(const QStringList& before, const QStringList& after) {
        auto inBaseUnits = [this](const QStringList& texts) {
            std::array<Extended, kRowCount> values{};
            for (int row = 1; row <= kRowCount; ++row) {
                try {
                    values[row - 1] = Rescale(ParseNumber(Utf8(texts[row - 1])), UnitExp(row), 0);
                } catch (const Error&) {
                    values[row - 1] = std::numeric_limits<Extended>::quiet_NaN();
                }
            }
            return values;
        };
        const auto given = inBaseUnits(before);
        const auto shown = inBaseUnits(after);
        for (const auto& values : {given, shown}) {
            for (const Extended v : values) {
                if (v != 0 && !(std::fabs(v) > 1e-1200L && std::fabs(v) < 1e1200L)) return;
            }
        }
        const auto close = [](Extended a, Extended b) {
            return std::fabs(a - b) <= 1e-7L * std::max(std::fabs(a), std::fabs(b));
        };
        const auto [r, e, i, w] = shown;
        std::string broken;
        if (!close(std::fabs(e), std::fabs(i * r))) broken = "|E| is not |I R|";
        if (!close(std::fabs(w), std::fabs(e * i))) broken = "|W| is not |E I|";
        for (int row = 1; row <= kRowCount; ++row) {
            if (given[row - 1] != 0 && !close(given[row - 1], shown[row - 1])) {
                broken = "the given value of row " + std::to_string(row) + " changed";
            }
        }
        if (!broken.empty()) {
            Fail("solve", broken + Utf8(QStringLiteral(": %1 became %2")
                                            .arg(Quoted(before.mid(0, 4).join(u'|')),
                                                 Quoted(after.mid(0, 4).join(u'|')))));
        }
    }

    void CheckReset() {
        if (!atPress_) return;
        const QStringList before = *std::exchange(atPress_, std::nullopt);
        ++counts_.resets;
        const QStringList after = FieldTexts();
        for (int row = 1; row <= kRowCount; ++row) {
            if (after[row - 1] != QStringLiteral("0") || UnitExp(row) != 0 ||
                List(row)->currentIndex() != kUnitLists[row - 1].defaultItem - 1) {
                Fail("reset", "row " + std::to_string(row) + " was not reset");
            }
        }
        if (after[4] != before[4]) Fail("reset", "the reset changed the formula line");
        Remember();
    }

    // A chosen unit converts the row's number, or reports an error and changes nothing.
    void CheckUnitChange(int row, int index) {
        const RowState before = rows_[row - 1];
        const long boxes = counts_.boxes - boxesAtRemember_;
        const int newExp = UnitExponent(Utf8(List(row)->itemText(index)));
        std::optional<QString> expected;
        try {
            expected = QString::fromStdString(
                FormatNumber(Rescale(ParseNumber(Utf8(before.text)), before.exp, newExp)));
        } catch (const Error&) {
        }
        const QString shown = Edit(row)->text();
        const QString what =
            QStringLiteral("row %1 from %2 x10^%3 to x10^%4: shows %5 x10^%6 after %7 box(es)")
                .arg(row)
                .arg(Quoted(before.text.left(60)))
                .arg(before.exp)
                .arg(newExp)
                .arg(Quoted(shown.left(60)))
                .arg(UnitExp(row))
                .arg(boxes);
        if (expected) {
            ++counts_.unitChanges;
            if (shown != *expected || UnitExp(row) != newExp || boxes != 0) Fail("unit change", Utf8(what));
        } else {
            ++counts_.unitChangeErrors;
            if (shown != before.text || UnitExp(row) != before.exp || boxes != 1) {
                Fail("unit change", Utf8(what));
            }
        }
        Remember();
    }

    void CheckRules() {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            Fail("box", "a box is still open: " + Utf8(modal->windowTitle()));
            modal->close();
        }
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(top) && top->isVisible()) Fail("box", "a box is still shown");
        }
        if (QApplication::activeWindow() != form.get())
            Fail("active", "the window is not active after the action");

        const auto shown = [this](const char* name) { return Label(name)->isVisibleTo(form.get()); };
        if (shown("Image3") == shown("Image4")) Fail("banner", "the upper banner pair shows both or neither");
        if (shown("Image1") == shown("Image6")) Fail("banner", "the lower banner pair shows both or neither");

        const QWidget* editing = form->focusWidget();
        for (int row = 1; row <= kRowCount; ++row) {
            QLineEdit* field = Edit(row);
            if (field != editing && !Parses(field->text())) {
                Fail("left field", Utf8(QStringLiteral("Edit%1 was left holding %2")
                                            .arg(row)
                                            .arg(Quoted(field->text().left(80)))));
            }
            const QComboBox* list = List(row);
            const int index = list->currentIndex();
            if (index < 0 || UnitExponent(Utf8(list->itemText(index))) != UnitExp(row)) {
                Fail("unit list",
                     Utf8(QStringLiteral("ComboBox%1 shows item %2 while the row counts in x10^%3")
                              .arg(row)
                              .arg(index + 1)
                              .arg(UnitExp(row))));
            }
        }
        if (extra_) {
            if (auto broken = extra_(*this)) Fail("planted", *broken);
        }
    }

    ExtraRule extra_;
    Qt::Key boxKey_ = Qt::Key_Return;
    std::optional<Failure> failure_;
    Counts counts_;
    long actionsRun_ = 0;
    std::array<RowState, kRowCount> rows_;
    long boxesAtRemember_ = 0;
    std::optional<QStringList> atPress_;
    long boxesAtPress_ = 0;
};

// --- Replay and shrinking -----------------------------------------------------------------------

struct Outcome {
    std::size_t index;  // of the failing action
    Failure failure;
};

std::optional<Outcome> Replay(const std::vector<Action>& actions, char32_t separator,
                              const ExtraRule& extra) {
    Session session(separator, extra);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (auto failure = session.Run(actions[i])) return Outcome{i, *failure};
    }
    return std::nullopt;
}

// A list of actions named by their places in the run, so that a child process can be told which
// ones to replay.
using Picks = std::vector<std::size_t>;

template <typename T>
std::vector<T> Picked(const std::vector<T>& all, const Picks& picks) {
    std::vector<T> some;
    some.reserve(picks.size());
    for (const std::size_t i : picks) some.push_back(all[i]);
    return some;
}

// Where a list of actions fails (the place of the failing action in the list), if it does.
using FailsAt = std::function<std::optional<std::size_t>(const Picks&)>;

// The shortest list found that still fails: first the shortest failing tail, then removal of ever
// smaller chunks down to single actions (delta debugging), so that taking any one action out of
// the result makes it pass. Each candidate is cut after its failing action.
Picks Shrink(Picks picks, const FailsAt& failsAt, int* tries) {
    constexpr int kBudget = 4000;
    auto fails = [&](Picks candidate) {
        ++*tries;
        const auto at = failsAt(candidate);
        if (!at) return false;
        candidate.resize(*at + 1);
        picks = std::move(candidate);
        return true;
    };

    for (std::size_t tail = 1; tail < picks.size(); tail *= 2) {
        if (fails(Picks(picks.end() - static_cast<std::ptrdiff_t>(tail), picks.end()))) break;
    }
    std::size_t chunks = 2;
    while (picks.size() >= 2 && *tries < kBudget) {
        const std::size_t size = std::max<std::size_t>(1, picks.size() / chunks);
        bool removed = false;
        for (std::size_t start = 0; start < picks.size() && !removed && *tries < kBudget; start += size) {
            Picks candidate(picks.begin(), picks.begin() + static_cast<std::ptrdiff_t>(start));
            candidate.insert(
                candidate.end(),
                picks.begin() + static_cast<std::ptrdiff_t>(std::min(start + size, picks.size())),
                picks.end());
            removed = fails(std::move(candidate));
        }
        if (removed) {
            chunks = std::max<std::size_t>(chunks - 1, 2);
        } else if (size == 1) {
            break;  // no single action can go
        } else {
            chunks = std::min(chunks * 2, picks.size());
        }
    }
    return picks;
}

// Replays on fresh windows in this process, failing when the same rule breaks.
FailsAt SameRuleBreaks(const std::vector<Action>& actions, const std::string& rule, char32_t separator,
                       const ExtraRule& extra = {}) {
    return [&actions, rule, separator, extra](const Picks& picks) -> std::optional<std::size_t> {
        const auto outcome = Replay(Picked(actions, picks), separator, extra);
        if (outcome && outcome->failure.rule == rule) return outcome->index;
        return std::nullopt;
    };
}

Picks FirstActions(std::size_t count) {
    Picks picks(count);
    std::iota(picks.begin(), picks.end(), std::size_t{0});
    return picks;
}

QString Listing(const std::vector<Action>& actions) {
    QString text;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        text += QStringLiteral("  %1. %2\n").arg(i + 1, 3).arg(ActionText(actions[i]));
    }
    return text;
}

// "0-4,9,12-13": the picks as ranges, for the environment of a child process.
QString RangesOf(const Picks& picks) {
    QStringList ranges;
    for (std::size_t i = 0; i < picks.size();) {
        std::size_t j = i;
        while (j + 1 < picks.size() && picks[j + 1] == picks[j] + 1) ++j;
        ranges << (i == j ? QString::number(picks[i]) : QStringLiteral("%1-%2").arg(picks[i]).arg(picks[j]));
        i = j + 1;
    }
    return ranges.join(u',');
}

Picks PicksOf(const QString& ranges, std::size_t limit) {
    Picks picks;
    for (const QString& range : ranges.split(u',', Qt::SkipEmptyParts)) {
        const QStringList ends = range.split(u'-');
        const std::size_t first = ends[0].toULongLong();
        const std::size_t last = ends.size() > 1 ? ends[1].toULongLong() : first;
        for (std::size_t i = first; i <= last && i < limit; ++i) picks.push_back(i);
    }
    return picks;
}

// --- The run's settings, and what a crash or a hang leaves behind --------------------------------

struct RunSettings {
    std::uint64_t seed;
    int actions;
    char32_t separator;
};

RunSettings SettingsFromEnvironment() {
    RunSettings settings{};
    bool ok = false;
    settings.seed = qEnvironmentVariable("TARVENIC_RANDOM_SEED").toULongLong(&ok);
    if (!ok)
        settings.seed =
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    settings.actions = qEnvironmentVariableIntValue("TARVENIC_RANDOM_ACTIONS", &ok);
    if (!ok || settings.actions < 0) settings.actions = kDefaultActions;
    settings.separator = settings.seed % 4 == 3 ? U',' : U'.';  // one run in four with a comma
    return settings;
}

// The action in progress, for the last words of a crash.
std::atomic<std::uint64_t> gSeed{0};
std::atomic<long> gAction{-1};
constexpr char kDiedMark[] = "\nrandom use: died during action #";

void WriteNumber(const char* label, unsigned long long n) {
    char digits[24];
    int i = sizeof digits;
    do {
        digits[--i] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    [[maybe_unused]] auto r1 = write(2, label, std::strlen(label));
    [[maybe_unused]] auto r2 = write(2, digits + i, sizeof digits - static_cast<std::size_t>(i));
}

// Only what is safe in a signal handler: write(2) of fixed texts and of numbers.
void LastWords() {
    const long action = gAction.exchange(-1);
    if (action < 0) return;
    WriteNumber(kDiedMark, static_cast<unsigned long long>(action) + 1);
    WriteNumber(" of seed ", gSeed.load());
    [[maybe_unused]] auto r = write(2, "\n", 1);
}

struct sigaction gPrevious[32];

void OnFatalSignal(int sig, siginfo_t* info, void* context) {
    LastWords();
    const struct sigaction& previous = gPrevious[sig];
    if (previous.sa_flags & SA_SIGINFO) {
        previous.sa_sigaction(sig, info, context);
    } else if (previous.sa_handler != SIG_IGN && previous.sa_handler != SIG_DFL) {
        previous.sa_handler(sig);
    } else {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
}

// Prints the place of a crash in the run, and ends a run whose action has not finished after two
// minutes (far beyond any action's time: a hang) with the same words.
class LastWordsGuard {
public:
    explicit LastWordsGuard(std::uint64_t seed) {
        gSeed = seed;
        for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
            struct sigaction action {};
            action.sa_sigaction = OnFatalSignal;
            action.sa_flags = SA_SIGINFO;
            sigemptyset(&action.sa_mask);
            sigaction(s, &action, &gPrevious[s]);
        }
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(LastWords);
#endif
        watchdog_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            long seen = -2;
            while (!wake_.wait_for(lock, std::chrono::minutes(2), [this] { return stop_; })) {
                const long now = gAction.load();
                if (now == seen && now >= 0) {
                    std::fputs("\nrandom use: an action has not finished after two minutes: a hang", stderr);
                    LastWords();
                    std::abort();
                }
                seen = now;
            }
        });
    }

    ~LastWordsGuard() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        watchdog_.join();
        gAction = -1;
        for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(s, &gPrevious[s], nullptr);
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(nullptr);
#endif
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread watchdog_;
};

// --- The run in a child process --------------------------------------------------------------------
//
// The run itself goes on in a child: this test's own program, told the seed and which of the
// seed's actions to take. A child that breaks a rule shrinks the list itself and reports; one that
// crashes or hangs is shrunk from here, by replaying ever shorter lists in further children.

constexpr char kRunTest[] = "RandomUse.EveryActionKeepsTheRulesOfTheWindow";

struct ChildEnd {
    bool passed = false;
    std::optional<std::size_t> diedAt;  // the place in the list of the action it died in
    QByteArray output;
};

ChildEnd RunChild(const RunSettings& settings, const std::optional<Picks>& picks) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TARVENIC_RANDOM_CHILD"), QStringLiteral("1"));
    environment.insert(QStringLiteral("TARVENIC_RANDOM_SEED"), QString::number(settings.seed));
    environment.insert(QStringLiteral("TARVENIC_RANDOM_ACTIONS"), QString::number(settings.actions));
    if (picks) environment.insert(QStringLiteral("TARVENIC_RANDOM_PICK"), RangesOf(*picks));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + kRunTest});
    child.waitForFinished(-1);  // a hang ends in the child's own guard
    ChildEnd end;
    end.output = child.readAll();
    end.passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    if (qsizetype at = end.output.lastIndexOf(kDiedMark); at >= 0) {
        std::size_t number = 0;
        for (at += qsizetype(sizeof kDiedMark) - 1; at < end.output.size() && std::isdigit(end.output[at]);
             ++at) {
            number = number * 10 + static_cast<std::size_t>(end.output[at] - '0');
        }
        end.diedAt = number - 1;
    } else if (child.exitStatus() == QProcess::CrashExit) {
        end.diedAt = picks ? picks->size() - 1 : static_cast<std::size_t>(settings.actions) - 1;
    }
    return end;
}

// The run in this process: the actions picked (all of them by default), every rule checked after
// each; a broken rule is shrunk here and reported.
void RunHere(const RunSettings& settings) {
    std::printf("random use: seed %llu, %d actions, separator '%c'\n",
                static_cast<unsigned long long>(settings.seed), settings.actions,
                static_cast<char>(settings.separator));
    std::fflush(stdout);
    const std::vector<Action> all = ActionMaker(settings.seed).Make(settings.actions);
    const bool picked = qEnvironmentVariableIsSet("TARVENIC_RANDOM_PICK");
    const Picks picks =
        picked ? PicksOf(qEnvironmentVariable("TARVENIC_RANDOM_PICK"), all.size()) : FirstActions(all.size());
    const std::vector<Action> actions = Picked(all, picks);

    QElapsedTimer clock;
    clock.start();
    std::optional<Outcome> outcome;
    Counts counts;
    {
        LastWordsGuard guard(settings.seed);
        Session session(settings.separator);
        for (std::size_t i = 0; i < actions.size() && !outcome; ++i) {
            gAction = static_cast<long>(i);
            if (auto failure = session.Run(actions[i])) outcome = Outcome{i, *failure};
        }
        counts = session.Totals();
    }
    std::printf(
        "random use: %lld ms; %ld solves, %ld solves ending in a box, %ld unit changes, %ld refused, "
        "%ld resets, %ld boxes, %ld megabyte pastes\n",
        static_cast<long long>(clock.elapsed()), counts.solved, counts.solveBoxes, counts.unitChanges,
        counts.unitChangeErrors, counts.resets, counts.boxes, counts.longPastes);
    if (!outcome) {
        // A run that never solved or changed a unit would prove little: the driver must reach them.
        if (!picked && settings.actions >= 1000) {
            EXPECT_GT(counts.solved, 0);
            EXPECT_GT(counts.solveBoxes, 0);
            EXPECT_GT(counts.unitChanges, 0);
        }
        return;
    }
    if (picked) {
        ADD_FAILURE() << "action " << outcome->index + 1 << " broke the rule \"" << outcome->failure.rule
                      << "\": " << outcome->failure.detail;
        return;
    }
    int replays = 0;
    const Picks shortest = Shrink(FirstActions(outcome->index + 1),
                                  SameRuleBreaks(all, outcome->failure.rule, settings.separator), &replays);
    const auto again = Replay(Picked(all, shortest), settings.separator, {});
    ADD_FAILURE() << "seed " << settings.seed << " (TARVENIC_RANDOM_SEED=" << settings.seed
                  << " TARVENIC_RANDOM_ACTIONS=" << outcome->index + 1 << "), action #" << outcome->index + 1
                  << " broke the rule \"" << outcome->failure.rule << "\": " << outcome->failure.detail
                  << "\nshortest list that fails the same way (" << shortest.size() << " actions, " << replays
                  << " replays; TARVENIC_RANDOM_PICK=" << Utf8(RangesOf(shortest)) << " replays it):\n"
                  << Utf8(Listing(Picked(all, shortest))) << "which gives: "
                  << (again ? again->failure.detail : std::string("(no failure on this replay)"));
}

// --- Tests --------------------------------------------------------------------------------------

//   TARVENIC_RANDOM_CHILD=1  the run in this process (as the children do), e.g. under a debugger
//   TARVENIC_RANDOM_PICK     only these of the seed's actions, e.g. "0-4,9"
TEST(RandomUse, EveryActionKeepsTheRulesOfTheWindow) {
    const RunSettings settings = SettingsFromEnvironment();
    RecordProperty("seed", std::to_string(settings.seed));
    if (qEnvironmentVariableIsSet("TARVENIC_RANDOM_CHILD")) {
        RunHere(settings);
        return;
    }
    const ChildEnd run = RunChild(settings, std::nullopt);
    if (run.passed) {
        for (const QByteArray& line : run.output.split('\n')) {
            if (line.startsWith("random use:")) std::printf("%s\n", line.constData());
        }
        return;
    }
    std::fwrite(run.output.constData(), 1, static_cast<std::size_t>(run.output.size()), stdout);
    std::fflush(stdout);
    if (!run.diedAt) {
        ADD_FAILURE() << "the run with seed " << settings.seed << " broke a rule: its report is above";
        return;
    }
    int tries = 0;
    const FailsAt dies = [&settings](const Picks& picks) { return RunChild(settings, picks).diedAt; };
    const Picks shortest = Shrink(FirstActions(*run.diedAt + 1), dies, &tries);
    const std::vector<Action> all = ActionMaker(settings.seed).Make(settings.actions);
    ADD_FAILURE() << "seed " << settings.seed << " (TARVENIC_RANDOM_SEED=" << settings.seed
                  << " TARVENIC_RANDOM_ACTIONS=" << *run.diedAt + 1
                  << "): the program died (crash or hang) in action #" << *run.diedAt + 1
                  << "\nshortest list that dies too (" << shortest.size() << " actions, " << tries
                  << " runs; TARVENIC_RANDOM_CHILD=1 TARVENIC_RANDOM_PICK=" << Utf8(RangesOf(shortest))
                  << " replays it):\n"
                  << Utf8(Listing(Picked(all, shortest)));
}

// The shrinker against a planted fault: a rule that breaks as soon as any row leaves its default
// unit. What it returns must still fail, and fail no more once any single action is taken out.
TEST(RandomUse, AFailingRunShrinksToAListWithoutASpareAction) {
    const ExtraRule planted = [](const WindowControls& window) -> std::optional<std::string> {
        for (int row = 1; row <= kRowCount; ++row) {
            if (window.UnitExp(row) != 0) return "row " + std::to_string(row) + " left its default unit";
        }
        return std::nullopt;
    };
    const std::vector<Action> actions = ActionMaker(20260101).Make(400);
    const auto outcome = Replay(actions, U'.', planted);
    ASSERT_TRUE(outcome.has_value());
    ASSERT_EQ(outcome->failure.rule, "planted");

    int replays = 0;
    const std::vector<Action> shortest =
        Picked(actions, Shrink(FirstActions(outcome->index + 1),
                               SameRuleBreaks(actions, "planted", U'.', planted), &replays));
    SCOPED_TRACE(Utf8(Listing(shortest)));
    EXPECT_LT(shortest.size(), outcome->index + 1);
    const auto again = Replay(shortest, U'.', planted);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->failure.rule, "planted");
    for (std::size_t i = 0; i < shortest.size(); ++i) {
        std::vector<Action> without = shortest;
        without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
        const auto outcomeWithout = Replay(without, U'.', planted);
        EXPECT_FALSE(outcomeWithout && outcomeWithout->failure.rule == "planted")
            << "action " << i + 1 << " is spare";
    }
}

Action ClickOn(Kind kind, int target, Qt::Key boxKey = Qt::Key_Return) {
    Action a;
    a.kind = kind;
    a.target = target;
    a.boxKey = boxKey;
    return a;
}
Action Filling(int row, const char* text) {
    Action a;
    a.kind = Kind::Fill;
    a.target = row;
    a.text = QString::fromUtf8(text);
    return a;
}
Action Typing(const char* text) {
    Action a;
    a.kind = Kind::Type;
    a.text = QString::fromUtf8(text);
    return a;
}
Action Pressing(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, Qt::Key boxKey = Qt::Key_Return) {
    Action a;
    a.kind = Kind::Key;
    a.key = key;
    a.modifiers = modifiers;
    a.boxKey = boxKey;
    return a;
}

// A short session through the same driver, with known outcomes: a start, a solve, a unit change,
// a notice answered with Escape, a reset, a solve that fails, and the window closed. It is also
// the session that scripts/memcheck.sh runs under Valgrind, so it keeps to values that need no
// more than double precision (Valgrind computes extended values in doubles).
TEST(RandomUse, AScriptedSessionReachesEachOutcome) {
    Session session(U'.');
    const struct {
        Action action;
        QStringList texts;  // Edit1..4 afterwards; empty: not checked
    } steps[] = {
        {Typing("10"), {"10", "0", "0", "0"}},  // Edit1 starts focused, its "0" selected
        {Pressing(Qt::Key_Tab), {}},
        {Pressing(Qt::Key_Tab), {}},
        {Typing("5"), {}},
        {ClickOn(Kind::ClickButton, 0), {"10", "5", "0.5", "2.5"}},                   // solve
        {Pressing(Qt::Key_Backtab, Qt::ShiftModifier), {}},                           // to ComboBox4
        {Pressing(Qt::Key_Down), {"10", "5", "0.5", "2500"}},                         // W to mW
        {ClickOn(Kind::ClickButton, 0, Qt::Key_Escape), {"10", "5", "0.5", "2500"}},  // notice
        {ClickOn(Kind::ClickButton, 1), {"0", "0", "0", "0"}},                        // reset
        {Filling(1, "-10"), {}},
        {Filling(4, "5"), {}},
        {ClickOn(Kind::ClickButton, 0), {"-10", "0", "0", "5"}},  // the root of -50: an error
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(Utf8(ActionText(step.action)));
        const auto failure = session.Run(step.action);
        ASSERT_FALSE(failure.has_value()) << failure->rule << ": " << failure->detail;
        if (!step.texts.isEmpty()) {
            QStringList texts;
            for (int row = 1; row <= kRowCount; ++row) {
                texts << session.Edit(row)->text();
            }
            EXPECT_EQ(texts, step.texts);
        }
    }
    const Counts& counts = session.Totals();
    EXPECT_EQ(counts.solved, 1);
    EXPECT_EQ(counts.solveBoxes, 2);
    EXPECT_EQ(counts.unitChanges, 1);
    EXPECT_EQ(counts.resets, 1);
    EXPECT_EQ(counts.boxes, 2);
    session.Form().close();
    EXPECT_FALSE(session.Form().isVisible());
}

// --- A megabyte in a field -----------------------------------------------------------------------

double Milliseconds(const QElapsedTimer& clock) { return static_cast<double>(clock.nsecsElapsed()) / 1e6; }

struct LongPaste {
    const char* name;
    LongShape shape;
    bool viaClipboard;
    bool keptAfterLeaving;  // else the field reads "0"
};

void PrintTo(const LongPaste& c, std::ostream* out) { *out << c.name; }

class MegabyteInAField : public WindowTest, public ::testing::WithParamInterface<LongPaste> {};

// Pasted, left and solved: each step ends, no box opens on leaving, and a kept number solves.
TEST_P(MegabyteInAField, IsLeftAndSolvedWithoutABoxOnLeaving) {
    const LongPaste& c = GetParam();
    const QString text = LongText(c.shape, 7, u'.');
    Click(Edit(1));
    Key(Qt::Key_A, Qt::ControlModifier);  // the paste replaces the "0"
    QElapsedTimer clock;
    clock.start();
    if (c.viaClipboard) {
        QGuiApplication::clipboard()->setText(text);
        Key(Qt::Key_V, Qt::ControlModifier);
    } else {
        Edit(1)->setText(text);
    }
    const double pasteMs = Milliseconds(clock);
    const QString held = Edit(1)->text();
    EXPECT_TRUE(text.startsWith(held));
    EXPECT_GT(held.size(), 1000);

    int boxes = 0;
    std::unique_ptr<QObject> watcher(WhenBoxOpens([&boxes](QWidget* box) {
        ++boxes;
        box->close();
    }));
    clock.restart();
    Key(Qt::Key_Tab);
    const double leaveMs = Milliseconds(clock);
    EXPECT_EQ(Edit(1)->text(), c.keptAfterLeaving ? held : QStringLiteral("0"));
    QTest::qWait(20);
    EXPECT_EQ(boxes, 0);
    watcher.reset();

    Type(2, "3");
    QString boxTitle;
    watcher.reset(WhenBoxOpens([&boxTitle](QWidget* box) {  // owned: cancelled if no box opens
        boxTitle = box->windowTitle();
        box->close();
    }));
    clock.restart();
    Click(Button("cmdCalcular"));
    const double solveMs = Milliseconds(clock);
    if (c.keptAfterLeaving) {
        EXPECT_EQ(boxTitle, QString());
        EXPECT_EQ(FieldTexts().mid(0, 4), QStringList({"7.5", "3", "0.4", "1.2"}));
    } else {
        EXPECT_EQ(boxTitle, "Information");  // one value only: the notice
    }
    std::printf("%s: %lld characters held of %lld; paste %.1f ms, leave %.1f ms, solve %.1f ms\n", c.name,
                static_cast<long long>(held.size()), static_cast<long long>(text.size()), pasteMs, leaveMs,
                solveMs);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MegabyteInAField,
                         ::testing::Values(LongPaste{"JunkWithCtrlV", kJunk, true, false},
                                           LongPaste{"DigitsWithCtrlV", kDigits, true, false},
                                           LongPaste{"NumberThenBlanksSet", kNumberThenBlanks, false, true},
                                           LongPaste{"NumberThenBlanksWithCtrlV", kNumberThenBlanks, true,
                                                     true}),
                         [](const auto& test) { return std::string(test.param.name); });

struct LongMessage {
    const char* name;
    QString text;
    bool whole;  // the message quotes the text; else it is the capped message
};

void PrintTo(const LongMessage& c, std::ostream* out) { *out << c.name; }

class LongTextInASolve : public WindowTest, public ::testing::WithParamInterface<LongMessage> {};

// A field whose text is not a number when a solve reads it (written while another control had the
// focus, so no exit ran): the report quotes the text up to the cap and never beyond it.
TEST_P(LongTextInASolve, ReportsAMessageNoLongerThanTheCap) {
    const LongMessage& c = GetParam();
    Type(2, "2");
    Type(3, "3");
    Button("cmdBorrar")->setFocus();
    Edit(1)->setText(c.text);
    const QString held = Edit(1)->text();
    const QStringList before = FieldTexts();

    auto seen = AnswerNextBox(Qt::Key_Escape);
    QElapsedTimer clock;
    clock.start();
    Click(Button("cmdCalcular"));
    const double solveMs = Milliseconds(clock);
    ASSERT_TRUE(seen->has_value());
    const QString message = c.whole ? QStringLiteral("'%1' is not a valid floating point value").arg(held)
                                    : QString::fromUtf8(kLongMessage.data(), kLongMessage.size());
    EXPECT_EQ((*seen)->text, message + u'.');
    EXPECT_LE(static_cast<std::size_t>((*seen)->text.toUcs4().size()), kMaxMessageLength + 1);
    EXPECT_EQ(FieldTexts(), before);
    std::printf("%s: field of %lld characters, solve with its box %.1f ms\n", c.name,
                static_cast<long long>(held.size()), solveMs);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, LongTextInASolve,
    ::testing::Values(LongMessage{"LongestQuoted", QString(4058, u'x'), true},
                      LongMessage{"FirstCapped", QString(4059, u'x'), false},
                      LongMessage{"LongestQuotedTwoByteLetters", QString(4058, QChar(0xf1)), true},
                      LongMessage{"FirstCappedTwoByteLetters", QString(4059, QChar(0xf1)), false},
                      LongMessage{"Megabyte", LongText(kJunk, 9, u'.') + u'x', false}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace tarvenic::testing
