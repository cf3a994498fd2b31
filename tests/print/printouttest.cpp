// The shipped sample printed to PDF in the bar chart and the network view:
// the pages are turned into pictures by poppler's pdftoppm (kept as
// artifacts), there are as many as the plan names, and each has drawn
// content. The view's own scale and origin are as before.
#include <string>
#include <vector>

#include <cairo-pdf.h>
#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/regex.h>
#include <wx/utils.h>

#include "app/projectdocument.h"
#include "chart/schedulevisualizer.h"
#include "layout/dateformat.h"
#include "layout/layoutdata.h"
#include "print/printsettings.h"
#include "print/quorviaprintout.h"
#include "printfixture.h"
#include "project/projectdata.h"
#include "projectviewfixture.h"
#include "tempdir.h"
#include "testenv.h"
#include "view/projectview.h"

namespace printouttest {

namespace {

const char* const kSample = QV_SAMPLES_DIR "/riverside-clinic.qvx";

class PrintShell : public pvtest::ViewShell {
public:
    PrintShell() : ViewShell(Options{boost::gregorian::date(2025, 5, 19), true, {}}) {}
};

// The pages of a PDF as PNG files (sorted) at 30 pixels an inch; empty
// when pdftoppm could not run.
std::vector<wxString> rasterize(const wxString& pdf, const wxString& prefix)
{
    return printtest::pdfPageFiles(pdf, prefix, 30);
}

// The text of a PDF as pdftotext reads it; empty when it could not run.
wxString textOf(const wxString& pdf, const wxString& out)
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

// Pixels that are not white.
long inkOf(const wxString& png)
{
    wxImage image;
    if (!image.LoadFile(png, wxBITMAP_TYPE_PNG))
        return -1;
    long ink = 0;
    const unsigned char* data = image.GetData();
    const long n = long(image.GetWidth()) * image.GetHeight();
    for (long i = 0; i < n; ++i)
        if (data[3 * i] < 200 || data[3 * i + 1] < 200 || data[3 * i + 2] < 200)
            ++ink;
    return ink;
}

void printAndCheck(ProjectView& view, const std::string& name, const qvtest::TempDir& dir)
{
    ScheduleVisualizer& visualizer = *view.getVisualizer();
    const double scale = visualizer.getDeviceUnitsPerBaseUnit(-1);
    const auto origin = visualizer.origin();

    const wxString pdf = dir.at(name + ".pdf");
    wxString error;
    const int pages = printToPdf(view, pdf, &error);
    ASSERT_GT(pages, 0) << error;
    EXPECT_FALSE(wxFileExists(pdf + ".part"));
    EXPECT_EQ(visualizer.getDeviceUnitsPerBaseUnit(-1), scale);
    EXPECT_EQ(visualizer.origin(), origin);

    const std::vector<wxString> pngs = rasterize(pdf, dir.at(name));
    ASSERT_EQ(int(pngs.size()), pages) << "pdftoppm made a picture per page";
    for (std::size_t i = 0; i < pngs.size(); ++i) {
        // A frame alone is a few thousand pixels at this resolution; a drawn
        // chart and table are far more.
        EXPECT_GT(inkOf(pngs[i]), 4000) << name << " page " << i + 1;
        wxCopyFile(pngs[i], wxString::FromUTF8(qvtest::artifactDir()) + "/print-" + name + "-" +
                                wxString::Format("%zu.png", i + 1));
    }
}

TEST(Printout, SamplePrintsToPdfInBothViews)
{
    PrintShell shell;
    ProjectDocument* document = shell.open(wxString::FromUTF8(kSample));
    ASSERT_NE(document, nullptr);
    ProjectView& view = *pvtest::ViewShell::viewOf(document);
    qvtest::TempDir dir;

    view.switchViewType(0);
    pvtest::pump();
    printAndCheck(view, "barchart", dir);

    // Two pages wide: every page row again on slice B.
    LayoutData& layout = *view.activeLayout();
    PageLayoutSettings settings = layout.pageLayout();
    ASSERT_TRUE(settings.isSetUp()) << "printing stored the reset settings";
    settings.fitPages = 2;
    layout.setPageLayout(settings);
    printAndCheck(view, "barchart-2wide", dir);

    view.switchViewType(1);
    pvtest::pump();
    settings.fitPages = 1;
    layout.setPageLayout(settings);
    printAndCheck(view, "network", dir);
}

TEST(Printout, FooterNamesTheDatesTheFileAndThePageAndShowsTheSeal)
{
    PrintShell shell;
    ProjectDocument* document = shell.open(wxString::FromUTF8(kSample));
    ASSERT_NE(document, nullptr);
    ProjectView& view = *pvtest::ViewShell::viewOf(document);
    LayoutData& layout = *view.activeLayout();
    PageLayoutSettings settings;
    settings.reset("Riverside issue for review");
    settings.footerPages = PageLayoutSettings::FirstPage;
    layout.setPageLayout(settings);
    ProjectData& project = *view.project();
    CPMResults failed;
    project.setCpmResults(failed);

    qvtest::TempDir dir;
    ASSERT_GT(printToPdf(view, dir.at("plain.pdf")), 1);
    const wxString text = textOf(dir.at("plain.pdf"), dir.at("plain.txt"));
    ASSERT_FALSE(text.empty()) << "pdftotext ran";
    for (const char* expected : {"Start Date:", "Finish Date:", "Data Date:", "Run Date:",
                                 "riverside-clinic.qvx", "Page", "1A", "2A",
                                 "Riverside issue for review"})
        EXPECT_NE(text.Find(expected), wxNOT_FOUND) << expected;

    // The seal shows only for a stored checker run that passed.
    CPMResults passed;
    passed.dateran = boost::posix_time::ptime(boost::gregorian::date(2025, 5, 19));
    passed.checkerPassed = true;
    project.setCpmResults(passed);
    ASSERT_GT(printToPdf(view, dir.at("sealed.pdf")), 1);
    const std::vector<wxString> plain = rasterize(dir.at("plain.pdf"), dir.at("plain"));
    const std::vector<wxString> sealed = rasterize(dir.at("sealed.pdf"), dir.at("sealed"));
    ASSERT_FALSE(plain.empty());
    ASSERT_EQ(plain.size(), sealed.size());
    EXPECT_GT(inkOf(sealed[0]), inkOf(plain[0]) + 100) << "the seal on the first page";
    // Later pages carry only their label, so the seal changes nothing there.
    EXPECT_EQ(inkOf(sealed[1]), inkOf(plain[1]));
    wxCopyFile(sealed[0], wxString::FromUTF8(qvtest::artifactDir()) + "/print-footer-seal.png");
}

TEST(Printout, PlanFollowsTheLayoutAndNamesPages)
{
    PrintShell shell;
    ProjectDocument* document = shell.newProject(200);
    ASSERT_NE(document, nullptr);
    ProjectView& view = *pvtest::ViewShell::viewOf(document);
    LayoutData& layout = *view.activeLayout();
    EXPECT_FALSE(layout.pageLayout().isSetUp());

    QuorviaPrintout printout("t", &view);
    PrintGeometry paper;
    paper.pageWidth = 842;  // A4 landscape in points
    paper.pageHeight = 595;
    ASSERT_TRUE(printout.planPages(paper, 6, 13, 6, 13));
    // A never-printed layout gets the reset settings, and is marked.
    EXPECT_TRUE(layout.pageLayout().isSetUp());
    EXPECT_TRUE(layout.isModified());
    EXPECT_GT(printout.pageRows(), 1) << "200 rows need more than one page";
    EXPECT_EQ(printout.pageLabel(2), "2A");
    EXPECT_GT(printout.printScale(), 0);
    EXPECT_FALSE(printout.HasPage(printout.pageRows() + 1));

    // A page beyond the plan is not drawn.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 100);
    cairo_t* cr = cairo_create(surface);
    EXPECT_FALSE(printout.renderPage(printout.pageRows() + 1, cr, 1.0));
    EXPECT_TRUE(printout.renderPage(1, cr, 0.1));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);

