#include "resource/utilizationwindow.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/weakref.h>
#include <boost/lexical_cast.hpp>

#include "app/embeddedgraphics.h"
#include "filter/appliedfilters.h"
#include "layout/currencytext.h"
#include "layout/layoutdata.h"
#include "layout/layoutformat.h"
#include "model/activitymanager.h"
#include "model/resourcelibrary.h"
#include "model/storepoint.h"
#include "project/projectdata.h"
#include "resource/graphwindow.h"
#include "resource/naturalorder.h"
#include "resource/resourcedialogs.h"
#include "resource/utilizationdata.h"
#include "view/projectview.h"
#include "view/viewcommands.h"
#include "widgets/focusreturn.h"
#include "widgets/listkeys.h"

namespace {

int imageOf(Resource::Type type)
{
    switch (type) {
        case Resource::NonLabor:
            return 1;
        case Resource::Material:
            return 2;
        default:
            return 0;
    }
}

}  // namespace

ResourceUtilizationWindow::ResourceUtilizationWindow(ProjectView& view, wxWindow* parent,
                                                     wxWindowID id, const wxPoint& pos,
                                                     const wxSize& size, long style,
                                                     const wxString& name)
    : wxSplitterWindow(parent, id, pos, size, style, name), view_(view)
{
    listPanel_ = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    auto* listSizer = new wxBoxSizer(wxVERTICAL);
    resourceList_ = new wxListView(listPanel_, ID_LIST, wxDefaultPosition, wxDefaultSize,
                                   wxLC_REPORT, wxDefaultValidator, "listCtrl");
    resourceList_->InsertColumn(0, "Resource");
    // The keys go on from the row chosen, or from the first row.
    keepCurrentRow(*resourceList_);
    listSizer->Add(resourceList_, 1, wxEXPAND, 0);
    configureButton_ = new wxButton(listPanel_, ID_CONFIGURE, _("Configure..."), wxDefaultPosition,
                                    wxDefaultSize, 0, wxDefaultValidator, "button");
    listSizer->Add(configureButton_, 0, wxALL, 5);
    listPanel_->SetSizer(listSizer);

    images_ = std::make_unique<wxImageList>(16, 16, true);
    for (const char* image : {"user_png", "car_yellowed_png", "lorry_png"}) {
        const wxBitmap& bitmap = EmbeddedGraphics::getBitmap(image);
        if (bitmap.IsOk())
            images_->Add(bitmap);
        else
            images_->Add(wxBitmap(16, 16));
    }
    resourceList_->SetImageList(images_.get(), wxIMAGE_LIST_SMALL);

    connectLibrary();
    if (ProjectData* project = view_.project())
        layoutConnection_ = project->activeLayoutChanged.connect(
            [this](const std::shared_ptr<LayoutData>&) { onActiveLayoutChanged(); });
    if (LayoutData* layout = view_.activeLayout())
        storepointConnection_ = layout->connectStorepointChanged(
            [this](const std::shared_ptr<Storepoint>&) { onStorepointChanged(); });
    refreshResourceList();

    graphPanel_ =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    auto* graphSizer = new wxBoxSizer(wxHORIZONTAL);
    spacerPanel_ = new wxPanel(graphPanel_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxTAB_TRAVERSAL, "panel");
    spacerPanel_->SetBackgroundColour(wxColour(236, 236, 236));
    spacerPanel_->SetMinSize(wxSize(40, 1));
    graphSizer->Add(spacerPanel_, 0, wxEXPAND);
    graphWindow_ = new ResourceUtilizationGraphWindow(view_, graphPanel_);
    graphSizer->Add(graphWindow_, 1, wxEXPAND);
    graphPanel_->SetSizer(graphSizer);
    if (LayoutData* layout = view_.activeLayout())
        graphWindow_->setSettings(layout->resourceGraphSettings());

    SetSashGravity(1.0);
    SetMinimumPaneSize(20);
    listPanel_->Hide();
    graphPanel_->Hide();

    // The sash cursor would otherwise stay after the pointer left the sash.
    for (wxWindow* w : std::initializer_list<wxWindow*>{listPanel_, resourceList_, graphWindow_})
        w->Bind(wxEVT_MOTION, [w](wxMouseEvent& e) {
            w->SetCursor(*wxSTANDARD_CURSOR);
            e.Skip();
        });
    resourceList_->Bind(wxEVT_LIST_ITEM_SELECTED, &ResourceUtilizationWindow::onItemSelected, this);
    resourceList_->Bind(wxEVT_LIST_ITEM_DESELECTED, &ResourceUtilizationWindow::onItemDeselected,
                        this);
    configureButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { configure(); });
    // Under the graph the list keeps its least height whatever the window
    // went through while it was laid out; the graph takes what is left.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        CallAfter([this] { keepListHeight(); });
    });
    // The user's drag of the sash between them stops where either would
    // lose its least height. The drag is this window's alone: the splitter
    // around it limits its own sash by heights, which say nothing of this
    // one.
    Bind(wxEVT_SPLITTER_SASH_POS_CHANGING, [this](wxSplitterEvent& e) {
        if (e.GetEventObject() != this) {
            e.Skip();
            return;
        }
        if (GetSplitMode() == wxSPLIT_HORIZONTAL) {
            const auto [least, most] = networkSashRange();
            e.SetSashPosition(std::clamp(e.GetSashPosition(), least, most));
        }
    });
    // Moving this sash moves the chart splitter's, so the list stays under
    // the table.
    Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, [this](wxSplitterEvent& e) {
        wxSplitterWindow* chart = view_.getBarSplitterWindow();
        if (e.GetEventObject() == this && GetSplitMode() == wxSPLIT_VERTICAL && chart &&
            chart->IsSplit() && chart->GetSashPosition() != GetSashPosition())
            chart->SetSashPosition(GetSashPosition());
        e.Skip();
    });
    configureButton_->Enable(static_cast<bool>(resourceDialogHooks().configureGraph));
}

