/*
 * Print settings start from built-in defaults, which stored values override one by one when the
 * application object exists. The result is attached to a view on first request, and later calls
 * hand back that same object, so a change made through the reference lasts as long as the view.
 * Saving goes the other way, writing paper, orientation and margins back under the keys the
 * defaults are read from.
 */
#include "print/printsettings.h"

#include <string>

#include <wx/clntdata.h>

#include "app/quorviaapp.h"
#include "print/pagesetupdialog.h"
#include "view/projectview.h"

namespace {

// Attached to the view, which deletes it with itself.
class PrintSettingsData : public wxClientData {
public:
    ViewPrintSettings settings = defaultPrintSettings();
};

std::optional<int> intSetting(const QuorviaApp& app, const std::string& key)
{
    const std::optional<std::string> text = app.getSetting<std::string>(key);
    // Nine characters hold at most 999999999, which fits an int, so a longer text counts as unset
    // rather than overflowing.
    if (!text || text->empty() || text->size() > 9)
        return std::nullopt;
    try {
        return std::stoi(*text);
    } catch (...) {
        // Text with no leading number, such as "abc", makes stoi throw and also counts as unset.
        return std::nullopt;
    }
}

}  // namespace

ViewPrintSettings defaultPrintSettings()
{
    ViewPrintSettings s;
    s.printData.SetOrientation(wxLANDSCAPE);
    int left = 6, top = 13, right = 6, bottom = 13;
    if (const QuorviaApp* app = quorviaAppIfAny()) {
        // Only sane values are taken: a margin the page setup accepts (a
        // large paper takes margins of more than 100 mm), a known
        // orientation, a paper id the toolkit knows.
        auto margin = [&](const char* key, int& value) {
            // A refused value leaves the default alone: a stored left margin of "-1" keeps 6.
            if (std::optional<int> v = intSetting(*app, key); v && *v >= 0 && *v <= kMostMarginMm)
                value = *v;
        };
        margin("print.margin_left", left);
        margin("print.margin_top", top);
        margin("print.margin_right", right);
        margin("print.margin_bottom", bottom);
        if (std::optional<int> o = intSetting(*app, "print.orientation");
            o && (*o == wxPORTRAIT || *o == wxLANDSCAPE))
            s.printData.SetOrientation(static_cast<wxPrintOrientation>(*o));
        if (std::optional<int> paper = intSetting(*app, "print.paper");
            paper && *paper > wxPAPER_NONE && *paper <= wxPAPER_PENV_10_ROTATED)
            s.printData.SetPaperId(static_cast<wxPaperSize>(*paper));
    }
    // The page setup takes its own copy of the print data, so this comes after orientation and
    // paper are settled.
    s.pageSetup.SetPrintData(s.printData);
    s.pageSetup.SetMarginTopLeft(wxPoint(left, top));
    s.pageSetup.SetMarginBottomRight(wxPoint(right, bottom));
    return s;
}

ViewPrintSettings& printSettingsOf(ProjectView& view)
{
    auto* data = dynamic_cast<PrintSettingsData*>(view.GetClientObject());
    if (!data) {
        data = new PrintSettingsData;
        view.SetClientObject(data);
    }
    return data->settings;
}

void rememberPageSetup(const ViewPrintSettings& settings)
{
    QuorviaApp* app = quorviaAppIfAny();
    if (!app)
        return;
    // Values are stored as text because intSetting reads them back as strings.
    auto put = [&](const char* key, int value) { app->setSetting(key, std::to_string(value)); };
    put("print.paper", settings.printData.GetPaperId());
    put("print.orientation", settings.printData.GetOrientation());
    put("print.margin_left", settings.pageSetup.GetMarginTopLeft().x);
    put("print.margin_top", settings.pageSetup.GetMarginTopLeft().y);
    put("print.margin_right", settings.pageSetup.GetMarginBottomRight().x);
    put("print.margin_bottom", settings.pageSetup.GetMarginBottomRight().y);
    app->saveSettings();
}
