// The window-bound stage in a real window (run under xvfb).
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "render/box.h"
#include "render/clock.h"
#include "render/dcsurface.h"
#include "render/decorator.h"
#include "render/statusactor.h"
#include "render/tween.h"
#include "render/wxstage.h"
#include "scenefixtures.h"
#include "testenv.h"

namespace windowstagetest {

using quelb::ActorPtr;
using quelb::Colour;
using quelb::Placement;

namespace {

// Remembers the rectangles it is asked to refresh and paints its stage.
class StageWindow : public wxWindow {
public:
    explicit StageWindow(wxWindow* parent) : wxWindow(parent, wxID_ANY)
    {
        // Tells wxWidgets that the paint handler draws the whole background, so it is not erased
        // first.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &StageWindow::onPaint, this);
    }
    // Records only calls that name a rectangle, then passes all of them on so that painting still
    // happens. A refresh of the whole window leaves no entry in the list.
    void Refresh(bool erase = true, const wxRect* rect = nullptr) override
    {
        if (rect)
            refreshed.push_back(*rect);
        wxWindow::Refresh(erase, rect);
    }
    void onPaint(wxPaintEvent&)
    {
        // Created even when there is no stage to draw, because wxWidgets requires a paint handler
        // to make one.
        wxPaintDC dc(this);
        if (stage)
            quelb::paintStage(*stage, *this, dc);
        ++paints;
    }

    boost::shared_ptr<quelb::wxQuelbStage> stage;
    std::vector<wxRect> refreshed;
    int paints = 0;
};

class Stepper : public quelb::Tween {
public:
    explicit Stepper(int* steps) : Tween(30, 0), steps_(steps) {}
    void begin() override {}
    void step(double) override { ++*steps_; }

private:
    int* steps_;
};

// Owns the stage together with the window: both hold a shared pointer, so the stage dies only when
// both have let go. The window is a child of the frame and is deleted with it, unless a test has
// destroyed it earlier.
struct WindowStageTest : ::testing::Test {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "stage");
    StageWindow* window = new StageWindow(frame);
    boost::shared_ptr<quelb::wxQuelbStage> stage =
        boost::make_shared<quelb::wxQuelbStage>(Colour(1, 1, 1));
    wxWeakRef<StageWindow> alive{window};  // a test may destroy the window

    WindowStageTest()
    {
        frame->SetClientSize(200, 100);
        frame->Show();
        window->SetSize(0, 0, 200, 100);
        window->stage = stage;
        stage->setWindow(window);
        // Lets the events from showing and sizing be handled before a test starts counting.
        settle();
    }
    ~WindowStageTest() override
    {
        // The weak reference is null once the window has been destroyed, and the plain pointer
        // must not be used then. Both owners release the stage before events are pumped below, so
        // no timer tick can reach a tween whose counter was a local of the finished test.
        if (alive)
            alive->stage.reset();
        stage.reset();
        // A frame is not deleted at once but when the event loop next gets to it, hence the settle
        // that follows.
        frame->Destroy();
        settle();
    }
    static void settle()
    {
        // Handling one batch of events can queue another, so several rounds are run.
        for (int i = 0; i < 5; ++i)
            wxTheApp->Yield(true);
    }
    // Renders into a one-pixel image for its effect on the stage. The pixels themselves are thrown
    // away.
    void registerAll()
    {
        quelb::image::Surface s(CAIRO_FORMAT_RGB24, 1, 1);
        stage->render(s, {});
    }
    // The event is handled before ProcessWindowEvent returns, so tests can check the outcome at
    // once without pumping the event loop.
    void send(wxEventType type, int x, int y)
    {
        wxMouseEvent event(type);
        event.SetEventObject(window);
        event.m_x = x;
        event.m_y = y;
        window->ProcessWindowEvent(event);
    }
};

}  // namespace

TEST_F(WindowStageTest, MeasuresItselfByTheClientArea)
{
    EXPECT_EQ(stage->width(), 200.0);
    EXPECT_EQ(stage->height(), 100.0);
}

