#pragma once

namespace qv {

// SIGTERM, SIGINT and SIGHUP (the session ending, `kill`, Ctrl+C) quit the
// application's event loop instead of ending the process on the spot, so that
// what aboutToQuit saves is saved. Call once the application exists.
void quitOnTerminationSignals();

}  // namespace qv