    // Margins that leave no room: refused with a message, no pages.
    shell.notifier.clear();
    EXPECT_FALSE(printout.planPages(paper, 200, 13, 200, 13));
    EXPECT_FALSE(printout.HasPage(1));
    EXPECT_EQ(shell.notifier.messages().size(), 1u);
}

// A word of a PDF's first page as pdftotext places it, in points from the
// page's top left corner.
struct Word {
    wxString text;
    double xMin, yMin, xMax, yMax;
};

std::vector<Word> wordsOf(const wxString& pdf, const wxString& out)
{
    const std::string in = pdf.ToStdString();
    const std::string to = out.ToStdString();
    const char* argv[] = {"pdftotext", "-bbox",    "-f",       "1",    "-l",
                          "1",         in.c_str(), to.c_str(), nullptr};
    std::vector<Word> words;
    if (wxExecute(const_cast<char**>(argv), wxEXEC_SYNC | wxEXEC_NOEVENTS) != 0)
        return words;
    wxFile file(out);
    wxString html;
    file.ReadAll(&html, wxConvUTF8);
    wxRegEx word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
        "yMax=\"([0-9.]+)\">([^<]*)</word>");
    while (word.Matches(html)) {
        Word w;
        w.text = word.GetMatch(html, 5);
        word.GetMatch(html, 1).ToCDouble(&w.xMin);
        word.GetMatch(html, 2).ToCDouble(&w.yMin);
        word.GetMatch(html, 3).ToCDouble(&w.xMax);
        word.GetMatch(html, 4).ToCDouble(&w.yMax);
        words.push_back(w);
        size_t start = 0, length = 0;
        word.GetMatch(&start, &length, 0);
        html = html.Mid(start + length);
    }
    return words;
}