TEST_F(WindowStageTest, InvalidationRefreshesTheWidenedDeviceRectangle)
{
    window->refreshed.clear();
    stage->invalidate(10.2, 5.5, 20, 10);
    ASSERT_EQ(window->refreshed.size(), 1u);
    // The area runs from 10.2 to 30.2 and from 5.5 to 15.5. Rounded outwards that is 10 to 31 and
    // 5 to 16; one more pixel on each side gives 9 to 32 and 4 to 17, hence sizes of 23 and 13.
    EXPECT_EQ(window->refreshed[0], wxRect(9, 4, 23, 13));
    EXPECT_EQ(stage->refreshCount(), 1);

    stage->setScale(2, 2);
    stage->setOriginX(100);
    stage->invalidate(105, 5, 10, 10);
    // With the origin at 100 and a scale of 2, x = 105 lands at device 10 and the 10 units become
    // 20 pixels. The span from 10 to 30 is widened to 9 to 31, in both directions.
    EXPECT_EQ(window->refreshed.back(), wxRect(9, 9, 22, 22));
}

TEST_F(WindowStageTest, AreasOutsideTheWindowAreDropped)
{
    struct Area {
        double x, y, w, h;
    };
    // Entirely left, above, right and below (the one-pixel widening
    // included).
    for (const Area& a :
         {Area{-20, 10, 19, 5}, Area{10, -20, 5, 19}, Area{201, 10, 5, 5}, Area{10, 101, 5, 5}}) {
        // Each area misses by the narrowest margin: -20 + 19 widened by one ends at 0, and 201
        // widened by one starts at 200, the first column outside.
        window->refreshed.clear();
        stage->invalidate(a.x, a.y, a.w, a.h);
        EXPECT_TRUE(window->refreshed.empty()) << a.x << "," << a.y;
    }
    EXPECT_EQ(stage->refreshCount(), 0);
}

TEST_F(WindowStageTest, TheFirstRefreshAfterARenderAlsoRedrawsTheStatistics)
{
    stage->showStatus();
    registerAll();
    registerAll();  // the second render measures the overlay's lines
    EXPECT_EQ(stage->refreshCount(), 0);
    window->refreshed.clear();
    stage->invalidate(10, 10, 5, 5);
    // One refresh is for the area and one for the overlay. The next invalidate adds only its own,
    // because no render has come between.
    EXPECT_EQ(stage->refreshCount(), 2);
    ASSERT_EQ(window->refreshed.size(), 2u);
    const auto status = stage->getStatusActor();
    // GetRight names the last column inside the rectangle, so 1 is added to get its outer edge. On
    // the other side the 1 is the widening by one pixel.
    EXPECT_EQ(window->refreshed[1].GetRight() + 1,
              static_cast<int>(std::ceil(status->getX() + status->getWidth())) + 1);
    stage->invalidate(20, 10, 5, 5);
    EXPECT_EQ(stage->refreshCount(), 3);
}

TEST_F(WindowStageTest, MouseEventsReachTheStageAndTheWindow)
{
    // The window's own handler, there before the stage was bound (as a
    // window's event table is), and not skipping.
    stage->setWindow(nullptr);
    int windowPresses = 0;
    window->Bind(wxEVT_MIDDLE_DOWN, [&](wxMouseEvent&) { ++windowPresses; });
    // wxWidgets tries the handler bound last first, so the stage's runs before the window's. The
    // window's press count therefore also shows that the stage lets the event go on.
    stage->setWindow(window);
    std::vector<int> buttons;
    std::vector<double> points;
    stage->onMouseDown.connect([&](const quelb::Stage::Ptr&, double x, double y, int button) {
        buttons.push_back(button);
        points.push_back(x);
        points.push_back(y);
    });
    send(wxEVT_MIDDLE_DOWN, 12, 34);
    EXPECT_EQ(buttons, std::vector<int>{0});
    EXPECT_EQ(points, (std::vector<double>{12, 34}));
    EXPECT_EQ(windowPresses, 1);

    int ups = 0;
    stage->onMouseUp.connect([&](const quelb::Stage::Ptr&, double, double, int) { ++ups; });
    send(wxEVT_RIGHT_UP, 1, 1);
    EXPECT_EQ(ups, 1);
}

TEST_F(WindowStageTest, LeavingTheWindowClearsTheHover)
{
    const ActorPtr a =
        boost::make_shared<scene::Block>(scene::props(stage, 0, 0, 50, 50), Colour(0, 0, 0));
    registerAll();
    send(wxEVT_MOTION, 10, 10);
    EXPECT_TRUE(a->isHovered());
    send(wxEVT_LEAVE_WINDOW, -3, 10);
    EXPECT_FALSE(a->isHovered());
}

