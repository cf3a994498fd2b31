/*
 * Compares two texts line by line and returns the differences as a unified diff. The texts are
 * split into lines and stripped of carriage returns, stepsBetween turns the two lists into one
 * ordered run of kept, removed and added lines, and unifiedDiff cuts that run into hunks. Steps
 * hold indices into the stripped lists, so those must stay unchanged until the output is written.
 */
#include "keptdiff.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kept {

namespace {

std::vector<std::string> linesOf(const std::string& text)
{
    // A newline ends a line instead of separating two, so "a\nb\n" and "a\nb" both give two lines,
    // and an empty text gives none.
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

std::string withoutCr(const std::string& line)
{
    return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

enum class Op { Same, Gone, Added };

// The index of the side a step does not touch is filled with 0 and has no meaning; check op before
// using it.
struct Step {
    Op op;
    std::size_t before;  // line index in `before` (Same, Gone)
    std::size_t after;   // line index in `after` (Same, Added)
};

// The steps from a to b: common lines found by a longest common
// subsequence over what lies between the common head and tail. A middle
// too large to table is shown as all its lines gone and all added.
std::vector<Step> stepsBetween(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    // Leaving out the head keeps a line from being counted twice: for x against x, x the head is 1
    // and the tail 0, so one line is added.
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    const std::size_t n = a.size() - head - tail;
    const std::size_t m = b.size() - head - tail;

    std::vector<Step> steps;
    for (std::size_t i = 0; i < head; ++i)
        steps.push_back({Op::Same, i, i});

    // 4,194,304 cells of 4 bytes make 16 MiB; a middle of 2047 lines on each side just fits.
    constexpr std::size_t kMostCells = std::size_t(4) << 20;
    if ((n + 1) * (m + 1) <= kMostCells) {
        // lcs[i][j]: the longest common run of a[head+i..] and b[head+j..].
        std::vector<std::uint32_t> lcs((n + 1) * (m + 1), 0);
        const auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& {
            return lcs[i * (m + 1) + j];
        };
        // Filled from the end because each cell reads only cells below it, to its right or
        // diagonal to it. Row n and column m stay 0 as the base.
        for (std::size_t i = n; i-- > 0;)
            for (std::size_t j = m; j-- > 0;)
                at(i, j) = a[head + i] == b[head + j] ? at(i + 1, j + 1) + 1
                                                      : std::max(at(i + 1, j), at(i, j + 1));
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < n || j < m) {
            // For A, B against B, C this removes A, as at(1, 0) is 1 and at(0, 1) is 0, then keeps
            // B and adds C. Testing j == m first keeps at from being asked for a column past the
            // row's end.
            if (i < n && j < m && a[head + i] == b[head + j]) {
                steps.push_back({Op::Same, head + i, head + j});
                ++i;
                ++j;
            } else if (i < n && (j == m || at(i + 1, j) >= at(i, j + 1))) {
                // What goes before what comes, as diff tools show a change.
                steps.push_back({Op::Gone, head + i, 0});
                ++i;
            } else {
                steps.push_back({Op::Added, 0, head + j});
                ++j;
            }
        }
    } else {
        for (std::size_t i = 0; i < n; ++i)
            steps.push_back({Op::Gone, head + i, 0});
        for (std::size_t j = 0; j < m; ++j)
            steps.push_back({Op::Added, 0, head + j});
    }

    for (std::size_t k = 0; k < tail; ++k)
        steps.push_back({Op::Same, a.size() - tail + k, b.size() - tail + k});
    return steps;
}

}  // namespace

std::string unifiedDiff(const std::string& beforeName, const std::string& before,
                        const std::string& afterName, const std::string& after,
                        std::size_t maxLines)
{
    if (before == after)
        return std::string();
    const std::vector<std::string> rawA = linesOf(before);
    const std::vector<std::string> rawB = linesOf(after);
    std::vector<std::string> a;
    std::vector<std::string> b;
    for (const std::string& line : rawA)
        a.push_back(withoutCr(line));
    for (const std::string& line : rawB)
        b.push_back(withoutCr(line));

    std::string out = "--- " + beforeName + "\n+++ " + afterName + "\n";
    // Reached when the texts differ only in carriage returns at line ends or in a final newline,
    // which the line lists no longer show.
    if (a == b) {
        out += "(the lines are the same; only their ends, or the end of the text, differ)\n";
        return out;
    }

    const std::vector<Step> steps = stepsBetween(a, b);
    // Lines of each side before each step.
    std::vector<std::size_t> linesA(steps.size() + 1, 0);
    std::vector<std::size_t> linesB(steps.size() + 1, 0);
    // The extra last entry holds the totals, so linesA[end] is valid when a hunk reaches the last
    // step.
    for (std::size_t s = 0; s < steps.size(); ++s) {
        linesA[s + 1] = linesA[s] + (steps[s].op != Op::Added ? 1 : 0);
        linesB[s + 1] = linesB[s] + (steps[s].op != Op::Gone ? 1 : 0);
    }

    constexpr std::size_t kContext = 3;
    std::size_t written = 0;
    std::size_t skipped = 0;
    // Hunk headers count towards maxLines, the two file name lines do not.
    const auto write = [&](const std::string& line) {
        if (written < maxLines) {
            out += line + "\n";
            ++written;
        } else {
            ++skipped;
        }
    };
    std::size_t k = 0;
    while (k < steps.size()) {
        // The next change, and the changes close enough to share its hunk.
        while (k < steps.size() && steps[k].op == Op::Same)
            ++k;
        if (k == steps.size())
            break;
        const std::size_t first = k >= kContext ? k - kContext : 0;
        std::size_t last = k;
        std::size_t sameRun = 0;
        for (std::size_t s = k; s < steps.size(); ++s) {
            // Up to six equal lines between two changes keep them in one hunk; a seventh splits
            // them, as three lines of context on each side then leave one out.
            if (steps[s].op == Op::Same) {
                if (++sameRun > 2 * kContext)
                    break;
            } else {
                sameRun = 0;
                last = s;
            }
        }
        const std::size_t end = std::min(steps.size(), last + 1 + kContext);

        // Two lines added to an empty text give -0,0 +1,2.
        const std::size_t countA = linesA[end] - linesA[first];
        const std::size_t countB = linesB[end] - linesB[first];
        // A side's first line counts from 1; an empty side names the line
        // before the hunk.
        write("@@ -" + std::to_string(linesA[first] + (countA ? 1 : 0)) + "," +
              std::to_string(countA) + " +" + std::to_string(linesB[first] + (countB ? 1 : 0)) +
              "," + std::to_string(countB) + " @@");
        for (std::size_t s = first; s < end; ++s) {
            const Step& step = steps[s];
            if (step.op == Op::Same)
                write(" " + a[step.before]);
            else if (step.op == Op::Gone)
                write("-" + a[step.before]);
            else
                write("+" + b[step.after]);
        }
        // Only equal lines lie between here and the next change, and the split rule starts the
        // next hunk beyond end, so no line is written twice.
        k = end;
    }
    if (skipped > 0)
        out += "... and " + std::to_string(skipped) + " more lines of the diff\n";
    return out;
}

}  // namespace kept
