/*
 * Runs the program's path, registry-key, environment and version code against throwaway folders.
 * Most tests fill a PlatformRoots with paths below a TempDir, hand it to settlePaths or a narrower
 * function, and compare the returned paths with the files on disk and, in some, the captured log.
 * State passes from one call to the next through the configuration home: a mark or path written by
 * one ApplicationKey is read by the next. SystemRoots instead changes the process environment,
 * which ScopedEnv puts back. The wxWidgets library is initialised once around the whole run.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/regex.h>

#include "logcapture.h"
#include "platform/installation.h"
#include "platform/paths.h"
#include "platform/registrykey.h"
#include "platform/roots.h"
#include "platform/version.h"
#include "tempdir.h"

namespace platformtest {

namespace fs = std::filesystem;

namespace {

// wxStandardPaths and the configuration classes expect an initialised
// library; no window is ever made.
class WxBase : public ::testing::Environment {
public:
    // The library stays initialised for as long as this object lives, so it is made here and
    // dropped in TearDown, after the last test.
    void SetUp() override { init_ = std::make_unique<wxInitializer>(); }
    void TearDown() override { init_.reset(); }

private:
    std::unique_ptr<wxInitializer> init_;
};
// Registration has to happen before the tests start, hence the namespace-scope initialiser.
// googletest takes ownership of the environment, so nothing here may delete it.
const auto* const kWxBase = ::testing::AddGlobalTestEnvironment(new WxBase);

std::string utf8(const wxString& s)
{
    // The conversion yields a temporary buffer; the returned string copies its bytes before the
    // buffer goes away.
    return std::string(s.utf8_str());
}

// A user and an installation inside a temporary folder.
class FirstRun : public ::testing::Test {
protected:
    // Makes only the documents folder and the installed samples. The configuration home, the data
    // home and opt/bin are named but not created, so whatever a test finds there was made by the
    // code under test.
    FirstRun()
    {
        roots.executablePath = tmp.at("opt/bin/quorvia");
        roots.documentsDir = tmp.at("home/Documents");
        roots.configHome = tmp.at("home/.config");
        roots.dataHome = tmp.at("home/.local/share");
        roots.installDataDir = tmp.at("opt/share/quorvia");
        fs::create_directories(tmp.path() + "/home/Documents");
        fs::create_directories(tmp.path() + "/opt/share/quorvia/samples");
    }

    std::string schedules() const { return tmp.path() + "/home/Documents/My Schedules"; }
    std::string appKeyFile() const
    {
        return tmp.path() + "/home/.config/Quorvia Project Manager.conf";
    }

    qvtest::TempDir tmp;
    qrv::PlatformRoots roots;
};

TEST_F(FirstRun, CreatesSchedulesFolderWithSamplesLinkAndRecordsTheRun)
{
    // Made before the call, since the checks below look for messages that settlePaths writes while
    // it runs.
    qvtest::LogCapture log;
    const qrv::SettledPaths paths = qrv::settlePaths(roots);

    EXPECT_EQ(utf8(paths.executablePath), tmp.path() + "/opt/bin/quorvia");
    EXPECT_EQ(utf8(paths.applicationPath), tmp.path() + "/opt/bin");
    EXPECT_EQ(utf8(paths.schedulesPath), schedules());
    EXPECT_EQ(utf8(paths.installationPath), tmp.path() + "/opt/share/quorvia");
    EXPECT_EQ(utf8(paths.userDataDir), tmp.path() + "/home/.local/share/Quorvia Project Manager");

    EXPECT_TRUE(fs::is_directory(schedules()));
    // An assertion that ends the test, because read_symlink below throws when the path is not a
    // link.
    ASSERT_TRUE(fs::is_symlink(schedules() + "/Samples"));
    EXPECT_EQ(fs::read_symlink(schedules() + "/Samples"),
              tmp.path() + "/opt/share/quorvia/samples");
    EXPECT_TRUE(fs::is_directory(schedules() + "/Samples"));  // resolves into the installation
    EXPECT_TRUE(fs::is_directory(utf8(paths.userDataDir)));   // made with its parents

    // A new key object has to learn this from the configuration home, so the check shows that
    // settlePaths stored the mark and did not just remember it.
    EXPECT_FALSE(qrv::ApplicationKey(roots.configHome).isFirstExecution());
    EXPECT_TRUE(fs::exists(appKeyFile()));

    for (const char* line : {
             "Using '",
             "' as application path",
             "' as application pathname",
             "' as user default schedules path",
             "First execution of Quorvia detected. Performing one-time initializations.",
             "  User default schedules path does not exist. Creating.",
             "  Creating shortcut in user default schedules path to Samples folder",
             "' as application installation path",
             "') does not exist. Creating.",
         })
        EXPECT_TRUE(log.contains(line)) << line;
    EXPECT_EQ(log.count(google::GLOG_WARNING), 0u);

    // Later runs leave the folders alone, even when the user removed them.
    fs::remove_all(schedules());
    // Without this the first run's messages would still be in the log and the two negative checks
    // below would fail.
    log.clear();
    qrv::settlePaths(roots);
    EXPECT_FALSE(fs::exists(schedules()));
    EXPECT_FALSE(log.contains("First execution"));
    EXPECT_FALSE(log.contains("does not exist"));
}

TEST_F(FirstRun, ExistingSchedulesFolderGetsNoLinkButTheRunIsRecorded)
{
    // The folder exists but is empty, so a samples link added by settlePaths would show up in the
    // is_empty check.
    fs::create_directories(schedules());
    qrv::settlePaths(roots);

    EXPECT_TRUE(fs::is_empty(schedules()));
    EXPECT_FALSE(qrv::ApplicationKey(roots.configHome).isFirstExecution());
}

TEST_F(FirstRun, MissingDocumentsFolderOrInstallationNeverStopsStartUp)
{
    // Neither the documents folder nor the samples exist: the folder cannot
    // be made (parents are not created) and nothing fails but a warning.
    roots.documentsDir = tmp.at("nowhere/Documents");
    // With no installed data and no build folder set, the installation path falls back to the
    // executable's own folder, opt/bin, as checked below.
    roots.installDataDir = tmp.at("not-installed");
    qvtest::LogCapture log;
    const qrv::SettledPaths paths = qrv::settlePaths(roots);

    EXPECT_FALSE(fs::exists(tmp.path() + "/nowhere"));
    EXPECT_TRUE(log.contains("Cannot create", google::GLOG_WARNING));
    EXPECT_EQ(utf8(paths.installationPath), tmp.path() + "/opt/bin");
    // The run counts as done although the folder could not be made, so the next start does not try
    // again.
    EXPECT_FALSE(qrv::ApplicationKey(roots.configHome).isFirstExecution());

    // No documents folder at all: no schedules path.
    roots.documentsDir.clear();
    EXPECT_TRUE(qrv::settlePaths(roots).schedulesPath.empty());
}

TEST_F(FirstRun, DanglingSamplesLinkWhenInstallationHasNoSamples)
{
    fs::remove_all(tmp.path() + "/opt/share/quorvia/samples");
    qrv::settlePaths(roots);
    // The link is made all the same; it starts to work once samples are installed.
    EXPECT_TRUE(fs::is_symlink(schedules() + "/Samples"));
    // A link already stands at this path, so the call reports failure. The link dangles, so a test
    // for existence that follows links would wrongly find the place free.
    EXPECT_FALSE(
        qrv::createSamplesLink(wxString::FromUTF8(schedules() + "/Samples"), tmp.at("elsewhere")));
}

TEST(InstallationPath, ConfiguredThenBuildTreeThenPrefixThenExecutableFolder)
{
    qvtest::TempDir tmp;
    for (const char* dir : {"build/src/main", "src/resources", "prefix/share/quorvia", "bin"})
        fs::create_directories(tmp.path() + "/" + dir);

    qrv::PlatformRoots base;
    base.buildDir = tmp.at("build");
    base.sourceInstallDir = tmp.at("src/resources");
    base.installDataDir = tmp.at("prefix/share/quorvia");

    // One lookup: the executable and the expected folder are relative to the temporary folder. For
    // installDataDir, null keeps the base value, an empty string clears it, and other text
    // replaces it.
    struct Case {
        const char* executable;
        const char* installDataDir;  // null: the one above
        const char* expected;
    };
    // The rows step down the order of choice. An executable below build gets the source resources;
    // one outside gets the installed data if that folder exists, otherwise its own folder. In the
    // last row "buildx" starts with the same letters as "build", so comparing bare text prefixes
    // would choose src/resources.
    const Case cases[] = {
        {"build/src/main/quorvia", nullptr, "src/resources"},
        {"bin/quorvia", nullptr, "prefix/share/quorvia"},
        {"bin/quorvia", "prefix/share/missing", "bin"},
        {"buildx/quorvia", "", "buildx"},  // a sibling of the build tree is not inside it
    };
    for (const Case& c : cases) {
        qrv::PlatformRoots roots = base;
        roots.executablePath = tmp.at(c.executable);
        if (c.installDataDir)
            roots.installDataDir = *c.installDataDir ? tmp.at(c.installDataDir) : wxString();
        EXPECT_EQ(utf8(qrv::defaultInstallationPath(roots)), tmp.path() + "/" + c.expected)
            << c.executable;
    }

    // A configured path wins over all of them; an empty one does not count.
    qrv::PlatformRoots roots = base;
    roots.executablePath = tmp.at("bin/quorvia");
    roots.configHome = tmp.at("config");
    roots.dataHome = tmp.at("data");
    {
        // The inner scope ends the key's life, after an explicit flush, before settlePaths opens
        // the same file.
        qrv::ApplicationKey key(roots.configHome);
        key.setInstallationPath("");
        key.flush();
    }
    EXPECT_EQ(utf8(qrv::settlePaths(roots).installationPath), tmp.path() + "/prefix/share/quorvia");
    {
        qrv::ApplicationKey key(roots.configHome);
        key.setInstallationPath("/srv/quorvia");
        key.flush();
    }
    // The configured path comes back as written, although the test makes no such folder.
    EXPECT_EQ(utf8(qrv::settlePaths(roots).installationPath), "/srv/quorvia");
}

TEST(RegistryKeys, KeysAreFilesUnderTheConfigurationHome)
{
    qvtest::TempDir tmp;
    EXPECT_EQ(utf8(qrv::registryKeyFile(tmp.at(), "Quorvia Project Manager")),
              tmp.path() + "/Quorvia Project Manager.conf");
    // Each backslash in a key name starts a subfolder and the last part names the file: A\B\C
    // becomes A/B/C.conf.
    EXPECT_EQ(utf8(qrv::registryKeyFile(tmp.at(), "A\\B\\C")), tmp.path() + "/A/B/C.conf");

    // The recent-files list lives under the vendor and application names and
    // survives reopening.
    {
        // The scope destroys the configuration object, so its entry must be on disk before the
        // file is looked for and reopened. The umlaut checks that text outside ASCII survives the
        // round trip.
        auto config = qrv::openRecentFilesConfig(tmp.at("cfg"));
        config->Write("file1", wxString::FromUTF8("/home/u/Zürich plan.qvx"));
    }
    EXPECT_TRUE(fs::exists(tmp.path() +
                           "/cfg/Quorvia Project Zezezozara Systems/Quorvia Project Manager.conf"));
    auto config = qrv::openRecentFilesConfig(tmp.at("cfg"));
    EXPECT_EQ(utf8(config->Read("file1")), "/home/u/Zürich plan.qvx");
}

TEST(RegistryKeys, ApplicationKeyReadsAHandWrittenFile)
{
    qvtest::TempDir tmp;
    // The stream is a temporary: it is closed at the end of this statement, before the key reads
    // the file. The "@" entry holds the installation path.
    std::ofstream(tmp.path() + "/Quorvia Project Manager.conf")
        << "@=/usr/share/quorvia\nNotFirstExecution=1\n";
    qrv::ApplicationKey key(tmp.at());
    EXPECT_EQ(utf8(key.installationPath().value_or("")), "/usr/share/quorvia");
    EXPECT_FALSE(key.isFirstExecution());
}

// Points HOME and the XDG variables at a test folder for one scope.
class ScopedEnv {
public:
    // Copies the old value before setenv, which may invalidate the pointer that getenv returned.
    // Only the pointer to the name is kept, so the name must outlive the object, as a string
    // literal does.
    ScopedEnv(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        // A variable that was unset is removed again; setting it to an empty text would leave a
        // different environment behind.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    // Empty optional: the variable was not set at all, as opposed to set to an empty text.
    std::optional<std::string> old_;
};

TEST(SystemRoots, FollowTheEnvironment)
{
    qvtest::TempDir tmp;
    ScopedEnv home("HOME", tmp.path());
    {
        ScopedEnv config("XDG_CONFIG_HOME", tmp.path() + "/cfg");
        // A relative path does not count for an XDG variable, so the data home falls back to
        // .local/share below HOME.
        ScopedEnv data("XDG_DATA_HOME", "relative/ignored");
        const qrv::PlatformRoots roots = qrv::systemRoots();
        EXPECT_EQ(utf8(roots.configHome), tmp.path() + "/cfg");
        EXPECT_EQ(utf8(roots.dataHome), tmp.path() + "/.local/share");
        // Searching backwards from position 0 can only match at the start, so a result of 0 means
        // that the folder's path begins with the temporary home.
        EXPECT_EQ(utf8(roots.documentsDir).rfind(tmp.path(), 0), 0u) << utf8(roots.documentsDir);
        EXPECT_TRUE(fs::exists(utf8(roots.executablePath)));
        EXPECT_FALSE(roots.buildDir.empty());
    }
    // An empty variable is treated like an unset one and gives the default, .config below HOME.
    ScopedEnv config("XDG_CONFIG_HOME", "");
    EXPECT_EQ(utf8(qrv::systemRoots().configHome), tmp.path() + "/.config");
}

TEST(Version, FourNumbersFromTheBuildAndAUserName)
{
    EXPECT_TRUE(wxRegEx("^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$").Matches(qrv::versionText()))
        << utf8(qrv::versionText());
    EXPECT_FALSE(qrv::userName().empty());
}

}  // namespace

}  // namespace platformtest
