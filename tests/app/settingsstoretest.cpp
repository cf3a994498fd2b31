/*
 * Exercises SettingsStore against a settings.dat in a temporary folder, and the xmlNestingWithin
 * check by itself. A lookup prefers the user tree read from that file and falls back to a built-in
 * default, so a test writes the file, loads a store from its folder and reads keys through get,
 * which answers an optional. Saving writes back the user tree alone. Each log capture is created
 * at the point from which messages should count.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/settingsstore.h"
#include "app/xmldepth.h"
#include "logcapture.h"
#include "tempdir.h"

namespace settingsstoretest {

namespace fs = std::filesystem;

namespace {

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class Settings : public ::testing::Test {
protected:
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // store loads it.
    void write(const std::string& text) { std::ofstream(file(), std::ios::binary) << text; }
    std::string file() const { return tmp.path() + "/settings.dat"; }
    // An empty optional never equals a value, so each check also fails when its key has no answer
    // at all.
    void expectDefaults(const SettingsStore& store) const
    {
        EXPECT_EQ(store.get<bool>("editor.row_1.visible"), true);
        EXPECT_EQ(store.get<bool>("editor.row_3.visible"), true);
        EXPECT_EQ(store.get<bool>("editor.buttons.visible"), false);
        EXPECT_EQ(store.get<bool>("developer.tools.enable"), false);
        EXPECT_EQ(store.get<std::string>("importer.p3.projects_path"), "C:\\P3\\PROJECTS");
        EXPECT_EQ(store.get<std::string>("importer.suretrak.projects_path"),
                  "C:\\My Documents\\SureTrak\\Projects");
        EXPECT_EQ(store.get<std::string>("settings.version"), "1");
    }

    qvtest::TempDir tmp;
};

TEST_F(Settings, WithoutAFileTheDefaultsAnswerQuietly)
{
    qvtest::LogCapture log;
    SettingsStore store;
    store.load(tmp.at());
    EXPECT_EQ(store.filePath(), tmp.at("settings.dat"));
    expectDefaults(store);
    EXPECT_TRUE(store.userTree().empty());
    EXPECT_EQ(log.count(google::GLOG_WARNING), 0u);
}

TEST_F(Settings, UserValuesOverrideTheirDefaultsOnly)
{
    // Several top-level elements, as the file may hold; "yes" is no bool and
    // so counts as unset.
    write(std::string(kDeclaration) +
          "<developer><tools><enable>true</enable></tools></developer>"
          "<editor><row_2><visible>yes</visible></row_2></editor>");
    SettingsStore store;
    store.load(tmp.at());
    EXPECT_EQ(store.get<bool>("developer.tools.enable"), true);
    EXPECT_EQ(store.get<bool>("editor.row_2.visible"), true);
    // Read as text, the same key gives what the user wrote: whether a value counts as unset
    // depends on the type asked for.
    EXPECT_EQ(store.get<std::string>("editor.row_2.visible"), "yes");
    EXPECT_EQ(store.get<bool>("editor.row_1.visible"), true);
    EXPECT_EQ(store.get<std::string>("importer.p3.projects_path"), "C:\\P3\\PROJECTS");
}

TEST_F(Settings, SavedFileHoldsTheUserTreeOnlyAndReadsBack)
{
    write("old");
    SettingsStore store;
    store.load(tmp.at());
    store.set("editor.row_1.visible", false);
    store.set("editor.row_2.visible", true);
    store.set("importer.p3.projects_path", wxString::FromUTF8("/home/jörg/P3 & <old>"));
    ASSERT_TRUE(store.save());

    // Compares the whole file, which pins the element order, the lack of indentation and the
    // escaping, and shows that nothing of the old content is left.
    EXPECT_EQ(contents(file()),
              std::string(kDeclaration) +
                  "<editor><row_1><visible>false</visible></row_1>"
                  "<row_2><visible>true</visible></row_2></editor>"
                  "<importer><p3><projects_path>/home/jörg/P3 &amp; &lt;old&gt;</projects_path>"
                  "</p3></importer>");

    SettingsStore again;
    again.load(tmp.at());
    EXPECT_EQ(again.get<bool>("editor.row_1.visible"), false);
    EXPECT_EQ(again.get<bool>("editor.row_2.visible"), true);
    EXPECT_EQ(again.get<bool>("editor.row_3.visible"), true);
    EXPECT_EQ(again.get<std::string>("importer.p3.projects_path"), "/home/jörg/P3 & <old>");
    EXPECT_EQ(again.get<wxString>("importer.p3.projects_path"),
              wxString::FromUTF8("/home/jörg/P3 & <old>"));
    // Looks into the tree itself, because get would answer the default "1" and hide whether the
    // save had written it.
    EXPECT_EQ(again.userTree().get_optional<std::string>("settings.version"), boost::none);
}

TEST_F(Settings, UnknownKeyIsEmptyAndLogged)
{
    SettingsStore store;
    store.load(tmp.at());
    qvtest::LogCapture log;
    EXPECT_EQ(store.get<bool>("editor.row_9.visible"), std::nullopt);
    EXPECT_EQ(store.get<std::string>("no.such.key"), std::nullopt);
    EXPECT_TRUE(log.contains("No default value for settings key 'editor.row_9.visible'",
                             google::GLOG_WARNING));
    EXPECT_TRUE(
        log.contains("No default value for settings key 'no.such.key'", google::GLOG_WARNING));
}

TEST_F(Settings, UnreadableFileMeansDefaultsAndAWarning)
{
    std::string nested;
    for (int i = 0; i < 70; ++i)
        nested += "<a>";
    // The "huge" text is well formed, so its size alone has to get it refused: the padding equals
    // kMaxFileBytes, and the declaration and the tags take it over the limit whatever that
    // constant is.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"garbage", "\x89PNG\r\n\x1a\n not xml at all"},
        {"truncated", std::string(kDeclaration) + "<developer><tools><enable>true</ena"},
        {"unclosed comment", std::string(kDeclaration) + "<!-- <developer>"},
        {"deep", std::string(kDeclaration) + nested + "x"},
        {"huge", std::string(kDeclaration) + "<developer>" +
                     std::string(SettingsStore::kMaxFileBytes, ' ') + "</developer>"},
    };
    for (const auto& c : cases) {
        write(c.text);
        // A new capture for each case, so that one case's warning cannot satisfy the check of the
        // next.
        qvtest::LogCapture log;
        SettingsStore store;
        store.load(tmp.at());
        expectDefaults(store);
        EXPECT_TRUE(store.userTree().empty()) << c.name;
        EXPECT_TRUE(log.contains("settings", google::GLOG_WARNING)) << c.name;
    }
}

TEST_F(Settings, FolderInTheWayIsReportedNotReplaced)
{
    // The subfolder keeps settings.dat from being an empty folder, which a plain remove or rename
    // could replace without an error.
    fs::create_directories(file() + "/keep");
    qvtest::LogCapture log;
    SettingsStore store;
    store.load(tmp.at());
    expectDefaults(store);
    EXPECT_TRUE(log.contains("settings", google::GLOG_WARNING));

    store.set("editor.row_4.visible", false);
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(log.contains("Cannot save the settings", google::GLOG_ERROR));
    EXPECT_TRUE(fs::is_directory(file() + "/keep"));
}

TEST(XmlNesting, CountsElementsNotMarkupThatLooksLikeThem)
{
    // The limit applies to elements open at the same time, and an empty-element tag adds no level:
    // with a limit of 1, b inside a passes when written as an empty-element tag and fails as a
    // start and end tag. Markup that never closes is refused even at a limit of 5 with one element
    // begun.
    const struct {
        const char* xml;
        int max;
        bool within;
    } cases[] = {
        {"<a><b/></a>", 1, true},
        {"<a><b></b></a>", 1, false},
        {"<a></a><b><c/></b>", 2, true},  // siblings at the top do not add up
        {"<?xml version=\"1.0\"?><!DOCTYPE a><a><!-- <b><c> --><![CDATA[<d><e>]]></a>", 1, true},
        {"<a x=\"1>2\" y='<b>'><c/></a>", 1, true},
        {"<a><!-- never closed", 5, false},
        {"<a x=\"never closed", 5, false},
        {"", 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xmlNestingWithin(c.xml, c.max), c.within) << c.xml;
}

}  // namespace

}  // namespace settingsstoretest
