// Reading a layout's content from its "layout" element. The element is read
// into a copy of the layout, which the layout takes over only when every
// part was read: a malformed element leaves the layout as it was.
#include <algorithm>
#include <any>
#include <cctype>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include <tinyxml.h>

#include "layout/barstylexml.h"
#include "layout/colourtext.h"
#include "layout/layoutdata.h"
#include "layout/numbertext.h"
#include "layout/uuidtext.h"
#include "layout/valueerror.h"
#include "layout/xmltext.h"
#include "model/activitymanager.h"
#include "model/projectcontext.h"
#include "model/quorviaversion.h"
#include "model/storepoint.h"

namespace {

// Works on its own copy of the text, so that attribute words can be compared without regard to
// case.
std::string lowered(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes from 0x80 up become where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A missing attribute and any word other than "true" both count as false: "TRUE" is true, while
// "yes" and "1" are not.
bool isTrue(const TiXmlElement& element, const char* name)
{
    const std::optional<std::string> text = attributeText(element, name);
    return text && lowered(*text) == "true";
}

// The integer part of the leading decimal number, within the 32-bit range.
int32_t leadingWhole(const std::string& text)
{
    const double value = std::trunc(parseRealLenient(text));
    // The range is checked while the value is still a double, because converting a double that
    // int32_t cannot hold is undefined. 3000000000 gives 2147483647, and -2.9 has already been cut
    // to -2.
    if (value >= static_cast<double>(INT32_MAX))
        return INT32_MAX;
    if (value <= static_cast<double>(INT32_MIN))
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

}  // namespace

// The only result is true; a layout that cannot be read leaves by an exception instead. The order
// matters: tracking comes before the comparisons, the comparisons settle the shown storepoint, and
// that storepoint supplies the schedule which the network lines and code options are read against.
bool LayoutData::load(const TiXmlElement& element, const QuorviaVersion& version)
{
    // The parts that add to what they hold start empty, so that the file's
    // content replaces the layout's; every other part is read over it.
    LayoutData read(*this);
    // The file says which storepoint the layout shows.
    read.storepoint_.reset();
    read.appliedFilters_.clear();
    read.looseTexts_.clear();
    read.looseImages_.clear();
    read.startNodeDates_.clear();
    read.finishNodeDates_.clear();
    read.rolledUp_.clear();

    // Tracking is set before the comparisons because setStorepoint() turns down all but the newest
    // storepoint while it is on. A missing attribute switches it off for now, so that
    // loadComparisons() can show whichever storepoint the file marks.
    const std::optional<std::string> trackNewestText = attributeText(element, "track_newest");
    read.setTrackNewest(trackNewestText && lowered(*trackNewestText) == "true");

    if (const TiXmlElement* sightLines = element.FirstChildElement("sightlines"))
        read.sightLines_.load(*sightLines, version);
    read.tableManager_.load(element, version);
    read.loadCriticality(element);
    read.loadComparisons(element);
    // Without the attribute, tracking is worked out from the result: it is on when the storepoint
    // shown is the newest one. The test of storepoint_ keeps two null pointers from counting as a
    // match.
    if (!trackNewestText) {
        const StorepointPtr newest = read.newestStorepoint();
        read.setTrackNewest(read.storepoint_ && read.storepoint_ == newest);
    }
    // A layout that was never shown (added but never made active) is
    // written without comparisons, whether or not it follows the newest
    // storepoint; it reads back showing the newest one rather than failing
    // the whole file.
    if (read.comparisons_.empty())
        read.showNewestStorepoint();

    if (const TiXmlElement* filters = element.FirstChildElement("appliedfilters"))
        read.appliedFilters_.read(*filters);

    try {
        read.setDateFormat(DateFormat(&element));
    } catch (const std::runtime_error&) {
        // An older or damaged date format keeps the layout's own.
    }

    // Everything from here on belongs to the schedule of the key
    // comparison: without one ("no key storepoint") the layout cannot be
    // read. A project that has no storepoint at all has no schedule to
    // bind to; its layouts are read against an empty one rather than
    // making the file unopenable.
    std::unique_ptr<ActivityManager> noSchedule;
    const ActivityManager* keySchedule = nullptr;
    // This holds only for a project with no storepoints. Where the project has some but the layout
    // shows none, the else branch runs and keyComparison() throws, which ends the load.
    if (!read.storepoint_ && read.comparisons_.empty() && project_ &&
        project_->storepoints().empty()) {
        noSchedule = std::make_unique<ActivityManager>(project_->baseUnit());
        keySchedule = noSchedule.get();
    } else {
        // The storepoint is not null here: keyComparison() returns only a comparison that matches
        // a non-null storepoint_, and throws otherwise.
        keySchedule = read.keyComparison().storepoint->activityManager();
    }
    // The reference may point into noSchedule, which is declared outside the branch so that it
    // lives until the function returns.
    const ActivityManager& manager = *keySchedule;

    read.timescale_->load(element);
    read.loadCurrencyOptions(element);
    read.networkLines_.load(element, manager);
    read.looseTexts_.load(element);
    read.looseImages_.load(element, read.looseImagePlacement());
    read.networkStyle_.load(element);

    LegacyBarContext legacy;
    if (project_) {
        // The bars are read with the name and legacy numbers of each storepoint in the project,
        // not just of those being compared.
        for (const StorepointPtr& s : project_->storepoints())
            if (s)
                legacy.storepoints.push_back({s->getName(), s->integerProperty("legacy-version"),
                                              s->integerProperty("legacy-revision")});
    }
    // There is one entry per comparison, in the same order, and an empty one where no revision is
    // known. Skipping those would shift the later revisions to the wrong comparison.
    for (const Comparison& c : read.comparisons_)
        legacy.comparedRevisions.push_back(
            c.storepoint ? c.storepoint->integerProperty("legacy-revision") : std::nullopt);
    loadBars(element, version, read.bars_, legacy);

    read.codeOptions_.load(element, manager);
    read.startNodeDates_.load(element);
    read.finishNodeDates_.load(element);
    read.rolledUp_.load(element);

    // For a file below 0.27 the page layout is not read, and the one the copy started with stays.
    if (version >= wxString("0.27"))
        read.pageLayout_.load(element);

    read.loadViewSettings(element);

    adoptRead(read);
    return true;
}

// Takes over everything load() has read. Listeners are told last, and only if the shown storepoint
// differs from the one before, so that a slot which looks at the layout finds it complete.
void LayoutData::adoptRead(LayoutData& read)
{
    const StorepointPtr before = storepoint_;
    *this = read;
    storepoint_ = read.storepoint_;
    // Setters used while reading, such as setComparisons(), mark the layout as modified, but
    // content that was just loaded is not an unsaved change.
    modified_ = false;
    if (storepoint_ != before)
        storepointChanged_(storepoint_);
}

bool LayoutData::loadCriticality(const TiXmlElement& element)
{
    // A missing method means total float, whereas a word that is neither of the two leaves the
    // method as it was.
    if (const std::optional<std::string> method = attributeText(element, "criticality_method")) {
        const std::string text = lowered(*method);
        if (text == "total_float")
            criticalityMethod_ = TotalFloatCriticality;
        else if (text == "longest_path")
            criticalityMethod_ = LongestPathCriticality;
    } else {
        criticalityMethod_ = TotalFloatCriticality;
    }

    // The colour decides whether the rest is read: without it resetCriticality() runs, and flags
    // or a threshold present in the element are ignored.
    const std::optional<std::string> colour = attributeText(element, "critical_color");
    if (!colour) {
        resetCriticality();
        return true;
    }
    criticalColour_ = colourFromString(*colour);
    criticalTasks_ = isTrue(element, "critical_tasks");
    criticalEndpoints_ = isTrue(element, "critical_endpoints");
    criticalMilestones_ = isTrue(element, "critical_milestones");
    criticalRelationships_ = isTrue(element, "critical_relationships");
    criticalThreshold_ =
        parseWholeLenient(attributeText(element, "critical_threshold").value_or(""));
    return true;
}

bool LayoutData::loadComparisons(const TiXmlElement& element)
{
    const std::vector<StorepointPtr> storepoints =
        project_ ? project_->storepoints() : std::vector<StorepointPtr>();

    std::map<long long, Comparison> byKey;
    StorepointPtr keyStorepoint;
    long long count = 0;
    std::size_t seen = 0;

    const TiXmlElement* list = element.FirstChildElement("comparisons");
    for (const TiXmlElement* c = list ? list->FirstChildElement("comparison") : nullptr; c;
         c = c->NextSiblingElement("comparison")) {
        // Counted before the comparison is looked at, so those skipped below count too. Exactly
        // kMaxComparisonsRead are accepted; one more abandons the whole load.
        if (++seen > kMaxComparisonsRead)
            throw std::runtime_error("too many storepoint comparisons in layout");

        StorepointPtr found;
        bool active = false;
        long long key = 0;
        wxString name;
        const std::optional<std::string> versionText = attributeText(*c, "version");
        const std::optional<std::string> revisionText = attributeText(*c, "revision");
        // Both attributes are needed for this form. Exceptions from the parsing here leave the
        // function, whereas an unreadable uuid below drops only its own comparison.
        if (versionText && revisionText) {
            const int32_t version = parseWholeStrict<int32_t>(*versionText);
            const int32_t revision = parseWholeStrict<int32_t>(*revisionText);
            for (const StorepointPtr& s : storepoints) {
                // A storepoint without these properties yields an empty optional, which equals no
                // number and so is not matched.
                if (s && s->integerProperty("legacy-version") == version &&
                    s->integerProperty("legacy-revision") == revision) {
                    found = s;
                    break;
                }
            }
            active = isTrue(*c, "key");
            key = parseWholeStrict<int32_t>(requiredAttribute(*c, "line"));
            if (const std::optional<std::string> listName = attributeText(*c, "listname"))
                name = textFromFile(*listName);
            else
                name = wxString::Format("[%d.%d]", version, revision);
        } else {
            try {
                const boost::uuids::uuid id = parseUuid(attributeText(*c, "uuid").value_or(""));
                for (const StorepointPtr& s : storepoints) {
                    if (s && s->identifier == id) {
                        found = s;
                        break;
                    }
                }
                // The number grows even if no storepoint matched. Such gaps do no harm, since keys
                // serve only for sorting.
                key = count++;
            } catch (const ValueConversionError&) {
                continue;  // an unreadable identity names no storepoint
            }
            active = isTrue(*c, "active");
            name = textFromFile(attributeText(*c, "listname").value_or(""));
        }
        // A storepoint the project does not have is dropped together with its active mark, so it
        // cannot become the shown one.
        if (!found)
            continue;
        // If several comparisons are marked, the last one found wins.
        if (active)
            keyStorepoint = found;
        // A later comparison with the same key replaces the earlier one.
        byKey[key] =
            Comparison(found, colourFromString(attributeText(*c, "color").value_or("")), name);
    }

    Comparisons comparisons;
    for (const auto& entry : byKey)
        comparisons.push_back(entry.second);
    // A null key storepoint leaves storepoint_ as it is. Otherwise setStorepoint() shows it, if
    // tracking allows, and appends a comparison for it should the list lack one.
    setComparisons(comparisons, keyStorepoint);
    return true;
}

// Without the element the present options stay. With it all five are replaced, and a missing
// attribute is read as empty text rather than falling back to the defaults of CurrencyOptions.
bool LayoutData::loadCurrencyOptions(const TiXmlElement& element)
{
    const TiXmlElement* e = element.FirstChildElement("currencyoptions");
    if (!e)
        return true;
    currency_.symbol = textFromFile(attributeText(*e, "symbol").value_or(""));
    currency_.thousandsSeparator = textFromFile(attributeText(*e, "thousands").value_or(""));
    currency_.decimalSeparator = textFromFile(attributeText(*e, "decimal").value_or(""));
    currency_.digits = leadingWhole(attributeText(*e, "digits").value_or(""));
    currency_.position = leadingWhole(attributeText(*e, "position").value_or(""));
    return true;
}

// Starts from a fresh ViewSettings, so a missing child element gives zeros and not the earlier
// values; without "view_settings" the earlier ones stay whole.
bool LayoutData::loadViewSettings(const TiXmlElement& element)
{
    const TiXmlElement* e = element.FirstChildElement("view_settings");
    if (!e)
        return true;
    ViewSettings settings;
    settings.present = true;
    // Both helpers accept a null child, so the three groups can be absent independently of each
    // other.
    auto whole = [](const TiXmlElement* child, const char* name) {
        return child ? parseWholeLenient(attributeText(*child, name).value_or("")) : 0;
    };
    auto real = [](const TiXmlElement* child, const char* name) {
        return child ? parseRealLenient(attributeText(*child, name).value_or("")) : 0.0;
    };
    const TiXmlElement* scroll = e->FirstChildElement("scroll_position");
    settings.networkHorizontal = whole(scroll, "network_horz");
    settings.networkVertical = whole(scroll, "network_vert");
    settings.barChartHorizontal = whole(scroll, "barchart_horz");
    settings.barChartVertical = whole(scroll, "barchart_vert");
    const TiXmlElement* scale = e->FirstChildElement("dev_per_base");
    settings.networkDevicePerBase = real(scale, "network");
    settings.barChartDevicePerBase = real(scale, "barchart");
    const TiXmlElement* zoom = e->FirstChildElement("zoom");
    settings.networkZoom = real(zoom, "network");
    settings.barChartZoom = real(zoom, "barchart");
    viewSettings_ = settings;
    return true;
}
