// The "Project Info" dialog of a project view: the project's title and
// description, the project start, data date and identifier increment of
// the storepoint the active layout shows, and the project finish. OK makes
// one undoable change of what was edited.
#pragma once

#include <cstdint>
#include <memory>

#include <wx/cmdproc.h>
#include <wx/datetime.h>
#include <wx/dialog.h>
#include <wx/weakref.h>
#include <boost/date_time/posix_time/ptime.hpp>
#include <boost/uuid/uuid.hpp>

class ProjectData;
class ProjectView;
class ScheduleDateGuard;
class Storepoint;
class wxDatePickerCtrl;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

// What the dialog edits, as one value.
struct ProjectInfoValues {
    wxString title;
    wxString description;
    boost::posix_time::ptime projectStart;
    boost::posix_time::ptime dataDate;
    boost::posix_time::ptime proposedDataDate;
    uint32_t idIncrement = 10;

    bool operator==(const ProjectInfoValues& o) const;
    bool operator!=(const ProjectInfoValues& o) const { return !(*this == o); }

    // The values of `project` and of `storepoint`.
    static ProjectInfoValues of(const ProjectData& project, const Storepoint& storepoint);
};

// Puts the project information in place; Undo puts back what was there.
// It acts on the storepoint it was made for (or the exact copy of it that an
// update given up puts in its place), and refuses (with a message) once
// that storepoint has left the project.
class ProjectInfoCommand : public wxCommand {
public:
    ProjectInfoCommand(ProjectView& view, std::shared_ptr<Storepoint> storepoint,
                       const ProjectInfoValues& before, const ProjectInfoValues& after);

    bool Do() override;
    bool Undo() override;

private:
    bool apply(const ProjectInfoValues& values);

    wxWeakRef<ProjectView> view_;
    ProjectData* project_;
    std::weak_ptr<Storepoint> storepoint_;
    boost::uuids::uuid identifier_{};
    ProjectInfoValues before_;
    ProjectInfoValues after_;
};

class ProjectInfo : public wxDialog {
public:
    enum : int {
        ID_NAME = 10001,
        ID_PROJECT_START = 10002,
        ID_DESCRIPTION = 10003,
        ID_DATA_DATE = 10004,
        ID_INCREMENT = 10005,
    };

    ProjectInfo();
    ~ProjectInfo() override;
    ProjectInfo(ProjectView* view, wxWindow* parent, wxWindowID id = 10000,
                const wxString& title = _("Project Info"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(350, 200),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER |
                             wxTAB_TRAVERSAL);

    bool Create(ProjectView* view, wxWindow* parent, wxWindowID id, const wxString& title,
                const wxPoint& pos, const wxSize& size, long style);

    // What OK would put in place: the fields, each date at the time of day
    // it had unless the user picked another day.
    ProjectInfoValues edited() const;

    wxTextCtrl* nameControl() const { return name_; }
    wxTextCtrl* descriptionControl() const { return description_; }
    wxDatePickerCtrl* projectStartControl() const { return projectStart_; }
    wxDatePickerCtrl* dataDateControl() const { return dataDate_; }
    wxSpinCtrl* incrementControl() const { return increment_; }
    wxStaticText* finishText() const { return finish_; }

private:
    void createControls();
    void fill();
    void onOk(wxCommandEvent& event);

    ProjectView* view_ = nullptr;
    std::shared_ptr<Storepoint> storepoint_;
    ProjectInfoValues shown_;
    wxDateTime filledStart_;
    wxDateTime filledDataDate_;
    wxTextCtrl* name_ = nullptr;
    wxDatePickerCtrl* projectStart_ = nullptr;
    wxStaticText* finish_ = nullptr;
    wxDatePickerCtrl* dataDate_ = nullptr;
    wxTextCtrl* description_ = nullptr;
    wxSpinCtrl* increment_ = nullptr;
    std::unique_ptr<ScheduleDateGuard> startGuard_;
    std::unique_ptr<ScheduleDateGuard> dataDateGuard_;

    wxDECLARE_DYNAMIC_CLASS(ProjectInfo);
    wxDECLARE_EVENT_TABLE();
};

// File > Project Info of `view`: the dialog as a child of `parent`, shown
// modally.
void showProjectInfo(ProjectView& view, wxWindow* parent);
