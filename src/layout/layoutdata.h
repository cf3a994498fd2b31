// A layout: one named set of view settings of a project. Which storepoint
// the windows show and which are drawn beside it, criticality, sorting,
// filters, the activity table, bar styles, timescale and sight lines, the
// network diagram, loose texts and images, money and date display, the
// print page layout, the resource graph and the scroll and zoom state.
//
// Layouts are held by shared pointer. A layout looks at its project through
// ProjectContext and follows the project's storepoint-added and -removed
// notices for as long as it lives.
//
// The members are split by responsibility: layoutdata.cpp (construction,
// copying, the parts), layoutstorepoint.cpp (storepoint and comparisons),
// layoutscheduling.cpp (scheduling flags, sort, criticality),
// layoutxmlwrite.cpp and layoutxmlread.cpp (the "layout" element).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <wx/colour.h>
#include <wx/string.h>
#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

#include "filter/appliedfilters.h"
#include "layout/barstylelist.h"
#include "layout/codeoptions.h"
#include "layout/comparison.h"
#include "layout/dateformat.h"
#include "layout/layoutsettings.h"
#include "layout/looseimages.h"
#include "layout/loosetexts.h"
#include "layout/networklineassignment.h"
#include "layout/networklines.h"
#include "layout/networkstyle.h"
#include "layout/nodedateoptions.h"
#include "layout/pagelayout.h"
#include "layout/rolledupstate.h"
#include "layout/sightlines.h"
#include "layout/tablemanager.h"
#include "layout/timescale.h"

class Activity;
class ProjectContext;
class QuorviaVersion;
class Storepoint;
class TiXmlElement;

class LayoutData {
public:
    using StorepointPtr = std::shared_ptr<Storepoint>;
    using Comparisons = std::deque<Comparison>;
    using StorepointChangedSlot = std::function<void(const StorepointPtr&)>;

    // Sort keys (layout/sortkeys.h has their labels, file texts and
    // orders); any other value sorts by identifier, ascending.
    enum SortKey : int32_t {
        SortById = 0,
        SortByDescription = 1,
        SortByOriginalDuration = 2,
        SortByStart = 3,
        SortByFinish = 4,
        SortByAtCompletionDuration = 5,
        SortByActualDuration = 6,
        SortByLateStart = 7,
        SortByLateFinish = 8,
        SortByActivityType = 9,
        SortByBudgetedCost = 10,
        SortByCostToDate = 11,
        SortByCostAccount = 12,
        SortByFreeFloat = 13,
        SortByTotalFloat = 14,
        SortByRemainingDuration = 15,
        SortByPercentComplete = 16,
    };

    // Every setting at its default: the built-in bar styles, the timescale
    // of the project's base unit, tracking the newest storepoint but showing
    // none yet. Connected to the project's storepoint notices. The project
    // is not owned and may be null (a layout of no project).
    LayoutData(const wxString& name, ProjectContext* project);
    // A layout with this one's settings, showing the same storepoint.
    LayoutData(const LayoutData& other);
    // Copies every setting, the storepoint with its comparisons included,
    // but not the storepoint-changed slots and the connections; the
    // timescale tiers go into this layout's own Timescale (shared with its
    // other holders), bar styles and loose items are shared with the
    // source. Reconnects to the (copied) project.
    LayoutData& operator=(const LayoutData& other);
    ~LayoutData();

    // A copy named `name`.
    std::shared_ptr<LayoutData> duplicate(const wxString& name) const;

    ProjectContext* project() const { return project_; }
    // Rebinds the layout, its filters and its table to another project and
    // follows that project's storepoint notices. Storepoint and comparisons
    // stay.
    void setProject(ProjectContext* project);

    wxString getName() const { return name_; }
    void setName(const wxString& name) { name_ = name; }

    // ---- Storepoint and comparisons (layoutstorepoint.cpp) ----

