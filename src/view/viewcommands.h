// The one place where the view's mouse actions and context menus make the
// undoable commands they submit to the document's command processor. Each
// function builds one command, submits it (the processor runs its Do and
// keeps it for undo) and answers whether it was done.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include <wx/string.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

class Activity;
struct LayoutFormat;
class LooseImage;
class LooseText;
class ProjectView;
class Relationship;
class TableManager;

namespace viewcommands {

// One activity's values replaced by `after` ("Activity Change"); `before`
// is the activity as it is in the schedule now.
bool changeActivity(ProjectView& view, const Activity& before, const Activity& after);
// New relationships ("New Relationship(s)"); the model's refusals are
// explained to the user.
bool createRelationships(ProjectView& view, const std::vector<Relationship>& relationships);
// Relationships removed ("Delete Relationship(s)").
bool deleteRelationships(ProjectView& view, const std::vector<Relationship>& relationships);

// The shown storepoint's proposed data date moved from `before` (as the
// schedule holds it now) to `after` ("Move Proposed Data Date").
bool moveProposedDataDate(ProjectView& view, const boost::posix_time::ptime& before,
                          const boost::posix_time::ptime& after);

// The active layout's columns as they stand now, changed from `before`
// (a header dragged), put back to `before` and made one step named
// `name`; refused, the columns stay as they were.
bool changeTable(ProjectView& view, const TableManager& before, const wxString& name);

// What a window's OK that changed no format choice does: the Format window
// and the resource graph's Configure... mark the project modified as every
// OK does; the code strip's tick that came to nothing leaves the project as
// it was (and the Sort dialog's same order again asks for no change at all).
enum class UnchangedFormat { LeavesProject, MarksProject };

// The active layout's format changed from `before` to `after`, as one step
// named `name` (a LayoutFormatCommand: it puts in place only what differs,
// marks the project modified and redraws). `refreshView` runs after its Do
// and Undo (may be empty). With nothing changed there is no step: with
// `MarksProject` the document is still marked modified and the views
// redraw. True only when a step was kept; false when there is no active
// layout, nothing changed, or the history's gate held the step back (the
// user told why).
bool changeLayoutFormat(ProjectView& view, const LayoutFormat& before, const LayoutFormat& after,
                        const wxString& name, UnchangedFormat unchanged,
                        std::function<void()> refreshView = {});
// The same, from the active layout's format as it holds now to what
// `change` makes of it.
bool changeLayoutFormat(ProjectView& view, const std::function<void(LayoutFormat&)>& change,
                        const wxString& name, UnchangedFormat unchanged,
                        std::function<void()> refreshView = {});

// Network lines by activity identifier ("Change multiple activity line
// numbers"); false, nothing kept, when no activity would move.
bool changeNetworkLines(ProjectView& view, const std::map<wxString, int32_t>& lines);

// The network diagram's loose texts and images, in the layout the view
// shows: a new text ("Insert text"), selected; a text of the id moved or
// edited from `old` to `changed` ("Change text"); a new image ("Insert
// image"), selected; an image of the id moved ("Change image") or resized
// ("Resize Image") to `changed`; and an image deleted ("Delete image").
bool insertLooseText(ProjectView& view, const LooseText& text);
bool changeLooseText(ProjectView& view, const LooseText& changed, int32_t id, const LooseText& old);
bool insertLooseImage(ProjectView& view, const LooseImage& image);
bool moveLooseImage(ProjectView& view, const LooseImage& changed, int32_t id);
bool resizeLooseImage(ProjectView& view, const LooseImage& changed, int32_t id);
bool deleteLooseImage(ProjectView& view, int32_t id);

}  // namespace viewcommands
