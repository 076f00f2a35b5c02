// The actions of random use: what a user does to the window, as data, so that a run is a list of
// actions that a seed gives back and that can be replayed, shortened and printed.
#pragma once

#include <QString>
#include <Qt>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/units.h"
#include "tests/ui/long_texts.h"

namespace tarvenic::testing {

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
    FillTwoRows,    // each row in turn: a Fill with rowTexts (two numbers, two "0"), then a wheel
                    // notch over its list when rowWheel is +1 or -1; then a click on cmdCalcular
                    // when calculate is set
};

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
    std::array<QString, kQuantityCount> rowTexts;
    std::array<int, kQuantityCount> rowWheel{};
    bool calculate = false;
    Qt::Key boxKey = Qt::Key_Return;  // answers every box the action opens
};

// The first `count` actions of the run of `seed`: a function of the seed alone.
std::vector<Action> MakeActions(std::uint64_t seed, int count);

// One line that says what the action does, e.g. "click Edit2 at x=7   [boxes: Return]".
QString ActionText(const Action& a);

// The actions, numbered from 1, one a line.
QString Listing(const std::vector<Action>& actions);

QString KeyName(Qt::Key key, Qt::KeyboardModifiers modifiers);

// The text in double quotes, with everything that is not printable ASCII written as \x{..}.
QString Quoted(const QString& text);

inline std::string Utf8(const QString& text) { return text.toStdString(); }

}  // namespace tarvenic::testing
