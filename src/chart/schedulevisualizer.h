// The schedule visualizer: turns schedule time into horizontal chart
// positions and back at the scale of each view type, owns the render queue
// into which every pass of a paint queues its operations, and holds the
// passes themselves. One per project view, which owns it and reaches it
// through VisualizerView.
//
// Device x 0 is the chart start: `offset` base units (7 by default) before
// the origin, which is the project start stored in the shown schedule.
//
// The members are split by responsibility: schedulevisualizer.cpp (scale,
// origin, conversions, queue), visualizerqueueing.cpp (bars, endpoints and
// labels queued for the bar renderer, label texts), visualizerfeedback.cpp
// (balloon notes, box selection and drag feedback).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include <cairo.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "calendar/baseunit.h"
#include "chart/positiontables.h"
#include "chart/renderqueue.h"
#include "layout/barstyletexts.h"

class Activity;
class ActivityManager;
class BalloonNoteList;
class LayoutData;
class MouseRegionList;
class OrganizedActivityCodeValue;
class OrganizedBarActivity;
class OrganizedBarRelationship;
class OrganizedItem;
class Organization;
struct BarDrawingInfo;
struct Comparison;
class ProjectData;
class VisualizerView;
struct BarEndpointInfo;
struct BarInfo;
struct BarTextInfo;
struct NetworkNodeInfo;
struct NetworkNodeTools;
struct NetworkSuccessor;
class OrganizedNetworkActivity;

class ScheduleVisualizer {
public:
    // Device units per base unit at zoom 1.0.
    static constexpr double kFullScale = 6.0;
    static constexpr int32_t kDefaultOffset = 7;
    // Scales of this or more are refused.
    static constexpr double kScaleLimit = 1000.0;
    // Layers of the queueing helpers.
    static constexpr int32_t kBarLayer = 150;
    static constexpr int32_t kLabelBackingLayer = 155;
    static constexpr int32_t kLabelLayer = 130;
    static constexpr int32_t kEndpointLayer = 120;
    static constexpr int32_t kLoweredEndpointLayer = 118;
    static constexpr int32_t kBoxSelectionLayer = 110;
    static constexpr int32_t kFeedbackLayer = 100;

    // The origin stays unset until setView; the view is not owned.
    explicit ScheduleVisualizer(VisualizerView* view = nullptr);
    ~ScheduleVisualizer();
    ScheduleVisualizer(const ScheduleVisualizer&) = delete;
    ScheduleVisualizer& operator=(const ScheduleVisualizer&) = delete;

    // Stores the view and resets the origin to its project's start; true.
    bool setView(VisualizerView* view);
    VisualizerView* view() const { return view_; }

    // What the view leads to; null where the chain breaks.
    ProjectData* project() const;
    LayoutData* layout() const;
    ActivityManager* activityManager() const;
    // The project's base unit; days without a project.
    schedule::BaseUnit baseUnit() const;
    // The view's current type; the bar chart without a view.
    int currentViewType() const;

    // --- Scale -----------------------------------------------------------

    // View type -1 is the current one; types other than the bar chart (0)
    // and the network (1) read the full scale.
    double getDeviceUnitsPerBaseUnit(int viewType = -1) const;
    // Refuses a value of 0 or less (logged), of 1000 or more and one that
    // is not a number (not logged). Another view type than 0 and 1 stores
    // nothing but succeeds. Unless `keepUnchanged`, marks the active layout
    // modified.
    bool setDeviceUnitsPerBaseUnit(double value, int viewType = -1, bool keepUnchanged = false);
    double fullScale() const { return kFullScale; }
    // The device width of one horizontal scroll column.
    int scrollUnitWidth(int /*viewType*/ = -1) const { return 15; }
    // The scale that fits the chart from its start to `end` into `width`
    // device units (not finite when `end` is the chart start).
    double scaleToFit(int width, const boost::posix_time::ptime& end) const;

    // Horizontal gap between an endpoint symbol and a side label, and the
    // vertical offset of bottom labels, for the bar renderer.
    int32_t labelGap() const { return 5; }
    int32_t bottomLabelOffset() const { return -3; }

