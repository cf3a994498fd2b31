#include "app/wxnotifier.h"

#include <gtk/gtk.h>
#include <wx/msgdlg.h>

namespace {

// The caption of the box being shown, while the toolkit would leave it out.
const wxString* gCaption = nullptr;

// Run as any widget of the toolkit is mapped while such a box is shown: the
// message box gets the caption the toolkit left out.
gboolean titleMessageBox(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (!gCaption || count < 1 || !G_VALUE_HOLDS_OBJECT(&values[0]))
        return TRUE;
    GObject* widget = static_cast<GObject*>(g_value_get_object(&values[0]));
    if (!GTK_IS_MESSAGE_DIALOG(widget))
        return TRUE;
    const char* title = gtk_window_get_title(GTK_WINDOW(widget));
    if (!title || !*title)
        gtk_window_set_title(GTK_WINDOW(widget), gCaption->utf8_str());
    return TRUE;
}

}  // namespace

int WxNotifier::messageBox(const wxString& message, const wxString& caption, long style)
{
    // The toolkit's message box shows no title when the caption is the one
    // it takes by default ("Message"), as if none had been given: the
    // caption is then set as the box comes up.
    if (caption != wxMessageBoxCaptionStr || gCaption)
        return wxMessageBox(message, caption, style);
    const guint map = g_signal_lookup("map", GTK_TYPE_WIDGET);
    const gulong hook = g_signal_add_emission_hook(map, 0, titleMessageBox, nullptr, nullptr);
    gCaption = &caption;
    const int answer = wxMessageBox(message, caption, style);
    gCaption = nullptr;
    g_signal_remove_emission_hook(map, hook);
    return answer;
}
