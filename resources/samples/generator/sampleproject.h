// The sample projects shipped in the installation's samples folder. They
// are built here in code and written by the program's own project file
// writer, so a sample always opens in the version that ships it.
#pragma once

#include <string>
#include <vector>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/filesystem/path.hpp>

class ActivityManager;
class LayoutData;
class ProjectData;

namespace samples {

// File name of the medical office building sample.
extern const char kRiversideClinicFile[];  // "riverside-clinic.qvx"

// Fills a freshly constructed project with the medical office building: a
// baseline and a first update with progress, compared in the active layout.
// Every identity, creation time and date is fixed, so two builds give the
// same file.
void buildRiversideClinic(ProjectData& project);

// Runs the critical path method on `schedule` at `dataDate` with the
// progress options of `layout` (status on master or current, retained
// logic or progress override), as the project window does.
bool scheduleWithLayoutOptions(ActivityManager& schedule, const LayoutData& layout,
                               const boost::posix_time::ptime& dataDate);

// The file names of every sample, in the order they are written.
std::vector<std::string> sampleFileNames();

// Writes every sample into `folder` as plain project files. False, with
// the reason in `error`, when one cannot be written.
bool writeSamples(const boost::filesystem::path& folder, std::string& error);

}  // namespace samples