    // --- Origin ----------------------------------------------------------

    // Origin = the project start stored in the shown schedule (unset when
    // there is none), offset = 7.
    void resetOrigin();
    // For the printout, which resets the origin afterwards.
    void setOrigin(const boost::posix_time::ptime& origin, int32_t offset);
    // Drops the position tables (after calendar or project start changes)
    // and resets the origin.
    void clearCaches();
    const boost::posix_time::ptime& origin() const { return origin_; }
    int32_t offset() const { return offset_; }
    // The time at device x 0.
    boost::posix_time::ptime chartStart() const;

    // --- Conversions -----------------------------------------------------
    // An unset origin together with offset -1 (the defaults) stands for the
    // visualizer's own origin and offset; any other pair is used as given.

    // scale * (offset + whole base units from the origin to t), unrounded.
    double timeToDevice(const boost::posix_time::ptime& t,
                        const boost::posix_time::ptime& origin = {}, int32_t offset = -1) const;
    // Whole base units from the origin, truncated toward zero. A negative x
    // logs an error and gives -(own offset) - 1.
    int32_t deviceToBaseUnits(double x, const boost::posix_time::ptime& origin = {},
                              int32_t offset = -1) const;
    // The start of the base unit under x, counted from the own origin;
    // unset for a negative x or one before the chart start.
    boost::posix_time::ptime deviceToTime(double x, const boost::posix_time::ptime& origin = {},
                                          int32_t offset = -1) const;
    // (row in the organization, scroll column of the activity's start, or
    // its finish for a finish milestone or flag). An activity without a row
    // logs an error and is put in row 0.
    std::pair<int, int> getActivityPosition(const Activity* activity) const;
    // The device x of the boundary `index` base units after the origin;
    // -1000 before the chart start.
    double positionAt(int64_t index, const boost::posix_time::ptime& origin = {},
                      int32_t offset = -1) const;
    // The device width of `span` from `start`, wherever it starts: also
    // from before the chart start.
    double spanLength(const boost::posix_time::ptime& start, const schedule::BaseSpan& span,
                      const boost::posix_time::ptime& origin = {}, int32_t offset = -1) const;

    // --- Queue -----------------------------------------------------------

    RenderQueue& renderQueue() { return queue_; }
    // Draws and deletes every queued operation in layer order; returns how
    // many were drawn.
    int flushRenderQueue(cairo_t* context);

    // --- Vertical lines and sight lines (verticallines.cpp) --------------
    // Drawn after the rows over the full height of the visible area, whose
    // top-left corner in chart coordinates is `topLeft`. Each queues its
    // feature and returns true, or queues nothing and returns false: the
    // line is switched off, its type is none of "Solid", "Dotted", "Long
    // Dash", "Short Dash", "Dot Dash", a date it needs is unset, or the
    // scale is too small (logged).

    // The data date and, when the proposed data date lies further than 3
    // units from it, the update period and the proposed data date. In
    // update mode the drag strip of the proposed data date goes into
    // `regions`; otherwise the "Data Date" label is drawn.
    bool renderDataDateLine(cairo_t* context, const wxPoint& topLeft, const wxSize& size,
                            MouseRegionList& regions);
    // Shades each base unit that the default calendar and every calendar
    // in use call non-working, once a unit is wider than 5 device units.
    bool renderNonWorkDays(cairo_t* context, const wxPoint& topLeft, const wxSize& size);
    bool renderProjectStartLine(cairo_t* context, const wxPoint& topLeft, const wxSize& size);
    bool renderProjectFinishLine(cairo_t* context, const wxPoint& topLeft, const wxSize& size);
    bool renderTodayLine(cairo_t* context, const wxPoint& topLeft, const wxSize& size);
    // The major grid lines, then the minor ones, as the layout shows them.
    bool renderSightlines(cairo_t* context, const wxPoint& topLeft, const wxSize& size);
    // One family of grid lines, every `spread` days, weeks, months or years
    // counted from the project start; other units and a spread below 1
    // draw nothing.
    bool renderGridLines(cairo_t* context, const wxPoint& topLeft, const wxSize& size,
                         const wxString& lineType, const class wxColour& colour, int32_t spread,
                         schedule::BaseUnit unit, bool major);
    // From 00:00 of the project start's date.
    bool renderDayGridLines(cairo_t* context, const wxPoint& topLeft, const wxSize& size,
                            const RenderPen& pen, int32_t spread, bool major);
    // From the project start when it falls on a Monday, else from 00:00 of
    // the Monday before it.
    bool renderWeekGridLines(cairo_t* context, const wxPoint& topLeft, const wxSize& size,
                             const RenderPen& pen, int32_t spread, bool major);
    // From the first of the project start's month.
    bool renderMonthGridLines(cairo_t* context, const wxPoint& topLeft, const wxSize& size,
                              const RenderPen& pen, int32_t spread, bool major);
    // From January 1 of the project start's year.
    bool renderYearGridLines(cairo_t* context, const wxPoint& topLeft, const wxSize& size,
                             const RenderPen& pen, int32_t spread, bool major);

