#include "base/logging.h"

#include <atomic>

#include <glog/logging.h>
#include <wx/filename.h>

namespace qrv {

void initLogging(const char* programPath, LogTarget target)
{
    static std::atomic<bool> started{false};
    if (started.exchange(true))
        return;

    if (target == LogTarget::Stderr) {
        FLAGS_logtostderr = true;
    } else {
        FLAGS_logtostderr = false;
        FLAGS_log_dir = wxFileName::GetTempDir().ToStdString(wxConvUTF8);
        FLAGS_stderrthreshold = google::GLOG_WARNING;
    }
    google::InitGoogleLogging(programPath ? programPath : "quorvia");
}

}  // namespace qrv