    StorepointPtr getStorepoint() const { return storepoint_; }
    Storepoint* storepoint() const { return storepoint_.get(); }
    // The shown schedule's dates: the start the storepoint stores (not its
    // earliest activity start), its data date and the schedule's finish;
    // unset without a storepoint.
    ScheduleDates scheduleDates() const;
    // Shows `storepoint`, resetting the comparisons to it alone or adding
    // it to them; the comparison bars and code options follow it, and the
    // storepoint-changed slots hear of a change. Refused (false, no change)
    // while tracking the newest storepoint for any other storepoint.
    bool setStorepoint(const StorepointPtr& storepoint, bool resetComparisons);
    bool showNewestStorepoint();
    bool trackNewest() const { return trackNewest_; }
    // Turning tracking on moves the shown storepoint's comparison to the
    // newest one and shows that. The modified flag ends up telling whether
    // the value changed.
    void setTrackNewest(bool on);
    // Gives `oldStorepoint`'s comparisons to `newStorepoint` (colour and
    // place kept), dropping the comparison `newStorepoint` had, and shows
    // the new one when the old one was shown. True when a comparison moved.
    bool replaceStorepoint(const StorepointPtr& oldStorepoint, const StorepointPtr& newStorepoint);
    // The list becomes a copy of `comparisons`; a non-null `shown` is then
    // shown (setStorepoint without reset).
    void setComparisons(const Comparisons& comparisons, const StorepointPtr& shown);
    // Empties the list and shows the newest storepoint.
    void clearComparisons();
    // Appends a comparison named after the storepoint in the "Bar Activity"
    // fill colour; false when the storepoint is compared already. Throws
    // std::runtime_error "could not find specified bar" without that style.
    bool addComparison(const StorepointPtr& storepoint, bool setModified = true);
    bool hasComparison(const StorepointPtr& storepoint) const;
    // The comparison of the shown storepoint; std::runtime_error "no key
    // storepoint" when there is none.
    const Comparison& keyComparison() const;
    // 1-based place of the key comparison; 0 when there is none.
    std::size_t keyComparisonIndex() const;
    const Comparisons& comparisons() const { return comparisons_; }
    Comparisons& comparisons() { return comparisons_; }
    std::size_t comparisonCount() const { return comparisons_.size(); }
    // Slots hear the storepoint setStorepoint changes to.
    boost::signals2::connection connectStorepointChanged(const StorepointChangedSlot& slot);

    // The project's notices.
    void onStorepointAdded(const StorepointPtr& added);
    void onStorepointRemoved(const StorepointPtr& removed);

    // ---- Scheduling flags, sort and criticality (layoutscheduling.cpp) ----

    // Status on master and status on current are one choice; so are
    // retained logic and progress override. Each setter marks the layout
    // modified. The project takes its scheduling options from these.
    void setStatusOnMaster(bool on);
    void setStatusOnCurrent(bool on);
    void setRetainedLogic(bool on);
    void setProgressOverride(bool on);
    void setWorkRemaining(bool on);
    bool statusOnMaster() const { return statusOnMaster_; }
    bool statusOnCurrent() const { return statusOnCurrent_; }
    bool retainedLogic() const { return retainedLogic_; }
    bool progressOverride() const { return progressOverride_; }
    bool workRemaining() const { return workRemaining_; }

    void setSort(int32_t key, bool ascending);
    int32_t sortKey() const { return sortKey_; }
    bool sortAscending() const { return sortAscending_; }
    // True when the first activity sorts before the second.
    ActivityOrder sortComparator() const;

    // Total float: the total float's count at most the threshold; longest
    // path: the activity's longest-path flag; any other method: false.
    bool isCritical(const Activity& activity) const;
    bool isCritical(const Activity* activity) const { return activity && isCritical(*activity); }
    // Colour RGB 213,95,74, all four flags on, threshold 0; the method
    // stays.
    void resetCriticality();
    wxColour criticalColor() const { return criticalColour_; }
    void setCriticalColor(const wxColour& colour) { criticalColour_ = colour; }
    bool criticalTasks() const { return criticalTasks_; }
    void setCriticalTasks(bool on) { criticalTasks_ = on; }
    bool criticalEndpoints() const { return criticalEndpoints_; }
    void setCriticalEndpoints(bool on) { criticalEndpoints_ = on; }
    bool criticalMilestones() const { return criticalMilestones_; }
    void setCriticalMilestones(bool on) { criticalMilestones_ = on; }
    bool criticalRelationships() const { return criticalRelationships_; }
    void setCriticalRelationships(bool on) { criticalRelationships_ = on; }
    int32_t criticalityMethod() const { return criticalityMethod_; }
    void setCriticalityMethod(int32_t method) { criticalityMethod_ = method; }
    int32_t criticalThreshold() const { return criticalThreshold_; }
    void setCriticalThreshold(int32_t threshold) { criticalThreshold_ = threshold; }

    // ---- Settings kept by value (layoutdata.cpp) ----

