// The layout a command belongs to. Loose texts and images live in a layout
// under ids that every layout counts from 0: a command that looked its
// layout up afresh after the user had switched layouts would remove or
// change another layout's item of the same id. So every such command binds,
// when it is made, to the layout the view shows then, and works on that one
// ever after.
#pragma once

#include <memory>

#include <wx/string.h>

class CommandView;
class LayoutData;

class LayoutBinding {
public:
    // Bound to the layout `view` shows now; unbound without one.
    explicit LayoutBinding(const CommandView* view);
    // Bound to `layout`, shown or not; unbound for null.
    explicit LayoutBinding(const std::shared_ptr<LayoutData>& layout);

    // The bound layout while it lives. When it is gone the user is told
    // that nothing was changed, and the answer is null; an unbound command
    // answers null silently.
    LayoutData* layout() const;
    // The bound layout is the one `view` shows now, whose selection of
    // loose texts and images the command may change.
    bool isShownBy(const CommandView* view) const;

private:
    std::weak_ptr<LayoutData> layout_;
    bool bound_ = false;
    wxString name_;
};
