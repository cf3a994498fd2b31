// The ZAV Ivizozi: its record types and the checker run over a schedule.
#include "model/cpmchecker.h"

#include <algorithm>
#include <iterator>

#include "base/clock.h"
#include "model/activitymanager.h"

namespace {

// Checks the activities of a schedule against the thresholds and turns enum values into names and
// back. A run rebuilds the finding lists in one walk over the activities, then judges each list
// against the stored explanations and writes the verdicts to the results. Lists and explanation
// maps belong to the manager and share an index, the kind's value minus one. Explained findings
// may leave the lists only after the verdicts, which depend on seeing them.
const wxString kResultNames[] = {"Failed", "Passed", "Explained"};

// Indexed by the value of ExplanationType, so the order must follow the enum. explanationTypeName
// takes its bound from kFindingKinds, not from this array, so a new kind has to change both.
const wxString kExplanationNames[] = {
    "No Explanation",       "Open Start",
    "Open Finish",          "Excessive Duration",
    "Excessive Lag",        "Excessive Total Float",
    "Excessive Free Float", "Non-Exempt Constraint",
};

// The array comes by reference so that its length is deduced. The first match wins, and -1 leaves
// the fallback to the caller.
template <std::size_t N>
int indexOfName(const wxString (&names)[N], const wxString& name)
{
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name)
            return static_cast<int>(i);
    return -1;
}

}  // namespace

// A field added to the thresholds must be added here too, or a change in it goes unnoticed.
bool operator==(const CPMParameters& a, const CPMParameters& b)
{
    return a.openstart == b.openstart && a.openfin == b.openfin && a.excessfloat == b.excessfloat &&
           a.excesstotalfloat == b.excesstotalfloat && a.excessdur == b.excessdur &&
           a.perclow == b.perclow && a.perchigh == b.perchigh && a.constraints == b.constraints &&
           a.excesslag == b.excesslag;
}

bool operator==(const Explanation& a, const Explanation& b)
{
    // As `used` takes part, an explanation compares unequal to its earlier copy once a run has
    // marked it.
    return a.text == b.text && a.type == b.type && a.used == b.used;
}

wxString cpmResultTypeName(CPMResultType type)
{
    const auto i = static_cast<int32_t>(type);
    return i >= 0 && i < static_cast<int32_t>(std::size(kResultNames)) ? kResultNames[i]
                                                                       : wxString();
}

CPMResultType cpmResultTypeOf(const wxString& name)
{
    const int i = indexOfName(kResultNames, name);
    return i < 0 ? CPMResultType::Failed : static_cast<CPMResultType>(i);
}

bool isFindingKind(ExplanationType type)
{
    // Zero is excluded because lists and maps are reached by kind minus one.
    const auto i = static_cast<int32_t>(type);
    return i >= 1 && i <= kFindingKinds;
}

wxString explanationTypeName(ExplanationType type)
{
    const auto i = static_cast<int32_t>(type);
    return i >= 0 && i <= kFindingKinds ? kExplanationNames[i] : wxString();
}

ExplanationType explanationTypeOf(const wxString& name)
{
    const int i = indexOfName(kExplanationNames, name);
    return i < 0 ? ExplanationType::NoExplanation : static_cast<ExplanationType>(i);
}

bool CheckerEntries::empty() const
{
    // The optional itself is the test, so a place of 0, the front of a list, still counts as an
    // entry.
    return std::none_of(listPlaces.begin(), listPlaces.end(), [](const auto& p) { return p; }) &&
           std::none_of(explanations.begin(), explanations.end(),
                        [](const auto& e) { return e.has_value(); });
}

