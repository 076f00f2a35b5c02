/*
 * Drives one window with synthetic mouse, key and wheel input and judges it after each action. Run
 * saves the rows, performs the action, handles the queued events and checks the standing rules.
 * The solve, reset and unit-change checks run earlier, from the window's own signals while the
 * action is still being performed, and compare what is shown with the state saved by Remember or
 * at a button's press. An event filter sees boxes open, and zero timers answer them. Broken rules
 * go to Fail, and Run returns the first.
 */
#include "tests/ui/random_use/session.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/arithmetic.h"
#include "core/calculator.h"
#include "core/errors.h"
#include "core/number_text.h"
#include "core/solve.h"

namespace tarvenic::testing {

namespace {

const QString kTitle = QStringLiteral("Tarvenic 1.0");

bool Parses(const QString& text, DecimalSeparator separator) {
    return TryParseNumber(Utf8(text), separator).has_value();
}

// A session of the core on its own, its row of `quantity` counting in 10^exponent.
Calculator CountingIn(DecimalSeparator separator, Quantity quantity, int exponent) {
    Calculator calculator;
    calculator.SetDecimalSeparator(separator);
    // The unit is reached as a user reaches it, by choosing the item with that exponent; the
    // number is "0" because zero is zero in any unit. If no item matches, the calculator keeps the
    // unit it started with.
    for (std::size_t item = 0; item < kUnitsPerList; ++item) {
        if (ItemExponent(quantity, item) == exponent) calculator.UnitChosen(quantity, item, "0");
    }
    return calculator;
}

}  // namespace

Session::Session(char32_t separator, ExtraRule extra) : extra_(std::move(extra)) {
    form = std::make_unique<MainWindow>(kTitle);
    SetDecimalSeparator(separator);
    form->show();
    // A constructor cannot return a failure, so it waits in failure_ until the first Run returns
    // it, ahead of anything that action breaks.
    if (!QTest::qWaitForWindowExposed(form.get())) Fail("start", "the window was not exposed");
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) Fail("start", "the window did not become active");
    qApp->installEventFilter(this);
    // The banners turn a hundred times faster, in their 4 : 5 rhythm, so a short run sees them turn.
    form->findChild<QTimer*>(QStringLiteral("Timer1"))->setInterval(40);
    form->findChild<QTimer*>(QStringLiteral("Timer2"))->setInterval(50);

    // activated is sent for a user's choice, even of the item already shown, and not when code
    // sets the index, so items the window selects itself do not start this check.
    for (int row = 1; row <= kRows; ++row) {
        connect(List(row), &QComboBox::activated, this,
                [this, row](int index) { CheckUnitChange(row, index); });
    }
    for (QPushButton* button : {Button("cmdCalcular"), Button("cmdBorrar")}) {
        // pressed comes before clicked, so this keeps the texts and the box count from just before
        // the command, for CheckSolve and CheckReset to compare with.
        connect(button, &QPushButton::pressed, this, [this] {
            atPress_ = FieldTexts();
            boxesAtPress_ = counts_.boxes;
        });
    }
    // Qt calls slots in the order they were connected, so these checks run after the handlers the
    // window connected while it was being built and see the finished result.
    connect(Button("cmdCalcular"), &QPushButton::clicked, this, [this] { CheckSolve(); });
    connect(Button("cmdBorrar"), &QPushButton::clicked, this, [this] { CheckReset(); });
    // Only the rows are taken again here. The box count stays that of the last Remember, so a box
    // opened since then still counts in CheckUnitChange.
    connect(qApp, &QApplication::focusChanged, this, [this] { RememberRows(); });
    Remember();
}

