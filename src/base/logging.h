// One place that starts logging for the program and for tests.
#pragma once

#include <string>

namespace qrv {

enum class LogTarget {
    // Log files under the logging library's default names, in the folder
    // given to initLogging (the temporary directory when none is given);
    // WARNING and above are echoed to stderr.
    Files,
    // Everything to stderr, no files (tests).
    Stderr,
};

// Starts glog once; later calls do nothing. Every line carries its source
// file and line.
// `logDir` (for Files) should be a folder of this user's only.
void initLogging(const char* programPath, LogTarget target, const std::string& logDir = {});

}  // namespace qrv
