// The checker's settings and last result in a project file: "cpmparams"
// (its thresholds) and "cpmresults" (the last run, with the thresholds it
// used in a "cpmparams" of its own).
#pragma once

#include <tinyxml.h>

#include "model/cpmchecker.h"
#include "model/quorviaversion.h"

// Appends "cpmparams" with the nine thresholds as whole numbers. True.
bool writeCpmParameters(const CPMParameters& parameters, TiXmlElement& parent);

// Reads the "cpmparams" child of `parent` into `parameters`: each
// threshold by its leading digits, a missing one as 0 (not its default).
// Without the child `parameters` keeps what it holds. True.
bool readCpmParameters(CPMParameters& parameters, const TiXmlElement& parent,
                       const QuorviaVersion& version);

// Appends "cpmresults" when the checker has run (the results carry a run
// time); otherwise nothing. True.
bool writeCpmResults(TiXmlElement& root, const CPMResults& results);

// When the root has "cpmresults", replaces `results` by it and sets
// `hasResults`; without it both keep what they hold. The run time is read
// from files of 0.53 on; older files, and a run time that is missing or
// does not read, give today at 00:00. Unknown result texts read as failed;
// the run's thresholds start from the defaults. True.
bool readCpmResults(const TiXmlElement& root, const QuorviaVersion& version, CPMResults& results,
                    bool& hasResults);
