/*
 * Feeds hand-built project files to the reader and checks what comes back: the parsed tree, the
 * version with its flags, or the error text. The first tests put byte strings together from a
 * header line and an XML body, plain or compressed, and pass them to readProjectFileBytes. The
 * last two go through ProjectFileContainer and real files in a scratch folder, where the state
 * kept from one open to the next matters. The cases rely on an order of work: the header's version
 * is judged first, then the body is unpacked and parsed, then the root's version is judged.
 */
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "projectfile/projectfilecontainer.h"
#include "projectfile/projectfilereader.h"
#include "projectfiletestsupport.h"

namespace projectfilereadtest {

using namespace pftest;

namespace {

// Bytes that no reader could parse: what follows a refused header must
// never be looked at.
const std::string kNotXml = "\x01\x02 not xml, not zlib";

}  // namespace

// Which files are read, with which version, and what the document is told.
TEST(ProjectFileRead, VersionGates)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        const char* version;
        bool legacy, deprecated, newer;
    };
    // The limits these cases draw: 0.24 and below is legacy and refused, 0.25 is deprecated but
    // loads, 0.26 loads without notice, and 0.55 and above is newer and refused. A legacy file has
    // the deprecated flag as well. Parts are compared as numbers, so 0.9 has minor 9, which is
    // below 10 and in the legacy range. A valid version on the root replaces the header's; 0.6.1,
    // with three parts, is not valid.
    const Case cases[] = {
        {"current", header("0.54") + compress(projectXml("0.54")), true, "0.54", false, false,
         false},
        {"first without notice", header("0.26") + compress(projectXml("0.26")), true, "0.26", false,
         false, false},
        {"deprecated still loads", header("0.25") + compress(projectXml("0.25")), true, "0.25",
         false, true, false},
        {"legacy refused before parsing", header("0.20") + kNotXml, false, "0.20", true, true,
         false},
        {"top of the legacy range", header("0.24") + kNotXml, false, "0.24", true, true, false},
        {"0.9 is older than 0.10", header("0.9") + kNotXml, false, "0.9", true, true, false},
        {"newer refused before parsing", header("0.55") + kNotXml, false, "0.55", false, false,
         true},
        {"newer major", header("1.0") + kNotXml, false, "1.0", false, false, true},
        // A version that is missing or no version number is damage, not age:
        // no flag tells the document it is an old or a newer file.
        {"header without version is damaged", "QVX!!!!|COMPRESSION=yes|!!!!XVQ\n" + kNotXml, false,
         "", false, false, false},
        {"header version that is no number", header("0.5x") + kNotXml, false, "", false, false,
         false},
        {"root version wins", header("0.54") + compress(projectXml("0.53")), true, "0.53", false,
         false, false},
        {"invalid root version leaves the header's", header("0.54") + compress(projectXml("0.6.1")),
         true, "0.54", false, false, false},
        {"root version newer", header("0.54") + compress(projectXml("0.55")), false, "0.55", false,
         false, true},
        {"root version legacy", header("0.54") + compress(projectXml("0.3")), false, "0.3", true,
         true, false},
        {"root without version empties it", header("0.54") + compress(projectXml(nullptr)), false,
         "", false, false, false},
        {"bare xml", projectXml("0.54"), true, "0.54", false, false, false},
        {"bare xml without version", projectXml(nullptr), false, "", false, false, false},
        {"bare xml whose version is no number", projectXml("0.6.1"), false, "", false, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProjectFileContents file = readProjectFileBytes(c.bytes);
        EXPECT_EQ(file.ok(), c.ok) << file.error;
        // Success and an error text exclude each other: a refused file must give a reason, and a
        // loaded one must leave the text empty.
        EXPECT_EQ(file.ok(), file.error.empty());
        // Expected even where the version text is empty: a missing or damaged version still counts
        // as read, with all three flags false.
        EXPECT_TRUE(file.versionRead);
        EXPECT_EQ(file.version.text(), c.version);
        EXPECT_EQ(file.flags.legacyVersion, c.legacy);
        EXPECT_EQ(file.flags.deprecatedVersion, c.deprecated);
        EXPECT_EQ(file.flags.newerVersion, c.newer);
    }
}

