// The records of the ZAV Ivizozi: its thresholds, the results of a run and
// the user's explanations of single findings. The run itself and the
// explanation store are members of ActivityManager (cpmchecker.cpp,
// explanations.cpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include <wx/string.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

// The thresholds; the field names are the keys of the project file. Spans
// are compared with them by count only, whatever their unit.
struct CPMParameters {
    int32_t openstart = 1;          // open starts allowed
    int32_t openfin = 1;            // open finishes allowed
    int32_t excessfloat = 45;       // free float count above which a finding is made
    int32_t excesstotalfloat = 45;  // total float count above which a finding is made
    int32_t excessdur = 45;         // original duration count above which ...
    int32_t perclow = 10;           // percent critical must lie above this
    int32_t perchigh = 25;          // ... and below this
    int32_t constraints = 1;        // constrained activities allowed
    int32_t excesslag = 30;         // lag count above which a finding is made
};

bool operator==(const CPMParameters& a, const CPMParameters& b);
inline bool operator!=(const CPMParameters& a, const CPMParameters& b)
{
    return !(a == b);
}

enum class CPMResultType : int32_t {
    Failed = 0,
    Passed = 1,
    Explained = 2,
};

// "Failed", "Passed", "Explained"; the empty text for another value.
wxString cpmResultTypeName(CPMResultType type);
// Case-sensitive; an unknown name gives Failed.
CPMResultType cpmResultTypeOf(const wxString& name);

struct CPMResults {
    boost::posix_time::ptime dateran;  // unset until a run
    bool checkerPassed = false;
    CPMParameters parameters;
    CPMResultType openstart = CPMResultType::Failed;
    CPMResultType openfinish = CPMResultType::Failed;
    CPMResultType duration = CPMResultType::Failed;
    CPMResultType lag = CPMResultType::Failed;
    CPMResultType totalfloat = CPMResultType::Failed;
    CPMResultType freefloat = CPMResultType::Failed;
    CPMResultType constraints = CPMResultType::Failed;
    CPMResultType percentcritical = CPMResultType::Failed;
};

// The kind of finding an explanation excuses. Each kind from OpenStart on
// has one finding list and one explanation map in the activity manager.
enum class ExplanationType : int32_t {
    NoExplanation = 0,
    OpenStart = 1,
    OpenFinish = 2,
    ExcessiveDuration = 3,
    ExcessiveLag = 4,
    ExcessiveTotalFloat = 5,
    ExcessiveFreeFloat = 6,
    NonExemptConstraint = 7,
};

// The seven kinds that findings and explanations come in.
constexpr int kFindingKinds = 7;
// True for OpenStart .. NonExemptConstraint.
bool isFindingKind(ExplanationType type);

// "No Explanation", "Open Start", ... "Non-Exempt Constraint"; the empty
// text for another value.
wxString explanationTypeName(ExplanationType type);
// Case-sensitive; an unknown name gives NoExplanation.
ExplanationType explanationTypeOf(const wxString& name);

struct Explanation {
    wxString text;
    ExplanationType type = ExplanationType::NoExplanation;
    // Set by a checker run that counted the explanation against a finding;
    // nothing clears it again.
    bool used = false;

    Explanation() = default;
    Explanation(const wxString& text_, ExplanationType type_) : text(text_), type(type_) {}
};

bool operator==(const Explanation& a, const Explanation& b);
inline bool operator!=(const Explanation& a, const Explanation& b)
{
    return !(a == b);
}

// What the checker holds of one activity: its places in the finding lists
// and its explanations, by kind (index 0 is OpenStart). Deleting the
// activity hands them out so that undoing the delete can put them back.
struct CheckerEntries {
    std::array<std::optional<std::size_t>, kFindingKinds> listPlaces;
    std::array<std::optional<Explanation>, kFindingKinds> explanations;

    bool empty() const;
};
