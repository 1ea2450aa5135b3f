#pragma once

#include <QMap>
#include <QPair>
#include <QString>

#include "gametable.h"
#include "progress/progressbook.h"

namespace qvtest {

// A child at the colour game who knows every colour but takes orange for red
// and red for orange whenever both are on show, and otherwise answers right.
// It answers questions questions at the first try (a wrong first answer is
// followed by the right one), and keeps its own count of what it did, to be
// compared with what the program kept.
struct ConfusingChild {
    explicit ConfusingChild(GameTable& table) : table_(table) {}

    // Plays until questions more questions have had their first answer;
    // false when the game stopped asking within two hours of virtual time.
    bool answer(int questions);

    QMap<QString, qv::Tally> asked;
    // (asked, picked) -> how often
    QMap<QPair<QString, QString>, int> mixUps;

private:
    GameTable& table_;
    qsizetype answeredUpTo_ = 0;
};

}  // namespace qvtest
