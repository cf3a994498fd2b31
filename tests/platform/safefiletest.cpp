/*
 * Checks the replacing writer and the bounded reader on real files in a temporary folder. Each
 * test looks at the result and also at what is left behind: the file's bytes and permissions, the
 * number of folder entries, the error text and the output string.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/safefile.h"
#include "tempdir.h"

namespace safefiletest {

namespace fs = std::filesystem;

namespace {

std::string contents(const std::string& path)
{
    // Binary mode and the whole stream buffer keep each byte, including zero bytes.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

size_t entries(const std::string& dir)
{
    // Counts direct children only; the iterator skips "." and ".." and does not descend.
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(WriteFileReplacing, ReplacesWholeFileAndKeepsItsPermissions)
{
    qvtest::TempDir tmp;
    const std::string path = tmp.path() + "/settings.dat";

    // The explicit length is needed: five letters, a zero byte and "x" make 7, while a plain
    // literal would end at the zero byte.
    ASSERT_TRUE(qrv::writeFileReplacing(tmp.at("settings.dat"), std::string("first\0x", 7)));
    EXPECT_EQ(contents(path), std::string("first\0x", 7));

    ::chmod(path.c_str(), 0600);
    ASSERT_TRUE(qrv::writeFileReplacing(tmp.at("settings.dat"), "second"));
    EXPECT_EQ(contents(path), "second");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(entries(tmp.path()), 1u);  // no temporary file left behind
}

TEST(WriteFileReplacing, FailureLeavesTheOldStateAndSaysWhy)
{
    qvtest::TempDir tmp;
    std::string error;

    // The folder is missing: nothing can be written.
    EXPECT_FALSE(qrv::writeFileReplacing(tmp.at("missing/settings.dat"), "x", &error));
    EXPECT_NE(error.find("missing/settings.dat"), std::string::npos) << error;

    // A folder stands where the file should go: it is neither replaced nor
    // littered with a temporary file.
    fs::create_directories(tmp.path() + "/settings.dat/inside");
    // Emptied so that the text checked below can only come from the second call.
    error.clear();
    EXPECT_FALSE(qrv::writeFileReplacing(tmp.at("settings.dat"), "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(tmp.path() + "/settings.dat/inside"));
    // The one entry is the folder settings.dat itself; "inside" lies a level deeper and is not
    // counted.
    EXPECT_EQ(entries(tmp.path()), 1u);
}

TEST(ReadFileLimited, ReadsBoundedRegularFilesOnly)
{
    qvtest::TempDir tmp;
    std::ofstream(tmp.path() + "/five") << "12345";
    fs::create_directories(tmp.path() + "/dir");
    ::mkfifo((tmp.path() + "/pipe").c_str(), 0600);

    // The limit is inclusive: five bytes pass with a limit of 5 and are TooLarge with 4.
    struct Case {
        const char* name;
        size_t limit;
        qrv::ReadStatus status;
        const char* text;
    };
    const Case cases[] = {
        {"five", 5, qrv::ReadStatus::Ok, "12345"},  {"five", 4, qrv::ReadStatus::TooLarge, ""},
        {"none", 5, qrv::ReadStatus::NotFound, ""}, {"dir", 5, qrv::ReadStatus::Failed, ""},
        {"pipe", 5, qrv::ReadStatus::Failed, ""},  // never waits for a writer
    };
    for (const Case& c : cases) {
        // Starts with old text to show that a failed read empties the output too.
        std::string out = "stale";
        std::string error;
        EXPECT_EQ(qrv::readFileLimited(tmp.at(c.name), c.limit, out, &error), c.status) << c.name;
        EXPECT_EQ(out, c.text) << c.name;
        EXPECT_EQ(error.empty(), c.status == qrv::ReadStatus::Ok) << c.name;
    }
}

}  // namespace

}  // namespace safefiletest