    bool isModified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }

    // 0 bar chart, 1 network diagram. Marks the layout modified.
    int32_t layoutStyle() const { return layoutStyle_; }
    void setLayoutStyle(int32_t style);
    bool resourceGraphShown() const { return resourceGraphShown_; }
    void setResourceGraphShown(bool shown);
    const ResourceGraphSettings& resourceGraphSettings() const { return resourceGraph_; }
    void setResourceGraphSettings(const ResourceGraphSettings& settings);

    bool autoRowSizing() const { return autoRowSizing_; }
    void setAutoRowSizing(bool on) { autoRowSizing_ = on; }
    // Pixels.
    int32_t customRowSize() const { return customRowSize_; }
    void setCustomRowSize(int32_t size) { customRowSize_ = size; }
    bool showRelationships() const { return showRelationships_; }
    void setShowRelationships(bool on) { showRelationships_ = on; }
    bool showNonDrivingRelationships() const { return showNonDrivingRelationships_; }
    void setShowNonDrivingRelationships(bool on) { showNonDrivingRelationships_ = on; }

    const CurrencyOptions& currencyOptions() const { return currency_; }
    void setCurrencyOptions(const CurrencyOptions& options) { currency_ = options; }
    // What the file carried; the view applies it when it shows the layout.
    const ViewSettings& viewSettings() const { return viewSettings_; }

    AppliedFilters& appliedFilters() { return appliedFilters_; }
    const AppliedFilters& appliedFilters() const { return appliedFilters_; }
    // Copies its entries and display mode (and its project). Marks modified.
    void setAppliedFilters(const AppliedFilters& filters);

    TableManager& tableManager() { return tableManager_; }
    const TableManager& tableManager() const { return tableManager_; }
    // Copies the table settings; the table stays bound to this layout's
    // project. Marks modified.
    void setTableManager(const TableManager& table);

    const DateFormat& getDateFormat() const { return dateFormat_; }
    // Marks modified; true.
    bool setDateFormat(const DateFormat& format);

    // Never null; shared with the timescale window and the printout.
    const std::shared_ptr<Timescale>& timescale() const { return timescale_; }
    // Copies the tiers into the layout's own Timescale. Marks modified.
    void setTimescale(const Timescale& timescale);

    SightLines getSightlines() const { return sightLines_; }
    // Marks modified.
    void setSightLines(const SightLines& sightLines);

    PageLayoutSettings& pageLayout() { return pageLayout_; }
    const PageLayoutSettings& pageLayout() const { return pageLayout_; }
    // Marks modified.
    void setPageLayout(const PageLayoutSettings& settings);

    // ---- Bar styles ----

    BarStyleList& bars() { return bars_; }
    const BarStyleList& bars() const { return bars_; }
    // std::runtime_error "could not find specified bar" when missing.
    std::shared_ptr<BarDrawingInfo> bar(const wxString& name) const { return bars_.bar(name); }
    std::shared_ptr<BarDrawingInfo> comparisonBar(const Comparison& comparison,
                                                  const wxString& styleName) const;
    // Copies the catalogue styles the layout lacks; true when one was added.
    bool addMissingDefaultBars() { return bars_.addMissingDefaultBars(); }
    // Rebuilds the comparison styles for every comparison but the key one.
    // Marks modified when styles were built.
    void syncComparisonBars();
    // Builds the comparison styles again when a comparison lacks any of
    // them (styles put back from before the comparison was added).
    void ensureComparisonBars();
    // Back to the catalogue styles plus the comparison styles. Marks
    // modified.
    void resetBars();
    // The styles resetBars would give, as values; the layout is unchanged.
    std::vector<BarDrawingInfo> resetBarValues() const;

    // ---- Network diagram ----

    const NetworkStyle& networkStyle() const { return networkStyle_; }
    void setNetworkStyle(const NetworkStyle& style) { networkStyle_ = style; }
    FontDescription networkDescriptionFont() const { return networkStyle_.descriptionFont; }
    void setNetworkDescriptionFont(const FontDescription& f) { networkStyle_.descriptionFont = f; }
    FontDescription networkNodeFont() const { return networkStyle_.nodeFont; }
    void setNetworkNodeFont(const FontDescription& f) { networkStyle_.nodeFont = f; }
    wxColour networkCompletedDurationColour() const
    {
        return networkStyle_.completedDurationColour;
    }
    void setNetworkCompletedDurationColour(const wxColour& c)
    {
        networkStyle_.completedDurationColour = c;
    }
    wxColour networkNoncriticalDurationColour() const
    {
        return networkStyle_.noncriticalDurationColour;
    }
    void setNetworkNoncriticalDurationColour(const wxColour& c)
    {
        networkStyle_.noncriticalDurationColour = c;
    }
    // Unzoomed device units; a negative stored height reads as 0.
    uint32_t networkLineHeight() const;
    void setNetworkLineHeight(uint32_t height);

    // The activity's line; one without gets the highest line + 1, stored.
    int32_t networkLine(const wxString& id) { return networkLines_.line(id); }
    int32_t networkLine(const Activity* activity);
    // A negative line is ignored; else stored, marking the layout modified.
    bool setNetworkLine(const wxString& id, int32_t line);
    int32_t maxNetworkLine() const { return networkLines_.maxLine(); }
    void mergeNetworkLines(const NetworkLineMap& lines);
    void removeNetworkLines(const std::vector<wxString>& ids);
    void replaceNetworkLines(const NetworkLineMap& lines);
    const NetworkLineMap& networkLines() const { return networkLines_.map(); }
    NetworkLines& networkLineStore() { return networkLines_; }
    // Places `activities` of the shown schedule by their code groups from
    // `firstLine` on, into `out` (replaced); the layout's lines stay.
    void assignNetworkLines(NetworkLineMap& out, const std::vector<const Activity*>& activities,
                            int32_t firstLine) const;
    // Lines for every activity of the shown schedule, from line 2; empty
    // without a storepoint.
    NetworkLineMap defaultNetworkLines() const;

    NodeDateOptions startNodeDateOptions(const Activity* activity) const;
    NodeDateOptions finishNodeDateOptions(const Activity* activity) const;
    void setStartNodeDateOptions(const Activity* activity, const NodeDateOptions& options);
    void setFinishNodeDateOptions(const Activity* activity, const NodeDateOptions& options);
    void removeStartNodeDate(const Activity* activity);
    void removeFinishNodeDate(const Activity* activity);
    const NodeDates& startNodeDates() const { return startNodeDates_; }
    const NodeDates& finishNodeDates() const { return finishNodeDates_; }

    // ---- Code options and rolled-up groups ----

    // A copy after binding the options to the shown schedule's codes by
    // name (options of vanished codes are dropped from the layout).
    std::vector<CodeOption> codeOptions();
    // Copies of the shown options, in order.
    std::vector<CodeOption> shownCodeOptions() const { return codeOptions_.shown(); }
    // Marks modified.
    void setCodeOptions(const std::vector<CodeOption>& options);
    // One option per code of the shown schedule (new ones shown, or shown
    // when their name is listed); nothing without a storepoint.
    void syncCodeOptions(const std::optional<std::vector<wxString>>& shownNames = std::nullopt);
    const CodeOptions& codeOptionStore() const { return codeOptions_; }
    bool networkLabelsVisible() const { return codeOptions_.networkLabelsVisible; }
    void setNetworkLabelsVisible(bool on) { codeOptions_.networkLabelsVisible = on; }
    bool networkOutlinesVisible() const { return codeOptions_.networkOutlinesVisible; }
    void setNetworkOutlinesVisible(bool on) { codeOptions_.networkOutlinesVisible = on; }
    bool networkBackgroundsVisible() const { return codeOptions_.networkBackgroundsVisible; }
    void setNetworkBackgroundsVisible(bool on) { codeOptions_.networkBackgroundsVisible = on; }

    bool isRolledUp(const CodePath& path) const { return rolledUp_.isRolledUp(path); }
    // Unrolls the group; marks modified.
    void expandGroup(const CodePath& path);
    // Rolls the group up; marks modified.
    void collapseGroup(const CodePath& path);
    // Unrolls every group at once; marks modified.
    void clearRolledUpStates();
    const RolledUpStates& rolledUpStates() const { return rolledUp_; }

    // ---- Loose texts and images ----

    // The new id; LooseTexts::kRefused for a text without a date. Marks
    // modified when stored.
    int32_t addLooseText(const LooseText& text);
    bool hasLooseText(int32_t id) const { return looseTexts_.has(id); }
    // A copy; std::runtime_error for an unknown id.
    LooseText looseText(int32_t id) const { return looseTexts_.get(id); }
    bool removeLooseText(int32_t id);
    // Puts a removed text back under its id; marks modified when stored.
    bool insertLooseText(int32_t id, const LooseText& text);
    bool updateLooseText(int32_t id, const LooseText& text);
    LooseTexts::Map looseTexts() const { return looseTexts_.items(); }

    int32_t addLooseImage(const LooseImage& image);
    // Null for an unknown id.
    std::shared_ptr<LooseImage> looseImage(int32_t id) const { return looseImages_.get(id); }
    bool removeLooseImage(int32_t id);
    // The image back under `id`; false when the id is taken or the image
    // has nothing to show.
    bool insertLooseImage(int32_t id, const LooseImage& image);
    bool updateLooseImage(int32_t id, const LooseImage& image);
    LooseImages::Map looseImages() const { return looseImages_.items(); }

    // ---- The "layout" element (layoutxmlwrite.cpp, layoutxmlread.cpp) ----

    // Writes the layout's content into its "layout" element (whose list
    // attributes the layouts section writes). `view` is the scroll and zoom
    // state of the document's own view, when it has one: the caller (the
    // file writer of that document) passes it, never some other window's.
    // False when a part failed; the others are still written. Clears the
    // modified flag.
    bool save(TiXmlElement& element, const std::optional<ViewSettings>& view = std::nullopt);
    // Reads the content of a "layout" element of a file of `version` and
    // binds the layout to the storepoints it names. All or nothing: a
    // malformed element throws (std::runtime_error or ValueConversionError,
    // e.g. "no key storepoint") and leaves the layout as it was. Clears the
    // modified flag. True.
    bool load(const TiXmlElement& element, const QuorviaVersion& version);

    bool saveCriticality(TiXmlElement& element) const;
    bool loadCriticality(const TiXmlElement& element);
    bool saveComparisons(TiXmlElement& element) const;
    bool loadComparisons(const TiXmlElement& element);
    bool saveCurrencyOptions(TiXmlElement& element) const;
    bool loadCurrencyOptions(const TiXmlElement& element);
    bool loadViewSettings(const TiXmlElement& element);

    // Comparison elements beyond this are not read: no project holds that
    // many storepoints.
    static constexpr std::size_t kMaxComparisonsRead = 10000;

