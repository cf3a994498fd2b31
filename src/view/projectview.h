// The view of one project document: it owns the project window (a
// CustomMDIChildFrame inside the main frame), every child window of that
// frame, the docked panes, the chart renderer and the view's activity
// selection, and it turns the document's update hints into rescheduling,
// re-organising and repainting in one fixed order.
//
// The members are split by responsibility: projectview.cpp (construction,
// window tree, panes, zoom, scrolling), projectviewupdate.cpp (the update
// handler, batching, status texts) and projectviewselection.cpp (the
// selection and its replacement when the shown schedule changes).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <wx/accel.h>
#include <wx/docview.h>
#include <wx/statusbr.h>
#include <wx/string.h>
#include <wx/weakref.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/signals2/connection.hpp>

#include "app/projectviewbase.h"
#include "chart/visualizerview.h"
#include "command/commandview.h"
#include "model/relationship.h"
#include "organize/organizationview.h"

class Activity;
class ActivityManager;
class ActivitySelection;
class BalloonNote;
class BarSplitter;
class CustomMDIChildFrame;
class DirectVisualTextCtrl;
class DockManager;
class ViewKeyboard;
class LayoutData;
class ListControlView;
class wxPrintout;
class ListHeaderWindow;
class NetworkLineWindow;
class Organization;
class ProjectData;
class ProjectViewVisualWindow;
class ScheduleVisualizer;
class Storepoint;
class TimescaleWindow;
class wxAuiManagerEvent;
class wxCommandEvent;
class wxMenu;
class wxMenuBar;
class wxPanel;
class wxScrollWinEvent;
class wxScrolledWindow;
class wxSizeEvent;
class wxSplitterEvent;
class wxSplitterWindow;
class wxWindow;
struct FocusedField;
struct ProjectViewNoteAnchors;
class ProjectFindReplace;
class wxKeyEvent;
class wxMouseEvent;

// Menu command ids this view answers itself (beside the shared ones of
// app/commandids.h).
namespace ViewCommand {
enum : int {
    BarChartView = 65,  // cmd::ViewBarChart
    NetworkView = 66,   // cmd::ViewNetwork
    ResourceGraph = 70,
    AutoScheduling = 130,
    ScheduleNow = 131,
    // The chart's context menus.
    EditRelationships = 20,
    DeleteRelationship = 21,
    LagTo = 22,
    TaskNotes = 72,
    StartNodeDate = 73,
    FinishNodeDate = 74,
    FormatColumns = 85,
    CollapseSelectedLines = 155,
    PlaceUnplacedTogether = 156,
    PlaceUnplacedApart = 157,
    GroupByActivityCodes = 158,
};
}

// A new activity asked for by the network diagram's drawing tool (and the
// activity editor): where it starts, how long it runs, what it is linked
// to and on which network line it goes.
struct ActivityInsertRequest {
    // Linked by finish-to-start with the new activity; null for none.
    const Activity* related = nullptr;
    // The new activity is the related one's successor (else predecessor).
    bool follows = true;
    // Without an explicit start, the related activity's finish (or start)
    // gives the new start; an unrelated one starts at the data date.
    bool fromRelatedFinish = true;
    boost::posix_time::ptime start;
    // Exactly one day means one unit of the project's base unit; zero makes
    // a start milestone.
    schedule::BaseSpan duration{1, schedule::Day};
    // A second activity linked by finish-to-start, as the new activity's
    // successor when `secondAfter`, else its predecessor.
    const Activity* second = nullptr;
    bool secondAfter = true;
    // The network line; -1 for the related activity's, or one past the
    // last line.
    int32_t line = -1;
    // Without a related activity and a chosen line: false leaves the new
    // activity on no line rather than on a new one.
    bool newLine = true;
};

