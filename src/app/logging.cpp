#include "logging.h"

namespace qv {

Q_LOGGING_CATEGORY(lcProgram, "quorvel", QtWarningMsg)

}  // namespace qv
