/*
 * Builds and copies layouts, ties them to their project and passes changes on to the parts that
 * hold the settings. The constructor, assignment and setProject all finish in connectProject, so
 * the storepoint notices come from the current project. Many setters raise the modified flag at
 * once; where a part can refuse a change, the flag is raised only after it accepts. Whatever needs
 * the schedule asks shownManager, and its callers handle the null that it gives while no
 * storepoint is shown.
 */
#include "layout/layoutdata.h"

#include <algorithm>
#include <string>

#include "base/text.h"
#include "layout/codeoption.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/milestoneday.h"
#include "model/projectcontext.h"
#include "model/storepoint.h"

namespace {

// Static, because the constructors need the unit while they are still initialising members. A
// layout of no project counts in days.
schedule::BaseUnit unitOf(const ProjectContext* project)
{
    return project ? project->baseUnit() : schedule::Day;
}

}  // namespace

LayoutData::LayoutData(const wxString& name, ProjectContext* project)
    : project_(project),
      name_(name),
      appliedFilters_(project),
      timescale_(std::make_shared<Timescale>(unitOf(project)))
{
    // The filters received the project in the initialiser list; the table is default-constructed
    // and has to be told here.
    tableManager_.setProject(project);
    addMissingDefaultBars();
    currency_ = CurrencyOptions();
    resetCriticality();
    initCodeOptionPalette();
    viewSettings_.present = false;
    // This setter raises the modified flag, so a new layout counts as changed from the start.
    setSightLines(SightLines::forNewLayout());
    setSort(SortById, true);
    // The slots capture this, so connecting waits until the settings are in place.
    connectProject();
}

// The members start at their defaults and assignment then fills them, which keeps the list of
// copied members in one place. The Timescale has to exist beforehand, because assignment writes
// through the pointer instead of replacing it.
LayoutData::LayoutData(const LayoutData& other)
    : project_(other.project_),
      appliedFilters_(other.project_),
      timescale_(std::make_shared<Timescale>(unitOf(other.project_)))
{
    *this = other;
}

// The scoped connections are declared last and so are destroyed first, which cuts the slots off
// before the members they use go.
LayoutData::~LayoutData() = default;

// Written out member by member because the signal and the scoped connections cannot be copied. A
// member added to the class must be added here as well, or copies and duplicates will silently
// keep its default.
LayoutData& LayoutData::operator=(const LayoutData& other)
{
    if (this == &other)
        return *this;
    viewSettings_ = other.viewSettings_;
    project_ = other.project_;
    layoutStyle_ = other.layoutStyle_;
    resourceGraphShown_ = other.resourceGraphShown_;
    resourceGraph_ = other.resourceGraph_;
    name_ = other.name_;
    sightLines_ = other.sightLines_;
    sortKey_ = other.sortKey_;
    sortAscending_ = other.sortAscending_;
    appliedFilters_ = other.appliedFilters_;
    tableManager_ = other.tableManager_;
    // Relies on project_ having been replaced above; placed before that line, it would bind the
    // table to the old project.
    tableManager_.setProject(project_);
    // The storepoint goes with its comparisons: without it the copy would
    // hold comparisons but no key one, and would lose them all when it is
    // made active.
    storepoint_ = other.storepoint_;
    // Storepoint and comparisons are assigned directly, not through setStorepoint, so this
    // layout's storepoint-changed slots are not called.
    comparisons_ = other.comparisons_;
    trackNewest_ = other.trackNewest_;
    // Copying the pointer would tie both layouts to one Timescale and leave this one's other
    // holders looking at the old tiers.
    timescale_->assign(other.timescale_->top(), other.timescale_->middle(),
                       other.timescale_->bottom());
    dateFormat_ = other.dateFormat_;
    statusOnMaster_ = other.statusOnMaster_;
    statusOnCurrent_ = other.statusOnCurrent_;
    progressOverride_ = other.progressOverride_;
    workRemaining_ = other.workRemaining_;
    retainedLogic_ = other.retainedLogic_;
    autoRowSizing_ = other.autoRowSizing_;
    customRowSize_ = other.customRowSize_;
    showRelationships_ = other.showRelationships_;
    showNonDrivingRelationships_ = other.showNonDrivingRelationships_;
    bars_ = other.bars_;
    networkLines_ = other.networkLines_;
    startNodeDates_ = other.startNodeDates_;
    finishNodeDates_ = other.finishNodeDates_;
    rolledUp_ = other.rolledUp_;
    codeOptions_ = other.codeOptions_;
    networkStyle_ = other.networkStyle_;
    criticalColour_ = other.criticalColour_;
    criticalTasks_ = other.criticalTasks_;
    criticalEndpoints_ = other.criticalEndpoints_;
    criticalMilestones_ = other.criticalMilestones_;
    criticalRelationships_ = other.criticalRelationships_;
    criticalityMethod_ = other.criticalityMethod_;
    criticalThreshold_ = other.criticalThreshold_;
    looseTexts_ = other.looseTexts_;
    looseImages_ = other.looseImages_;
    pageLayout_ = other.pageLayout_;
    currency_ = other.currency_;
    // The members are set without their setters, so the flag ends up exactly as it was in the
    // source.
    modified_ = other.modified_;
    connectProject();
    return *this;
}