// The footer's texts are placed in their boxes by their measure on paper,
// whatever picture of the page was drawn before: after the first page was
// previewed at any zoom, every word of its footer lies inside the box it is
// printed in (the info box inset by 5 units, the description box likewise),
// so the last digit of each right-aligned date is on the paper, not cut off
// at the box's edge.
TEST(Printout, FooterTextFitsItsBoxesOnPaperAfterAPreviewAtAnyZoom)
{
    PrintShell shell;
    ProjectDocument* document = shell.open(wxString::FromUTF8(kSample));
    ASSERT_NE(document, nullptr);
    ProjectView& view = *pvtest::ViewShell::viewOf(document);
    PageLayoutSettings settings;
    settings.reset("Riverside issue for review");
    view.activeLayout()->setPageLayout(settings);
    // Dates written as no other test of this program writes them, so that
    // this test is the first to measure them.
    DateFormat format;
    format.setDateSeparator("-");
    format.setFullYear(true);
    view.activeLayout()->setDateFormat(format);
    qvtest::TempDir dir;

    // Pictures of the page at zooms where the screen's fitting of glyphs to
    // its pixels makes the lines narrower than on paper, and wider.
    for (double zoom : {0.5, 0.65, 0.95, 0.3, 0.7, 0.8, 1.0, 1.25}) {
        SCOPED_TRACE(testing::Message() << "previewed at " << zoom);
        QuorviaPrintout printout("Riverside", &view);
        PrintGeometry paper;
        paper.pageWidth = 842;  // A4 landscape in points
        paper.pageHeight = 595;
        ASSERT_TRUE(printout.planPages(paper, 6, 13, 6, 13));
        const double scale = printout.plan().userScale() * printout.plan().deviceRatio();

        cairo_surface_t* picture = cairo_image_surface_create(
            CAIRO_FORMAT_RGB24, int(paper.pageWidth * zoom), int(paper.pageHeight * zoom));
        cairo_t* previewed = cairo_create(picture);
        ASSERT_TRUE(printout.renderPage(1, previewed, scale * zoom));
        cairo_destroy(previewed);
        cairo_surface_destroy(picture);

        const wxString pdf = dir.at("zoom" + std::to_string(int(zoom * 100)) + ".pdf");
        cairo_surface_t* sheet =
            cairo_pdf_surface_create(pdf.utf8_str(), paper.pageWidth, paper.pageHeight);
        cairo_t* printed = cairo_create(sheet);
        ASSERT_TRUE(printout.renderPage(1, printed, scale));
        cairo_destroy(printed);
        cairo_surface_finish(sheet);
        cairo_surface_destroy(sheet);

        const PageRegions r = printout.regionsOfPage(1);
        ASSERT_TRUE(r.hasFooter);
        wxRect info = r.infoBox;
        info.Deflate(5);
        wxRect description = r.descriptionBox;
        description.Deflate(5);
        const std::vector<Word> words = wordsOf(pdf, dir.at("words.html"));
        int dates = 0;
        int inInfo = 0;
        for (const Word& w : words) {
            const double x = (w.xMin + w.xMax) / 2 / scale;
            const double y = (w.yMin + w.yMax) / 2 / scale;
            for (const wxRect& box : {info, description}) {
                if (!box.Contains(int(x), int(y)))
                    continue;
                EXPECT_GE(w.xMin, box.x * scale - 0.01) << w.text.ToStdString();
                EXPECT_LE(w.xMax, (box.x + box.width) * scale + 0.01) << w.text.ToStdString();
                inInfo += box == info;
            }
            if (wxRegEx("^[0-9]{2}-[0-9]{2}-[0-9]{4}$").Matches(w.text) &&
                info.Contains(int(x), int(y)))
                ++dates;
        }
        EXPECT_EQ(dates, 4) << "the start, finish, data and run dates";
        EXPECT_GE(inInfo, 12) << "four dates with their labels and the page label";
    }
}

