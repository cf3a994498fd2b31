/*
 * Runs the shipped sample in a complete program shell so that tests can drive its windows with
 * real mouse input. SetUp builds the shell, opens the document and paints it; the point helpers
 * then turn an activity id into client coordinates, which dragTo and moveOn use as targets. Points
 * go stale once something scrolls or moves, so call showPainted and ask again.
 */
#include "sampleinput.h"

#include <wx/cmdproc.h>
#include <wx/docview.h>

#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "dialogs/dialoghooks.h"
#include "layout/layoutdata.h"
#include "mousefixture.h"
#include "project/projectdata.h"
#include "realinput.h"
#include "view/customchildframe.h"
#include "view/listcontrolview.h"
#include "view/mouseaction.h"
#include "view/projectview.h"
#include "view/visualwindow.h"

namespace mouseinput {

namespace {

const char* const kSample = QV_SAMPLES_DIR "/riverside-clinic.qvx";

pvtest::ViewShell::Options sampleOptions()
{
    pvtest::ViewShell::Options options;
    options.today = boost::gregorian::date(2025, 5, 19);
    options.projectFiles = true;
    // The program's own panes and dialogs, as its main installs them.
    options.moreHooks = [](ShellHooks& hooks) {
        // installDialogHooks may set this hook too, so the shell's own is copied first and put
        // back afterwards.
        const auto askNewProject = hooks.askNewProject;
        installDialogHooks(hooks);
        hooks.askNewProject = askNewProject;
    };
    return options;
}

}  // namespace

void SampleWindow::SetUp()
{
    QV_REQUIRE_REAL_INPUT();
    shell_ = std::make_unique<pvtest::ViewShell>(sampleOptions());
    MainQuorviaFrame* main = shell_->app().mainFrame();
    ASSERT_NE(main, nullptr);
    shell_->putStartPageAside();
    ASSERT_TRUE(qvtest::waitForActive(*main));
    // As the command line and File > Open do.
    document_ = wxDynamicCast(
        shell_->app().docManager()->CreateDocument(wxString::FromUTF8(kSample), wxDOC_SILENT),
        ProjectDocument);
    // wxDynamicCast gives null both for a failed open and for a document of another class.
    ASSERT_NE(document_, nullptr);
    view_ = pvtest::ViewShell::viewOf(document_);
    ASSERT_NE(view_, nullptr);
    ASSERT_TRUE(qvtest::waitForActive(*main));
    showPainted();
}

// GoogleTest runs this even when SetUp stopped early, so it uses neither view_ nor document_, and
// shell_ may still be null.
void SampleWindow::TearDown()
{
    // A failed test may leave a button down or an action held.
    qvtest::releaseButton(1);
    ActiveMouseAction::setLocked(false);
    ActiveMouseAction::reset();
    shell_.reset();
}

ActivityManager& SampleWindow::schedule()
{
    return *view_->activityManager();
}

void SampleWindow::showPainted()
{
    // Refresh only marks the window for painting; Update paints it at once.
    view_->getFrameWindow()->Refresh();
    view_->getFrameWindow()->Update();
    qvtest::waitForQuiet();
    pvtest::paint(*view_->getVisualWindow());
}

wxPoint SampleWindow::cellOf(const wxString& id)
{
    return pvtest::descriptionCellOf(*view_->getTable(), id);
}

wxPoint SampleWindow::startOf(const wxString& id)
{
    return pvtest::startHandleOf(*view_->getVisualWindow(), id);
}

wxPoint SampleWindow::finishOf(const wxString& id)
{
    return pvtest::finishHandleOf(*view_->getVisualWindow(), id);
}

wxPoint SampleWindow::bodyOf(const wxString& id)
{
    return pvtest::bodyOf(*view_->getVisualWindow(), id);
}

// Undo leaves a command in the processor's list, so the count does not drop after it.
std::size_t SampleWindow::commandCount() const
{
    return document_->GetCommandProcessor()->GetCommands().GetCount();
}

void moveOn(wxWindow& window, const wxPoint& from, const wxPoint& to)
{
    // Multiplying before the integer division makes the last step land exactly on `to`: x from 200
    // to 260 gives 215, 230, 245, 260.
    for (int step = 1; step <= 4; ++step)
        qvtest::moveTo(window, from + (to - from) * step / 4);
}

// Returns with the button down, so the caller can check the drag midway and must release it.
void dragTo(wxWindow& window, const wxPoint& from, const wxPoint& to)
{
    qvtest::moveTo(window, from);
    qvtest::pressButton(1);
    moveOn(window, from, to);
}

}  // namespace mouseinput
