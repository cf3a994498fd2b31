// The footer of a printed page: the info box with the seal, the range dates,
// the file name and the page label; the description; the two logos. On a
// footer at the right everything is turned a quarter turn, text reading
// upward.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <wx/filename.h>
#include <wx/font.h>

#include "app/projectdocument.h"
#include "base/clock.h"
#include "chart/textoperations.h"
#include "layout/projectfinish.h"
#include "print/quorviaprintout.h"
#include "project/projectdata.h"
#include "view/projectview.h"

namespace {

using LabelLines = std::vector<std::pair<wxString, wxString>>;

const wxFont& footerFont()
{
    // Built on the first call, not at program start, because a wxFont needs the toolkit running.
    static const wxFont font(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                             false, "Arial");
    return font;
}

// The outline's right side lies at x + width, so in a footer at the bottom the info box's right
// edge falls on the description box's left edge.
void strokeBox(cairo_t* cr, const wxRect& r)
{
    cairo_save(cr);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawText(cairo_t* cr, const wxString& text, const wxRect& r, int alignment, bool turned)
{
    if (!turned) {
        RO_ClippedText(cr, r.x, r.y, r.width, r.height, text, 1, alignment, *wxBLACK, footerFont())
            .execute(cr);
        return;
    }
    // The origin moves to the box's lower left pixel and turns a quarter back, so local x runs up
    // the page and local y to the right. For a box at 10, 20 sized 30 by 100 the origin is 10,
    // 119, and the text is laid out 100 wide and 30 high.
    cairo_save(cr);
    cairo_translate(cr, r.x, r.y + r.height - 1);
    cairo_rotate(cr, -M_PI / 2);
    RO_ClippedText(cr, 0, 0, r.height, r.width, text, 1, alignment, *wxBLACK, footerFont())
        .execute(cr);
    cairo_restore(cr);
}

void drawLabelLines(cairo_t* cr, const LabelLines& lines, const wxRect& r, int alignment,
                    bool turned)
{
    // Joined into one text, the lines are aligned as a single block.
    wxString text;
    for (const auto& [label, value] : lines) {
        if (!text.empty())
            text += "\n";
        text += label + " " + value;
    }
    drawText(cr, text, r, alignment, turned);
}

// Scales evenly by the longer sides: a 400 by 200 surface in a 100 by 50 image gets 0.25. The
// factor stays the same when a right footer has swapped the image's width and height.
void paintImage(cairo_t* cr, cairo_surface_t* surface, const wxRect& image)
{
    const int sw = cairo_image_surface_get_width(surface);
    const int sh = cairo_image_surface_get_height(surface);
    if (sw <= 0 || sh <= 0)
        return;
    cairo_save(cr);
    const double s = double(std::max(image.width, image.height)) / std::max(sw, sh);
    cairo_translate(cr, image.x, image.y);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

// The info, description and logo boxes are laid out only on pages with hasFooter set; the others
// have just the strip for their page label.
void QuorviaPrintout::drawFooterArea(cairo_t* cr, const PageRegions& r)
{
    cairo_save(cr);
    if (r.hasFooter)
        drawFooter(cr, r);
    else
        drawPageStrip(cr, r);
    cairo_restore(cr);
}

void QuorviaPrintout::drawPageStrip(cairo_t* cr, const PageRegions& r)
{
    const bool turned = settings_.footerLocation == PageLayoutSettings::FooterRight;
    drawLabelLines(cr, {{"Page ", currentPageLabel()}}, r.footer,
                   wxALIGN_BOTTOM | wxALIGN_CENTER_HORIZONTAL, turned);
}

void QuorviaPrintout::drawFooter(cairo_t* cr, const PageRegions& r)
{
    // The regions must have been planned for this same side, as turning swaps the width and height
    // given to the text.
    const bool turned = settings_.footerLocation == PageLayoutSettings::FooterRight;
    ProjectData* project = view_ ? view_->project() : nullptr;
    cairo_save(cr);
    const wxRect& info = r.infoBox;
    strokeBox(cr, info);

    // The seal, only for a stored checker run that passed.
    if (project && seal_ && !project->cpmResults().dateran.is_special() &&
        project->cpmResults().checkerPassed) {
        const int sw = cairo_image_surface_get_width(seal_.get());
        const int sh = cairo_image_surface_get_height(seal_.get());
        if (sw > 0 && sh > 0) {
            cairo_save(cr);
            // The longer side becomes 90 units; the 45 below is half of that and centres a square
            // seal across the strip. It stands a quarter inch from the end where text starts: the
            // left, or the bottom when turned.
            const double s = 90.0 / std::max(sw, sh);
            const int quarter = plan_.inchesToPixels(0.25);
            if (turned)
                cairo_translate(cr, info.x + info.width * 0.5 - 45,
                                info.y + info.height - 1 - quarter - 90);
            else
                cairo_translate(cr, info.x + quarter, info.y + info.height * 0.5 - 45);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, seal_.get(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    }

    // Dates, file name and page label share this rectangle and are kept apart only by their
    // alignment flags.
    wxRect text = info;
    text.Deflate(5);
    if (project) {
        const ScheduleDates schedule = scheduleDates();
        const boost::posix_time::ptime today(qrv::today());
        // The page names the last moment of work, as the table's finish
        // column and the reports do.
        const LabelLines dates = {
            {"Start Date: ", project->formatDate(schedule.projectStart)},
            {"Finish Date: ", project->formatDate(projectLastMoment(schedule))},
            {"Data Date: ", project->formatDate(schedule.dataDate)},
            {"Run Date: ", project->formatDate(today)},
        };
        drawLabelLines(cr, dates, text, wxALIGN_RIGHT, turned);
    }
    if (wxDocument* document = view_ ? view_->GetDocument() : nullptr) {
        // Only a name with the extension qvx, in capitals or not, is printed, and without its
        // folder.
        const wxFileName file(document->GetFilename());
        if (!document->GetFilename().empty() && file.GetExt().Lower() == "qvx")
            drawText(cr, file.GetFullName(), text, wxALIGN_BOTTOM, turned);
    }
    drawLabelLines(cr, {{"Page ", currentPageLabel()}}, text, wxALIGN_BOTTOM | wxALIGN_RIGHT,
                   turned);

    strokeBox(cr, r.descriptionBox);
    wxRect description = r.descriptionBox;
    description.Deflate(5);
    drawText(cr, settings_.description, description, wxALIGN_CENTER, turned);

    const std::tuple<cairo_surface_t*, wxRect, wxRect> logos[] = {
        {logo1_.get(), r.logo1Area, r.logo1Image},
        {logo2_.get(), r.logo2Area, r.logo2Image},
    };
    for (const auto& [surface, area, image] : logos) {
        // The plan sets no image rectangle for a logo without a size; then neither frame nor
        // picture is drawn.
        if (!surface || image.width <= 0 || image.height <= 0)
            continue;
        strokeBox(cr, area);
        paintImage(cr, surface, image);
    }
    cairo_restore(cr);
}