Session::~Session() {
    // The filter and the connections go first: destroying the window can move the focus, and
    // RememberRows would then read fields of a window that is going away. The last step frees what
    // waits in deleteLater, so that it does not pile up over many sessions.
    qApp->removeEventFilter(this);
    QObject::disconnect(qApp, nullptr, this, nullptr);
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::optional<Failure> Session::Run(const Action& a) {
    boxKey_ = a.boxKey;
    Remember();
    Perform(a);
    QCoreApplication::processEvents();
    // processEvents leaves DeferredDelete events waiting, so without this the objects given to
    // deleteLater would add up over a long run. They are sent at actions 64, 128 and so on.
    if (++actionsRun_ % 64 == 0) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CheckRules();
    std::optional<Failure> failure;
    // The swap also empties failure_, so the next action starts without an old failure.
    std::swap(failure, failure_);
    return failure;
}

void Session::Fail(std::string rule, std::string detail) {
    // One fault often breaks several rules: a box left open also keeps the window from being
    // active. Only the first is kept, as the one nearest the cause.
    if (!failure_) failure_ = Failure{std::move(rule), std::move(detail)};
}

void Session::RememberRows() {
    for (int row = 1; row <= kRows; ++row) rows_[row - 1] = {Edit(row)->text(), UnitExponentOf(row)};
}

void Session::Remember() {
    RememberRows();
    boxesAtRemember_ = counts_.boxes;
}

void Session::Click(QWidget* widget, QPoint at) {
    QWidget* top = widget->window();
    // The click goes to the top-level window, not straight to the widget, so Qt routes it like a
    // real one, with popups and focus changes taking part. The point is therefore mapped from the
    // widget to its window.
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, widget->mapTo(top, at));
}

bool Session::KeyboardTaken() {
    const auto taken = [] {
        return QApplication::activePopupWidget() || QGuiApplication::focusWindow() ||
               QApplication::focusWidget() || QApplication::activeWindow();
    };
    // Events are handled only when nothing takes the keys, so normal typing runs no extra event
    // handling between two keys.
    if (!taken()) QCoreApplication::processEvents();
    if (taken()) return true;
    Fail("keyboard", "no window takes the keys");
    return false;
}

void Session::Press(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    if (!KeyboardTaken()) return;
    QString typed = text;
    // A null text means that the caller named only a key, so its character is looked up. Type
    // passes the character itself, which is sent unchanged.
    if (typed.isNull()) {
        if (const char ascii = QTest::keyToAscii(key)) typed = QChar::fromLatin1(ascii);
    }
    QTest::sendKeyEvent(QTest::Click, static_cast<QWidget*>(nullptr), key, typed, modifiers);
}

Qt::Key Session::KeyFor(char32_t c) {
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
    // A letter is named by its capital: 'a' (0x61) gives 0x41, Key_A. The capital of 0xff is
    // U+0178, outside Latin-1, so that character keeps its own code. Characters above 0xff have no
    // key here; Press still delivers them as text.
    if (c <= 0xff) {
        const QChar upper = QChar(c).toUpper();
        return static_cast<Qt::Key>(upper.unicode() <= 0xff ? upper.unicode() : c);
    }
    return Qt::Key_unknown;
}

void Session::Paste(const QString& text, bool viaClipboard) {
    // Ctrl+V inserts at the cursor or over the selection, while setText replaces the whole field.
    // Without the clipboard, nothing happens unless a field of this window has the focus.
    if (viaClipboard) {
        QGuiApplication::clipboard()->setText(text);
        Press(Qt::Key_V, Qt::ControlModifier);
    } else if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
               field && form->isAncestorOf(field)) {
        field->setText(text);
    }
}