std::shared_ptr<LayoutData> LayoutData::duplicate(const wxString& name) const
{
    // Since setName leaves the modified flag alone, the duplicate of an unmodified layout is
    // unmodified too.
    auto copy = std::make_shared<LayoutData>(*this);
    copy->setName(name);
    return copy;
}

// Null is allowed and ends the notices. The project is not owned, so a layout that outlives it
// must be given null or another project first. The timescale and the modified flag are not
// touched.
void LayoutData::setProject(ProjectContext* project)
{
    project_ = project;
    appliedFilters_.setProject(project);
    tableManager_.setProject(project);
    connectProject();
}

void LayoutData::connectProject()
{
    // Dropped before the null test, so that a layout moved to no project stops hearing the old
    // one.
    addedConnection_.disconnect();
    removedConnection_.disconnect();
    if (!project_)
        return;
    // The slots hold a raw this, so a connection belongs to one layout object; that is why
    // assignment connects anew.
    addedConnection_ =
        project_->connectStorepointAdded([this](const StorepointPtr& s) { onStorepointAdded(s); });
    removedConnection_ = project_->connectStorepointRemoved(
        [this](const StorepointPtr& s) { onStorepointRemoved(s); });
}

// The pointer is borrowed from the shown storepoint, so use it at once and do not keep it past a
// change of storepoint.
ActivityManager* LayoutData::shownManager() const
{
    return storepoint_ ? storepoint_->activityManager() : nullptr;
}

LayoutData::StorepointPtr LayoutData::newestStorepoint() const
{
    return project_ ? project_->newestStorepoint() : nullptr;
}

// ---- Settings kept by value ----

void LayoutData::setLayoutStyle(int32_t style)
{
    layoutStyle_ = style;
    modified_ = true;
}

void LayoutData::setResourceGraphShown(bool shown)
{
    resourceGraphShown_ = shown;
    modified_ = true;
}

void LayoutData::setResourceGraphSettings(const ResourceGraphSettings& settings)
{
    resourceGraph_ = settings;
    modified_ = true;
}

void LayoutData::setAppliedFilters(const AppliedFilters& filters)
{
    appliedFilters_ = filters;
    modified_ = true;
}

void LayoutData::setTableManager(const TableManager& table)
{
    tableManager_ = table;
    // Rebinding has to follow the copy, so that the table ends up on this layout's project
    // whatever the argument was bound to.
    tableManager_.setProject(project_);
    modified_ = true;
}

bool LayoutData::setDateFormat(const DateFormat& format)
{
    dateFormat_ = format;
    modified_ = true;
    return true;
}

void LayoutData::setTimescale(const Timescale& timescale)
{
    // Written into the existing object so that the windows sharing it see the new tiers.
    timescale_->assign(timescale.top(), timescale.middle(), timescale.bottom());
    modified_ = true;
}

void LayoutData::setSightLines(const SightLines& sightLines)
{
    sightLines_ = sightLines;
    modified_ = true;
}

void LayoutData::setPageLayout(const PageLayoutSettings& settings)
{
    pageLayout_ = settings;
    modified_ = true;
}

// ---- Bar styles ----

std::shared_ptr<BarDrawingInfo> LayoutData::comparisonBar(const Comparison& comparison,
                                                          const wxString& styleName) const
{
    // The style is looked up by the comparison's name, not by its storepoint.
    return bars_.comparisonBar(comparison.name(), styleName);
}

std::vector<BarComparison> LayoutData::barComparisons() const
{
    std::vector<BarComparison> out;
    for (const Comparison& c : comparisons_) {
        // The null test matters while nothing is shown: a comparison without a storepoint would
        // otherwise equal the null storepoint_ and be skipped. With A shown and A, B and C
        // compared, the result is B and C.
        if (c.storepoint && c.storepoint == storepoint_)
            continue;
        out.push_back({c.name(), c.colour()});
    }
    return out;
}

