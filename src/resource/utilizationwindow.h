// The pane below the chart that lists the shown schedule's resources and
// graphs the utilisation of the one selected. It owns no model data: the
// graph is rebuilt from the schedule whenever something that can change it
// happens.
#pragma once

#include <memory>
#include <utility>

#include <wx/splitter.h>
#include <boost/signals2/connection.hpp>

#include "view/resourcepanes.h"

class LayoutData;
class ProjectView;
class Resource;
class ResourceLibrary;
class ResourceUtilizationGraphWindow;
class Storepoint;
struct ResourceAssignment;
class wxButton;
class wxImageList;
class wxListEvent;
class wxListView;
class wxPanel;

class ResourceUtilizationWindow : public wxSplitterWindow, public ResourceGraphPane {
public:
    enum { ID_LIST = 6000, ID_CONFIGURE = 6001 };

    ResourceUtilizationWindow(ProjectView& view, wxWindow* parent, wxWindowID id = wxID_ANY,
                              const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxDefaultSize,
                              long style = wxSP_3DSASH | wxSP_NOBORDER,
                              const wxString& name = "resourceutilizationwindow");
    ~ResourceUtilizationWindow() override;

    // The first selected row's resource; empty when none is selected.
    std::shared_ptr<Resource> getSelectedResource() const;
    // Builds the graph of `resource` (empty: clears it).
    void showResource(const std::shared_ptr<Resource>& resource);
    void refreshResourceList();

    // ResourceGraphPane
    void refreshGraph() override;
    void setGraphSettings(const ResourceGraphSettings& settings) override;
    void layoutForBarChart(int sashPosition) override;
    void layoutForNetwork() override;
    void repaintGraph() override;
    int leastHeight() const override;
    void drawOnPaper(cairo_t* cr, int x, int y, int width, int height,
                     const ScheduleVisualizer& visualizer) const override;
    bool paperLegend(wxString& title, wxString& text) const override;

    wxListView* resourceList() const { return resourceList_; }
    wxButton* configureButton() const { return configureButton_; }
    ResourceUtilizationGraphWindow* graphWindow() const { return graphWindow_; }
    wxPanel* listPanel() const { return listPanel_; }
    wxPanel* graphPanel() const { return graphPanel_; }

    // The Configure button's work.
    void configure();

private:
    void onItemSelected(wxListEvent& event);
    void onItemDeselected(wxListEvent& event);
    // The library of the storepoint shown now; its signals are followed
    // until the layout or storepoint changes, and then the new one's.
    void connectLibrary();
    void onActiveLayoutChanged();
    void onStorepointChanged();
    void onAssignmentAdded(const ResourceAssignment& assignment);
    // The least height of the list under the graph in the network view.
    int listLeastHeight() const;
    // The least height in which the graph still shows its scale.
    int graphLeastHeight() const;
    // The lowest and highest sash positions under which the graph above
    // and the list below keep their least heights (shared out when the
    // window is too low for both).
    std::pair<int, int> networkSashRange() const;
    // Under the graph: the sash comes up far enough for the list's least
    // height.
    void keepListHeight();

    ProjectView& view_;
    wxPanel* listPanel_ = nullptr;
    wxListView* resourceList_ = nullptr;
    wxButton* configureButton_ = nullptr;
    std::unique_ptr<wxImageList> images_;
    wxPanel* graphPanel_ = nullptr;
    wxPanel* spacerPanel_ = nullptr;
    ResourceUtilizationGraphWindow* graphWindow_ = nullptr;

    boost::signals2::scoped_connection layoutConnection_;
    boost::signals2::scoped_connection storepointConnection_;
    boost::signals2::scoped_connection libraryConnections_[4];
};
