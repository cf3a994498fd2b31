// One column of a TreeListCtrl: its title, width, alignment, title image,
// and whether it is shown and editable in place.
#pragma once

#include <wx/defs.h>
#include <wx/object.h>
#include <wx/string.h>

class TreeListColumnInfo : public wxObject {
public:
    explicit TreeListColumnInfo(const wxString& text = wxEmptyString, int width = 100,
                                int alignment = wxALIGN_LEFT, int image = -1, bool shown = true,
                                bool editable = false)
        : text_(text),
          width_(width),
          alignment_(alignment),
          image_(image),
          shown_(shown),
          editable_(editable)
    {
    }

    const wxString& GetText() const { return text_; }
    TreeListColumnInfo& SetText(const wxString& text)
    {
        text_ = text;
        return *this;
    }

    int GetWidth() const { return width_; }
    TreeListColumnInfo& SetWidth(int width)
    {
        width_ = width;
        return *this;
    }

    // wxALIGN_LEFT, wxALIGN_RIGHT or wxALIGN_CENTRE, for the title and the cells.
    int GetAlignment() const { return alignment_; }
    TreeListColumnInfo& SetAlignment(int alignment)
    {
        alignment_ = alignment;
        return *this;
    }

    // Index into the control's normal image list, -1 for none.
    int GetImage() const { return image_; }
    TreeListColumnInfo& SetImage(int image)
    {
        image_ = image;
        return *this;
    }

    // Kept for symmetry with the row images; the title never shows it.
    int GetSelectedImage() const { return selectedImage_; }
    TreeListColumnInfo& SetSelectedImage(int image)
    {
        selectedImage_ = image;
        return *this;
    }

    // A hidden column takes no space but still counts in the total width.
    bool IsShown() const { return shown_; }
    TreeListColumnInfo& SetShown(bool shown)
    {
        shown_ = shown;
        return *this;
    }

    // Cells of an editable column can be renamed in place.
    bool IsEditable() const { return editable_; }
    TreeListColumnInfo& SetEditable(bool editable)
    {
        editable_ = editable;
        return *this;
    }

private:
    wxString text_;
    int width_;
    int alignment_;
    int image_;
    int selectedImage_ = -1;
    bool shown_;
    bool editable_;

    wxDECLARE_DYNAMIC_CLASS(TreeListColumnInfo);
};
