/*
 * Supplies the test programs' folders and logging, and turns the library's assertions into test
 * failures from failOnLibraryAsserts until testsResult removes the handler.
 */
#include "testenv.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <wx/debug.h>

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

void failOnLibraryAsserts()
{
    wxSetAssertHandler([](const wxString& file, int line, const wxString& function,
                          const wxString& condition, const wxString& message) {
        // The failure is reported at the assertion's own file and line, not at this handler's.
        ADD_FAILURE_AT(file.utf8_str().data(), line)
            << "the library's assertion \"" << condition.utf8_string() << "\" failed in "
            << function.utf8_string() << "(): " << message.utf8_string();
    });
}

int testsResult(int ran)
{
    wxSetAssertHandler(nullptr);
    // This groups as (ran != 0 || Failed()) ? 1 : 0, so a nonzero `ran` becomes 1.
    return ran != 0 || ::testing::UnitTest::GetInstance()->Failed() ? 1 : 0;
}

}  // namespace qvtest
