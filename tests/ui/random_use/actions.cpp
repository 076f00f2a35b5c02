/*
 * Turns a seed into a list of actions and actions into lines of text. MakeActions lets one
 * ActionMaker draw the actions one after another from a single generator, so each draw shifts all
 * that follow: adding, removing or reordering a draw changes the later actions of existing seeds.
 * The count takes no part in the drawing, which makes a shorter run a prefix of a longer one. On
 * the printing side, Listing numbers the lines of ActionText, which reads the fields that the
 * generator filled for that kind of action.
 */
#include "tests/ui/random_use/actions.h"

#include <QKeySequence>
#include <QStringList>
#include <iterator>
#include <random>
#include <utility>

namespace tarvenic::testing {

namespace {

// Draws the actions of a run from one generator, so that a seed and a count give the run back.
class ActionMaker {
public:
    explicit ActionMaker(std::uint64_t seed) : rng_(seed) {}

    std::vector<Action> Make(int count) {
        std::vector<Action> actions;
        actions.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) actions.push_back(Next());
        return actions;
    }

    // Gives 0 to n - 1; n must be positive, since zero would divide by zero. The standard fixes
    // the output of mt19937_64 but not that of its distributions, so a plain remainder gives the
    // same actions with every standard library.
    int Below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }

private:
    Action Next() {
        Action a;
        static const Qt::Key boxKeys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape};
        // Drawn for every action before its kind is known, because a box may open after any of
        // them.
        a.boxKey = boxKeys[Below(3)];
        // One action in ten fills two rows; the roll below shares out the other nine.
        if (Below(10) == 0) {
            FillTwoRows(a);
            return a;
        }
        // The limits are cumulative, so the chance of a kind is its limit less the one before:
        // PasteLong has 450 to 452, three in a thousand, or about 13 in a run of 5000 actions.
        // Widening one kind means moving every later limit.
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
            // Of ten picks, 0 to 3 give a zero, 4 to 8 an ordinary number and 9 a huge one.
            a.text = pick < 4 ? QStringLiteral("0") : pick < 9 ? NumberLike() : Huge();
        } else if (roll < 410) {
            a.kind = Kind::Type;
            const int pick = Below(12);
            a.text = pick < 2 ? QStringLiteral("0") : pick < 9 ? NumberLike() : Junk(1 + Below(8));
            // The draw is skipped when pick is below 2, so a zero uses one number less from the
            // generator.
            a.selectAll = pick < 2 || Below(2) == 0;  // a zero mostly clears a value
        } else if (roll < 450) {
            a.kind = Kind::Paste;
            a.viaClipboard = Below(2) == 0;
            // The junk has 0 to 39 characters, so an empty paste occurs too.
            a.text = Below(2) == 0 ? NumberLike() : Junk(Below(40));
        } else if (roll < 453) {
            a.kind = Kind::PasteLong;
            a.viaClipboard = Below(2) == 0;
            // kShapes is the count of the shapes, so the remainder can't reach it and the cast
            // gives a real shape.
            a.longShape = static_cast<LongShape>(Below(kShapes));
            // Only the seed is kept, the low 32 bits of the draw, so that the action stays small
            // and the megabyte can be made again from it.
            a.longSeed = static_cast<std::uint32_t>(rng_());
        } else if (roll < 570) {
            a.kind = Kind::Key;
            const bool back = Below(3) == 0;
            // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so the two are set
            // together.
            a.key = back ? Qt::Key_Backtab : Qt::Key_Tab;
            a.modifiers = back ? Qt::ShiftModifier : Qt::NoModifier;
        } else if (roll < 710) {
            a.kind = Kind::Key;
            // Up and Down stand here twice, which gives each a chance of one in four and the other
            // keys one in eight.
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
            // Items count from 0, unlike the rows, which count from 1.
            a.target = Below(4);
        } else if (roll < 890) {
            a.kind = Kind::Wheel;
            a.target = 1 + Below(4);
            // For the wheel, x holds the direction and not a place in the field.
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

    // Two rows of four, picked at random, get numbers and the other two "0", so that most of these
    // actions end in a solve. One number in eight lies near the top of the range, and is then most
    // often moved to a smaller unit, which overflows; other rows change their unit now and then.
    void FillTwoRows(Action& a) {
        a.kind = Kind::FillTwoRows;
        a.x = 2 + Below(116);
        const auto rows = static_cast<int>(kQuantityCount);
        const int first = Below(rows);
        // Draws among the remaining rows and steps over the first, so the two always differ and
        // each pair is equally likely. With first = 1, the draws 0, 1 and 2 give the rows 0, 2 and
        // 3.
        int second = Below(rows - 1);
        if (second >= first) ++second;
        for (std::size_t i = 0; i < kQuantityCount; ++i) {
            const bool given = static_cast<int>(i) == first || static_cast<int>(i) == second;
            // The test of given comes first, so a row that gets "0" makes no draw here and is
            // never huge.
            const bool huge = given && Below(8) == 0;
            a.rowTexts[i] = given ? SolvableNumber(huge) : QStringLiteral("0");
            if (huge) {
                a.rowWheel[i] = Below(4) != 0 ? -1 : 0;  // the next unit down is a thousand times smaller
            } else {
                // Two rows in three keep their unit; the rest split evenly, one in six up and one
                // in six down.
                a.rowWheel[i] = Below(3) != 0 ? 0 : Below(2) != 0 ? 1 : -1;
            }
        }
        a.calculate = Below(4) != 0;
    }

    // A non-zero number that reads in either decimal separator: one to four digits, a sign now and
    // then and mostly a small exponent; a huge one is within a factor of ten thousand of the
    // largest extended value, where a move to a smaller unit or a product overflows.
    QString SolvableNumber(bool huge) {
        QString s = Below(6) == 0 ? QStringLiteral("-") : QString();
        // Starting at 1 keeps the value from being zero, which would make the row count as one not
        // given.
        s += QString::number(1 + Below(9999));
        if (huge) {
            // The exponent runs from 4925 to 4928. The largest result, 9999E4928, is 9.999E4931
            // and still below the top of the extended range, about 1.19E4932.
            s += QStringLiteral("E%1").arg(4925 + Below(4));
        } else if (Below(2) == 0) {
            // Exponents from -9 to 9.
            s += QStringLiteral("E%1").arg(Below(19) - 9);
        }
        return s;
    }

    // Mostly numbers, in either separator, with blanks, signs and exponents; now and then too big.
    QString NumberLike() {
        QString s;
        if (Below(6) == 0) s += QString(1 + Below(3), u' ');
        if (Below(4) == 0) s += Below(2) ? u'-' : u'+';
        // One text in five has no digits before the separator, so results such as ".5", "E7", a
        // lone sign or an empty text turn up and test the reading of incomplete numbers.
        const int digits = Below(5) == 0 ? 0 : 1 + Below(6);
        for (int i = 0; i < digits; ++i)
            s += QChar(static_cast<char16_t>((i == 0 ? u'1' : u'0') + Below(i == 0 ? 9 : 10)));
        if (Below(3) == 0) {
            // The separator is drawn without regard to the one the window uses, so some texts have
            // the wrong one. Up to three decimals follow, and with none the text can end in the
            // separator, as in "12.".
            s += Below(4) ? u'.' : u',';
            for (int i = Below(4); i > 0; --i) s += QChar(u'0' + Below(10));
        }
        // The exponent near the top allows for the digits already written: with three digits it is
        // 4927 to 4929, and 999E4929 is 9.99E4931, still within the range. The other large ones
        // are drawn from 0 to 4999 and can lie beyond it.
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
        // Chained calls are evaluated from left to right since C++17, so the draws keep this
        // order. The draws 3, 1, 7 and 1 give "4.7E4929".
        return QStringLiteral("%1%2%3E%4")
            .arg(1 + Below(9))
            .arg(Below(2) ? QStringLiteral(".") : QString())
            .arg(Below(100))
            .arg(4928 + Below(3));
    }

    QString Junk(int length) {
        // Holds whole code points, as the last one lies outside the 16-bit range and takes two
        // QChars. The length passed in therefore counts code points, and size() of the result can
        // be larger.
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

    // The only state of the class; its position in the sequence decides everything still to be
    // drawn.
    std::mt19937_64 rng_;
};

}  // namespace