void Session::Perform(const Action& a) {
    switch (a.kind) {
        case Kind::ClickField:
            Click(Edit(a.target), QPoint(a.x, 10));
            break;
        case Kind::ClickList:
            Click(List(a.target), List(a.target)->rect().center());
            break;
        case Kind::ClickButton:
            ClickButton(a.target == 0 ? "cmdCalcular" : "cmdBorrar");
            break;
        case Kind::ClickListItem:
            // With no list open, or too few items in it, the action does nothing. So a run can
            // still be replayed after shrinking has dropped the click that opened the list.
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
            Fill(a.target, a.x, a.text);
            break;
        case Kind::Type:
            if (a.selectAll) Press(Qt::Key_A, Qt::ControlModifier);
            Type(a.text);
            break;
        case Kind::Paste:
            Paste(a.text, a.viaClipboard);
            break;
        case Kind::PasteLong: {
            const char32_t separator = form->Separator().Character();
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
        // This one action can change a unit in each row and then solve. Run remembers the state
        // only once, at the start, so the Remember that ends each check gives the next step its
        // starting rows and box count.
        case Kind::FillTwoRows:
            ++counts_.twoRowFills;
            // Each step is handled, as between two actions, before the next: a box that one
            // closed re-activates the window by a queued event.
            for (int row = 1; row <= kRows; ++row) {
                const auto i = static_cast<std::size_t>(row - 1);
                Fill(row, a.x, a.rowTexts[i]);
                QCoreApplication::processEvents();
                if (a.rowWheel[i] != 0) {
                    // A list changes its unit on the wheel only with the keyboard focus: Tab to it.
                    Press(Qt::Key_Tab, {});
                    QCoreApplication::processEvents();
                    Wheel(row, a.rowWheel[i]);
                }
                QCoreApplication::processEvents();
            }
            if (a.calculate) ClickButton("cmdCalcular");
            break;
    }
}

void Session::ClickButton(const char* name) {
    QPushButton* button = Button(name);
    Click(button, button->rect().center());
}

// Click into the field, select all, type.
void Session::Fill(int row, int x, const QString& text) {
    Click(Edit(row), QPoint(x, 10));
    Press(Qt::Key_A, Qt::ControlModifier);
    Type(text);
}

// One key per character, to whatever has the keyboard.
void Session::Type(const QString& text) {
    // Going through UCS-4 sends a character outside the basic plane as one key press, not as two
    // surrogate halves.
    for (const char32_t c : text.toUcs4()) Press(KeyFor(c), {}, QString::fromUcs4(&c, 1));
}

void Session::Wheel(int row, int direction) {
    QWidget* target = List(row);
    if (QWidget* popup = QApplication::activePopupWidget()) {
        auto* view = popup->findChild<QAbstractItemView*>();
        target = view ? view->viewport() : popup;
    }
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    // Qt counts 120 units to a wheel notch, so a direction of -1 sends -120, one notch down.
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120 * direction), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(target, &wheel);
}

bool Session::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow()) {
            ++counts_.boxes;
            // The filter sees the Show event before the dialog does, so the answer waits for the
            // next turn of the event loop, which a modal box runs itself. The QPointer becomes
            // null if the box is deleted before then.
            QTimer::singleShot(0, this, [this, box = QPointer<QDialog>(dialog)] { Answer(box, 0); });
        }
    }
    return QObject::eventFilter(watched, event);
}

void Session::Answer(const QPointer<QDialog>& box, int attempt) {
    // The box may have closed or been deleted since the timer was set, and again after the key
    // below, so both places test for it.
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
    // The key is sent once, at attempt 0; attempts 1 and 2 only give the box more turns of the
    // event loop to close. After that it counts as stuck and is closed by force, since its own
    // event loop would otherwise keep Perform from returning.
    if (attempt < 2) {
        QTimer::singleShot(0, this, [this, box, attempt] { Answer(box, attempt + 1); });
        return;
    }
    Fail("box", Utf8(QStringLiteral("the box \"%1\" stayed open after %2")
                         .arg(box->windowTitle(), KeyName(boxKey_, {}))));
    box->done(QDialog::Rejected);
}