// A PDF's first page size in points, as pdfinfo reads it; zero when it
// could not run.
wxRealPoint pdfPageSize(const wxString& pdf)
{
    wxArrayString lines;
    const wxString command = "pdfinfo \"" + pdf + "\"";
    if (wxExecute(command, lines, wxEXEC_SYNC | wxEXEC_NOEVENTS) != 0)
        return wxRealPoint();
    wxRegEx size("^Page size: +([0-9.]+) x ([0-9.]+) pts");
    wxRealPoint points;
    for (const wxString& line : lines)
        if (size.Matches(line)) {
            size.GetMatch(line, 1).ToCDouble(&points.x);
            size.GetMatch(line, 2).ToCDouble(&points.y);
        }
    return points;
}

// The PDF's page is the paper's own size, not its size in whole
// millimetres: Letter is 8.5 by 11 inches (215.9 by 279.4 millimetres),
// 612 by 792 points; A4 is 210 by 297 millimetres, 595.28 by 841.89 points.
TEST(Printout, PdfPagesHaveThePapersOwnSize)
{
    PrintShell shell;
    ProjectView& view = *pvtest::ViewShell::viewOf(shell.newProject(12));
    qvtest::TempDir dir;
    const struct {
        const char* name;
        wxPaperSize paper;
        wxPrintOrientation orientation;
        double width, height;
    } papers[] = {
        {"letter-landscape", wxPAPER_LETTER, wxLANDSCAPE, 792, 612},
        {"letter-portrait", wxPAPER_LETTER, wxPORTRAIT, 612, 792},
        {"a4-landscape", wxPAPER_A4, wxLANDSCAPE, 841.89, 595.28},
    };
    for (const auto& paper : papers) {
        SCOPED_TRACE(paper.name);
        ViewPrintSettings& settings = printSettingsOf(view);
        settings.printData.SetPaperId(paper.paper);
        settings.printData.SetOrientation(paper.orientation);
        const wxString pdf = dir.at(std::string(paper.name) + ".pdf");
        ASSERT_GT(printToPdf(view, pdf), 0);
        const wxRealPoint size = pdfPageSize(pdf);
        EXPECT_NEAR(size.x, paper.width, 0.01);
        EXPECT_NEAR(size.y, paper.height, 0.01);
    }
}

TEST(Printout, NewViewStartsLandscapeWithDefaultMargins)
{
    PrintShell shell;
    ProjectView& view = *pvtest::ViewShell::viewOf(shell.newProject(3));
    const ViewPrintSettings& settings = printSettingsOf(view);
    EXPECT_EQ(settings.printData.GetOrientation(), wxLANDSCAPE);
    EXPECT_EQ(settings.pageSetup.GetMarginTopLeft(), wxPoint(6, 13));
    EXPECT_EQ(settings.pageSetup.GetMarginBottomRight(), wxPoint(6, 13));
}

}  // namespace

}  // namespace printouttest
