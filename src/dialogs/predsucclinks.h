// What the Predecessors and Successors panes' rows and their typing share:
// which relationship a row stands for as the rows are filled anew, and how
// a lag cell reads.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <wx/string.h>

#include "model/relationship.h"
#include "model/relationshipqueries.h"

class PredSuccPanel;

namespace predsucc {

using ::followLink;
using ::sameLink;

// A lag cell's text read as a whole count; an empty cell counts 0.
std::optional<int32_t> lagCountOf(const wxString& text);

// While a pane lives, its open text cell stays open when the keys leave
// for another window (PredSuccPanel::keepsCellOpen).
void keepCellsOf(const PredSuccPanel* panel);
void forgetCellsOf(const PredSuccPanel* panel);

}  // namespace predsucc
