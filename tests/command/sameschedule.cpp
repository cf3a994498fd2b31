/*
 * Decides whether two managers hold the same schedule and names each difference in the assertion
 * message. The lines of managerDifferences are filtered first: those about order are dropped and
 * calendar counts are judged again without their zeros. Dropping order lines also hides real
 * changes in the relationships, so a second pass compares those per activity, sorted. Both passes
 * append to one list, and an empty list means success.
 */
#include "sameschedule.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "base/text.h"
#include "managercompare.h"
#include "model/activitymanager.h"

namespace qvtest {

namespace {

// A listing line is known by how it starts, the relationship lines by text anywhere in them, since
// other words come before it.
bool isOrderLine(const std::string& line)
{
    return line.rfind("listing #", 0) == 0 || line.find(" predecessors #") != std::string::npos ||
           line.find(" successors #") != std::string::npos;
}

// The manager keeps a calendar's count at 0 once its last activity left
// it; no count and a count of 0 mean the same.
std::vector<std::string> nonZeroUseCounts(const std::string& line)
{
    // Skips the label up to the colon, leaving the two sides split by "vs".
    std::istringstream words(line.substr(line.find(':') + 1));
    std::vector<std::string> side[2];
    int k = 0;
    for (std::string word; words >> word;) {
        // Only a word ending in "=0" is dropped: "X=0" goes, "X=10" stays. So "X=2 Y=0 vs X=2"
        // leaves X=2 on both sides and reports nothing.
        if (word == "vs")
            k = 1;
        else if (word.size() < 2 || word.compare(word.size() - 2, 2, "=0") != 0)
            side[k].push_back(word);
    }
    if (side[0] == side[1])
        return {};
    return {line};
}

std::vector<std::string> texts(const std::vector<Relationship>& list)
{
    std::vector<std::string> out;
    for (const Relationship& r : list) {
        std::ostringstream line;
        // A missing end is written as "(null)", so a half-bound relationship still compares
        // instead of crashing.
        line << (r.getPredecessor() ? qrv::toUtf8(r.getPredecessor()->getId()) : "(null)") << " "
             << int(r.getType()) << " "
             << (r.getSuccessor() ? qrv::toUtf8(r.getSuccessor()->getId()) : "(null)") << " "
             << r.getLag();
        out.push_back(line.str());
    }
    // Sorting removes the order but keeps duplicates, so two equal relationships against one still
    // differ.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

::testing::AssertionResult sameSchedule(const ActivityManager& expected,
                                        const ActivityManager& actual)
{
    std::vector<std::string> differences;
    for (const std::string& line : managerDifferences(expected, actual)) {
        if (line.rfind("calendar use counts:", 0) == 0) {
            for (const std::string& kept : nonZeroUseCounts(line))
                differences.push_back(kept);
        } else if (!isOrderLine(line)) {
            differences.push_back(line);
        }
    }

    std::vector<const Activity*> activities;
    expected.listActivities(activities);
    for (const Activity* e : activities) {
        const Activity* a =
            actual.hasActivity(e->getId()) ? actual.findActivity(e->getId()) : nullptr;
        if (!a)
            continue;  // reported above
        if (texts(e->predecessors()) != texts(a->predecessors()) ||
            texts(e->successors()) != texts(a->successors()))
            differences.push_back("activity " + qrv::toUtf8(e->getId()) + ": relationships differ");
    }
    if (differences.empty())
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    for (const std::string& line : differences)
        failure << line << "\n";
    return failure;
}

}  // namespace qvtest