// The same XML in five wrappings must give the same settings element; hasHeader and compressed
// tell the wrappings apart.
TEST(ProjectFileRead, BodyForms)
{
    const std::string xml = projectXml("0.54", "<settings title=\"T\"/>");
    struct Case {
        const char* name;
        std::string bytes;
        bool hasHeader, compressed;
    };
    const Case cases[] = {
        {"header and zlib", header("0.54") + compress(xml), true, true},
        {"header and gzip", header("0.54") + compress(xml, 31), true, true},
        {"header and plain text", header("0.54", "no") + xml, true, false},
        {"bare xml", xml, false, false},
        {"bare xml with byte order mark", "\xEF\xBB\xBF" + xml, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProjectFileContents file = readProjectFileBytes(c.bytes);
        // The tree is used right below, so a failed read ends the test here instead of going on to
        // dereference root.
        ASSERT_TRUE(file.ok()) << file.error;
        EXPECT_EQ(file.hasHeader, c.hasHeader);
        EXPECT_EQ(file.compressed, c.compressed);
        const TiXmlElement* settings = file.root->FirstChildElement("settings");
        ASSERT_NE(settings, nullptr);
        EXPECT_STREQ(settings->Attribute("title"), "T");
    }
}

TEST(ProjectFileRead, DamagedFilesFailWithAReason)
{
    const std::string xml = projectXml("0.54");
    // One case drops the last 6 bytes of this stream: the 4 bytes of the zlib checksum and 2 bytes
    // of the data before it.
    const std::string zipped = compress(xml);
    // Plain XML of several lines, as the writer lays it out.
    const std::string lines =
        projectXml("0.54",
                   "\n<settings title=\"T\"/>\n<storepoints>\n<storepoint name=\"S\"/>\n"
                   "</storepoints>\n") +
        "\n";
    // Shared by the cases of plain XML that stops early: the message is the same whether the cut
    // hits a tag, an attribute or the declaration.
    const char* const cut = "The file ends before its XML is complete, as a file cut short does.";
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"header ending in a carriage return is no header",
         "QVX!!!!|VERSION=0.54|COMPRESSION=yes|!!!!XVQ\r\n" + zipped, "header line is damaged"},
        {"header cut short", "QVX!!!!|VERSION=0.5", "header line is damaged"},
        {"another program's file", std::string("PK\x03\x04\x14\0\0\0", 8),
         "begins neither with a project file header nor with XML"},
        {"white space only", " \r\n\t", "begins neither with a project file header nor with XML"},
        {"truncated stream", header("0.54") + zipped.substr(0, zipped.size() - 6), "truncated"},
        {"damaged stream", header("0.54") + "garbage instead of zlib", "damaged"},
        {"no body", header("0.54"), "truncated"},
        {"compressed body declared plain", header("0.54", "no") + zipped, "not well formed"},
        {"unknown compression word", header("0.54", "maybe") + zipped, "not well formed"},
        {"xml error", header("0.54", "no") + "<project version=\"0.54\"><a></b></project>",
         "line 2"},
        // The header is line 1; a tab reaches column 5.
        {"xml error placed",
         header("0.54", "no") + "<project version=\"0.54\">\n<a>\n\t</b></project>",
         "(line 4, column 5)"},
        {"no project root", header("0.54") + compress("<other version=\"0.54\"/>"),
         "no \"project\" element"},
        {"empty file", "", "The file is empty."},
        {"header without version", "QVX!!!!|COMPRESSION=yes|!!!!XVQ\n" + kNotXml,
         "The file names no format version."},
        {"header version that is no number", header("0.5x") + kNotXml,
         "The file's format version \"0.5x\" is damaged: it is no version number."},
        {"root version that is no number", projectXml("0.6.1"),
         "The file's format version \"0.6.1\" is damaged: it is no version number."},
        // A byte order mark and white space may stand before the XML; this
        // XML stops after its root's name.
        {"xml after a byte order mark", "\xEF\xBB\xBF\n <project", cut},
        // A plain file cut short says so, wherever the cut falls, with no
        // line the parser could not place.
        {"plain body cut short", header("0.54", "no") + lines.substr(0, lines.size() - 20), cut},
        {"plain body cut inside a tag", header("0.54", "no") + lines.substr(0, lines.find("=\"S")),
         cut},
        {"headerless xml cut short", lines.substr(0, lines.size() / 2), cut},
        {"cut inside the declaration", lines.substr(0, 12), cut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProjectFileContents file = readProjectFileBytes(c.bytes);
        EXPECT_FALSE(file.ok());
        EXPECT_NE(file.error.Find(c.reason), wxNOT_FOUND) << file.error;
    }
}

