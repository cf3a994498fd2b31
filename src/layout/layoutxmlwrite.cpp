// Writing a layout's content into its "layout" element, part by part in the
// element's fixed order.
#include <array>
#include <charconv>
#include <string>

#include <glog/logging.h>
#include <tinyxml.h>

#include "layout/barstylexml.h"
#include "layout/colourtext.h"
#include "layout/layoutdata.h"
#include "layout/numbertext.h"
#include "layout/uuidtext.h"
#include "layout/xmltext.h"
#include "model/activitymanager.h"
#include "model/projectcontext.h"
#include "model/storepoint.h"

namespace {

// "%g" in the C locale: six significant digits, the shorter of the fixed
// and the exponent forms.
std::string shortReal(double value)
{
    // Six significant digits need at most 13 characters, as in "-1.23457e-308", so 64 always
    // suffice and the error code needs no test. 0.125 stays "0.125", and 1234567 becomes
    // "1.23457e+06".
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, 6);
    // std::to_chars writes no terminating zero, so the end must come from result.ptr.
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

// The view state comes from the caller; the viewSettings_ read from a file are not written here.
// Saving also changes the layout: it may set up the page layout, and it clears the modified mark.
bool LayoutData::save(TiXmlElement& element, const std::optional<ViewSettings>& view)
{
    // Results are gathered with &=, which does not short-circuit, so a part that fails does not
    // keep the later ones from being written.
    bool ok = true;
    // Written whether on or off, because load() works tracking out from the shown storepoint when
    // the attribute is missing.
    setAttribute(element, "track_newest", boolText(trackNewest_));

    ok &= sightLines_.save(element);
    ok &= tableManager_.save(element);
    ok &= appliedFilters_.write(element);
    ok &= dateFormat_.save(element);

    // A page layout that was never set up is given the project's title first, or an empty one
    // without a project.
    if (!pageLayout_.isSetUp())
        pageLayout_.reset(project_ ? project_->title() : wxString());
    ok &= pageLayout_.save(element);

    ok &= saveCriticality(element);
    ok &= saveComparisons(element);
    ok &= timescale_->save(element);
    ok &= saveCurrencyOptions(element);
    ok &= looseTexts_.save(element);
    LooseImagePlacement placement = looseImagePlacement();
    // Only the network scale is taken from the view; without a view the placement keeps the
    // layout's own value.
    if (view)
        placement.networkDevicePerBaseUnit = view->networkDevicePerBase;
    ok &= looseImages_.save(element, placement);

    ok &= networkStyle_.save(element);
    ok &= saveBars(element, bars_);
    // Code options are written against the shown storepoint's schedule; with no schedule they take
    // the unbound form.
    if (const ActivityManager* manager = shownManager())
        ok &= codeOptions_.save(element, *manager);
    else
        ok &= codeOptions_.saveUnbound(element);
    ok &= networkLines_.save(element);
    ok &= startNodeDates_.save(element);
    ok &= finishNodeDates_.save(element);
    ok &= rolledUp_.save(element);

    saveViewSettings(element, view);

    modified_ = false;
    return ok;
}

// The colour is always written, since loadCriticality() resets the flags and threshold when it is
// missing. The method's capitals do not matter there, as it lowers the text first.
bool LayoutData::saveCriticality(TiXmlElement& element) const
{
    if (criticalityMethod_ == TotalFloatCriticality)
        setAttribute(element, "criticality_method", "TOTAL_FLOAT");
    else if (criticalityMethod_ == LongestPathCriticality)
        setAttribute(element, "criticality_method", "LONGEST_PATH");
    setAttribute(element, "critical_color", colourToString(criticalColour_));
    setAttribute(element, "critical_tasks", boolText(criticalTasks_));
    setAttribute(element, "critical_endpoints", boolText(criticalEndpoints_));
    setAttribute(element, "critical_milestones", boolText(criticalMilestones_));
    setAttribute(element, "critical_relationships", boolText(criticalRelationships_));
    setAttribute(element, "critical_threshold", wholeText(criticalThreshold_));
    return true;
}

// The order of the elements carries the order of the comparisons: no line number is written, and
// loadComparisons() numbers uuid entries as it meets them.
bool LayoutData::saveComparisons(TiXmlElement& element) const
{
    TiXmlElement list("comparisons");
    for (const Comparison& c : comparisons_) {
        TiXmlElement e("comparison");
        // A comparison always names a storepoint; the nil identity keeps
        // the element readable should one not.
        setAttribute(e, "uuid",
                     uuidText(c.storepoint ? c.storepoint->identifier : boost::uuids::uuid{}));
        setAttribute(e, "color", colourToString(c.colour()));
        // The null test keeps a comparison without a storepoint from being marked active when
        // storepoint_ is null as well.
        setAttribute(e, "active", boolText(c.storepoint && c.storepoint == storepoint_));
        setAttribute(e, "listname", fileText(c.name()));
        list.InsertEndChild(e);
    }
    // TinyXML inserts a copy, so the list must be complete before this call.
    element.InsertEndChild(list);
    return true;
}

// All five are written even at their defaults, because the reader takes a missing attribute as
// empty text.
bool LayoutData::saveCurrencyOptions(TiXmlElement& element) const
{
    TiXmlElement e("currencyoptions");
    setAttribute(e, "symbol", fileText(currency_.symbol));
    setAttribute(e, "position", wholeText(currency_.position));
    setAttribute(e, "digits", wholeText(currency_.digits));
    setAttribute(e, "thousands", fileText(currency_.thousandsSeparator));
    setAttribute(e, "decimal", fileText(currency_.decimalSeparator));
    element.InsertEndChild(e);
    return true;
}

// A missing view counts as success: the element is left out with a warning, and loadViewSettings()
// then keeps what the layout has.
bool saveViewSettings(TiXmlElement& element, const std::optional<ViewSettings>& view)
{
    if (!view) {
        LOG(WARNING) << "Could not retrieve current view to serialize view settings.  Skipping "
                        "and continuing with serialization without error.";
        return true;
    }
    TiXmlElement settings("view_settings");
    TiXmlElement scroll("scroll_position");
    setAttribute(scroll, "network_horz", wholeText(view->networkHorizontal));
    setAttribute(scroll, "network_vert", wholeText(view->networkVertical));
    setAttribute(scroll, "barchart_horz", wholeText(view->barChartHorizontal));
    setAttribute(scroll, "barchart_vert", wholeText(view->barChartVertical));
    settings.InsertEndChild(scroll);
    TiXmlElement scale("dev_per_base");
    // Scales and zooms keep six significant digits, so 0.0123456789 is read back as 0.0123457.
    setAttribute(scale, "network", shortReal(view->networkDevicePerBase));
    setAttribute(scale, "barchart", shortReal(view->barChartDevicePerBase));
    settings.InsertEndChild(scale);
    TiXmlElement zoom("zoom");
    setAttribute(zoom, "network", shortReal(view->networkZoom));
    setAttribute(zoom, "barchart", shortReal(view->barChartZoom));
    settings.InsertEndChild(zoom);
    element.InsertEndChild(settings);
    return true;
}
