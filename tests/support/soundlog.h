#pragma once

#include <QString>

namespace qvtest {

// Tells the running test to expect the sound log's warning that a player
// skipped this file (a sound or tune that could not be played): the test
// fails if it does not come, and it is not printed.
void expectSkipped(const QString& path);

}  // namespace qvtest