// Returns true whatever the outcome; the verdict is in results.checkerPassed. Explanations survive
// from run to run, only their `used` marks are changed here.
bool ActivityManager::runCpmChecker(const CPMParameters& parameters, CPMResults& results,
                                    const CriticalityTest& isCritical)
{
    results.dateran = qrv::nowSeconds();
    for (FindingList& list : findings_)
        list.clear();
    percentCritical_ = 0;
    bool overall = true;

    const auto listOf = [this](ExplanationType kind) -> FindingList& {
        return findings_[static_cast<int>(kind) - 1];
    };
    const auto slotOf = [](ExplanationType kind) { return static_cast<int>(kind) - 1; };

    // Collect the findings. Flags and hammocks are never findings, but they
    // count among the activities of the percentage.
    int openStarts = 0, openFinishes = 0, constrained = 0, critical = 0;
    for (const Activity* a : activities_) {
        const Activity::Type type = a->getType();
        if (type != Activity::Task && type != Activity::StartMilestone &&
            type != Activity::FinishMilestone)
            continue;
        // The counter rises only for activities without predecessors. With an allowance of 1 and
        // three open starts, the first in listing order is skipped and the other two are listed.
        if (a->predecessors().empty() && ++openStarts > parameters.openstart)
            listOf(ExplanationType::OpenStart).push_back(a);
        if (a->successors().empty() && ++openFinishes > parameters.openfin)
            listOf(ExplanationType::OpenFinish).push_back(a);
        if (a->getConstraint().type != Constraint::AsSoonAsPossible &&
            ++constrained > parameters.constraints)
            listOf(ExplanationType::NonExemptConstraint).push_back(a);
        // One long lag is enough, and the activity is listed once however many it has. The finding
        // falls on the predecessor's side of the relationship.
        if (std::any_of(a->successors().begin(), a->successors().end(), [&](const Relationship& r) {
                return r.getLag().count > parameters.excesslag;
            }))
            listOf(ExplanationType::ExcessiveLag).push_back(a);
        // The limit itself is still allowed: with 45, a count of 45 gives no finding and 46 does.
        if (a->duration().count > parameters.excessdur)
            listOf(ExplanationType::ExcessiveDuration).push_back(a);
        if (a->freeFloat().count > parameters.excessfloat)
            listOf(ExplanationType::ExcessiveFreeFloat).push_back(a);
        if (a->totalFloat().count > parameters.excesstotalfloat)
            listOf(ExplanationType::ExcessiveTotalFloat).push_back(a);
        // An empty test is permitted and leaves the critical count at zero.
        if (isCritical && isCritical(*a))
            ++critical;
    }

    // Without activities there is no percentage, and so no pass.
    const std::size_t all = activities_.size();
    // The fraction is cut off before the strict comparisons below: 21 critical of 200 is 10.5,
    // kept as 10, which fails a lower bound of 10.
    if (all > 0)
        percentCritical_ = static_cast<int>(critical * 100.0 / static_cast<double>(all));
    if (all > 0 && parameters.perclow < percentCritical_ &&
        percentCritical_ < parameters.perchigh) {
        results.percentcritical = CPMResultType::Passed;
    } else {
        results.percentcritical = CPMResultType::Failed;
        overall = false;
    }

    // The lists already leave out the first findings up to the allowance,
    // and their size is held against the allowance once more.
    const auto allowanceTest = [&](ExplanationType kind, int32_t allowance) {
        const FindingList& list = listOf(kind);
        ExplanationMap& explained = explanations_[slotOf(kind)];
        auto n = static_cast<int64_t>(list.size());
        if (n <= allowance)
            return CPMResultType::Passed;
        // Stops once enough findings are excused, so explanations further down stay unmarked. With
        // two listed and an allowance of 1, the first explanation found brings n to 1 and the
        // result is Explained.
        for (auto a = list.begin(); a != list.end() && n > allowance; ++a) {
            const auto found = explained.find(*a);
            if (found != explained.end()) {
                found->second.used = true;
                --n;
            }
        }
        if (n <= allowance)
            return CPMResultType::Explained;
        overall = false;
        return CPMResultType::Failed;
    };
    results.openstart = allowanceTest(ExplanationType::OpenStart, parameters.openstart);
    results.openfinish = allowanceTest(ExplanationType::OpenFinish, parameters.openfin);
    results.constraints =
        allowanceTest(ExplanationType::NonExemptConstraint, parameters.constraints);

    // No allowance here: a single unexplained finding fails the test. The loop still runs to the
    // end so that each explanation that applies is marked used.
    const auto strictTest = [&](ExplanationType kind) {
        const FindingList& list = listOf(kind);
        if (list.empty())
            return CPMResultType::Passed;
        ExplanationMap& explained = explanations_[slotOf(kind)];
        bool allExplained = true;
        for (const Activity* a : list) {
            const auto found = explained.find(a);
            if (found != explained.end())
                found->second.used = true;
            else
                allExplained = false;
        }
        if (allExplained)
            return CPMResultType::Explained;
        overall = false;
        return CPMResultType::Failed;
    };
    results.lag = strictTest(ExplanationType::ExcessiveLag);
    results.duration = strictTest(ExplanationType::ExcessiveDuration);
    results.freefloat = strictTest(ExplanationType::ExcessiveFreeFloat);
    results.totalfloat = strictTest(ExplanationType::ExcessiveTotalFloat);

    results.checkerPassed = overall;
    // Kept with the results so that they show which thresholds they were judged by.
    results.parameters = parameters;

    // The lists keep only what is left to explain.
    for (int k = 0; k < kFindingKinds; ++k) {
        const ExplanationMap& explained = explanations_[k];
        FindingList& list = findings_[k];
        // Any explanation of this kind removes the finding, even one the tests did not need to
        // count. The rest keep their order.
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const Activity* a) { return explained.count(a) != 0; }),
                   list.end());
    }
    return true;
}
