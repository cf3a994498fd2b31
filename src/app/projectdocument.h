// The document of one open project: it owns the project, reads and writes
// its file, creates its view once the project is in memory, and guards
// closing (the question to save changes, the warning while the schedule
// checker runs, and counting a changed layout as a change).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <wx/docview.h>

#include "app/importtags.h"
#include "app/shellhooks.h"

class ProjectData;
class ProjectFileAccess;

class ProjectDocument : public wxDocument {
public:
    ProjectDocument();
    ~ProjectDocument() override;

    // The project; never null while the document exists.
    ProjectData* getProject() const { return project_.get(); }

    // The project's title, shown on its window.
    wxString projectTitle() const;

    bool Close() override;
    // Modified also while a view holds typing not applied yet, and while
    // the active layout holds a change made outside the history (the
    // timescale stretched, a zoom, a column widened) not yet taken into
    // the document's flag: Save is offered for it and closing asks about it.
    bool IsModified() const override;
    // Unmodified drops that typing too: a close that goes ahead without
    // saving (the user's No, a forced close) must not stop at it or ask
    // about it again.
    void Modify(bool modified) override;
    // Takes a change of the active layout into the document's own flag, as
    // closing does, so that the title shows it ("*") and a failed save
    // keeps it; done at idle time and before every save.
    void noteLayoutChange();
    // Applies the views' typing first; false when a field refuses it.
    bool Save() override;
    bool OnSaveDocument(const wxString& path) override;
    // Asks for a file in the desktop's dialog and saves there; a name typed
    // without an extension gets ".qvx", and a file it would then replace is
    // asked about first.
    bool SaveAs() override;
    bool OnOpenDocument(const wxString& path) override;
    bool OnNewDocument() override;
    bool OnCloseDocument() override;
    bool OnSaveModified() override;
    // A path makes a project file (read by OnOpenDocument) and no path a
    // new project, unless an import was requested before: then the
    // document imports instead.
    bool OnCreate(const wxString& path, long flags) override;

    // Asks the document, before it is created, to import instead of
    // reading a file or starting a new project.
    void setImportRequest(const ImportRequest& request) { importRequest_ = request; }

    // Exports the project in one format (MPX 1, MS Project XML 2, CSV 4,
    // relationships 8, XER 16, SDEF 32); true when a file was written.
    bool exportProject(unsigned format);
    // Whether the format can be exported (its menu item is enabled).
    static bool canExport(unsigned format);

    // The undo history; it knows while it does, undoes or redoes a command.
    wxCommandProcessor* OnCreateCommandProcessor() override;
    // True while the history does, undoes or redoes a command: nothing may
    // submit another one from inside it.
    bool commandRunning() const;

    // Applies what the views' panes hold typed, before a command made
    // elsewhere; false, the user told why, when a pane refuses it.
    bool keepPaneTyping();

    // While one lives, the commands submitted to `document`'s history are
    // the applying of typing itself: they pass without applying the panes'
    // typing first.
    class ApplyingTyping {
    public:
        explicit ApplyingTyping(wxDocument* document);
        ~ApplyingTyping();
        ApplyingTyping(const ApplyingTyping&) = delete;
        ApplyingTyping& operator=(const ApplyingTyping&) = delete;

    private:
        int* depth_ = nullptr;
    };

    // The reader and writer of this project's file; null when the program
    // has none.
    ProjectFileAccess* fileAccess();

    bool closeConfirmed() const { return closeConfirmed_; }
    bool layoutChangeNoted() const { return layoutChangeNoted_; }

    // The caption of the document's messages: the application name, else
    // `fallback`.
    static wxString caption(const wxString& fallback);

private:
    // Applies (or drops) what the views hold typed and not applied yet;
    // false when a field refuses its typing.
    bool keepViewsTyping();
    void dropViewsTyping();
    // A new project from the user's choice; its view is created.
    bool createNewProject(const NewProjectChoice& choice);
    bool importProject(importtag::Kind kind);
    // Creates the view with the stored flags and refreshes it with `mask`.
    bool createViewAndRefresh(int mask);
    // The project just read takes the place of the current one.
    void adoptProject(std::unique_ptr<ProjectData> loaded);
    bool activeLayoutChanged() const;
    void onIdle(wxIdleEvent& event);
    // Completes the active layout of a project just read.
    void prepareLoadedLayout();

    std::unique_ptr<ProjectData> project_;
    // Projects replaced while views of them were open: the views may still
    // hold pointers into them, so they live as long as the document.
    std::vector<std::unique_ptr<ProjectData>> replacedProjects_;
    long createFlags_ = 0;
    bool closeConfirmed_ = false;
    bool layoutChangeNoted_ = false;
    bool insideNewDocument_ = false;
    std::unique_ptr<ProjectFileAccess> fileAccess_;
    bool fileAccessMade_ = false;
    std::optional<ImportRequest> importRequest_;

    wxDECLARE_DYNAMIC_CLASS(ProjectDocument);
};