void Session::CheckSolve() {
    // The exchange empties atPress_, so each snapshot serves one click, and a click without a
    // recorded press is not judged.
    if (!atPress_) return;
    const QStringList before = *std::exchange(atPress_, std::nullopt);
    const long boxes = counts_.boxes - boxesAtPress_;
    const QStringList after = FieldTexts();
    if (boxes == 0) {
        ++counts_.solved;
        for (int row = 1; row <= kRows; ++row) {
            // Parses must come first, because ParseNumber throws on text it cannot read.
            const QString& text = after[row - 1];
            // Solve writes what FormatNumber wrote: a number that reads back as itself.
            if (!Parses(text, form->Separator()) ||
                QString::fromStdString(
                    FormatNumber(ParseNumber(Utf8(text), form->Separator()), form->Separator())) != text) {
                Fail("solve",
                     Utf8(QStringLiteral("a solve wrote %1 into Edit%2").arg(Quoted(text)).arg(row)));
            }
        }
        // Indexes 0 to 3 of FieldTexts are the rows; index 4 is the formula line.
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

void Session::CheckOhmsLaw(const QStringList& before, const QStringList& after) {
    auto inBaseUnits = [this](const QStringList& texts) {
        std::array<Extended, kRows> values{};
        for (int row = 1; row <= kRows; ++row) {
            try {
                // Scaling to exponent 0 makes rows in different units comparable: 2.2 in a row
                // that counts in 10^3 becomes 2200. Both lists use the units the rows have now,
                // after the solve.
                values[row - 1] =
                    Rescale(ParseNumber(Utf8(texts[row - 1]), form->Separator()), UnitExponentOf(row), 0);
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
            // 2^-3986 and 2^3986, about 1e-1200 and 1e1200: by their bits, as a long double of 64
            // bits (32-bit ARM) cannot hold them.
            constexpr std::uint64_t kOne = std::uint64_t{1} << 63;
            constexpr Extended kTiny = Extended::FromBits(Extended::kExponentBias - 3986, kOne);
            constexpr Extended kHuge = Extended::FromBits(Extended::kExponentBias + 3986, kOne);
            // The test is negated so that a NaN, which fails both comparisons, ends the check too.
            // Zero is let through, as a row left for the solve to fill holds it.
            if (v != 0 && !(Abs(v) > kTiny && Abs(v) < kHuge)) return;
        }
    }
    ++counts_.ohmsLawChecks;
    const auto close = [](Extended a, Extended b) {
        // Rounding to nine digits shifts a value by at most 5e-9 of itself and a product of two by
        // about 1e-8, well within 1e-7. The comparison is <= so that two zeros count as close.
        return Abs(ieee::Subtract(a, b)) <= ieee::Multiply(1e-7L, std::max(Abs(a), Abs(b)));
    };
    const auto [r, e, i, w] = shown;
    std::string broken;
    // For example, a row order of 4, 2, 0.5, 1 holds: 0.5 times 4 is 2, and 2 times 0.5 is 1.
    if (!close(Abs(e), Abs(ieee::Multiply(i, r)))) broken = "|E| is not |I R|";
    if (!close(Abs(w), Abs(ieee::Multiply(e, i)))) broken = "|W| is not |E I|";
    for (int row = 1; row <= kRows; ++row) {
        // A row that held zero may be filled in by the solve, so only nonzero rows must keep their
        // value.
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

void Session::CheckReset() {
    if (!atPress_) return;
    const QStringList before = *std::exchange(atPress_, std::nullopt);
    ++counts_.resets;
    const QStringList after = FieldTexts();
    // The expected texts and units come from a cleared Calculator, so this check need not change
    // when the core's starting values do.
    Calculator cleared;
    cleared.ClearValues();
    for (int row = 1; row <= kRows; ++row) {
        const QuantityRow& expected = cleared.Row(QuantityOfRow(row));
        if (Utf8(after[row - 1]) != expected.text || UnitExponentOf(row) != expected.unitExponent ||
            List(row)->currentIndex() != static_cast<int>(expected.unit)) {
            Fail("reset", "row " + std::to_string(row) + " was not reset");
        }
    }
    if (after[4] != before[4]) Fail("reset", "the reset changed the formula line");
    Remember();
}

void Session::CheckUnitChange(int row, int index) {
    const RowState before = rows_[row - 1];
    const long boxes = counts_.boxes - boxesAtRemember_;
    // The oracle starts in the row's old unit and gets the same choice and text as the window. Its
    // row is then the expected state whether it converted or refused: 1500 at 10^0 moved to 10^3
    // has the value 1.5.
    Calculator oracle = CountingIn(form->Separator(), QuantityOfRow(row), before.exp);
    const bool refused =
        oracle.UnitChosen(QuantityOfRow(row), static_cast<std::size_t>(index), Utf8(before.text)).kind ==
        OutcomeKind::Error;
    const QuantityRow& expected = oracle.Row(QuantityOfRow(row));
    const QString shown = Edit(row)->text();
    const QString what =
        QStringLiteral("row %1 from %2 x10^%3 to item %4: shows %5 x10^%6 item %7 after %8 box(es)")
            .arg(row)
            .arg(Quoted(before.text.left(60)))
            .arg(before.exp)
            .arg(index + 1)
            .arg(Quoted(shown.left(60)))
            .arg(UnitExponentOf(row))
            .arg(List(row)->currentIndex() + 1)
            .arg(boxes);
    ++(refused ? counts_.unitChangeErrors : counts_.unitChanges);
    // The number of boxes is part of the rule: exactly one when the core refuses the change, none
    // when it converts.
    if (Utf8(shown) != expected.text || UnitExponentOf(row) != expected.unitExponent ||
        List(row)->currentIndex() != static_cast<int>(expected.unit) || boxes != (refused ? 1 : 0)) {
        Fail("unit change", Utf8(what));
    }
    Remember();
}

void Session::CheckRules() {
    // The box is closed as well as reported, so that it does not block the window for the next
    // action.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        Fail("box", "a box is still open: " + Utf8(modal->windowTitle()));
        modal->close();
    }
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog*>(top) && top->isVisible()) Fail("box", "a box is still shown");
    }
    if (QApplication::activeWindow() != form.get())
        Fail("active", "the window is not active after the action");

    // isVisibleTo asks whether the label would show if the window did, so the state of the window
    // itself does not matter. Equal answers for a pair mean both or neither.
    const auto shown = [this](const char* name) { return Label(name)->isVisibleTo(form.get()); };
    if (shown("Image3") == shown("Image4")) Fail("banner", "the upper banner pair shows both or neither");
    if (shown("Image1") == shown("Image6")) Fail("banner", "the lower banner pair shows both or neither");

    const QWidget* editing = form->focusWidget();
    for (int row = 1; row <= kRows; ++row) {
        QLineEdit* field = Edit(row);
        // The field being edited is exempt, since it may hold a half-typed number; the others must
        // read as numbers once left.
        if (field != editing && !Parses(field->text(), form->Separator())) {
            Fail("left field", Utf8(QStringLiteral("Edit%1 was left holding %2")
                                        .arg(row)
                                        .arg(Quoted(field->text().left(80)))));
        }
        const QComboBox* list = List(row);
        const int index = list->currentIndex();
        if (index < 0 || UnitExponent(Utf8(list->itemText(index))) != UnitExponentOf(row)) {
            Fail("unit list", Utf8(QStringLiteral("ComboBox%1 shows item %2 while the row counts in x10^%3")
                                       .arg(row)
                                       .arg(index + 1)
                                       .arg(UnitExponentOf(row))));
        }
    }
    // The extra rule comes last, so a rule of the window broken by the same action is reported in
    // its place.
    if (extra_) {
        if (auto broken = extra_(*this)) Fail("planted", *broken);
    }
}

}  // namespace tarvenic::testing
