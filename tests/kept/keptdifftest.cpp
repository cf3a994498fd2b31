// The diff a failure shows: its hunks, worked by hand.
#include <gtest/gtest.h>

#include "keptdiff.h"

namespace {

TEST(KeptDiff, ShowsEachChangeWithItsLinesAndContext)
{
    const struct {
        const char* what;
        std::string before;
        std::string after;
        std::string diff;
    } cases[] = {
        {"the same", "a\nb\n", "a\nb\n", ""},
        {"one line changed in the middle", "1\n2\n3\n4\n5\n6\n7\n8\n9\n",
         "1\n2\n3\n4\nfive\n6\n7\n8\n9\n",
         "--- kept\n+++ built\n@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+five\n 6\n 7\n 8\n"},
        {"a line added before the first", "b\nc\n", "a\nb\nc\n",
         "--- kept\n+++ built\n@@ -1,2 +1,3 @@\n+a\n b\n c\n"},
        {"changes far apart in two hunks", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n",
         "one\n2\n3\n4\n5\n6\n7\n8\n9\nten\n",
         "--- kept\n+++ built\n@@ -1,4 +1,4 @@\n-1\n+one\n 2\n 3\n 4\n"
         "@@ -7,4 +7,4 @@\n 7\n 8\n 9\n-10\n+ten\n"},
        {"only the line ends", "a\r\nb\r\n", "a\nb\n",
         "--- kept\n+++ built\n(the lines are the same; only their ends, or the end of the "
         "text, differ)\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kept::unifiedDiff("kept", c.before, "built", c.after), c.diff) << c.what;
}

TEST(KeptDiff, StopsAfterItsLinesAndSaysHowManyMore)
{
    std::string before;
    std::string after;
    for (int i = 0; i < 10; ++i) {
        before += "old " + std::to_string(i) + "\n";
        after += "new " + std::to_string(i) + "\n";
    }
    // The whole hunk has 21 lines: its @@ line, ten removed and ten added. The limit of 5 counts
    // the @@ line but not the two name lines, so four removed lines show and 16 remain.
    const std::string diff = kept::unifiedDiff("kept", before, "built", after, 5);
    EXPECT_EQ(diff,
              "--- kept\n+++ built\n@@ -1,10 +1,10 @@\n-old 0\n-old 1\n-old 2\n-old 3\n"
              "... and 16 more lines of the diff\n");
}

}  // namespace
