// What the Predecessors and Successors panes' rows and their typing share:
// which relationship a row stands for as the rows are filled anew, and how
// a lag cell reads.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <wx/string.h>

#include "model/relationship.h"

class PredSuccPanel;

namespace predsucc {

// The same link, whatever its lag.
bool sameLink(const Relationship& a, const Relationship& b);

// The relationship of `after` that stands where `link`, one of `before`,
// stood: the same link, or the one relationship between the same two
// activities that took the place of the one gone (its type changed, by
// the row's own cell or by the editor's change of an activity's type).
// None when the link has gone and no single one took its place.
std::optional<Relationship> followLink(const Relationship& link,
                                       const std::vector<Relationship>& before,
                                       const std::vector<Relationship>& after);

// A lag cell's text read as a whole count; an empty cell counts 0.
std::optional<int32_t> lagCountOf(const wxString& text);

// While a pane lives, its open text cell stays open when the keys leave
// for another window (PredSuccPanel::keepsCellOpen).
void keepCellsOf(const PredSuccPanel* panel);
void forgetCellsOf(const PredSuccPanel* panel);

}  // namespace predsucc
