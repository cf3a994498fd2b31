/*
 * Checks that a list of section readers is run to its end in order, whatever a single reader
 * returns or throws. The readers are lambdas that record their names in one shared vector, so
 * calls, progress steps, failure names and log text can be compared after a single run.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "logcapture.h"
#include "projectfile/sectionrunner.h"

namespace sectionrunnertest {

namespace {

struct RecordingProgress : ProjectFileProgress {
    void step(const wxString& text) override { steps.push_back(text); }
    std::vector<wxString> steps;
};

}  // namespace

TEST(SectionRunner, EveryReaderRunsAfterAFailure)
{
    std::vector<std::string> calls;
    // The inner lambda outlives this call, so it copies name and result. The calls vector is held
    // by reference and must outlive the readers.
    auto reader = [&calls](const char* name, bool result) {
        return SectionReader{wxString("Loading ") + name, [&calls, name, result] {
                                 calls.push_back(name);
                                 return result;
                             }};
    };
    std::vector<SectionReader> readers = {
        reader("Settings", true),
        reader("Storepoints", false),
        {"Loading Layouts",
         [&calls]() -> bool {
             calls.push_back("Layouts");
             throw std::runtime_error("bad colour text");
         }},
        reader("Update Mode", true),
    };
    RecordingProgress progress;
    qvtest::LogCapture log;

    // The failure list is built from this text, while progress and log use the "Loading ..." text.
    readers[1].what = "storepoints";
    readers[2].what = "layouts";
    std::vector<wxString> failed;
    EXPECT_FALSE(runSectionReaders(readers, &progress, &failed));
    // The one that returned false and the one that threw, in order; the
    // one that threw with its reason, which the user is shown.
    EXPECT_EQ(failed, (std::vector<wxString>{"storepoints", "layouts (bad colour text)"}));
    EXPECT_EQ(calls,
              (std::vector<std::string>{"Settings", "Storepoints", "Layouts", "Update Mode"}));
    EXPECT_EQ(progress.steps, (std::vector<wxString>{"Loading Settings", "Loading Storepoints",
                                                     "Loading Layouts", "Loading Update Mode"}));
    EXPECT_TRUE(log.contains("Loading Layouts failed: bad colour text", google::GLOG_ERROR));

    // Erasing positions 1 and 2 leaves the two readers that succeed. A null progress and an
    // omitted failure list must both be accepted.
    readers.erase(readers.begin() + 1, readers.begin() + 3);
    EXPECT_TRUE(runSectionReaders(readers, nullptr));
}

}  // namespace sectionrunnertest
