// Tools > Reports on the sample, "Activity List by Activity Code" on A4
// and on Letter, portrait, and a report of lines ending near the edge on
// Letter in both orientations: the pages the preview shows and the pages
// the toolkit's print dialog prints to a PDF file hold the same lines, each
// page breaking at the same row and each line wrapped alike.
#include <functional>
#include <string>
#include <vector>

#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/dcgraph.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/html/htmprint.h>
#include <wx/listbox.h>
#include <wx/prntbase.h>
#include <wx/regex.h>
#include <wx/tokenzr.h>

#include "dialogs/reportsdlg.h"
#include "inputfixture.h"
#include "modalscript.h"
#include "pickerinput.h"
#include "printfixture.h"
#include "realinput.h"
#include "tempdir.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace reportpagesinput {

namespace {

const wxString kActivityList = "Activity List by Activity Code";

// A device context on one page of a PDF file of `size` points, for the
// preview's own printout to draw its pages on as it draws them into the
// preview: text kept as text, so that both files are read alike.
class PdfPageDCImpl : public wxGCDCImpl {
public:
    PdfPageDCImpl(wxDC* owner, wxGraphicsContext* context, wxSize size)
        : wxGCDCImpl(owner, context), size_(size)
    {
    }
    void DoGetSize(int* width, int* height) const override
    {
        *width = size_.x;
        *height = size_.y;
    }

private:
    wxSize size_;
};

class PdfPageDC : public wxDC {
public:
    PdfPageDC(cairo_t* cairo, wxSize size)
        : wxDC(new PdfPageDCImpl(
              this, wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cairo),
              size))
    {
    }
};

// Every page of the preview's printout, drawn into the PDF file `path`.
void previewToPdf(wxPrintPreview& preview, const wxString& path)
{
    wxPrintout& shown = *preview.GetPrintout();
    int mmWidth = 0;
    int mmHeight = 0;
    shown.GetPageSizeMM(&mmWidth, &mmHeight);
    const wxSize points(int(mmWidth * 72 / 25.4 + 0.5), int(mmHeight * 72 / 25.4 + 0.5));
    cairo_surface_t* surface = cairo_pdf_surface_create(path.utf8_str(), points.x, points.y);
    wxDC* before = shown.GetDC();
    for (int page = 1; page <= preview.GetMaxPage(); ++page) {
        cairo_t* cairo = cairo_create(surface);
        {
            PdfPageDC dc(cairo, points);
            shown.SetDC(&dc);
            shown.OnPrintPage(page);
            shown.SetDC(before);
        }
        cairo_show_page(cairo);
        cairo_destroy(cairo);
    }
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
}

// The lines of each page of a PDF as pdftotext reads them, blanks run
// together, empty lines left out.
std::vector<std::vector<std::string>> pageLines(const wxString& pdf, const wxString& out)
{
    const wxString text = printtest::pdfText(pdf, out);
    std::vector<std::vector<std::string>> pages;
    wxStringTokenizer byPage(text, "\f", wxTOKEN_RET_EMPTY_ALL);
    wxRegEx blanks("[ \t]+");
    while (byPage.HasMoreTokens()) {
        std::vector<std::string> lines;
        wxStringTokenizer byLine(byPage.GetNextToken(), "\n");
        while (byLine.HasMoreTokens()) {
            wxString line = byLine.GetNextToken();
            blanks.Replace(&line, " ");
            line.Trim(true).Trim(false);
            if (!line.empty())
                lines.push_back(line.ToStdString(wxConvUTF8));
        }
        if (!lines.empty())
            pages.push_back(lines);
    }
    return pages;
}

// The activity identifiers on each page, in order.
std::vector<std::vector<std::string>> idsOf(const std::vector<std::vector<std::string>>& pages)
{
    wxRegEx id("^A[0-9]{4}$");
    std::vector<std::vector<std::string>> ids;
    for (const auto& page : pages) {
        ids.emplace_back();
        for (const std::string& line : page) {
            wxStringTokenizer words(wxString::FromUTF8(line), " ");
            while (words.HasMoreTokens()) {
                const wxString word = words.GetNextToken();
                if (id.Matches(word))
                    ids.back().push_back(word.ToStdString());
            }
        }
    }
    return ids;
}