private:
    void connectProject();
    // The comparisons other than the key one, for the comparison styles.
    std::vector<BarComparison> barComparisons() const;
    // The dates loose images are placed by.
    LooseImagePlacement looseImagePlacement() const;
    ActivityManager* shownManager() const;
    // The project's newest storepoint; null without a project.
    StorepointPtr newestStorepoint() const;
    // Takes over what `read` holds, as load's last step.
    void adoptRead(LayoutData& read);

    CurrencyOptions currency_;
    ViewSettings viewSettings_;
    ProjectContext* project_;
    StorepointPtr storepoint_;
    Comparisons comparisons_;
    bool trackNewest_ = true;
    int32_t layoutStyle_ = 0;
    bool resourceGraphShown_ = false;
    ResourceGraphSettings resourceGraph_;
    wxString name_;
    SightLines sightLines_;
    int32_t sortKey_ = SortById;
    bool sortAscending_ = true;
    AppliedFilters appliedFilters_;
    TableManager tableManager_;
    std::shared_ptr<Timescale> timescale_;
    DateFormat dateFormat_;
    bool statusOnMaster_ = true;
    bool statusOnCurrent_ = false;
    bool progressOverride_ = false;
    bool workRemaining_ = false;
    bool retainedLogic_ = true;
    bool autoRowSizing_ = false;
    int32_t customRowSize_ = 18;
    bool showRelationships_ = true;
    bool showNonDrivingRelationships_ = true;
    BarStyleList bars_;
    NetworkLines networkLines_;
    NodeDates startNodeDates_{NodeDates::kStartElement};
    NodeDates finishNodeDates_{NodeDates::kFinishElement};
    RolledUpStates rolledUp_;
    CodeOptions codeOptions_;
    NetworkStyle networkStyle_;
    wxColour criticalColour_{213, 95, 74};
    bool criticalTasks_ = true;
    bool criticalEndpoints_ = true;
    bool criticalMilestones_ = true;
    bool criticalRelationships_ = true;
    int32_t criticalityMethod_ = TotalFloatCriticality;
    int32_t criticalThreshold_ = 0;
    LooseTexts looseTexts_;
    LooseImages looseImages_;
    PageLayoutSettings pageLayout_;
    bool modified_ = true;
    boost::signals2::signal<void(const StorepointPtr&)> storepointChanged_;
    boost::signals2::scoped_connection addedConnection_;
    boost::signals2::scoped_connection removedConnection_;
};

using LayoutDataPtr = std::shared_ptr<LayoutData>;

// Names byte by byte as unsigned values, a prefix first: B, a, ab, b.
bool layoutNameLess(const LayoutDataPtr& a, const LayoutDataPtr& b);

// Appends "view_settings" with the view's scroll positions, device units
// per base unit and zooms; with no view logs a warning and writes nothing.
// True.
bool saveViewSettings(TiXmlElement& element, const std::optional<ViewSettings>& view);