ResourceUtilizationWindow::~ResourceUtilizationWindow()
{
    // The slots touch the children: cut them before the children go.
    for (auto& c : libraryConnections_)
        c.disconnect();
    storepointConnection_.disconnect();
    layoutConnection_.disconnect();
    if (resourceList_)
        resourceList_->SetImageList(nullptr, wxIMAGE_LIST_SMALL);
}

void ResourceUtilizationWindow::connectLibrary()
{
    for (auto& c : libraryConnections_)
        c.disconnect();
    ActivityManager* schedule = view_.activityManager();
    if (!schedule)
        return;
    ResourceLibrary& library = schedule->resourceLibrary();
    libraryConnections_[0] =
        library.resourceAdded.connect([this](const auto&) { refreshResourceList(); });
    libraryConnections_[1] =
        library.resourceRemoved.connect([this](const auto&) { refreshResourceList(); });
    libraryConnections_[2] = library.assignmentAdded.connect(
        [this](const ResourceAssignment& a) { onAssignmentAdded(a); });
    libraryConnections_[3] =
        library.assignmentRemoved.connect([this](const ResourceAssignment&) { refreshGraph(); });
}

void ResourceUtilizationWindow::onActiveLayoutChanged()
{
    storepointConnection_.disconnect();
    if (LayoutData* layout = view_.activeLayout())
        storepointConnection_ = layout->connectStorepointChanged(
            [this](const std::shared_ptr<Storepoint>&) { onStorepointChanged(); });
    connectLibrary();
    refreshResourceList();
}

void ResourceUtilizationWindow::onStorepointChanged()
{
    connectLibrary();
    refreshResourceList();
}

void ResourceUtilizationWindow::onAssignmentAdded(const ResourceAssignment& assignment)
{
    const auto selected = getSelectedResource();
    const auto& data = graphWindow_->renderer().data();
    if (selected && data && assignment.resource == selected) {
        data->addAssignment(assignment);
        graphWindow_->Refresh();
    } else {
        refreshGraph();
    }
}

