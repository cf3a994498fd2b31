// The projects whose outputs are kept: how each is opened the way a user
// first sees it.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

class ProjectData;

namespace kept {

struct Input {
    // The folder of its kept files: letters, digits, '.', '-' and '_'.
    std::string name;
    // How it is opened, as the first line of its tables say.
    std::string how;
    // Opens it into a freshly made project, in the current folder (the
    // work folder of its run); false when nothing was opened. The messages
    // it shows are recorded by the caller; `note` tells what else was done
    // on the way (", scheduled after importing").
    std::function<bool(ProjectData&, std::string& note)> open;
};

// Its name, for a test's report.
void PrintTo(const Input& input, std::ostream* out);

// A project file, opened as File > Open opens it (not rescheduled).
Input projectFile(const std::string& name, const std::string& path);
// A file of another tool, imported through Tools > Import with what each
// dialog offers as it opens; the format by the extension (.xer, .mpx,
// .xml, .csv).
Input importedFile(const std::string& name, const std::string& path);
// A project built in code, taken as if it had been opened from its file.
Input builtProject(const std::string& name, const std::string& how,
                   std::function<void(ProjectData&)> build);

// Every input, in a fixed order: the shipped sample, every project file of
// the tests' data, the P3 project the import tests build, and the projects
// listed in keptinputs.cpp.
std::vector<Input> allInputs();

// Imports the file at `path` (relative to the current folder) in `format`
// (an import format bit) into a freshly made project as a new document
// does: its storepoint made first, the dialogs answered as they open, and
// scheduled when the dialog asked for it (`note` then says so). False when
// nothing was imported.
bool importAsUser(ProjectData& project, const std::string& path, unsigned format,
                  std::string& note);

// The import format bit of a file's extension; 0 for one no import reads.
unsigned importFormatOf(const std::string& path);
// "XER", "MPX", "MS Project XML", "CSV" for an import format bit.
std::string importFormatName(unsigned format);

// The schedule run of Schedule Now (F9) on the shown storepoint: at the
// data date, or at the proposed one while updating. False when the run
// failed; `failure` then says why when the run threw.
bool scheduleNow(ProjectData& project, std::string* failure = nullptr);

}  // namespace kept