TEST_F(WindowStageTest, ResizingTheWindowRelaysOut)
{
    const auto tiers = boost::make_shared<quelb::VBox>(stage);
    stage->add(tiers, Placement{0, 0, 0, 0, 0, 3, 3, 4});
    EXPECT_EQ(tiers->getWidth(), 200.0);
    // The new sizes are read without pumping events, so the layout has to be redone within
    // SetSize.
    window->SetSize(0, 0, 150, 80);
    EXPECT_EQ(tiers->getWidth(), 150.0);
    EXPECT_EQ(tiers->getHeight(), 80.0);
}

TEST_F(WindowStageTest, TweensRunOnTheTimerUntilDone)
{
    int steps = 0;
    stage->addTween(boost::make_shared<Stepper>(&steps));
    EXPECT_TRUE(stage->tweenTimerRunning());
    // Timer events arrive only through Yield. The bound of 400 rounds, about two seconds of
    // sleeping, turns a timer that never finishes into a failure instead of a hang.
    for (int i = 0; i < 400 && stage->tweenCount() > 0; ++i) {
        wxMilliSleep(5);
        wxTheApp->Yield(true);
    }
    EXPECT_EQ(stage->tweenCount(), 0u);
    EXPECT_FALSE(stage->tweenTimerRunning());
    // Real time decides how many ticks fit into the 30 ms, so only a lower bound holds: the step
    // at elapsed 0 and the one that goes past the duration.
    EXPECT_GE(steps, 2);

    // A timer that has stopped must start again for a new tween. This one is still running when
    // the test ends.
    stage->addTween(boost::make_shared<Stepper>(&steps));
    EXPECT_TRUE(stage->tweenTimerRunning());
}

TEST_F(WindowStageTest, TicksReadTheMillisecondClock)
{
    // Each tick reads the clock once; a clock 10 ms further on every read
    // gives the steps of a 10 ms timer whatever the real time does.
    static double fakeNow;
    fakeNow = 5000;
    // The static variable needs no capture, so the lambda can serve as a plain function.
    quelb::setMillisecondClock([] { return fakeNow += 10; });
    class Recording : public quelb::Tween {
    public:
        explicit Recording(std::vector<double>* steps) : Tween(30, 0), steps_(steps) {}
        void begin() override {}
        void step(double elapsed) override { steps_->push_back(elapsed); }

    private:
        std::vector<double>* steps_;
    };
    std::vector<double> steps;
    stage->addTween(boost::make_shared<Recording>(&steps));
    for (int i = 0; i < 400 && stage->tweenCount() > 0; ++i) {
        wxMilliSleep(2);
        wxTheApp->Yield(true);
    }
    // No ASSERT may stand between setting the clock and this line, since its early return would
    // leave the fake clock in place for later tests.
    quelb::setMillisecondClock(nullptr);
    // The step at 30 does not end the tween, because the duration must be exceeded. One more
    // follows at 40.
    EXPECT_EQ(steps, (std::vector<double>{0, 10, 20, 30, 40}));
    EXPECT_FALSE(stage->tweenTimerRunning());
}

TEST_F(WindowStageTest, AStageDroppedInItsOwnTickGoesAfterTheTick)
{
    // The step lets go of every owner of the stage; the stage then dies at
    // the end of the timer's tick, and the timer must outlive that tick.
    class Dropping : public quelb::Tween {
    public:
        // The long duration keeps the tween from ending by itself, so the stage can go only
        // because its owners drop it.
        explicit Dropping(WindowStageTest* test) : Tween(1000, 0), test_(test) {}
        void begin() override {}
        void step(double) override
        {
            // Copied to a local first, because the stage owns this tween and members should not be
            // needed once the stage has been let go.
            WindowStageTest* test = test_;
            if (test->alive)
                test->alive->stage.reset();
            test->stage.reset();
        }

    private:
        WindowStageTest* test_;
    };
    // A weak pointer watches the stage without becoming another owner, which would keep it alive.
    const boost::weak_ptr<quelb::wxQuelbStage> watched = stage;
    stage->addTween(boost::make_shared<Dropping>(this));
    for (int i = 0; i < 400 && !watched.expired(); ++i) {
        wxMilliSleep(5);
        wxTheApp->Yield(true);
    }
    EXPECT_TRUE(watched.expired());
    // Idle time deletes the timer the tick left behind.
    settle();
}

