// What the view asks of the resource windows, which come from a library
// above it through the pane factory: the assignments panel refreshes with
// the other panels, and the utilisation window below the chart follows the
// schedule, the layout's graph settings and the chart's splitter.
#pragma once

#include <wx/string.h>
#include <wx/window.h>

struct ResourceGraphSettings;
class ScheduleVisualizer;
typedef struct _cairo cairo_t;

class ResourceAssignmentPane {
public:
    virtual ~ResourceAssignmentPane() = default;
    // Stores pending edits, then shows the focused activity's assignments.
    virtual void refresh() = 0;
    // Whether edits wait to be stored (valid or not).
    virtual bool holdsEdits() const { return false; }
    // Stores them, for the activity they were made for, as one command;
    // false when they cannot be read: they stay, and nothing is told.
    virtual bool storeEdits() { return true; }
    // Why the edits cannot be stored, for the user; empty when they can.
    virtual wxString refusal() const { return wxString(); }
    // Gives the keys to the field that cannot be read.
    virtual void focusRefusedField() {}
    // Drops the edits and shows the assignments as stored.
    virtual void dropEdits() {}
};

class ResourceGraphPane {
public:
    virtual ~ResourceGraphPane() = default;
    // Rebuilds the graph of the selected resource from the schedule.
    virtual void refreshGraph() = 0;
    virtual void setGraphSettings(const ResourceGraphSettings& settings) = 0;
    // The list under the table and the graph under the chart, split at the
    // chart splitter's sash position.
    virtual void layoutForBarChart(int sashPosition) = 0;
    // The graph above the list, offset by the network's line-number column.
    virtual void layoutForNetwork() = 0;
    // Repaints the graph at the chart's new scroll position.
    virtual void repaintGraph() = 0;
    // The least height in which the list shows its header, a few whole
    // rows and its button (and, above it in the network view, a strip of
    // the graph); the view keeps the window at least this high.
    virtual int leastHeight() const { return 0; }
    // Draws the graph as shown into a rectangle of a printed page, in the
    // chart's coordinates, with the times placed by `visualizer` (which the
    // printout has set to the printed scale and range).
    virtual void drawOnPaper(cairo_t* cr, int x, int y, int width, int height,
                             const ScheduleVisualizer& visualizer) const = 0;
    // The printed legend of the selected resource: its name as the title
    // and five lines of its figures. False when the graph holds no data,
    // and then the graph is not printed.
    virtual bool paperLegend(wxString& title, wxString& text) const = 0;
};

inline ResourceAssignmentPane* resourceAssignmentPane(wxWindow* window)
{
    return dynamic_cast<ResourceAssignmentPane*>(window);
}
inline ResourceGraphPane* resourceGraphPane(wxWindow* window)
{
    return dynamic_cast<ResourceGraphPane*>(window);
}