wxPoint rowPoint(wxListBox& list, int row)
{
    for (int y = 1; y < list.GetClientSize().y; ++y)
        if (list.HitTest(wxPoint(20, y)) == row)
            return wxPoint(20, y + 6);
    ADD_FAILURE() << "row " << row << " is not shown";
    return wxPoint(20, 10);
}

void clickOn(wxWindow& window)
{
    qvtest::clickAt(window, wxPoint(window.GetClientSize().x / 2, window.GetClientSize().y / 2));
}

// What one report looked like in its preview and on paper: the preview's
// page count and the lines of each page of both.
struct PreviewAndPaper {
    int previewPages = 0;
    std::vector<std::vector<std::string>> shown;
    std::vector<std::vector<std::string>> printed;
};

// Tools > Reports: the report titled `title` chosen with a click, previewed
// on `paper` in `orientation`, the preview's pages drawn into a PDF as they
// are drawn into the preview, then printed from the preview through the
// toolkit's print dialog to a PDF file.
PreviewAndPaper previewAndPrint(ProjectView& view, const wxString& title, wxPaperSize paper,
                                wxPrintOrientation orientation)
{
    PreviewAndPaper result;
    qvtest::TempDir dir;
    const wxString before = wxGetCwd();
    // The print dialog prints to "output.pdf" in the working folder.
    if (!wxSetWorkingDirectory(dir.path())) {
        ADD_FAILURE() << "no working folder";
        return result;
    }
    {
        // "Print to File" is the dialog's only printer: Down picks it,
        // Enter prints.
        printinput::PrintDialogAnswer print([] {
            qvtest::pressKey(WXK_DOWN);
            qvtest::pressKey(WXK_RETURN);
        });
        std::vector<qvtest::ModalScript::Step> steps = {
            [&](wxDialog& dialog) {
                const qvtest::CloseWhenDone close{dialog};
                auto& d = dynamic_cast<ReportsDlg&>(dialog);
                ASSERT_TRUE(qvtest::waitForActive(d));
                wxPrintData& data = *d.htmlPrinter()->GetPrintData();
                data.SetPaperId(paper);
                data.SetOrientation(orientation);
                auto& list = *dynamic_cast<wxListBox*>(d.FindWindow(ReportsDlg::ID_TEMPLATES));
                const int row = list.FindString(title, true);
                ASSERT_NE(row, wxNOT_FOUND);
                qvtest::clickAt(list, rowPoint(list, row));
                ASSERT_TRUE(qvtest::waitUntil([&] { return list.GetSelection() == row; }));
                clickOn(*d.FindWindow(ReportsDlg::ID_PREVIEW));
                wxPreviewFrame* frame = nullptr;
                ASSERT_TRUE(qvtest::waitUntil(
                    [&] { return (frame = printinput::openPreview()) != nullptr; }));
                wxPrintPreview* preview =
                    dynamic_cast<wxPrintPreview*>(frame->GetControlBar()->GetPrintPreview());
                ASSERT_NE(preview, nullptr);
                result.previewPages = preview->GetMaxPage();
                previewToPdf(*preview, dir.at("preview.pdf"));
                qvtest::waitForQuiet();
                wxWindow* printButton = frame->FindWindow(wxID_PREVIEW_PRINT);
                ASSERT_NE(printButton, nullptr);
                clickOn(*printButton);
                EXPECT_TRUE(qvtest::waitUntil([&] { return print.answered(); }, 10000));
                if (wxPreviewFrame* left = printinput::openPreview())
                    left->Close(true);
                d.Close();
            },
            [](wxDialog&) {}};
        qvtest::ModalScript script(steps);
        printinput::command(view, viewcmd::Reports);
        EXPECT_TRUE(print.answered()) << "the print dialog showed";
    }
    wxSetWorkingDirectory(before);

    const wxString pdf = dir.at("output.pdf");
    if (!qvtest::waitUntil(
            [&] {
                return wxFileExists(pdf) && wxFileName::GetSize(pdf) != wxInvalidSize &&
                       wxFileName::GetSize(pdf) > 0;
            },
            10000)) {
        ADD_FAILURE() << "no PDF written";
        return result;
    }
    result.printed = pageLines(pdf, dir.at("output.txt"));
    result.shown = pageLines(dir.at("preview.pdf"), dir.at("preview.txt"));
    return result;
}

