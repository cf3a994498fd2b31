/*
 * Drives printing inside a test and turns the result into data that can be counted or searched.
 * PaperPrinter walks a wxPrintout through its callbacks and keeps a picture of each page, while
 * the PDF functions run poppler's command-line tools and read back the files these write.
 * PaperPrinter and pdfPages both work at 96 pixels an inch, so countColour and countDark can take
 * the same areas on either.
 */
#include "printfixture.h"

#include <cstdlib>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "app/shellhooks.h"
#include "dialogs/dialoghooks.h"
#include "layout/layoutdata.h"
#include "layout/looseimage.h"
#include "layout/loosetext.h"
#include "print/printcommands.h"
#include "print/quorviaprintout.h"
#include "testenv.h"
#include "view/projectview.h"

namespace printtest {

PrintShell::PrintShell()
    : ViewShell(Options{boost::gregorian::date(2024, 3, 4), false, [](ShellHooks& hooks) {
                            // The fixture answers New Project itself.
                            const auto askNewProject = hooks.askNewProject;
                            // Both installers fill the same hooks object, so the saved answer goes
                            // back only after they have run.
                            installDialogHooks(hooks);
                            installPrintHooks(hooks);
                            hooks.askNewProject = askNewProject;
                        }})
{
}

PrintShell::~PrintShell()
{
    // The runner is set outside the shell and would outlive it, along with anything it refers to.
    setPrintRunner({});
}

void command(ProjectView& view, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    view.ProcessEvent(event);
    pvtest::pump();
}

SelectedNetworkMarks::SelectedNetworkMarks(ProjectView& view)
{
    // Switch first: activeLayout() is asked afterwards, so the marks land in the network view's
    // layout.
    view.switchViewType(1);
    pvtest::pump();
    LayoutData& layout = *view.activeLayout();
    const boost::posix_time::ptime day(boost::gregorian::date(2024, 3, 5),
                                       boost::posix_time::hours(8));
    text = layout.addLooseText(LooseText("Handover to the client", day, 2, FontDescription()));
    wxImage picture(60, 40);
    picture.SetRGB(wxRect(0, 0, 60, 40), kPictureColour.Red(), kPictureColour.Green(),
                   kPictureColour.Blue());
    image = layout.addLooseImage(LooseImage("", picture, day, 6, 0));
    view.setSelectedLooseText(text);
    view.setSelectedLooseImage(image);
    pvtest::pump();
}

wxPrinterError PaperPrinter::print(wxPrintout& printout)
{
    // Counted before anything can fail, so jobs() includes jobs that end in an error.
    ++jobs_;
    wxBitmap paper(kWidth, kHeight, 24);
    wxMemoryDC dc(paper);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // As the toolkit's printer sets a printout up, at a fixed resolution.
    printout.SetUp(dc);
    printout.SetPPIScreen(96, 96);
    printout.SetPPIPrinter(96, 96);
    printout.SetPageSizePixels(kWidth, kHeight);
    // Comes before GetPageInfo because a printout may work out its pages here.
    printout.OnPreparePrinting();
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    printout.OnBeginPrinting();
    if (!printout.OnBeginDocument(from, to))
        return wxPRINTER_ERROR;
    // Null for any other kind of printout; its pages are then kept without an entry in regions_.
    auto* ours = dynamic_cast<QuorviaPrintout*>(&printout);
    for (int page = from; page <= to && printout.HasPage(page); ++page) {
        dc.Clear();
        // One page drawn while the view denies printing keeps this false for later pages and jobs;
        // with no page drawn it stays true.
        printingThroughout_ = printingThroughout_ && view_.isPrinting();
        if (!printout.OnPrintPage(page))
            return wxPRINTER_ERROR;
        // The bitmap is released from the DC while it is read, then selected again for the next
        // page. ConvertToImage copies the pixels, so the next Clear leaves the kept picture alone.
        dc.SelectObject(wxNullBitmap);
        pages_.push_back(paper.ConvertToImage());
        dc.SelectObject(paper);
        if (ours)
            regions_.push_back(ours->regionsOfPage(page));
    }
    printout.OnEndDocument();
    printout.OnEndPrinting();
    return wxPRINTER_NO_ERROR;
}

long countColour(const wxImage& image, const wxColour& colour, wxRect area)
{
    if (area.IsEmpty())
        area = wxRect(0, 0, image.GetWidth(), image.GetHeight());
    // Clipping keeps the pixel reads inside the image; an area wholly outside becomes empty and
    // counts 0. With a red of 40, values 28 to 52 match.
    area.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    long n = 0;
    for (int y = area.y; y <= area.GetBottom(); ++y)
        for (int x = area.x; x <= area.GetRight(); ++x)
            if (std::abs(image.GetRed(x, y) - colour.Red()) <= 12 &&
                std::abs(image.GetGreen(x, y) - colour.Green()) <= 12 &&
                std::abs(image.GetBlue(x, y) - colour.Blue()) <= 12)
                ++n;
    return n;
}

long countDark(const wxImage& image, wxRect area, int level)
{
    // Unlike in countColour, an empty area counts 0 here, not the whole image.
    area.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    long n = 0;
    for (int y = area.y; y <= area.GetBottom(); ++y)
        for (int x = area.x; x <= area.GetRight(); ++x)
            if (image.GetRed(x, y) < level && image.GetGreen(x, y) < level &&
                image.GetBlue(x, y) < level)
                ++n;
    return n;
}

void keepPage(const wxImage& image, const std::string& name)
{
    image.SaveFile(wxString::FromUTF8(qvtest::artifactDir() + "/" + name), wxBITMAP_TYPE_PNG);
}

std::vector<wxString> pdfPageFiles(const wxString& pdf, const wxString& prefix, int dpi)
{
    // These strings must live until wxExecute returns, as argv only points into them.
    const std::string in = pdf.ToStdString();
    const std::string out = prefix.ToStdString();
    const std::string resolution = std::to_string(dpi);
    const char* argv[] = {"pdftoppm",  "-r",       resolution.c_str(), "-png",
                          in.c_str(), out.c_str(), nullptr};
    if (wxExecute(const_cast<char**>(argv), wxEXEC_SYNC | wxEXEC_NOEVENTS) != 0)
        return {};
    wxArrayString files;
    const wxFileName base(prefix);
    // Takes every match in the folder, so prefixes must not overlap: "barchart" would also collect
    // "barchart-2wide-1.png".
    wxDir::GetAllFiles(base.GetPath(), &files, base.GetFullName() + "-*.png", wxDIR_FILES);
    // pdftoppm pads page numbers to equal width, so text order is page order: 02 before 10.
    files.Sort();
    return std::vector<wxString>(files.begin(), files.end());
}

std::vector<wxImage> pdfPages(const wxString& pdf, const wxString& prefix)
{
    std::vector<wxImage> pages;
    for (const wxString& file : pdfPageFiles(pdf, prefix, 96))
        pages.emplace_back(file, wxBITMAP_TYPE_PNG);
    return pages;
}

wxString pdfText(const wxString& pdf, const wxString& out)
{
    const std::string in = pdf.ToStdString();
    const std::string to = out.ToStdString();
    const char* argv[] = {"pdftotext", "-layout", in.c_str(), to.c_str(), nullptr};
    if (wxExecute(const_cast<char**>(argv), wxEXEC_SYNC | wxEXEC_NOEVENTS) != 0)
        return wxString();
    wxFile file(out);
    wxString text;
    file.ReadAll(&text, wxConvUTF8);
    return text;
}

}  // namespace printtest
