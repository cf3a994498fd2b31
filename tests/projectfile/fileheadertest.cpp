/*
 * Pins the one-line header of a project file in both directions: the exact bytes writeHeaderLine
 * produces, which strings isHeaderLine accepts, and what headerVersion and headerCompression take
 * from a line. The last two tests are tables of cases, with the line under test shown in a
 * failure.
 */
#include <gtest/gtest.h>

#include "logcapture.h"
#include "projectfile/fileheader.h"
#include "projectfile/fileversion.h"

namespace fileheadertest {

TEST(FileHeader, WrittenLine)
{
    // The literal below holds 0.54, so a change of fileversion::written() fails here until the
    // expected line is changed too.
    const std::string line = writeHeaderLine(fileversion::written(), true);
    EXPECT_EQ(line, "QVX!!!!|VERSION=0.54|COMPRESSION=yes|!!!!XVQ\n");
    EXPECT_EQ(line.size(), 45u);  // 44 bytes and the line feed
    EXPECT_EQ(writeHeaderLine(QuorviaVersion("0.53"), false),
              "QVX!!!!|VERSION=0.53|COMPRESSION=no|!!!!XVQ\n");
}

TEST(FileHeader, RecognisesHeaderLines)
{
    struct Case {
        const char* line;
        bool header;
    };
    // Both markers must stand at the very ends of the string; the fields between them are
    // optional.
    const Case cases[] = {
        {"QVX!!!!|VERSION=0.54|COMPRESSION=yes|!!!!XVQ", true},
        {"QVX!!!!|!!!!XVQ", true},
        {"QVX!!!!|VERSION=0.54|COMPRESSION=yes|!!!!XVQ\r", false},  // carriage return kept
        {" QVX!!!!|VERSION=0.54|COMPRESSION=yes|!!!!XVQ", false},
        {"QVX!!!!|VERSION=0.54|COMPRESSION=yes|", false},
        {"<?xml version=\"1.0\"?>", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(isHeaderLine(c.line), c.header);
    }
}

TEST(FileHeader, Fields)
{
    struct Case {
        const char* line;
        const char* version;
        bool compressed;
        bool compressionLogged;
    };
    // Fields are found by name in either order, and blanks after a value are dropped. The words
    // yes and no are matched with their case, so YES reads as uncompressed and logs an error, as a
    // missing field does.
    const Case cases[] = {
        {"QVX!!!!|VERSION=0.54|COMPRESSION=yes|!!!!XVQ", "0.54", true, false},
        {"QVX!!!!|VERSION=0.25|COMPRESSION=no|!!!!XVQ", "0.25", false, false},
        {"QVX!!!!|COMPRESSION=yes \t|VERSION=0.30|!!!!XVQ", "0.30", true, false},
        {"QVX!!!!|VERSION=0.54|COMPRESSION=YES|!!!!XVQ", "0.54", false, true},
        {"QVX!!!!|VERSION=0.54|!!!!XVQ", "0.54", false, true},
        {"QVX!!!!|COMPRESSION=no|!!!!XVQ", "", false, false},  // no version field
        {"QVX!!!!|VERSION=0.5x|COMPRESSION=no|!!!!XVQ", "", false, false},
        {"VERSION=0.41", "0.41", false, true},  // up to the end of the line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(headerVersion(c.line).text(), c.version);
        // Created after headerVersion has run and anew for each case, so the log is
        // headerCompression's alone.
        qvtest::LogCapture log;
        EXPECT_EQ(headerCompression(c.line), c.compressed);
        EXPECT_EQ(
            log.contains("Couldn't extract compression from header string", google::GLOG_ERROR),
            c.compressionLogged);
    }
}

}  // namespace fileheadertest