void expectSamePages(const PreviewAndPaper& pages)
{
    ASSERT_EQ(int(pages.shown.size()), pages.previewPages);
    ASSERT_EQ(pages.printed.size(), pages.shown.size());
    EXPECT_EQ(idsOf(pages.printed), idsOf(pages.shown));
    for (std::size_t page = 0; page < pages.shown.size(); ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page + 1);
        EXPECT_EQ(pages.printed[page], pages.shown[page]);
    }
}

// A report whose lines and pages end near the paper's edges, so that a page
// laid out a millimetre narrower or shorter breaks some line or page
// elsewhere. First one long paragraph of words of every length from 1 to
// 12 letters, in an order that repeats only after many lines: its lines
// end at every distance from the right margin, some within a fraction of a
// millimetre of it. Then sections that each start a page, below a rule
// thicker by 2 pixels (about half a millimetre) from one to the next, with
// more lines than a page holds: the line that the page's foot cuts off
// comes a little further down each time, and on some page it comes within
// a millimetre of the foot.
void writeEdgeProbe(const wxString& installation)
{
    wxString words;
    unsigned seed = 12345;
    for (int i = 0; i < 1500; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int letters = 1 + int((seed >> 16) % 12);
        wxString word = wxString::Format("w%d", i % 10);
        word += wxString('m', letters / 3) + wxString('i', letters - letters / 3);
        words += word + " ";
    }
    wxString sections;
    for (int space = 0; space < 32; space += 2) {
        sections += wxString::Format(
            "<div style=\"page-break-before:always\"></div>\n"
            "<hr size=%d noshade>\n",
            space + 1);
        for (int line = 1; line <= 90; ++line)
            sections += wxString::Format("Space %d line %d<br>\n", space, line);
    }
    wxFile file(installation + "/reports/edge-probe.tpl", wxFile::write);
    file.Write(
        "<html>\n<head>\n<meta name=\"report-title\" content=\"Edge Probe\">\n"
        "<meta name=\"report-description\" content=\"Lines that end near the edges.\">\n"
        "</head>\n<body>\n<p>" +
        words + "</p>\n" + sections + "</body>\n</html>\n");
}

}  // namespace

TEST(ReportPages, PaperBreaksLinesAndPagesWhereThePreviewDoes)
{
    QV_REQUIRE_REAL_INPUT();
    printinput::InputShell shell;
    printinput::installReports(shell.app().getInstallationPath(), QV_REPORTS_DIR);
    ProjectView& view = shell.openSample();

    const struct {
        const char* name;
        wxPaperSize paper;
    } papers[] = {{"A4", wxPAPER_A4}, {"Letter", wxPAPER_LETTER}};
    for (const auto& paper : papers) {
        SCOPED_TRACE(paper.name);
        const PreviewAndPaper pages = previewAndPrint(view, kActivityList, paper.paper, wxPORTRAIT);
        ASSERT_GE(pages.previewPages, 2) << "the report spans pages";
        expectSamePages(pages);
    }
}

// Letter is no whole number of millimetres (215.9 by 279.4): the paper and
// the preview lay a report out on the same page all the same, so every line
// that ends near the paper's edge, and every page that ends near its foot,
// breaks alike on both, across the page and down it.
TEST(ReportPages, LetterBreaksLinesNearItsEdgeWhereThePreviewDoes)
{
    QV_REQUIRE_REAL_INPUT();
    printinput::InputShell shell;
    printinput::installReports(shell.app().getInstallationPath(), QV_REPORTS_DIR);
    writeEdgeProbe(shell.app().getInstallationPath());
    ProjectView& view = shell.openSample();

    const struct {
        const char* name;
        wxPrintOrientation orientation;
    } orientations[] = {{"landscape", wxLANDSCAPE}, {"portrait", wxPORTRAIT}};
    for (const auto& orientation : orientations) {
        SCOPED_TRACE(orientation.name);
        const PreviewAndPaper pages =
            previewAndPrint(view, "Edge Probe", wxPAPER_LETTER, orientation.orientation);
        ASSERT_GE(pages.previewPages, 33) << "the paragraph and every section over two pages";
        expectSamePages(pages);
    }
}

}  // namespace reportpagesinput