TEST_F(WindowStageTest, PaintsThroughThePaintContext)
{
    const ActorPtr a =
        boost::make_shared<scene::Block>(scene::props(stage, 20, 20, 40, 30), Colour(1, 0, 0));
    window->paints = 0;
    window->Refresh();
    // Update asks for the pending paint at once, and settle catches one that comes later. The
    // window system may add paints of its own, so their count has only a lower bound.
    window->Update();
    settle();
    EXPECT_GE(window->paints, 1);
    EXPECT_EQ(stage->drawTotal(), 1);
    EXPECT_EQ(stage->registeredActorCount(), 1u);
}

TEST_F(WindowStageTest, AStageOutlivingItsWindowIsHarmless)
{
    // The window lets go of the stage before it is destroyed, which leaves the fixture as the only
    // owner.
    window->stage.reset();
    window->Destroy();
    settle();
    // With no window left the stage has no area, and an invalidation is dropped without being
    // counted as a refresh.
    EXPECT_EQ(stage->width(), 0.0);
    stage->invalidate(0, 0, 10, 10);
    EXPECT_EQ(stage->refreshCount(), 0);
}

TEST(DeviceContextSurface, DrawsIntoTheContextAtScreenResolution)
{
    wxBitmap bitmap(60, 40, 24);
    {
        // The inner block ends the surface first and then the context, in reverse order of
        // declaration. The drawing is then finished and the bitmap released from the context
        // before it is converted.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        quelb::window::Surface surface(dc, 60, 40);
        EXPECT_EQ(surface.width(), 60.0);
        EXPECT_EQ(surface.dpiX(), 96.0);
        EXPECT_EQ(surface.dpiY(), 96.0);

        // A scene drawn through the surface, as a window paint would.
        const auto stage = boost::make_shared<quelb::MemoryStage>(Colour(0.9, 0.9, 1));
        stage->setSize(60, 40);
        const ActorPtr a =
            boost::make_shared<scene::Block>(scene::props(stage, 10, 10, 20, 10), Colour(1, 0, 0));
        a->addDecorator(quelb::Bordered(1, Colour(0, 0, 0)));
        stage->renderAll(surface);
    }
    const wxImage image = bitmap.ConvertToImage();
    // The block covers columns 10 to 29 and rows 10 to 19, so (15, 15) is inside it. The border
    // lies just outside, in column 9, and (45, 30) shows the stage's background.
    EXPECT_EQ(image.GetRed(15, 15), 255);
    EXPECT_EQ(image.GetGreen(15, 15), 0);
    EXPECT_EQ(image.GetRed(9, 15), 0);  // the border's left line
    EXPECT_EQ(image.GetBlue(45, 30), 255);

    // wxImage takes ownership of the handler, so it is not deleted here.
    wxImage::AddHandler(new wxPNGHandler);
    image.SaveFile(wxString::FromUTF8(qvtest::artifactDir() + "/window-surface.png"),
                   wxBITMAP_TYPE_PNG);
}

TEST(DeviceContextSurface, ContextsWithoutCairoGetABackBuffer)
{
    // The SVG context embeds bitmaps as PNG data; its default handler would
    // write a side file whose name grows with every run instead.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    const std::string file = qvtest::artifactDir() + "/back-buffer.svg";
    {
        wxSVGFileDC dc(wxString::FromUTF8(file), 40, 30);
        dc.SetBitmapHandler(new wxSVGBitmapEmbedHandler);
        // Declared after the context and so destroyed before it, while the context can still take
        // the picture. The file is read only after both are gone.
        quelb::window::Surface surface(dc, 40, 30);
        cairo_set_source_rgb(surface.context(), 1, 0, 0);
        cairo_paint(surface.context());
    }
    std::ifstream in(file);
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An image element shows that the drawing reached the file as a bitmap and not as vector
    // shapes.
    EXPECT_NE(svg.find("<image"), std::string::npos);
}

}  // namespace windowstagetest
