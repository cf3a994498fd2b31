// What the printing tests share: a shell with the printing commands and
// the dialogs installed, a printer that stands in for the toolkit's behind
// the print-job seam, the colour counts read from a printed page, and PDF
// pages turned into pictures and text.
#pragma once

#include <string>
#include <vector>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/print.h>

#include "print/pageplan.h"
#include "projectviewfixture.h"

class ProjectView;

namespace printtest {

// The application with the File menu's printing commands and the dialogs,
// the clock on Monday 4 March 2024 (the new project's start). The print
// job is the toolkit's again when the shell ends.
class PrintShell : public pvtest::ViewShell {
public:
    PrintShell();
    ~PrintShell();
};

// Sends the menu command `id` to the view, as its menu does.
void command(ProjectView& view, int id);

// The handles of a selected loose image, and the picture below.
const wxColour kHandleColour(51, 136, 170);
const wxColour kPictureColour(40, 160, 60);

// The view switched to the network, with a loose text and a loose picture
// of kPictureColour, both selected: the screen frames the text and puts
// handles on the picture.
struct SelectedNetworkMarks {
    explicit SelectedNetworkMarks(ProjectView& view);
    int text = -1;
    int image = -1;
};

// Prints a printout the way the toolkit's printer does (set up on the
// page's device context, prepared, begun, every page, ended), onto pictures
// of A4 landscape at 96 pixels an inch, so one logical unit of the plan is
// one pixel.
class PaperPrinter {
public:
    static constexpr int kWidth = 1123;
    static constexpr int kHeight = 794;

    explicit PaperPrinter(ProjectView& view) : view_(view) {}

    // The print job: every page of `printout`. Answers the toolkit's
    // outcome for a finished job.
    wxPrinterError print(wxPrintout& printout);

    int jobs() const { return jobs_; }
    // Whether the view said it printed while each page was drawn.
    bool printingThroughout() const { return printingThroughout_; }
    const std::vector<wxImage>& pages() const { return pages_; }
    // The regions of each printed page, as the printout planned them.
    const std::vector<PageRegions>& regions() const { return regions_; }

private:
    ProjectView& view_;
    int jobs_ = 0;
    bool printingThroughout_ = true;
    std::vector<wxImage> pages_;
    std::vector<PageRegions> regions_;
};

// Pixels of `image` inside `area` within 12 of `colour` in each channel.
long countColour(const wxImage& image, const wxColour& colour, wxRect area = wxRect());
// Pixels inside `area` darker than `level` in every channel.
long countDark(const wxImage& image, wxRect area, int level);
// Keeps the page as <artifact folder>/<name>.
void keepPage(const wxImage& image, const std::string& name);

// The pages of a PDF as PNG files <prefix>-N.png (sorted) at `dpi` pixels
// an inch, made by poppler's pdftoppm; empty when it could not run.
std::vector<wxString> pdfPageFiles(const wxString& pdf, const wxString& prefix, int dpi);
// The pages of a PDF as pictures at 96 pixels an inch (one logical unit of
// the plan a pixel); empty when pdftoppm could not run.
std::vector<wxImage> pdfPages(const wxString& pdf, const wxString& prefix);
// The text of a PDF as pdftotext reads it (its layout kept); empty when it
// could not run.
wxString pdfText(const wxString& pdf, const wxString& out);

}  // namespace printtest
