#include "projecttabs.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/mdi.h>
#include <wx/uiaction.h>

#include "realinput.h"

namespace focustest {

void clickTabOf(wxWindow& frame)
{
    auto* child = dynamic_cast<wxMDIChildFrame*>(&frame);
    ASSERT_NE(child, nullptr);
    wxMDIParentFrame* main = child->GetMDIParent();
    ASSERT_NE(main, nullptr);
    GtkNotebook* tabs = GTK_NOTEBOOK(main->GetClientWindow()->m_widget);
    // The project window's page widget is its own widget or an ancestor of
    // it below the notebook.
    GtkWidget* page = frame.m_widget;
    while (page && gtk_widget_get_parent(page) != GTK_WIDGET(tabs))
        page = gtk_widget_get_parent(page);
    ASSERT_NE(page, nullptr) << "the project window is no page of the tab bar";
    GtkWidget* label = gtk_notebook_get_tab_label(tabs, page);
    ASSERT_NE(label, nullptr);
    qvtest::clickWidget(label, 30);
    qvtest::waitForQuiet();
}

}  // namespace focustest
