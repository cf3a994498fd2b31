// A project of a new document ready for a P3 import, with our record store
// as the record manager, a scripted chooser, a recording notifier and a
// fixed "today"; and the small project the import tests start from.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/clock.h"
#include "base/notifier.h"
#include "imex/import_p3.h"
#include "importfixture.h"
#include "model/activitymanager.h"
#include "p3files.h"
#include "project/projectdata.h"
#include "tempdir.h"

namespace imextest {

class P3ScriptedUi : public ScriptedImportUi {
public:
    std::optional<qrvimp::P3Choice> chooseP3Project(bool suretrak) override;
    std::string btrieveClientLibrary() override { return library; }

    // The chooser's answer; nothing is Cancel.
    std::optional<qrvimp::P3Choice> choice;
    std::string library;
    // The SureTrak flag of every question.
    std::vector<bool> asked;
};

// The Riverside project: four calendars (one hidden), holidays, two code
// fields, a three-level WBS, four activities and a duplicate, four links.
p3test::Project riversideProject();

class P3ImportTest : public ::testing::Test {
protected:
    P3ImportTest();

    // Writes the project and imports it as the document would, choosing it
    // in the chooser (organized by codes, descriptions used, unless the
    // choice says otherwise).
    qrvimp::ImportResult import(const p3test::Project& p);
    qrvimp::ImportResult import(const p3test::Project& p, qrvimp::P3Choice choice);
    // The same through an engine kept by the test.
    bool importWithEngine(const p3test::Project& p, qrvimp::P3ImportEngine& engine);

    ActivityManager& schedule() const;
    const Activity& activity(const wxString& id) const;
    wxString calendarOf(const wxString& id) const;
    // The code's values in list order.
    std::vector<wxString> codeValues(const wxString& code) const;
    std::vector<wxString> codeNames() const;
    // Names of the codes the active layout shows.
    std::vector<wxString> shownCodes() const;

    qvtest::TempDir dir;
    qrv::RecordingNotifier notifier;
    qrv::FixedClock clock;
    ProjectData project;
    P3ScriptedUi ui;
    p3test::StoreBackend backend;

private:
    qrv::ScopedNotifier scopedNotifier_;
    qrv::ScopedClock scopedClock_;
};

boost::posix_time::ptime day(int year, int month, int d);

}  // namespace imextest