void LayoutData::syncComparisonBars()
{
    if (bars_.syncComparisonBars(barComparisons()) != 0)
        modified_ = true;
}

void LayoutData::ensureComparisonBars()
{
    // Tested first, so that a layout with complete styles is neither rebuilt nor marked modified.
    if (!bars_.hasComparisonBars(barComparisons()))
        syncComparisonBars();
}

void LayoutData::resetBars()
{
    bars_.resetBars(barComparisons());
    modified_ = true;
}

std::vector<BarDrawingInfo> LayoutData::resetBarValues() const
{
    // The same reset runs on a scratch list, so the values match what resetBars would build while
    // bars_ and the modified flag stay as they are.
    BarStyleList list;
    list.resetBars(barComparisons());
    return list.values();
}

// ---- Network diagram ----

uint32_t LayoutData::networkLineHeight() const
{
    // A plain cast would turn -1 into 4294967295.
    return networkStyle_.lineHeight < 0 ? 0u : static_cast<uint32_t>(networkStyle_.lineHeight);
}

void LayoutData::setNetworkLineHeight(uint32_t height)
{
    // Heights beyond the signed range are capped, so 3000000000 is stored as 2147483647 and does
    // not wrap to a negative number.
    networkStyle_.lineHeight =
        static_cast<int32_t>(std::min<uint32_t>(height, static_cast<uint32_t>(INT32_MAX)));
}

int32_t LayoutData::networkLine(const Activity* activity)
{
    return activity ? networkLines_.line(activity->getId()) : 0;
}

bool LayoutData::setNetworkLine(const wxString& id, int32_t line)
{
    if (!networkLines_.set(id, line))
        return false;
    modified_ = true;
    return true;
}

void LayoutData::mergeNetworkLines(const NetworkLineMap& lines)
{
    if (networkLines_.merge(lines))
        modified_ = true;
}

void LayoutData::removeNetworkLines(const std::vector<wxString>& ids)
{
    // The flag goes up without checking whether any of the ids had a line.
    networkLines_.remove(ids);
    modified_ = true;
}

void LayoutData::replaceNetworkLines(const NetworkLineMap& lines)
{
    networkLines_.replace(lines);
    modified_ = true;
}

void LayoutData::assignNetworkLines(NetworkLineMap& out,
                                    const std::vector<const Activity*>& activities,
                                    int32_t firstLine) const
{
    // Cleared before the test, so that without a shown schedule the caller gets an empty map and
    // not its old contents.
    out.clear();
    // The leading :: picks the free function; the member of the same name would hide it. The code
    // options shown and the layout's sort order decide the placing.
    if (const ActivityManager* manager = shownManager())
        out = ::assignNetworkLines(activities, firstLine, codeOptions_.shown(), *manager,
                                   sortComparator());
}

NetworkLineMap LayoutData::defaultNetworkLines() const
{
    if (const ActivityManager* manager = shownManager())
        return ::defaultNetworkLines(codeOptions_.shown(), *manager, sortComparator());
    return {};
}

NodeDateOptions LayoutData::startNodeDateOptions(const Activity* activity) const
{
    // Options are kept by activity id and not by pointer, so activities with the same id share
    // them whichever storepoint they come from.
    return activity ? startNodeDates_.options(activity->getId()) : NodeDateOptions::defaults();
}

NodeDateOptions LayoutData::finishNodeDateOptions(const Activity* activity) const
{
    return activity ? finishNodeDates_.options(activity->getId()) : NodeDateOptions::defaults();
}

void LayoutData::setStartNodeDateOptions(const Activity* activity, const NodeDateOptions& options)
{
    // A null activity is ignored and leaves the modified flag alone, here and in the three methods
    // that follow.
    if (!activity)
        return;
    startNodeDates_.set(activity->getId(), options);
    modified_ = true;
}

void LayoutData::setFinishNodeDateOptions(const Activity* activity, const NodeDateOptions& options)
{
    if (!activity)
        return;
    finishNodeDates_.set(activity->getId(), options);
    modified_ = true;
}

void LayoutData::removeStartNodeDate(const Activity* activity)
{
    if (!activity)
        return;
    startNodeDates_.remove(activity->getId());
    modified_ = true;
}

void LayoutData::removeFinishNodeDate(const Activity* activity)
{
    if (!activity)
        return;
    finishNodeDates_.remove(activity->getId());
    modified_ = true;
}

// ---- Code options and rolled-up groups ----

