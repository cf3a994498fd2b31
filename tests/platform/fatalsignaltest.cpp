// The fatal-signal report: the process still dies of its signal, and the
// report file it leaves names the signal behind the prepared header.
#include <csignal>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/fatalsignal.h"
#include "tempdir.h"

namespace fatalsignaltest {

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void crash(const std::string& path, int signal)
{
    qrv::armFatalSignalReport(path, "Quorvia Project Manager 1.2.3.4\n");
#ifndef __SANITIZE_ADDRESS__
    // A real invalid store, as a crash makes it. Under the sanitizers the
    // store is reported (and the process ended) by them before any signal,
    // so there the signal is raised as it would arrive.
    if (signal == SIGSEGV) {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }
#endif
    std::raise(signal);
}

}  // namespace

TEST(FatalSignalDeathTest, LeavesAReportAndDiesOfTheSignal)
{
    for (const int signal : {SIGSEGV, SIGABRT, SIGFPE}) {
        SCOPED_TRACE(signal);
        qvtest::TempDir dir;
        const std::string path = dir.path() + "/crash-report.txt";
        EXPECT_EXIT(crash(path, signal), testing::KilledBySignal(signal), "");

        const std::string report = readFile(path);
        const std::string expected =
            "Quorvia Project Manager 1.2.3.4\nsignal: " + std::to_string(signal) + "\ntime: ";
        EXPECT_EQ(report.substr(0, expected.size()), expected);
        EXPECT_EQ(report.back(), '\n');
        struct stat status {};
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u);
    }
}

TEST(FatalSignal, RefusesWhatItCannotHold)
{
    EXPECT_FALSE(qrv::armFatalSignalReport("", "header"));
    EXPECT_FALSE(qrv::armFatalSignalReport(std::string(5000, 'a'), "header"));
    EXPECT_FALSE(qrv::armFatalSignalReport("/tmp/x", std::string(2000, 'h')));
    qrv::disarmFatalSignalReport();
}

}  // namespace fatalsignaltest