    // --- Activity table (listheader.cpp, listcells.cpp, listcodeheading.cpp)
    // Queue into the render queue; the caller flushes.

    // Device units a group heading of nesting `level` is indented by.
    int codeIndent(int level) const;
    // The header row of `table` (the active layout's, or a preview's) in a
    // row `headerSize.y` high, with a region per column in `regions`. 1.
    int renderListHeader(cairo_t* context, const wxSize& headerSize, MouseRegionList& regions,
                         const class TableManager& table);
    // The rows of the bar-chart organization that meet the visible area at
    // `position` (table coordinates) of `size`, with their cell and group
    // regions. With `screenCulling` rows are culled by their tops (a row
    // partly below the area is drawn and clipped); without it, as for a
    // printed page, only whole rows are drawn. `maxColumns` limits the
    // columns (-1 all); `screen` shows the selection and the focused cell,
    // which a printed page leaves out. 1.
    int renderListCells(cairo_t* context, const wxPoint& position, const wxSize& size,
                        bool screenCulling, int maxColumns, bool screen, MouseRegionList& regions);
    // One activity row, one line per compared storepoint; one group
    // heading, with its roll-up box, count and summary lines when rolled up.
    // Called by renderListCells.
    void renderListActivityRow(const struct ListPass& pass, const class OrganizedBarActivity& row);
    void renderListCodeHeading(const struct ListPass& pass,
                               const class OrganizedActivityCodeValue& group);

    // --- Queueing helpers for the bar renderer ---------------------------

    // A centre bar at (x, y) cut to whole units; nothing for a bar shape
    // other than Rectangle. Layer -1 is 150, height -1 the bar's own. True.
    bool queueActivityBar(cairo_t* context, int width, const wxRealPoint& position,
                          const BarInfo& bar, int32_t layer = -1, int32_t height = -1);
    // An endpoint symbol in the target rectangle at layer 120, or 118 when
    // lowered (drawn over the others). True.
    bool queueActivityEndpoint(cairo_t* context, const BarEndpointInfo& endpoint,
                               const wxRect& target, bool lowered);
    // A label at (x, y) over a light backing one unit larger than the text
    // on every side; false (nothing queued) for an empty text.
    bool queueBarLabel(cairo_t* context, const wxRealPoint& position, const BarTextInfo& label,
                       const wxString& text);
    // The text a label field shows for the activity; empty for a null
    // activity, and for an unknown field after logging an error.
    wxString barText(BarLabelField field, const Activity* activity) const;

    // --- Balloon notes and interaction feedback --------------------------

    // Queues every note of the list that is a ChartBalloonNote, placed and
    // not answered, pointing at its anchor in the view type (bar chart or
    // network; other types queue nothing), and registers its regions. True.
    bool renderBalloonNotes(cairo_t* context, MouseRegionList& regions, int viewType,
                            const BalloonNoteList& notes);
    // The box selection, then the drag line, of the mouse action in
    // progress. `topLeft` and `size` are the visible area. True.
    bool renderInteractionFeedback(cairo_t* context, const wxRealPoint& topLeft,
                                   const wxRealPoint& size);
    void renderBoxSelection(cairo_t* context);
    void renderDragFeedback(cairo_t* context);