std::shared_ptr<Resource> ResourceUtilizationWindow::getSelectedResource() const
{
    const long item = resourceList_->GetFirstSelected();
    if (item < 0)
        return {};
    auto* raw = reinterpret_cast<Resource*>(resourceList_->GetItemData(item));
    // The row may outlive its resource until the list is refilled: look it
    // up in the library instead of trusting the pointer.
    const ActivityManager* schedule = view_.activityManager();
    if (!raw || !schedule)
        return {};
    for (const auto& [name, r] : schedule->resourceLibrary().resources())
        if (r.get() == raw)
            return r;
    return {};
}

void ResourceUtilizationWindow::refreshGraph()
{
    showResource(getSelectedResource());
}

void ResourceUtilizationWindow::showResource(const std::shared_ptr<Resource>& resource)
{
    if (!resource) {
        graphWindow_->setData(nullptr);
        return;
    }
    const ActivityManager* schedule = view_.activityManager();
    auto data = std::make_shared<ResourceUtilizationData>(schedule::Day, schedule);
    if (schedule) {
        const LayoutData* layout = view_.activeLayout();
        for (const ResourceAssignment& a :
             schedule->resourceLibrary().assignmentsOfResource(resource))
            if (!layout || layout->appliedFilters().passes(a.activity))
                data->addAssignment(a);
    }
    graphWindow_->setData(data);
}

void ResourceUtilizationWindow::refreshResourceList()
{
    resourceList_->DeleteAllItems();
    resourceList_->Freeze();
    std::vector<std::shared_ptr<Resource>> resources;
    if (const ActivityManager* schedule = view_.activityManager())
        for (const auto& [name, r] : schedule->resourceLibrary().resources())
            resources.push_back(r);
    std::sort(resources.begin(), resources.end(), resourceNameLess);
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const long row = resourceList_->InsertItem(long(i), resources[i]->getName(),
                                                   imageOf(resources[i]->type));
        resourceList_->SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(resources[i].get()));
    }
    if (!resources.empty())
        resourceList_->SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
    resourceList_->Thaw();
}

void ResourceUtilizationWindow::setGraphSettings(const ResourceGraphSettings& settings)
{
    graphWindow_->setSettings(settings);
}

void ResourceUtilizationWindow::layoutForBarChart(int sashPosition)
{
    // Unsplitting hides the list and its button for a moment: the keys
    // they hold stay with them.
    const KeepKeysWithin keys(*this);
    if (IsSplit())
        Unsplit();
    spacerPanel_->Hide();
    SplitVertically(listPanel_, graphPanel_, sashPosition);
    graphPanel_->Layout();
}

void ResourceUtilizationWindow::layoutForNetwork()
{
    const KeepKeysWithin keys(*this);
    if (IsSplit())
        Unsplit();
    spacerPanel_->Show();
    // The list under the graph keeps room for its header, a resource and
    // its button: measured from the bottom, a sash the graph's gravity
    // never moves, where the default middle of a window not yet sized
    // left the list no height at all.
    SplitHorizontally(graphPanel_, listPanel_, -listLeastHeight());
    graphPanel_->Layout();
}

std::pair<int, int> ResourceUtilizationWindow::networkSashRange() const
{
    const int client = GetClientSize().GetHeight();
    const int graph = graphLeastHeight();
    const int list = listLeastHeight();
    if (client >= graph + list)
        return {graph, client - list};
    // Too low for both: each gives up its share of what is missing.
    const int shared = graph + list > 0 ? client * graph / (graph + list) : 0;
    return {shared, shared};
}

void ResourceUtilizationWindow::keepListHeight()
{
    if (!IsSplit() || GetSplitMode() != wxSPLIT_HORIZONTAL)
        return;
    const auto [least, most] = networkSashRange();
    const int at = std::clamp(GetSashPosition(), least, most);
    if (at != GetSashPosition())
        SetSashPosition(at);
}

