// One place that starts logging for the program and for tests.
#pragma once

namespace qrv {

enum class LogTarget {
    // Log files in the temporary directory under the logging library's
    // default names; WARNING and above are echoed to stderr.
    Files,
    // Everything to stderr, no files (tests).
    Stderr,
};

// Starts glog once; later calls do nothing. Every line carries its source
// file and line.
void initLogging(const char* programPath, LogTarget target);

}  // namespace qrv