    // --- Rows, relationship lines and rolled-up groups ------------------
    // rowpass.cpp (the row pass and item dispatch, the relationship pass,
    // the network's entry points), barchartrows.cpp (one activity row),
    // barchartrelationships.cpp (one relationship line), rolledupgroups.cpp
    // (the summary row of a rolled-up activity-code group). `topLeft` is the
    // top-left corner of the visible area in chart coordinates (the scroll
    // position), `size` its width and height.

    // The rectangle of a box selection in progress, which widens the rows
    // the row pass visits; {-1, -1, 0, 0} when there is none.
    struct SelectionBox {
        double x = -1;
        double y = -1;
        double width = 0;
        double height = 0;
    };
    static constexpr int32_t kCentreBarLayer = 151;
    static constexpr int32_t kSummaryBarLayer = 150;
    static constexpr int32_t kCriticalRelationshipLayer = 340;
    static constexpr int32_t kDrivingRelationshipLayer = 341;
    static constexpr int32_t kRelationshipLayer = 342;
    static constexpr int32_t kUnassignedBandLayer = 652;
    static constexpr int32_t kUnassignedLineLayer = 509;

    // The rows of the view type's organization that reach the visible area
    // or the box selection (bar chart), or every node with the band of
    // activities without a network line (network). Other view types draw
    // nothing. `highlightSelection` is false when printing. True.
    bool renderItems(cairo_t* context, MouseRegionList& regions, int viewType,
                     const wxPoint& topLeft, const wxSize& size, bool highlightSelection);
    // Hands the item to the renderer of its kind in that kind of
    // organization; 0 for a pair without one.
    int renderItem(cairo_t* context, MouseRegionList* regions, const OrganizedItem& item,
                   const Organization& organization, bool highlightSelection,
                   const wxPoint& topLeft, const wxSize& size, const SelectionBox& box);
    // The relationship lines of the bar chart whose rows meet the visible
    // area; driving ones only unless the layout shows non-driving ones. True.
    bool renderBarchartRelationships(cairo_t* context, MouseRegionList& regions, int viewType,
                                     const wxPoint& topLeft, const wxSize& size);
    // One activity row: a band per compared storepoint, labels and the hit
    // region in the band of the layout's own storepoint. False when a pass
    // failed (a missing "Completed Activity" style, an empty label).
    bool renderBarchartItem(cairo_t* context, MouseRegionList* regions,
                            const OrganizedBarActivity& row, const Organization& organization,
                            bool highlightSelection);
    // One relationship line with its arrowhead and hit region, drawn as a
    // driving one when `driving`; false (nothing queued) when it lies
    // wholly left or right of the visible area.
    bool renderBarchartRelationship(cairo_t* context, const OrganizedBarRelationship& line,
                                    bool driving, const Comparison& key, std::size_t keyIndex,
                                    std::size_t bandCount, MouseRegionList* regions,
                                    const wxPoint& topLeft, const wxSize& size);
    // The summary row of a rolled-up group between the visible area's left
    // edge and its width. False when the group is not rolled up, has no
    // activities, its first activity is missing from a compared storepoint
    // or a style is missing.
    bool renderRolledUpGroup(cairo_t* context, const OrganizedActivityCodeValue& group,
                             int viewportX, int viewportWidth);

    // Style variants for one drawing; the layout's styles are not changed.
    // Critical colours for the row of a critical activity.
    std::shared_ptr<BarDrawingInfo> criticalBarStyle(const BarDrawingInfo& style,
                                                     const Activity& activity) const;
    // Lightened bodies and bold labels for a selected row.
    std::shared_ptr<BarDrawingInfo> selectedBarStyle(const BarDrawingInfo& style) const;
    // The critical variants of a rolled-up group's summary styles.
    std::shared_ptr<BarDrawingInfo> criticalTaskBarStyle(const BarDrawingInfo& style) const;
    std::shared_ptr<BarDrawingInfo> criticalMilestoneStyle(const BarDrawingInfo& style) const;
    std::shared_ptr<BarDrawingInfo> criticalFlagStyle(const BarDrawingInfo& style) const;

