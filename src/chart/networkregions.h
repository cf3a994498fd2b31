// The regions of the network diagram: a node with its parts, an
// activity-code heading band, loose texts and images and the corner
// handles by which an image is sized. The network drawing registers them;
// the canvas tests them like every other region.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "chart/mouseregions.h"

class Activity;
class VisualizerView;

// A node: its parts by key (1 body, 2 start handle, 3 finish handle, 4
// description box, 5 second text box), each an owned sub-region; the part
// on top (the lowest z, the lower key among equals) is hit where parts
// overlap. A finish milestone has no start handle to hit.
class MR_NetworkActivity : public MouseRegion {
public:
    enum Part : int {
        Body = 1,
        StartHandle = 2,
        FinishHandle = 3,
        Description = 4,
        SecondText = 5,
        Whole = 6
    };
    using Parts = std::map<int, std::unique_ptr<MouseRegion>>;

    // Takes the parts over (the caller's map is left empty).
    MR_NetworkActivity(const VisualizerView* view, const Activity* activity, double anchorX,
                       double anchorY, Parts& parts, double z);
    MR_NetworkActivity(const MR_NetworkActivity& other);

    const VisualizerView* view() const { return view_; }
    const Activity* activity() const { return activity_; }
    double anchorX() const { return anchorX_; }
    double anchorY() const { return anchorY_; }
    // Null when the node has no such part.
    const MouseRegion* part(int key) const;

    bool contains(double x, double y) const override;
    bool intersects(const RegionRect& rect) const override;
    // Every part that counts lies inside (a node without parts too).
    bool isInside(const RegionRect& rect) const override;
    // By the part hit: the start or finish text, else "Activity <id> -
    // <description>" or "Activity <id>".
    wxString getTooltip() const override;
    std::unique_ptr<MouseRegion> clone() const override;

private:
    bool skipped(int key) const;
    // The parts that count, the one drawn on top first.
    std::vector<std::pair<int, const MouseRegion*>> partsOnTopFirst() const;

    const VisualizerView* view_;
    const Activity* activity_;
    double anchorX_, anchorY_;
    Parts parts_;
};

// A band of the network grouped by activity codes, named by its code path,
// outermost code first.
class MR_NetworkCodeHeading : public MR_Rectangle {
public:
    using CodePath = std::vector<std::pair<wxString, wxString>>;

    MR_NetworkCodeHeading(double x, double y, double width, double height, double z,
                          const CodePath& path)
        : MR_Rectangle(NetworkCodeHeading, x, y, width, height, z), path_(path)
    {
    }

    const CodePath& path() const { return path_; }
    // Code name to value name.
    std::map<wxString, wxString> getCodeValues() const;
    // The value names joined by " > ".
    wxString getTooltip() const override;
    std::unique_ptr<MouseRegion> clone() const override
    {
        return std::make_unique<MR_NetworkCodeHeading>(*this);
    }

private:
    CodePath path_;
};

// A loose text: the text box (flag false) or the frame around it (true).
class MR_NetworkLooseText : public MR_Rectangle {
public:
    MR_NetworkLooseText(double x, double y, double width, double height, double z, int32_t id,
                        bool flag)
        : MR_Rectangle(NetworkLooseText, x, y, width, height, z), id_(id), flag_(flag)
    {
    }

    int32_t looseTextId() const { return id_; }
    bool flag() const { return flag_; }
    std::unique_ptr<MouseRegion> clone() const override
    {
        return std::make_unique<MR_NetworkLooseText>(*this);
    }

private:
    int32_t id_;
    bool flag_;
};

// A loose image. Its tooltip names the image file of the view's active
// layout ("Image: " and the file name).
class MR_NetworkLooseImage : public MR_Rectangle {
public:
    MR_NetworkLooseImage(double x, double y, double width, double height, double z, int32_t id,
                         bool flag, const VisualizerView* view = nullptr)
        : MR_Rectangle(NetworkLooseImage, x, y, width, height, z), id_(id), flag_(flag), view_(view)
    {
    }

    int32_t looseImageId() const { return id_; }
    bool flag() const { return flag_; }
    // Empty when the layout has no image of the id.
    wxString getTooltip() const override;
    std::unique_ptr<MouseRegion> clone() const override
    {
        return std::make_unique<MR_NetworkLooseImage>(*this);
    }

private:
    int32_t id_;
    bool flag_;
    const VisualizerView* view_;
};

// The triangle at one corner (0 to 3) of a loose image by which it is sized.
class MR_NetworkLooseImageSizer : public MR_Triangle {
public:
    MR_NetworkLooseImageSizer(const RegionPoint& a, const RegionPoint& b, const RegionPoint& c,
                              double z, int32_t imageId, int32_t corner)
        : MR_Triangle(NetworkLooseImageSizer, a, b, c, z), imageId_(imageId), corner_(corner)
    {
    }

    int32_t looseImageId() const { return imageId_; }
    int32_t corner() const { return corner_; }
    std::unique_ptr<MouseRegion> clone() const override
    {
        return std::make_unique<MR_NetworkLooseImageSizer>(*this);
    }

private:
    int32_t imageId_;
    int32_t corner_;
};
