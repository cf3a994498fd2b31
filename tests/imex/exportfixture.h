// A small schedule built by hand for the exports, with scripted dialogs, a
// recording notifier and a fixed "today" (2024-06-12).
//
// Pump Station, data date Monday 2024-06-10, stored start 2024-06-03.
// Calendars "5 Day" (the default; Saturdays and Sundays off, 4 July 2024
// a holiday, 25 December every year), "6 Day" (19 June 2024 a holiday),
// "7 Day". Activities:
//   A9    Notice to proceed  start milestone, done 3 June
//   A100  Mobilise site      5d, done 3-7 June, $1000
//   A110  Excavate, north pit  10d, 6d left, started 10 June, to 21 June,
//         $2500, cost account "Site Works"
//   A120  Pour "base" slab   3d on "7 Day", 26-28 June, start no earlier
//         than 26 June, late 1-3 July, float 3d
//   A130  Backfill           4d, 28 June - 3 July, $1234.50, float -2d
//   A140  Handover           finish milestone 5 July, float -2d
// Relationships: A9->A100 SS, A100->A110 FS, A110->A120 FS+2d,
// A120->A130 FS-1d, A110->A130 SS+3d, A130->A140 FF.
// Codes: Phase (Civil: A100 A110 A130; Structure: A120), shown in the
// layout; Crew (A100 "4", A110 "12").
// Resources: Labourer (Hours, 50 an hour, 10 a use) 80 on A110; Concrete
// (Cubic Yards, 120, none) 5 a day on A120.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "base/notifier.h"
#include "imex/exportengine.h"
#include "imex/exportui.h"
#include "model/activitymanager.h"
#include "project/projectdata.h"
#include "tempdir.h"

class Storepoint;

namespace imextest {

class ScriptedExportUi : public qrvexp::ExportUi {
public:
    std::optional<wxString> chooseSaveFile(const wxString& message,
                                           const wxString& wildcard) override;

    // The answer: nothing is Cancel.
    std::optional<wxString> path;
    std::vector<std::pair<wxString, wxString>> questions;
};

boost::posix_time::ptime at(int year, int month, int day, int hour = 0);

class ExportFixture {
public:
    // With the sample schedule unless `empty`.
    explicit ExportFixture(bool empty = false);

    // Exports with `options` (taken over) to `name` in the folder; the
    // dispatcher's result.
    bool exportTo(qrvexp::ExportOptions* options, const std::string& name);
    std::string read(const std::string& name) const;
    std::string path(const std::string& name) const { return dir.path() + "/" + name; }

    Storepoint& storepoint() const;
    ActivityManager& schedule() const;
    Activity* activity(const wxString& id) const;

    qrv::RecordingNotifier notifier;
    qrv::FixedClock clock;
    ProjectData project;
    ScriptedExportUi ui;
    qvtest::TempDir dir;

private:
    void buildSample();

    qrv::ScopedNotifier scopedNotifier_;
    qrv::ScopedClock scopedClock_;
};

// A file of tests/data/imex, as bytes.
std::string goldenFile(const std::string& name);

}  // namespace imextest
