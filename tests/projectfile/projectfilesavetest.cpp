/*
 * Saves project files through ProjectFileContainer in a scratch folder and checks the bytes on
 * disk, the text of lastError() and the folder listing. settingsWriter gives the container a
 * callback that fills the root element, and titleIn reads the result back through readProjectFile,
 * so a round trip runs both the writer and the reader. The failure tests first save a good file
 * and keep its bytes, then compare after each refused save. Listings are compared as a whole, so a
 * forgotten temporary file or backup fails a test as surely as a wrong document does.
 */
#include <csignal>
#include <random>
#include <stdexcept>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "projectfile/backupname.h"
#include "projectfile/projectfilecontainer.h"
#include "projectfile/projectfilewriter.h"
#include "projectfile/safereplace.h"
#include "projectfiletestsupport.h"

namespace projectfilesavetest {

using namespace pftest;
namespace fs = boost::filesystem;

namespace {

// The lambda holds its own copy of the title, so it may outlive the argument. LinkEndChild hands
// the new element to the root, which deletes it; nothing here frees it.
ProjectWriter settingsWriter(const std::string& title)
{
    return [title](TiXmlElement& root) {
        root.SetAttribute("updatemode", "false");
        auto* settings = new TiXmlElement("settings");
        settings->SetAttribute("title", title);
        root.LinkEndChild(settings);
    };
}

std::string titleIn(const fs::path& path)
{
    const ProjectFileContents file = readProjectFile(path);
    if (!file.ok())
        return "<" + std::string(file.error.utf8_str()) + ">";
    const TiXmlElement* settings = file.root->FirstChildElement("settings");
    return settings && settings->Attribute("title") ? settings->Attribute("title") : "<none>";
}

// Text zlib cannot shrink much, so the file grows with it.
std::string noise(size_t length)
{
    // The fixed seed gives the same text on each run, so the size of the deflated file does not
    // vary between runs.
    std::mt19937 random(7);
    std::string text;
    for (size_t i = 0; i < length; ++i)
        text += static_cast<char>('a' + random() % 26);
    return text;
}

}  // namespace

TEST(ProjectFileSave, WritesHeaderAndOneLineOfDeflatedXml)
{
    ScratchFolder folder;
    ProjectFileContainer container;
    ASSERT_TRUE(container.save(folder / "plan.qvx", settingsWriter("Caf\xC3\xA9 <&>")))
        << container.lastError();

    const std::string bytes = readAll(folder / "plan.qvx");
    // The header ends with its newline and the zlib stream starts at the very next byte, so
    // head.size() is the offset for both checks below.
    const std::string head = "QVX!!!!|VERSION=0.54|COMPRESSION=yes|!!!!XVQ\n";
    ASSERT_EQ(bytes.compare(0, head.size(), head), 0);
    EXPECT_EQ(static_cast<unsigned char>(bytes[head.size()]), 0x78);  // zlib framing
    // The callback sets no version, so that attribute comes from the save itself and stands before
    // updatemode. Markup characters are escaped, while the two UTF-8 bytes of the accented letter
    // pass through unchanged.
    EXPECT_EQ(inflateAll(bytes.substr(head.size())),
              "<?xml version=\"1.0\" encoding=\"utf8\" standalone=\"yes\" ?>"
              "<project version=\"0.54\" updatemode=\"false\">"
              "<settings title=\"Caf\xC3\xA9 &lt;&amp;&gt;\" /></project>");
    EXPECT_EQ(titleIn(folder / "plan.qvx"), "Caf\xC3\xA9 <&>");
    EXPECT_EQ(folder.listing(), "plan.qvx");
}

TEST(ProjectFileSave, PlainFormOnceOnly)
{
    ScratchFolder folder;
    ProjectFileContainer container;
    // The request holds for one save: the first file must start as bare XML, and the second save
    // to the same path must bring the header back.
    container.setPlainNextSave(true);
    ASSERT_TRUE(container.save(folder / "plain.qvx", settingsWriter("P")));
    EXPECT_FALSE(container.plainNextSave());
    // rfind with position 0 can match only at the start of the string, so a result of 0 means
    // "begins with".
    EXPECT_EQ(readAll(folder / "plain.qvx").rfind("<?xml version=\"1.0\"", 0), 0u);
    EXPECT_EQ(titleIn(folder / "plain.qvx"), "P");

    ASSERT_TRUE(container.save(folder / "plain.qvx", settingsWriter("Q")));
    EXPECT_EQ(readAll(folder / "plain.qvx").rfind("QVX!!!!|", 0), 0u);
    EXPECT_EQ(titleIn(folder / "plain.qvx"), "Q");

    // A failed save uses up the request too.
    container.setPlainNextSave(true);
    EXPECT_FALSE(container.save(folder / "no-folder" / "x.qvx", settingsWriter("R")));
    EXPECT_FALSE(container.plainNextSave());
}

TEST(ProjectFileSave, BackupRemovedAfterSuccess)
{
    ScratchFolder folder;
    ProjectFileContainer container;
    ASSERT_TRUE(container.save(folder / "plan.qvx", settingsWriter("first")));
    // A backup left by an earlier failed save is not touched.
    writeAll(folder / "plan.backup.qvx", "left over");
    // Unlike the first save, this one has a file to protect while the plain backup name is already
    // taken. The listing below shows that its own backup is gone and the older one is still there.
    ASSERT_TRUE(container.save(folder / "plan.qvx", settingsWriter("second")));
    EXPECT_EQ(titleIn(folder / "plan.qvx"), "second");
    EXPECT_EQ(readAll(folder / "plan.backup.qvx"), "left over");
    EXPECT_EQ(folder.listing(), "plan.backup.qvx plan.qvx");
}

TEST(ProjectFileSave, BackupNames)
{
    // Number 0 adds no digits; other numbers follow the word "backup". The marker goes before the
    // last extension only, so a.b.qvx with 1 becomes a.b.backup1.qvx, and a name without an
    // extension gets it at the end.
    EXPECT_EQ(backupPath("/d/plan.qvx", 0), fs::path("/d/plan.backup.qvx"));
    EXPECT_EQ(backupPath("/d/plan.qvx", 2), fs::path("/d/plan.backup2.qvx"));
    EXPECT_EQ(backupPath("/d/a.b.qvx", 1), fs::path("/d/a.b.backup1.qvx"));
    EXPECT_EQ(backupPath("plan", 0), fs::path("plan.backup"));
}

// A save that fails anywhere leaves the file that was there byte for byte.
TEST(ProjectFileSave, FailureKeepsTheOriginal)
{
    ScratchFolder folder;
    const fs::path plan = folder / "plan.qvx";
    ProjectFileContainer container;
    ASSERT_TRUE(container.save(plan, settingsWriter("original")));
    const std::string original = readAll(plan);

    // The writer throws while the document is built: nothing is touched.
    EXPECT_FALSE(container.save(plan, [](TiXmlElement& root) {
        root.LinkEndChild(new TiXmlElement("settings"));
        throw std::runtime_error("no such calendar");
    }));
    // The exception must not leave save(): it turns into a false result with its text kept in
    // lastError(). The listing below shows that not even a backup was made by then.
    EXPECT_NE(container.lastError().Find("no such calendar"), wxNOT_FOUND);
    EXPECT_EQ(readAll(plan), original);
    EXPECT_EQ(folder.listing(), "plan.qvx");

    // The disk refuses the write half way (the file size limit stands in
    // for a full disk). With plan.backup.qvx taken, the copy goes to the
    // next free name and stays.
    writeAll(folder / "plan.backup.qvx", "left over");
    {
        // The limit and the signal handler belong to the whole process, so both are kept here and
        // put back straight after the save, before the checks run.
        struct rlimit saved {};
        getrlimit(RLIMIT_FSIZE, &saved);
        // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is
        // ignored, the write fails with an error instead, as it would on a full disk.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise
        // the soft one again without special rights.
        struct rlimit small = saved;
        small.rlim_cur = 64 << 10;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        // Random letters out of 26 hold about 4.7 bits each, so 400 KiB of them deflate to roughly
        // 235 KiB at best, well past the 64 KiB limit. A repetitive title could shrink below the
        // limit and the save would succeed.
        const bool saved_ok = container.save(plan, settingsWriter(noise(400 << 10)));
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(saved_ok);
    }
    EXPECT_NE(container.lastError().Find("Could not write"), wxNOT_FOUND) << container.lastError();
    EXPECT_EQ(readAll(plan), original);
    // The kept copy must hold the old content in full, not the part of the new document that was
    // written.
    EXPECT_EQ(readAll(folder / "plan.backup1.qvx"), original);
    EXPECT_EQ(readAll(folder / "plan.backup.qvx"), "left over");
    EXPECT_EQ(folder.listing(), "plan.backup.qvx plan.backup1.qvx plan.qvx");

    // The written file would not open again (nested deeper than the reader
    // accepts): it never replaces the original.
    ProjectFileLimits shallow;
    // The tree built below is project, settings, a, b: four levels against a limit of 3. Writing
    // it works; reading it back under the limits given to this container does not.
    shallow.shape.maxDepth = 3;
    ProjectFileContainer strict(shallow);
    EXPECT_FALSE(strict.save(plan, [](TiXmlElement& root) {
        auto* a = new TiXmlElement("a");
        a->LinkEndChild(new TiXmlElement("b"));
        auto* settings = new TiXmlElement("settings");
        settings->LinkEndChild(a);
        root.LinkEndChild(settings);
    }));
    EXPECT_NE(strict.lastError().Find("does not open again"), wxNOT_FOUND) << strict.lastError();
    EXPECT_EQ(readAll(plan), original);
    EXPECT_EQ(titleIn(plan), "original");
}

TEST(ProjectFileSave, UnwritableTargets)
{
    ScratchFolder folder;
    fs::create_directory(folder / "folder.qvx");
    ProjectFileContainer container;
    // The parent folder does not exist, so the save stops when it tries to create its temporary
    // file.
    EXPECT_FALSE(container.save(folder / "missing" / "plan.qvx", settingsWriter("x")));
    EXPECT_NE(container.lastError().Find("temporary file"), wxNOT_FOUND) << container.lastError();
    EXPECT_FALSE(container.save(folder / "folder.qvx", settingsWriter("x")));
    EXPECT_NE(container.lastError().Find("not a regular file"), wxNOT_FOUND);
    // Neither refused save may leave a temporary file next to the directory that was the target.
    EXPECT_EQ(folder.listing(), "folder.qvx");
}

TEST(ProjectFileSave, KeepsLinksAndPermissions)
{
    ScratchFolder folder;
    fs::create_directory(folder / "real");
    ProjectFileContainer container;
    ASSERT_TRUE(container.save(folder / "real" / "plan.qvx", settingsWriter("one")));
    // A mode other than the usual 0644 of a new file, so the check below can tell a kept mode from
    // a default one.
    ASSERT_EQ(chmod((folder / "real" / "plan.qvx").c_str(), 0640), 0);
    // A relative link target is resolved from the folder of the link, here to real/plan.qvx.
    fs::create_symlink("real/plan.qvx", folder / "link.qvx");

    ASSERT_TRUE(container.save(folder / "link.qvx", settingsWriter("two")))
        << container.lastError();
    // symlink_status looks at the link itself and does not follow it. A save that renamed its new
    // file over the link would leave a regular file here and the old title in the real one.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "link.qvx")));
    EXPECT_EQ(titleIn(folder / "real" / "plan.qvx"), "two");
    struct stat st {};
    ASSERT_EQ(stat((folder / "real" / "plan.qvx").c_str(), &st), 0);
    // The mask drops the file type bits, which st_mode holds as well.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(folder.listing(), "link.qvx real");
}

// A file that may not be written is not replaced behind its back: the save
// fails as an open for writing would, and the backup made before stays.
// Files without any write permission bit count as read-only whoever runs
// the test.
TEST(ProjectFileSave, ReadOnlyTargetsAreRefused)
{
    ScratchFolder folder;
    fs::create_directory(folder / "real");
    const fs::path plan = folder / "real" / "plan.qvx";
    ProjectFileContainer container;
    ASSERT_TRUE(container.save(plan, settingsWriter("original")));
    const std::string original = readAll(plan);
    fs::create_symlink("real/plan.qvx", folder / "link.qvx");

    for (const mode_t mode : {0444, 0440, 0400}) {
        for (const char* name : {"real/plan.qvx", "link.qvx"}) {
            SCOPED_TRACE(wxString::Format("%04o %s", unsigned(mode), name).ToStdString());
            // The mode is set again in each round through the real path, so both the direct name
            // and the link meet the same read-only file.
            ASSERT_EQ(chmod(plan.c_str(), mode), 0);
            EXPECT_FALSE(container.save(folder / name, settingsWriter("second")));
            EXPECT_NE(container.lastError().Find("for writing"), wxNOT_FOUND)
                << container.lastError();
            struct stat st {};
            ASSERT_EQ(stat(plan.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, mode);
            EXPECT_EQ(readAll(plan), original);
            // The backup lies beside the real file even when the save was asked for through the
            // link.
            EXPECT_EQ(readAll(folder / "real" / "plan.backup.qvx"), original);
            // Without this the next round would find the name taken, and its backup would go to
            // plan.backup1.qvx.
            fs::remove(folder / "real" / "plan.backup.qvx");
            EXPECT_EQ(folder.listing(), "link.qvx real");
        }
    }

    // The replace that exports share refuses the same file, and writes a
    // file that may be written.
    ASSERT_EQ(chmod(plan.c_str(), 0444), 0);
    wxString error;
    EXPECT_FALSE(replaceFileSafely(plan, "exported", nullptr, error));
    EXPECT_NE(error.Find("for writing"), wxNOT_FOUND) << error;
    ASSERT_EQ(chmod(plan.c_str(), 0644), 0);
    EXPECT_EQ(readAll(plan), original);
    EXPECT_EQ(folder.listing(), "link.qvx real");
    ASSERT_TRUE(replaceFileSafely(plan, "exported", nullptr, error)) << error;
    EXPECT_EQ(readAll(plan), "exported");
}

}  // namespace projectfilesavetest