    // --- Network diagram ------------------------------------------------
    // networknodes.cpp (nodes and the outline of a drawn activity),
    // networkrelationships.cpp (one relationship line), networkextras.cpp
    // (line numbers, loose texts and images), networkcodeheadings.cpp.
    // Each only queues; the caller flushes.

    // One node (an item of kind 2 or 3), culled by its row and then by its
    // boxes against the visible area (or drawn anyway when it meets the box
    // selection), with its region, then the relationship lines leaving it
    // whether it was drawn or not. `interactive` is false for printed
    // pages, which show no selection. 1 when the node was queued, else 0.
    int renderNetworkItem(cairo_t* context, MouseRegionList* regions, const OrganizedItem& item,
                          bool interactive, const wxPoint& topLeft, const wxSize& size,
                          const SelectionBox& box);
    // The geometry of a node of the item (null: the outline of a drawn
    // activity) on `line` (or below the diagram at `unplacedIndex`), from
    // `start` to the exclusive `finish`, with `progress` of it done. False,
    // nothing filled, for a network item on line 0 or below -1 and for
    // items of other kinds. `started` is not read.
    bool networkNodeGeometry(cairo_t* context, const OrganizedItem* item,
                             const boost::posix_time::ptime& start, bool started,
                             const boost::posix_time::ptime& finish, bool finished,
                             const schedule::BaseSpan& progress, int line, int unplacedIndex,
                             NetworkNodeInfo& info) const;
    // The node's pens and brushes: translucent for the outline (no item)
    // and for a node whose loose copy is dragged, emphasised for a selected
    // node on screen and for loose copies. False for items of other kinds.
    bool networkNodePens(const OrganizedItem* item, bool interactive,
                         NetworkNodeTools& tools) const;
    // Queues the node and, given a list, registers its region. True.
    bool renderNetworkNode(cairo_t* context, bool interactive, MouseRegionList* regions,
                           const NetworkNodeInfo& info);
    // The outline of the activity the mouse is drawing, when it draws one.
    bool renderNetworkActivityPreview(cairo_t* context);
    // One relationship line from `node` to the successor of the entry, with
    // its arrowhead, region and lag label; `boxWidth` and `boxHeight` are
    // the end boxes' size. False when culled (both ends beyond one edge of
    // the visible area) or when an activity is missing.
    bool renderNetworkRelationship(cairo_t* context, const OrganizedNetworkActivity& node,
                                   MouseRegionList* regions, const NetworkSuccessor& entry,
                                   int boxWidth, int boxHeight, const wxPoint& topLeft,
                                   const wxSize& size);

    // The line-number column: `origin` and `size` are the area to fill in
    // the column's coordinates, `headerHeight` the band left empty above the
    // first line (the timescale's height beside the chart; 0 on paper).
    // With `allLines` the lines below the area are numbered too. True.
    bool renderNetworkLineNumbers(cairo_t* context, const wxPoint& origin, const wxSize& size,
                                  MouseRegionList& regions, int headerHeight, bool allLines,
                                  bool rightAligned);
    // Every loose text and loose image of the active layout, wherever it
    // lies, with its regions; the selected one framed on screen. True.
    bool renderNetworkLooseTexts(cairo_t* context, MouseRegionList& regions);
    bool renderNetworkLooseImages(cairo_t* context, MouseRegionList& regions);
    // A band around the lines and dates of every group of activities that
    // share the values of the shown activity codes, with its label and
    // region, as the layout's code options ask. True.
    bool renderNetworkCodeHeadings(cairo_t* context, MouseRegionList& regions);

    // The position tables, for inspection.
    const PositionTables& positionTables() const { return tables_; }

private:
    // The default origin rule.
    std::pair<boost::posix_time::ptime, int32_t> resolve(const boost::posix_time::ptime& origin,
                                                         int32_t offset) const;

    mutable PositionTables tables_;
    RenderQueue queue_;
    double networkScale_ = kFullScale;
    double barChartScale_ = kFullScale;
    boost::posix_time::ptime origin_;
    int32_t offset_ = kDefaultOffset;
    int32_t defaultOffset_ = kDefaultOffset;
    VisualizerView* view_;
};
