#pragma once

#include <QLoggingCategory>

namespace qv {

// The sound log: what each player is told (debug) and each sound or tune a
// player skipped because it could not be played (warnings, with the file).
Q_DECLARE_LOGGING_CATEGORY(lcSound)

}  // namespace qv
