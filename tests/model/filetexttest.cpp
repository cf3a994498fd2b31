/*
 * Checks two text helpers against inputs and expected results: one adds an extension to a path
 * that has none, the other reads a fixed-width character field as a string without its padding.
 */
#include <gtest/gtest.h>

#include "model/filetext.h"

namespace filetexttest {

TEST(FileText, WithDefaultExtension)
{
    // Only the last path component decides: the dot in my.dir does not count, while a leading dot
    // (.profile) or a trailing one (notes.) leaves the path unchanged.
    const struct {
        const char* path;
        const char* extension;
        const char* expected;
    } cases[] = {
        {"report", "html", "report.html"},
        {"report", ".html", "report.html"},
        {"report.txt", "html", "report.txt"},
        {"/home/u/my.dir/report", "html", "/home/u/my.dir/report.html"},
        {"/home/u/.profile", "html", "/home/u/.profile"},
        {"notes.", "html", "notes."},
        {"report", "", "report"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withDefaultExtension(c.path, c.extension), c.expected) << c.path;

    // Names outside any narrow code page keep their characters.
    const wxString name = wxString::FromUTF8("/tmp/\xE6\x97\xA5\xE7\xA8\x8B");
    EXPECT_EQ(withDefaultExtension(name, "xml"), name + ".xml");
}

TEST(FileText, TrimmedFieldText)
{
    const char field[] = "  ABC   ";
    EXPECT_EQ(trimmedFieldText(field, 0), "ABC");
    // The width cuts before the trimming: the first 4 characters are two spaces and AB. Width 0
    // sets no limit, and a NUL ends the field before any width.
    EXPECT_EQ(trimmedFieldText(field, 4), "AB");
    EXPECT_EQ(trimmedFieldText(field, 100), "ABC");
    EXPECT_EQ(trimmedFieldText("    ", 0), "");
    EXPECT_EQ(trimmedFieldText("\tA B\t ", 0), "\tA B\t");
    EXPECT_EQ(trimmedFieldText("AB\0CD", 5), "AB");
    EXPECT_EQ(trimmedFieldText(nullptr, 3), "");

    // A field that fills its width has no NUL; nothing beyond it is read.
    const char record[] = {'X', 'Y', ' ', ' '};
    EXPECT_EQ(trimmedFieldText(record, 4), "XY");
}

}  // namespace filetexttest