std::vector<Action> MakeActions(std::uint64_t seed, int count) { return ActionMaker(seed).Make(count); }

// Key_Backtab takes a fixed name whatever the modifiers; other keys take the portable text of
// QKeySequence, such as "Ctrl+A".
QString KeyName(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_Backtab) modifiers &= ~Qt::ShiftModifier;  // "Shift+Backtab" reads oddly
    QString name = QKeySequence(key | modifiers).toString();
    if (key == Qt::Key_Backtab) name = QStringLiteral("Shift+Tab");
    return name;
}

QString Quoted(const QString& text) {
    QString out = QStringLiteral("\"");
    // Goes by code points, so a surrogate pair becomes one escape: U+1F600 gives \x{1f600}. The
    // quote and the backslash are escaped as well, as \x{22} and \x{5c}, so an escape can't be
    // confused with typed text.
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
    // Indexed by target, which must be 0 or 1 for a ClickButton.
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
            // The text goes in with the last arg(), as a later one would take a "%1" inside it for
            // a place to fill.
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
            // kShapeNames has kShapes entries, so longShape must be one of the real shapes.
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
        case Kind::FillTwoRows: {
            QStringList rows;
            for (std::size_t i = 0; i < a.rowTexts.size(); ++i) {
                QString row = QStringLiteral("Edit%1 %2").arg(i + 1).arg(Quoted(a.rowTexts[i]));
                // Zero means no notch, and the line then leaves out the Tab and the wheel.
                if (a.rowWheel[i] != 0) {
                    row += QStringLiteral(", Tab and wheel %1 over ComboBox%2")
                               .arg(a.rowWheel[i] > 0 ? "up" : "down")
                               .arg(i + 1);
                }
                rows << row;
            }
            s = QStringLiteral("fill at x=%1: %2").arg(a.x).arg(rows.join(QStringLiteral(", ")));
            if (a.calculate) s += QStringLiteral("; click cmdCalcular");
            break;
        }
    }
    return s + QStringLiteral("   [boxes: %1]").arg(KeyName(a.boxKey, {}));
}

QString Listing(const std::vector<Action>& actions) {
    QString text;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        text += QStringLiteral("  %1. %2\n").arg(i + 1, 3).arg(ActionText(actions[i]));
    }
    return text;
}

}  // namespace tarvenic::testing
