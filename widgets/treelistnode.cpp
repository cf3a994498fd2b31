/*
 * Keeps one row's own state: its texts, images, attributes and place in the tree. Columns past the
 * stored vectors read as empty text or -1, and the setters grow those vectors only when a column
 * is first written. Tree questions are answered by walking the parent and children pointers, with
 * nothing cached.
 */
#include "widgets/treelistnode.h"

#include "widgets/treelistctrl.h"
#include "widgets/treelistmainwindow.h"

TreeListNode::TreeListNode(TreeListMainWindow* owner_, TreeListNode* parent_,
                           std::vector<wxString> texts_, int image, int selectedImage,
                           wxTreeItemData* data_)
    : owner(owner_),
      texts(std::move(texts_)),
      data(data_),
      parent(parent_),
      images{static_cast<short>(image), static_cast<short>(selectedImage), -1, -1}
{
    // The data learns its row's address as an id, so it can lead back to this row.
    if (data)
        data->SetId(id());
}

TreeListNode::~TreeListNode()
{
    delete data;
}

wxString TreeListNode::GetText(int column) const
{
    // Comes before the virtual check: a row without stored texts reads as empty even in virtual
    // style.
    if (texts.empty())
        return wxString();
    if (owner->HasFlag(TL_VIRTUAL))
        return owner->Owner()->OnGetItemText(data, column);
    if (column < 0 || size_t(column) >= texts.size())
        return wxString();
    return texts[column];
}

void TreeListNode::SetText(int column, const wxString& text, int columnCount)
{
    if (column < 0 || column >= columnCount)
        return;
    // Never shrinks, as size <= column < columnCount here: one text, column 2 of 4 gives four
    // texts.
    if (size_t(column) >= texts.size())
        texts.resize(columnCount);
    texts[column] = text;
}

int TreeListNode::CurrentImage() const
{
    int which = wxTreeItemIcon_Normal;
    if (IsExpanded())
        which = IsSelected() ? wxTreeItemIcon_SelectedExpanded : wxTreeItemIcon_Expanded;
    else if (IsSelected())
        which = wxTreeItemIcon_Selected;
    // The fallback goes straight to the normal image: with images {3, 7, -1, -1}, a selected,
    // expanded row shows 3, not 7.
    const int image = images[which];
    return image == -1 ? images[wxTreeItemIcon_Normal] : image;
}

int TreeListNode::GetColumnImage(int column) const
{
    if (column < 0 || size_t(column) >= columnImages.size())
        return -1;
    return columnImages[column];
}

void TreeListNode::SetColumnImage(int column, int image, int columnCount)
{
    if (column < 0 || column >= columnCount)
        return;
    // Padded with -1, since 0 is a valid image index.
    if (size_t(column) >= columnImages.size())
        columnImages.resize(columnCount, -1);
    columnImages[column] = static_cast<short>(image);
}

wxItemAttr& TreeListNode::Attr()
{
    if (!attr)
        attr = std::make_unique<wxItemAttr>();
    return *attr;
}

int TreeListNode::Level() const
{
    int level = 0;
    for (const TreeListNode* p = parent; p; p = p->parent)
        ++level;
    return level;
}

size_t TreeListNode::CountDescendants() const
{
    // The row itself is not counted: two children, one with three leaves, give 2 + 3 = 5.
    size_t count = children.size();
    for (const TreeListNode* child : children)
        count += child->CountDescendants();
    return count;
}

int TreeListNode::IndexInParent() const
{
    if (!parent)
        return -1;
    const auto& siblings = parent->children;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == this)
            return int(i);
    return -1;
}