std::vector<CodeOption> LayoutData::codeOptions()
{
    // Binding happens on reading, so this getter is not const. With no schedule shown there is
    // nothing to bind to, and the stored list is returned as it stands.
    if (const ActivityManager* manager = shownManager())
        return codeOptions_.bound(*manager);
    return codeOptions_.list();
}

void LayoutData::setCodeOptions(const std::vector<CodeOption>& options)
{
    codeOptions_.set(options);
    modified_ = true;
}

void LayoutData::syncCodeOptions(const std::optional<std::vector<wxString>>& shownNames)
{
    // Unlike setCodeOptions, this does not raise the modified flag.
    if (const ActivityManager* manager = shownManager())
        codeOptions_.sync(*manager, shownNames);
}

void LayoutData::expandGroup(const CodePath& path)
{
    // The modified flag goes up even if the group was not rolled up.
    rolledUp_.unroll(path);
    modified_ = true;
}

void LayoutData::collapseGroup(const CodePath& path)
{
    rolledUp_.rollUp(path);
    modified_ = true;
}

void LayoutData::clearRolledUpStates()
{
    rolledUp_.clear();
    modified_ = true;
}

// ---- Loose texts and images ----

int32_t LayoutData::addLooseText(const LooseText& text)
{
    // A refusal comes back as the id itself, so callers must compare it with kRefused before using
    // it.
    const int32_t id = looseTexts_.add(text);
    if (id != LooseTexts::kRefused)
        modified_ = true;
    return id;
}

bool LayoutData::removeLooseText(int32_t id)
{
    // The store decides whether the edit is possible; on its refusal the method returns before the
    // flag is raised. The other remove, insert and update methods for loose items work the same
    // way.
    if (!looseTexts_.remove(id))
        return false;
    modified_ = true;
    return true;
}

bool LayoutData::insertLooseText(int32_t id, const LooseText& text)
{
    // The caller chooses the id here, unlike addLooseText, so a text that was removed can return
    // under the id it had.
    if (!looseTexts_.insert(id, text))
        return false;
    modified_ = true;
    return true;
}

bool LayoutData::updateLooseText(int32_t id, const LooseText& text)
{
    if (!looseTexts_.update(id, text))
        return false;
    modified_ = true;
    return true;
}

int32_t LayoutData::addLooseImage(const LooseImage& image)
{
    const int32_t id = looseImages_.add(image);
    if (id != LooseImages::kRefused)
        modified_ = true;
    return id;
}

bool LayoutData::insertLooseImage(int32_t id, const LooseImage& image)
{
    if (!looseImages_.insert(id, image))
        return false;
    modified_ = true;
    return true;
}

bool LayoutData::removeLooseImage(int32_t id)
{
    if (!looseImages_.remove(id))
        return false;
    modified_ = true;
    return true;
}

bool LayoutData::updateLooseImage(int32_t id, const LooseImage& image)
{
    if (!looseImages_.update(id, image))
        return false;
    modified_ = true;
    return true;
}

ScheduleDates LayoutData::scheduleDates() const
{
    ScheduleDates dates;
    // Without a storepoint the dates go back unset. This also rules out null for the uses of
    // storepoint_ below.
    if (!storepoint_)
        return dates;
    dates.projectStart = storepoint_->projectStart();
    dates.dataDate = storepoint_->dataDate;
    // The finish comes from the activities, so it stays unset when the storepoint has no manager;
    // the other dates do not depend on this test.
    if (const ActivityManager* manager = shownManager())
        dates.projectFinish = manager->projectFinish();
    dates.projectLast = MilestoneDays(storepoint_.get()).projectLast();
    return dates;
}

LooseImagePlacement LayoutData::looseImagePlacement() const
{
    LooseImagePlacement placement;
    placement.schedule = scheduleDates();
    placement.maxNetworkLine = networkLines_.maxLine();
    // Takes the stored height directly, without the reading of negatives as 0 that
    // networkLineHeight applies.
    placement.networkLineHeight = networkStyle_.lineHeight;
    return placement;
}

// Equal names give false both ways, as sorting requires. Neither pointer may be null.
bool layoutNameLess(const LayoutDataPtr& a, const LayoutDataPtr& b)
{
    const std::string left = qrv::toUtf8(a->getName());
    const std::string right = qrv::toUtf8(b->getName());
    return std::lexicographical_compare(
        left.begin(), left.end(), right.begin(), right.end(), [](char x, char y) {
            // Plain char may be signed, which would put bytes from 0x80 up before ASCII. As
            // unsigned values, the 0xC3 that starts an accented e in UTF-8 comes after z, 0x7A.
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
}
