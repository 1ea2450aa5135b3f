#pragma once

#include <QLoggingCategory>

namespace qv {

// The program's own log: steps that failed and were skipped, with what
// failed. Sounds have their own category, "quorvel.sound".
Q_DECLARE_LOGGING_CATEGORY(lcProgram)

}  // namespace qv