// A small file must not make the reader allocate without bound, nor recurse
// without bound.
TEST(ProjectFileRead, BombsAreRefused)
{
    ProjectFileLimits limits;
    // 1 << 20 bytes is the 1 MiB named in the expected message. The 4 MiB of blanks pack into less
    // than 64 KiB, as the ASSERT_LT makes sure, so the limit has to act on the unpacked text and
    // not on the size of the file.
    limits.maxXmlBytes = 1 << 20;
    const std::string padded = projectXml("0.54", "<settings/>" + std::string(4 << 20, ' '));
    const std::string zipped = compress(padded);
    ASSERT_LT(zipped.size(), 64u << 10);
    ProjectFileContents file = readProjectFileBytes(header("0.54") + zipped, limits);
    EXPECT_FALSE(file.ok());
    EXPECT_NE(file.error.Find("larger than the limit of 1 MiB"), wxNOT_FOUND) << file.error;
    // The same text within the limit opens.
    limits.maxXmlBytes = 8 << 20;
    EXPECT_TRUE(readProjectFileBytes(header("0.54") + zipped, limits).ok());

    // A million open tags make 3,000,000 bytes, read with the default limits. They are never
    // closed, so the depth must be refused before the parser comes to the missing end tags, or
    // another message would come back.
    std::string deep;
    for (int i = 0; i < 1000000; ++i)
        deep += "<a>";
    file = readProjectFileBytes(header("0.54") + compress(projectXml("0.54", deep)));
    EXPECT_FALSE(file.ok());
    EXPECT_NE(file.error.Find("more than 256 deep"), wxNOT_FOUND) << file.error;
}

TEST(ProjectFileRead, EightBitTextIsReadAsWindows1252)
{
    // Older files hold 8-bit text under their "utf8" declaration.
    const std::string inner = "<settings title=\"Caf\xE9 \x80\" description=\"na\xC3\xAFve\"/>";
    // Text is judged sequence by sequence and not file by file: the lone bytes E9 and 80 in the
    // title are converted, while the valid UTF-8 pair in the description stays as it is.
    const ProjectFileContents file =
        readProjectFileBytes(header("0.54") + compress(projectXml("0.54", inner)));
    ASSERT_TRUE(file.ok()) << file.error;
    const TiXmlElement* settings = file.root->FirstChildElement("settings");
    EXPECT_STREQ(settings->Attribute("title"), "Caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_STREQ(settings->Attribute("description"), "na\xC3\xAFve");
}

// One container is opened again and again, so the order of the calls is what is tested: a load
// that reads a version replaces the flags, and one that fails before that leaves them alone.
TEST(ProjectFileContainer, FlagsStayUntilAVersionIsRead)
{
    ScratchFolder folder;
    writeAll(folder / "newer.qvx", header("0.55") + kNotXml);
    writeAll(folder / "deprecated.qvx", header("0.25") + compress(projectXml("0.25")));
    writeAll(folder / "broken.qvx", "<project");

    ProjectFileContainer container;
    EXPECT_FALSE(container.open(folder / "missing.qvx"));
    EXPECT_NE(container.lastError().Find("missing.qvx"), wxNOT_FOUND);
    // No version has been read so far, so the flags still have their default values.
    EXPECT_EQ(container.versionFlags(), VersionFlags());

    EXPECT_FALSE(container.open(folder / "newer.qvx"));
    EXPECT_TRUE(container.newerVersion());
    // The refused load sets its flag but leaves no tree to use.
    EXPECT_EQ(container.root(), nullptr);

    // Refused before any version is read: the flags of the last load stay.
    EXPECT_FALSE(container.open(folder / "missing.qvx"));
    EXPECT_FALSE(container.open(folder / "broken.qvx"));
    EXPECT_FALSE(container.open(folder.path()));  // a folder is no file
    // Still the flag from newer.qvx, after three failed opens.
    EXPECT_TRUE(container.newerVersion());

    // This load reads a version, so the flags change together: deprecated is set and newer is
    // cleared.
    EXPECT_TRUE(container.open(folder / "deprecated.qvx"));
    EXPECT_TRUE(container.deprecatedVersion());
    EXPECT_FALSE(container.newerVersion());
    EXPECT_FALSE(container.legacyVersion());
    EXPECT_EQ(container.fileVersion().text(), "0.25");
    ASSERT_NE(container.root(), nullptr);
    EXPECT_STREQ(container.root()->Value(), "project");
}

TEST(ProjectFileContainer, ReportsProgress)
{
    // Keeps the texts in the order they arrive. Comparing the whole vector also catches a step
    // that is missing, extra or repeated.
    struct Recording : ProjectFileProgress {
        void step(const wxString& text) override { steps.push_back(text); }
        std::vector<wxString> steps;
    };
    ScratchFolder folder;
    writeAll(folder / "zipped.qvx", header("0.54") + compress(projectXml("0.54")));
    writeAll(folder / "plain.qvx", projectXml("0.54"));

    ProjectFileContainer container;
    // One recorder for each open, as the same container serves both files and their steps would
    // otherwise run together.
    Recording zipped, plain;
    EXPECT_TRUE(container.open(folder / "zipped.qvx", &zipped));
    EXPECT_TRUE(container.open(folder / "plain.qvx", &plain));
    // Both loads report two steps, and the second text depends on whether the body has to be
    // unpacked.
    EXPECT_EQ(zipped.steps,
              (std::vector<wxString>{"Reading file", "Decompressing and parsing contents"}));
    EXPECT_EQ(plain.steps, (std::vector<wxString>{"Reading file", "Parsing file"}));
}

}  // namespace projectfilereadtest
