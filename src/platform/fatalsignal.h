// What is left behind when the program dies of a fatal signal: a short
// report file that the next start offers to send. Nothing else runs in the
// signal handler; collecting logs, asking the user and sending wait for the
// next start, when the program is in a sound state again.
#pragma once

#include <string>

namespace qrv {

// Installs handlers for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT. On
// such a signal the handler writes `header`, then "signal: N" and
// "time: T" lines (T in seconds since 1970) to `reportPath` (created for
// this user only, replacing an older one), with async-signal-safe calls
// alone, and lets the signal end the process as it would have. Arming again
// replaces the path and header. False, and nothing armed, when either is too
// long (4095 bytes for the path, 1023 for the header).
bool armFatalSignalReport(const std::string& reportPath, const std::string& header);

// Puts back the handlers that were there before arming.
void disarmFatalSignalReport();

}  // namespace qrv