int ResourceUtilizationWindow::leastHeight() const
{
    // Under the graph in the network view, beside it in the bar chart.
    if (IsSplit() && GetSplitMode() == wxSPLIT_HORIZONTAL)
        return listLeastHeight() + graphLeastHeight();
    return std::max(listLeastHeight() - GetSashSize(), graphLeastHeight());
}

int ResourceUtilizationWindow::graphLeastHeight() const
{
    // The plot, inside the graph's margins of 15 above and 10 below, keeps
    // room for four of its value labels: below that the graph is a strip
    // of colour that tells nothing.
    constexpr int kMargins = 25;
    constexpr int kLabelsShown = 4;
    wxClientDC dc(graphWindow_);
    dc.SetFont(graphWindow_->renderer().font());
    return kMargins + kLabelsShown * dc.GetTextExtent("9").GetHeight();
}

int ResourceUtilizationWindow::listLeastHeight() const
{
    constexpr int kRowsShown = 2;
    const int rows = (kRowsShown + 1) * (resourceList_->GetCharHeight() + 6);
    return rows + configureButton_->GetBestSize().y + 10 + GetSashSize();
}

void ResourceUtilizationWindow::repaintGraph()
{
    graphWindow_->Refresh(false);
}

void ResourceUtilizationWindow::drawOnPaper(cairo_t* cr, int x, int y, int width, int height,
                                            const ScheduleVisualizer& visualizer) const
{
    graphWindow_->renderer().draw(cr, x, y, width, height, visualizer);
}

bool ResourceUtilizationWindow::paperLegend(wxString& title, wxString& text) const
{
    const auto resource = getSelectedResource();
    if (!resource || !graphWindow_->renderer().data())
        return false;
    unsigned assignments = 0;
    if (const ActivityManager* manager = view_.activityManager()) {
        const auto range = manager->resourceLibrary().assignmentsOfResource(resource);
        assignments = static_cast<unsigned>(std::distance(range.begin(), range.end()));
    }
    title = resource->getName();
    text = wxString::Format("%u assignments\n", assignments) +
           wxString::FromUTF8(boost::lexical_cast<std::string>(resource->maximum)) + " maximum\n" +
           wxString::Format("%u hours per day\n",
                            static_cast<unsigned>(std::max(0.0, resource->unitsPerBase))) +
           formatCurrency(resource->monetaryRate, false) + " monetary rate\n" +
           formatCurrency(resource->monetaryCostPerUse, false) + " monetary cost per use";
    return true;
}

void ResourceUtilizationWindow::configure()
{
    const auto& hook = resourceDialogHooks().configureGraph;
    if (!hook)
        return;
    // Before the window: typing pending in the editor or the strips is
    // applied first, or the window waits with its reason, told here where
    // the user can still mend it; refused only once the window closed, the
    // choices made in it would be lost.
    if (!view_.keepPaneTyping())
        return;
    const auto chosen = hook(listPanel_, graphWindow_->renderer().settings());
    if (!chosen)
        return;
    if (!view_.activeLayout()) {
        graphWindow_->setSettings(*chosen);
        return;
    }
    // The graph follows the layout after the step and after its undo and
    // redo, for as long as it lives.
    wxWeakRef<ResourceUtilizationWindow> window(this);
    const auto showLayouts = [window]() {
        if (window)
            if (LayoutData* shown = window->view_.activeLayout())
                window->graphWindow_->setSettings(shown->resourceGraphSettings());
    };
    viewcommands::changeLayoutFormat(
        view_, [&](LayoutFormat& format) { format.resourceGraph = *chosen; },
        _("Configure Resource Graph"), viewcommands::UnchangedFormat::MarksProject, showLayouts);
    showLayouts();
}

void ResourceUtilizationWindow::onItemSelected(wxListEvent&)
{
    if (const auto resource = getSelectedResource())
        showResource(resource);
}

void ResourceUtilizationWindow::onItemDeselected(wxListEvent&)
{
    showResource(nullptr);
}
