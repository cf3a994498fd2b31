#include "testenv.h"

#include <boost/filesystem.hpp>

#include "base/logging.h"

namespace qvtest {

std::string dataDir() { return QV_TEST_DATA_DIR; }

std::string artifactDir()
{
    const std::string dir = QV_TEST_ARTIFACT_DIR;
    boost::system::error_code ec;
    boost::filesystem::create_directories(dir, ec);
    return dir;
}

void initTestLogging(const char* argv0) { qrv::initLogging(argv0, qrv::LogTarget::Stderr); }

}  // namespace qvtest
