/*
 * Sets glog's destination flags and then initialises the library, at most once per process however
 * often it is called.
 */
#include "base/logging.h"

#include <atomic>

#include <glog/logging.h>
#include <wx/filename.h>

namespace qrv {

void initLogging(const char* programPath, LogTarget target, const std::string& logDir)
{
    // The atomic exchange lets one caller through even when threads race.
    static std::atomic<bool> started{false};
    if (started.exchange(true))
        return;

    if (target == LogTarget::Stderr) {
        FLAGS_logtostderr = true;
    } else {
        FLAGS_logtostderr = false;
        FLAGS_log_dir = logDir.empty() ? wxFileName::GetTempDir().ToStdString(wxConvUTF8) : logDir;
        FLAGS_stderrthreshold = google::GLOG_WARNING;
    }
    google::InitGoogleLogging(programPath ? programPath : "quorvia");
}

}  // namespace qrv