class ProjectView : public ProjectViewBase,
                    public CommandView,
                    public VisualizerView,
                    public OrganizationView {
public:
    // The zoom limits: requests above the maximum give it, below the
    // minimum give the minimum.
    static constexpr double kMaxZoom = 1.0;
    static constexpr double kMinZoom = 0.15;
    // Share of the visible chart kept as a margin around a scrolled-to bar.
    static constexpr double kScrollMargin = 0.15;
    // The ZAV Ivizozi's finding lists, in the order its walk shows them:
    // open starts, open finishes, unexplained constraints, free float,
    // total float, duration, lag.
    static constexpr int kCheckerLists = 7;

    ProjectView();
    ~ProjectView() override;
    ProjectView(const ProjectView&) = delete;
    ProjectView& operator=(const ProjectView&) = delete;

    // --- wxView ------------------------------------------------------------
    bool OnCreate(wxDocument* document, long flags) override;
    bool OnClose(bool deleteWindow) override;
    void OnDraw(wxDC*) override {}
    void OnUpdate(wxView* sender, wxObject* hint) override;
    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;
    void OnClosingDocument() override {}
    // The project's printout (the print library makes it, through the
    // shell's hook); null where no printing is installed.
    wxPrintout* OnCreatePrintout() override;

    // --- ProjectViewBase ----------------------------------------------------
    bool isPaneShown(const wxString& pane) const override;
    bool isResourceGraphShown() const override;
    bool isCheckingMode() const override { return checking_; }
    int currentTool() const override { return editTool_ ? 0 : tool_; }
    wxMenu* viewMenu() const override { return viewMenu_; }
    int layoutViewType() const override { return getViewType(); }
    bool layoutShowsRelationships() const override;
    bool layoutShowsNonDrivingRelationships() const override;
    bool dropMouseAction() override;
    std::optional<ViewSettings> viewSettings() const override;

    // --- CommandView --------------------------------------------------------
    wxDocument* commandDocument() const override { return GetDocument(); }
    std::shared_ptr<Storepoint> shownStorepoint() const override;
    std::vector<std::shared_ptr<Storepoint>> projectStorepoints() const override;
    std::shared_ptr<ActivitySelection> getSelection() const override { return selection_; }
    int sortKey() const override;
    uint32_t idIncrement() const override;
    const NetworkLineMap& networkLines() const override;
    int32_t networkLine(const wxString& id) override;
    int32_t maxNetworkLine() const override;
    void mergeNetworkLines(const NetworkLineMap& lines) override;
    void removeNetworkLines(const std::vector<wxString>& ids) override;
    void syncCodeOptions() override;
    void refreshActivityCodes(bool rebuildSelector) override;
    // Long commands report on the main status bar's progress panel.
    void showProgress() override;
    void setProgressRange(int range) override;
    void setProgress(int value) override;
    void setProgressText(const wxString& text) override;
    void hideProgress() override;

    // --- VisualizerView -----------------------------------------------------
    ProjectData* visualizedProject() const override { return project(); }
    int viewType() const override { return getViewType(); }
    double zoom(int viewType = -1) const override { return getZoom(viewType); }
    Organization* organization() const override { return getOrganization(); }
    const BalloonResources& balloonResources() const override;
    const PenDescription& relationshipPen() const override;
    // The box or link line of this view's mouse action in progress.
    MouseFeedback mouseFeedback() const override;
    const TableResources& tableResources() const override;

    // --- OrganizationView ---------------------------------------------------
    double zoom() const override { return getZoom(-1); }
    double timeToDevice(const boost::posix_time::ptime& t) const override;
    void collectNotes(AnchoredNote::Kind kind, std::vector<AnchoredNote*>& out) const override;

    // --- Queries of the child windows and neighbours ------------------------
    // The document's project; null without a document.
    ProjectData* project() const;
    // The project's active layout; may be null.
    LayoutData* activeLayout() const;
    // The schedule of the storepoint the active layout shows; may be null.
    ActivityManager* activityManager() const;
    ScheduleVisualizer* getVisualizer() const { return visualizer_.get(); }
    // 0 bar chart, 1 network diagram (the active layout's view type).
    int getViewType() const;
    // The zoom of a view type; -1 the current one.
    double getZoom(int viewType = -1) const;
    // A request at or beyond a limit while the chart already shows the
    // current zoom changes nothing; otherwise the zoom becomes the request
    // held within [0.15, 1.0], and unless `noRefresh` the chart scale
    // follows, the views refresh and the layout is marked modified.
    void setZoom(double zoom, int viewType = -1, bool noRefresh = false);
    // One step in (x 1.5) or out (/ 1.5) from the scale the chart shows,
    // held within the limits; a step that would not go its way (in at or
    // past the largest scale, out at or past the smallest) changes nothing.
    void zoomIn();
    void zoomOut();
    // The network organization in the network view, else the bar-chart one.
    Organization* getOrganization() const;
    // The project is in progress-update mode.
    bool isUpdating() const;

    // --- Updates ------------------------------------------------------------
    // Runs the document's UpdateAllViews with a hint of those bits.
    void updateViews(unsigned long hints);
    // While batching, updates of this view collect their masks and run once
    // at endBatchUpdate.
    void beginBatchUpdate();
    void endBatchUpdate();
    bool isBatching() const { return batching_; }
    bool autoScheduling() const { return autoScheduling_; }
    void setAutoScheduling(bool on);
    // Writes the layout name, the storepoint name and the visible text to
    // the main status bar.
    void updateStatusText();
    // "%lu of %u %s visible%s" for the current organization.
    wxString visibleText() const;
    // True while any view of the process serves an update.
    static bool updateInProgress();
    // Tells each step the update handler serves (the hint bit it serves);
    // for tests and diagnostics.
    void setUpdateObserver(std::function<void(int bit)> observer)
    {
        updateObserver_ = std::move(observer);
    }

    // --- Selection ----------------------------------------------------------
    // Empties the selection (and the loose text or image selection),
    // disables Edit > Delete and updates every window that shows the
    // selection; nothing when nothing is selected.
    void clearSelection();
    // A new, empty selection over the schedule the active layout shows.
    void resetSelection();
    // Move the selection to the activity shown after (before) the focused
    // one, or, for the next one without `fromFocus`, after the first
    // selected one. The first flag is not read. `extend` toggles the
    // activity into the selection instead of selecting it alone; in update
    // mode activities outside the update period are passed over; at the
    // last row `createAtEnd` adds a new activity instead.
    void selectNextActivity(bool ignored = false, bool extend = false, bool fromFocus = true,
                            bool createAtEnd = false);
    void selectPreviousActivity(bool ignored = false, bool extend = false);

    // --- Editing operations (menus, keys and the table) ----------------------
    // One new activity after the focused one (or after the last row),
    // selected alone; in the network view linked from the focused one.
    void newActivity();
    // New identifiers in display order, counted by the identifier step.
    void renumberActivities();
    // Network lines of the selected or organised activities.
    void collapseNetworkLines();
    void freezeNetworkLines();
    void gatherNetworkLines();
    // Typing the user has not applied yet (the activity editor's fields
    // and its task notes, the code strip's boxes, the resource
    // assignments' edits, the field open on a node; the Text Editor's
    // typing is in the layout already).
    bool holdsTyping() const override;
    // Applies that typing, each pane's as a step of its own (the Text
    // Editor's and the node field's, the editor's, then the code strip's),
    // before a command that would reload the panes over it or read the
    // project without it. False, after telling the user why, when the
    // editor refuses its typing: it stays as typed, shown, with the keys in
    // the refused field and the menu marks as the project has them.
    bool keepTyping() override;
    // keepTyping; without keepNodeField the field open on a node is left
    // for the caller to close by its own rules, as a press on the chart
    // does.
    bool keepTyping(bool keepNodeField);
    // The panes' part of it (applyTyping), asked by the document's history
    // before every command made elsewhere: false, after telling the user
    // why, when a pane refuses its typing.
    bool keepPaneTyping() override;
    // The fields show the project again; what was typed is dropped.
    void dropTyping() override;
    // Hands the focused cell to the activity editor, with the key that
    // started the edit (null for Return).
    void editFocusedCell(const FocusedField& field, wxKeyEvent* key);
    // Writes the project as indented XML to `path` (".xml" added when it
    // has no extension) without touching the document's own file.
    bool saveFormattedXml(const wxString& path);
    // The enabling rules of the items that follow the selection.
    void updateSelectionMenus();

    // --- Menus ----------------------------------------------------------------
    bool createMenuBar(wxDocument* document);
    bool createFileMenu();
    bool createEditMenu();
    bool createViewMenu();
    bool createInsertMenu();
    bool createFormatMenu();
    bool createToolsMenu();
    bool createScheduleMenu();
    bool createInfoMenu();
    bool createHelpMenu();
    wxMenuBar* menuBar() const { return menuBar_; }
    wxMenu* editMenu() const { return editMenu_; }
    wxMenu* insertMenu() const { return insertMenu_; }
    wxMenu* debugMenu() const { return debugMenu_; }

    // --- Panes, splitters, scrolling ----------------------------------------
    void togglePane(const wxString& pane);
    // With true: the loose text editor loads the current loose text, its
    // pane shows and its text field takes the focus; with false the pane
    // hides. Nothing when the view has no such pane.
    void showLooseTextEditor(bool show);
    // Where the floating loose text editor of that size first goes, in
    // screen coordinates.
    wxPoint looseTextEditorPlace(const wxSize& size) const;
    // The loose text editor follows the view's current loose text (the
    // edits of the text it showed become one change first) without
    // showing or hiding its pane.
    void syncLooseTextEditor();
    // A request to type into the loose text `id` (a double click on it):
    // it becomes the current one and the loose text editor shows it with
    // the keys in its text, its own window made the active one when it
    // floats.
    void editLooseText(int id);
    void showResourceGraph(bool show);
    // The fraction of the splitter's height at which the resource window
    // begins in a view type, and the sash position it gives now.
    double resourceGraphSplit(int viewType) const;
    int resourceSashFor(int viewType) const;
    // The largest position of the sash above the resource window at which
    // its list keeps the height it needs; -1 while the window is not shown.
    int resourceSashLimit() const;
    // Moves that sash up to the limit when it lies below it.
    void keepResourceListHeight();
    // Scrolls the chart so that the activity lies inside the 15 % margins
    // of the visible area, or centres it when asked.
    void scrollToActivity(const Activity* activity, bool centre);
    // Applies the active layout's view type to the windows.
    void applyLayoutView();
    // Makes the active layout show the view type (0 bar chart, 1 network).
    void switchViewType(int type);
    // The active layout's table width in pixels.
    int tableWidth() const;
    // Moves the timescale and the line numbers with the chart canvas.
    void syncChildOffsets();
    // Releases the mouse capture of every child window that holds it.
    bool releaseMouseCaptures();

    // --- Mouse ------------------------------------------------------------------
    // (projectviewmouse.cpp)
    // The date the shown schedule is computed from: the storepoint's data
    // date, or its proposed data date while the project is being updated.
    // Dragged dates never go before it.
    boost::posix_time::ptime schedulingDataDate() const;
    // Adds the bar chart's activity rows from the row of one of the two to
    // the row of the other, both included, to the selection.
    void selectRows(const Activity* anchor, const Activity* other);
    // Lets the user choose successors of `predecessor` in the Add Successor
    // dialog with `type` preselected: the relationships chosen, or none when
    // the dialog was cancelled or is not available.
    std::optional<std::vector<Relationship>> chooseSuccessors(Activity& predecessor,
                                                              Relationship::Type type);
    // The date under the pointer on the chart, shown in the status bar; an
    // unset time hides it.
    void showCursorDate(const boost::posix_time::ptime& t);
    bool isCursorDateShown() const { return cursorDateShown_; }
    // What the chart's last context menu was opened on; the relationship
    // commands read them.
    void setContextActivity(const Activity* activity) { contextActivity_ = activity; }
    const Activity* contextActivity() const { return contextActivity_; }
    std::vector<Relationship>& contextRelationships() { return contextRelationships_; }
    void setContextRelationship(const std::optional<Relationship>& relationship);
    const std::optional<Relationship>& contextRelationship() const { return contextRelationship_; }
    // The context relationship as the model holds it now: the typing a
    // command's gate applies may have changed its lag or type since the
    // menu was opened. None when no single relationship took its place.
    std::optional<Relationship> contextRelationshipNow() const;
    // Whether a menu command of that id reaches a handler of this view; the
    // context menus disable the items that would do nothing.
    bool servesCommand(int id) const { return servedCommands_.count(id) != 0; }
    // Opens the Format window, modally over `parent`, on the page of a
    // Format menu command (FormatTimescale, FormatColumns, ...); nothing in
    // a shell without it.
    void showFormatWindow(int command, wxWindow* parent);

    bool showFps() const { return showFps_; }

    // --- Printing ---------------------------------------------------------------
    // The printout of the print job under way (null for none): while it is
    // set, drawing is for paper and leaves out the selection marks, the
    // mouse feedback and the in-place text field.
    void setPrintJob(wxPrintout* printout) { currentPrintout_ = printout; }
    wxPrintout* currentPrintout() const { return currentPrintout_; }
    bool isPrinting() const override { return currentPrintout_ != nullptr; }

    // --- Network diagram (projectviewnetwork.cpp) ---------------------------
    int selectedLooseText() const override { return selectedLooseText_; }
    int selectedLooseImage() const override { return selectedLooseImage_; }
    std::shared_ptr<LayoutData> shownLayout() const override;
    void setSelectedLooseText(int id) override;
    // Selecting an image enables Edit > Delete; clearing disables it unless
    // activities are selected. Both answer the former selection.
    int setSelectedLooseImage(int id) override;
    int clearSelectedLooseImage() override;
    // Shows the "loosetext" pane with the current loose text loaded, or
    // hides it (showLooseTextEditor).
    void showLooseTextPane(bool show) override;
    ProjectData* commandProject() const override { return project(); }
    // The Schedule menu's update items: Begin Update and Update on
    // Schedule outside update mode, End Update and Cancel Update in it.
    void setUpdateMenuState(bool updating) override;

    // --- ZAV Ivizozi walk (projectviewchecker.cpp) ---------------------------
    // Tools > Run ZAV Ivizozi: runs the checker, reports the percent
    // critical outside its band, and shows the first finding.
    void startCpmChecker();
    // One run over the shown schedule; the lists take its findings. False,
    // with nothing changed, when a pane refuses the typing it holds (the
    // user told why).
    bool runCpmChecker();
    // Shows the next finding as a note (dropping the current one first when
    // `skip`), or ends the walk with "Finished checking CPM.".
    void nextCpmFinding(bool skip);
    // Reschedules, runs again and shows the first finding.
    void recheckCpm();
    // The Explain dialog for a finding (2 to 6); true when an explanation
    // was recorded.
    bool createExplanation(int finding, const wxString& activityId);
    // Ends the walk and takes its notes away.
    void stopCpmChecker();
    // Run at every update: the note of a finding whose activity the shown
    // schedule no longer holds (deleted, cut, another storepoint shown) is
    // taken away before the chart is drawn again, and the walk goes on to
    // the next finding once the update is done.
    void dropGoneFinding();
    // A button (its style bit) pressed on a note of the project's list;
    // false when the note does not react to it (or is no longer listed).
    bool handleBalloonNoteButton(BalloonNote* note, int button);
    // The activity of the finding shown now; null when none or deleted.
    const Activity* checkerActivity() const;
    // The identifiers still to be shown in one list (0 to 6 in walk order).
    const std::vector<wxString>& checkerFindings(int list) const { return checkerLists_.at(list); }
    int percentCritical() const { return percentCritical_; }
    // One new activity as the request describes, with its relationships
    // and its network line, as one command; selected alone. False when
    // nothing was created.
    bool insertActivity(const ActivityInsertRequest& request);
    // The activities without a network line onto one new line after the
    // last, or each onto a line of its own after the last.
    void placeUnplacedNetworkActivities(bool eachOnItsOwnLine);
    // New network lines by activity-code groups: for every activity, or,
    // with two or more selected, for those from the line nearest `chartY`.
    void groupNetworkByActivityCodes(int chartY);

    // --- In-place text edit on the chart (projectviewtextedit.cpp) --------
    // Opens a text field on the chart canvas at the client position and
    // size over the activity's description, or, without `description`, its
    // planned duration as a whole number of the project's base unit. With
    // `prefill` it starts with the current value (a description with the
    // caret at its end, a duration all selected), else empty. An edit still
    // open is dropped first.
    void beginTextEdit(const wxPoint& position, const wxSize& size, const Activity* activity,
                       bool description, bool prefill);
    // Keeps the typed text as one "Activity Change" (none when it changes
    // nothing or the activity has gone), then closes the field. False, the
    // field open with its text, when typing a pane refuses holds it back.
    bool commitTextEdit();
    // Closes the field without keeping its text.
    void cancelTextEdit();
    // Escape in the field: the activity editor shows the selection again,
    // the table (or, in the network view, the chart) takes the focus and the
    // edit is dropped.
    void abandonTextEdit();
    DirectVisualTextCtrl* textEditor() const { return textEdit_; }
    const Activity* inPlaceEditActivity(bool* description = nullptr) const override;

    // --- Spelling (projectviewspelling.cpp) --------------------------------
    // Tools > Spell Checker: every shown activity's description, in display
    // order, checked with the user; each checked activity is one "Activity
    // Change". Stops at once when the user closes the spelling dialog.
    void spellCheckDescriptions();
    // Scrolls to the activity being checked and selects it alone.
    void showSpellCheckActivity();
    bool spellCheckStopped() const { return spellCheckStopped_; }
    void setSpellCheckStopped(bool stopped) { spellCheckStopped_ = stopped; }
    const Activity* spellCheckActivity() const { return spellCheckActivity_; }

    // --- Child windows ------------------------------------------------------
    CustomMDIChildFrame* getFrameWindow() const { return frame_; }
    DockManager* getDockManager() const { return dockManager_.get(); }
    ProjectViewVisualWindow* getVisualWindow() const { return visualWindow_; }
    ListControlView* getTable() const { return table_; }
    ListHeaderWindow* getHeader() const { return header_; }
    TimescaleWindow* getTimescale() const { return timescale_; }
    NetworkLineWindow* getLineWindow() const { return lineWindow_; }
    BarSplitter* getBarSplitter() const { return barSplitter_; }
    wxSplitterWindow* getBarSplitterWindow() const { return barSplitterWindow_; }
    wxSplitterWindow* getOuterSplitter() const { return outerSplitter_; }
    wxScrolledWindow* getTablePanel() const { return tablePanel_; }
    wxPanel* getChartPanel() const { return chartPanel_; }
    wxWindow* getResourceWindow() const { return resourceWindow_; }
    wxWindow* getEditor() const { return editor_; }
    const wxAcceleratorTable& acceleratorTable() const { return accelerators_; }
    int barSashPosition() const { return sashPosition_; }

    // --- The keyboard -------------------------------------------------------
    // The control of this project that the keys go back to: the one that
    // last held them while it is shown and enabled, else the table, or the
    // chart in the network view. Null without windows.
    wxWindow* keysTarget() const;
    // Gives the keys back to keysTarget(): now, or once the events on
    // their way (a tab click, an activation, a closed window) are handled.
    void restoreKeys();
    void restoreKeysSoon() override;
    // The check and radio marks of the menus and the toolbar as the project
    // and the window have them (the toolkit moves a mark before the command
    // is heard, and a command that waits leaves it moved).
    void restoreMenuMarks();

protected:
    // Every command of the project window passes here before any handler
    // does (its menus with their accelerators, the toolbar, the context
    // menus, the File and Edit commands of the document manager and the
    // main frame): the typing not applied yet is applied first, or the
    // command waits.
    bool TryBefore(wxEvent& event) override;

private:
    friend class ProjectViewTestAccess;

    // The gate's answer for one command: whether it may go on.
    bool letCommandGo(const wxEvent& command);
    // After a switch of what the window shows (the view type, a drawing
    // tool), which clears the selection: keys the switch took from the
    // window it hid (`moved`), or left in a pane it emptied, go to the home
    // of the view shown, with the project window in front when the user
    // worked in it (`userWasHere`).
    void settleKeysAfterSwitch(bool userWasHere, bool moved);

    // Zoom In's and Zoom Out's step from the scale on screen.
    void zoomBy(double factor);

    // OnCreate's steps.
    bool createFrame(wxDocument* document);
    bool createMenus();
    bool createChildren();
    // The table, header, timescale, line-number window and bar splitter.
    bool createChartChildren();

    bool setupDockManager();
    void connectLayoutSignals();
    void onActiveLayoutChanged();
    void onShownStorepointChanged();

    // The update handler's steps.
    void serveUpdate(int mask);
    // Copies the layout's scheduling options to the storepoint's schedule
    // and computes it; false when the computation refused.
    bool rescheduleStorepoint(Storepoint& storepoint);
    void rescheduleCompared();
    // The note adapters of the last organize go before the next.
    void dropNoteAnchors();
    void reorganizeCurrent();
    void reorganizeBoth();
    void remeasure();
    void refreshPanels();
    void repaint(int mask);
    // The code strip shows the codes and values of the shown storepoint;
    // with `rebuild` its boxes are made afresh (another layout or
    // storepoint).
    void fillCodeSelector(bool rebuild);
    // The activity list of a new schedule: the code strip, the editor's
    // code fields and the panels follow it.
    void followShownSchedule();
    // The pane-size rule: the activity editor's and the code strip's panes
    // take the size of their content; true when a pane changed.
    bool fitContentPanes();

    // Event handlers.
    void onFrameSize(wxSizeEvent& event);
    // Escape in the project window, whichever of its windows has the
    // keyboard focus, drops this view's mouse action in progress.
    void onFrameKey(wxKeyEvent& event);
    void onFrameLeave(wxMouseEvent& event);
    // The column headers stand as high as the timescale beside them.
    void onTimescaleSize(wxSizeEvent& event);
    void onSashChanged(wxSplitterEvent& event);
    void onTableScroll(wxScrollWinEvent& event);
    void onPaneClose(wxAuiManagerEvent& event);
    void onDeleteContextRelationship(wxCommandEvent& event);
    // Binds a menu command of the view and records that the view serves it.
    template <class Handler>
    void serve(int id, Handler handler);
    // Drops this view's mouse action, if one is held.
    void dropOwnMouseAction();

    // The command table (projectviewcommands.cpp) and its handlers, one per
    // command id, in the files of their menus.
    void bindCommandTable();
    // The Tools menu's imports, exports and reports (projectviewtools.cpp),
    // each bound only when the program can run it.
    void bindToolsCommands();
    // The menus go with the frame: the pointers are cleared and the command
    // processor lets go of the Edit menu.
    void forgetMenus();
    void onEmptyCommand(wxCommandEvent& event);
    // Edit.
    void onCut(wxCommandEvent& event);
    void onCopy(wxCommandEvent& event);
    void onPaste(wxCommandEvent& event);
    void onDelete(wxCommandEvent& event);
    void onSelectAll(wxCommandEvent& event);
    void onInvertSelection(wxCommandEvent& event);
    void onFillCell(wxCommandEvent& event);
    void onFindReplace(wxCommandEvent& event);
    void onRenumber(wxCommandEvent& event);
    void onCollapseNetworkLines(wxCommandEvent& event);
    void onLinkFinishToStart(wxCommandEvent& event);
    void onLinkStartToFinish(wxCommandEvent& event);
    void onLinkFinishToFinish(wxCommandEvent& event);
    void onLinkStartToStart(wxCommandEvent& event);
    void onUnlinkAll(wxCommandEvent& event);
    void onUnlinkFinishToStart(wxCommandEvent& event);
    void onUnlinkStartToFinish(wxCommandEvent& event);
    void onUnlinkFinishToFinish(wxCommandEvent& event);
    void onUnlinkStartToStart(wxCommandEvent& event);
    void linkSelection(int type);
    void unlinkSelection(int type);
    // Copy and Cut: the selected rows onto the clipboard; Cut then deletes
    // them. False when the clipboard could not be opened.
    bool copySelection(bool cut);
    // View.
    void onShowBarchart(wxCommandEvent& event);
    void onShowNetwork(wxCommandEvent& event);
    void onTogglePane(wxCommandEvent& event);
    void onToggleResourceGraph(wxCommandEvent& event);
    void onToggleRelationships(wxCommandEvent& event);
    void onToggleNonDriving(wxCommandEvent& event);
    void onShowDataDateLine(wxCommandEvent& event);
    // Insert and the tools.
    void onNewActivity(wxCommandEvent& event);
    void onRelatedActivity(wxCommandEvent& event);
    void onUnrelatedActivity(wxCommandEvent& event);
    void onInsertText(wxCommandEvent& event);
    void onInsertImage(wxCommandEvent& event);
    void onTool(wxCommandEvent& event);
    // The network canvas's line commands (155 to 158).
    void onCollapseSelectedLines(wxCommandEvent& event);
    void onPlaceUnplacedTogether(wxCommandEvent& event);
    void onPlaceUnplacedApart(wxCommandEvent& event);
    void onGroupByActivityCodes(wxCommandEvent& event);
    void onZoomIn(wxCommandEvent& event);
    void onZoomOut(wxCommandEvent& event);
    // Schedule.
    void onEndUpdate(wxCommandEvent& event);
    void onCancelUpdate(wxCommandEvent& event);
    // Commands done since the latest Begin Update, that one included; 0
    // when the done part of the history holds none.
    std::size_t commandsSinceBeginUpdate() const;
    // The network's node dates (73 start, 74 finish) of the context node.
    void onNodeDate(wxCommandEvent& event);
    // Tools: the ZAV Ivizozi.
    void onRunChecker(wxCommandEvent& event);
    void onStopChecker(wxCommandEvent& event);
    void setCheckerMenuState(bool running);
    void onAutoScheduling(wxCommandEvent& event);
    void onScheduleNow(wxCommandEvent& event);
    // Debug.
    void onForceCrash(wxCommandEvent& event);
    void onToggleFps(wxCommandEvent& event);
    void onSaveFormattedXml(wxCommandEvent& event);

    std::unique_ptr<ScheduleVisualizer> visualizer_;
    wxAcceleratorTable accelerators_;
    std::shared_ptr<ActivitySelection> selection_;
    double barChartZoom_ = 1.0;
    double networkZoom_ = 1.0;
    // Where the resource window begins, as a fraction of the height of the
    // splitter over it, in each view type (0 bar chart, 1 network): the
    // network view needs a taller window for its graph above the list, and
    // the bar chart's table keeps its rows when the user comes back.
    double resourceGraphSplit_[2] = {0.75, 0.75};
    // The view type whose split the outer splitter shows; -1 while the
    // resource window is hidden.
    int resourceSplitView_ = -1;
    int lineNumberWidth_ = 40;
    bool showFps_ = false;
    bool autoScheduling_ = false;
    bool batching_ = false;
    int pendingMask_ = 0;
    bool firstLayoutPending_ = true;
    // The view organized its rows while it was being made (to place the
    // stored scroll position); whoever made it asks for the rows at once,
    // and nothing changed them in between, so that first update need only
    // bring the rows' values up to date.
    bool organizedWhileCreated_ = false;
    bool reorganizeOwed_ = false;
    bool editTool_ = true;
    int tool_ = 0;
    int selectedLooseText_ = -1;
    int selectedLooseImage_ = -1;
    wxPrintout* currentPrintout_ = nullptr;
    bool checking_ = false;
    wxString checkerActivityId_;
    // The list whose first entry is shown now; -1 for none.
    int checkerList_ = -1;
    // The walk goes on to its next finding after the update that took the
    // shown one away.
    bool walkOnOwed_ = false;
    std::array<std::vector<wxString>, kCheckerLists> checkerLists_;
    int percentCritical_ = 0;
    // The open in-place text field, the identifier of the activity it
    // edits and whether it edits the description (else the duration).
    DirectVisualTextCtrl* textEdit_ = nullptr;
    wxString textEditId_;
    bool textEditDescription_ = true;
    bool spellCheckStopped_ = false;
    const Activity* spellCheckActivity_ = nullptr;
    int sashPosition_ = 0;
    boost::signals2::scoped_connection layoutChangedConnection_;
    boost::signals2::scoped_connection storepointChangedConnection_;
    wxWeakRef<wxStatusBar> statusBar_;

    CustomMDIChildFrame* frame_ = nullptr;
    // Lives with the frame.
    std::unique_ptr<ViewKeyboard> keyboard_;
    std::unique_ptr<DockManager> dockManager_;
    wxMenuBar* menuBar_ = nullptr;
    wxMenu* fileMenu_ = nullptr;
    wxMenu* editMenu_ = nullptr;
    wxMenu* linkMenu_ = nullptr;
    wxMenu* unlinkMenu_ = nullptr;
    wxMenu* viewMenu_ = nullptr;
    wxMenu* insertMenu_ = nullptr;
    wxMenu* formatMenu_ = nullptr;
    wxMenu* toolsMenu_ = nullptr;
    wxMenu* importMenu_ = nullptr;
    wxMenu* exportMenu_ = nullptr;
    wxMenu* scheduleMenu_ = nullptr;
    wxMenu* infoMenu_ = nullptr;
    wxMenu* debugMenu_ = nullptr;
    wxMenu* helpMenu_ = nullptr;
    // The Debug menu while the bar leaves it out.
    std::unique_ptr<wxMenu> detachedDebugMenu_;
    std::unique_ptr<ProjectFindReplace> findReplace_;
    wxSplitterWindow* outerSplitter_ = nullptr;
    wxSplitterWindow* barSplitterWindow_ = nullptr;
    wxScrolledWindow* tablePanel_ = nullptr;
    wxPanel* chartPanel_ = nullptr;
    wxScrolledWindow* editorScroller_ = nullptr;
    ProjectViewVisualWindow* visualWindow_ = nullptr;
    // Typed children of the table and chart sides; null while a stand-in
    // window takes their place.
    ListControlView* table_ = nullptr;
    ListHeaderWindow* header_ = nullptr;
    TimescaleWindow* timescale_ = nullptr;
    NetworkLineWindow* lineWindow_ = nullptr;
    BarSplitter* barSplitter_ = nullptr;
    // The same windows as plain windows (the real ones or the stand-ins).
    wxWindow* tableWindow_ = nullptr;
    wxWindow* headerWindow_ = nullptr;
    wxWindow* timescaleWindow_ = nullptr;
    wxWindow* lineNumberWindow_ = nullptr;
    wxWindow* resourceWindow_ = nullptr;
    wxWindow* editor_ = nullptr;
    std::map<wxString, wxWindow*> paneWindows_;
    std::set<int> servedCommands_;
    // Set while the gate applies typing: the commands that applying sends
    // go straight on.
    bool gating_ = false;
    bool cursorDateShown_ = false;
    const Activity* contextActivity_ = nullptr;
    std::vector<Relationship> contextRelationships_;
    std::optional<Relationship> contextRelationship_;
    // The relationships between the context relationship's two activities
    // when it was set, to follow it by.
    std::vector<Relationship> contextPair_;
    mutable std::unique_ptr<ProjectViewNoteAnchors> noteAnchors_;
    std::function<void(int)> updateObserver_;

    wxDECLARE_DYNAMIC_CLASS(ProjectView);
};
