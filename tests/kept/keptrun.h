// One input taken through what a user does with it: opened (or imported),
// Schedule Now, every export, each export that an import reads imported
// again, and Schedule Now on that; every result written as text.
#pragma once

#include <map>
#include <string>

#include "keptinputs.h"

namespace kept {

// The kept file names and their contents, in name order.
using Outputs = std::map<std::string, std::string>;

// Runs `input` in a folder of its own under a fixed "now", with every
// message box recorded and answered by its default button. Every text
// holds "<dir>" where the run's folder was named.
Outputs runInput(const Input& input);

}  // namespace kept
