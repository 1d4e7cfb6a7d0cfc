// The rear view and the sensors' panel in the real City: the picture shows only
// while the car reverses (not from the top-down camera), and neither it nor the
// sensors' panel covers a control or a panel of the drive, at three screen sizes.
#include <string>
#include <vector>

#include "driving/parking_sensors.h"
#include "driving/rear_view.h"
#include "platform/input/input.h"
#include "platform/render/components/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "support/game_harness.h"

using namespace Platform;

namespace {

class RearViewInTheCity : public TestSupport::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        PlayerPrefs::SetString("CurrentScene", "Levels");
        PlayerPrefs::SetInt("LevelID", 1);
        Open("City");
        Frames(3);
        view = Find("RearCamera")->GetComponent<RearView>();
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override {
        Input::ResetInjectedAxes();
        Input::Reset();
        Canvas::SetScreenSize(1280, 720);
        GameHarness::TearDown();
    }
    static void Tap(const char* key) {
        Input::InjectKey(key, true);
        Frames(1);
        Input::InjectKey(key, false);
        Frames(1);
    }
    RearView* view = nullptr;
};

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// From the overlay's rects (origin top left) to the layout's (origin bottom left).
UiRect BottomUp(const UiRect& r, int screenHeight) {
    return {r.x, static_cast<float>(screenHeight) - r.y - r.height, r.width, r.height};
}

}  // namespace

TEST_F(RearViewInTheCity, ShowsWhileReversingAndNotFromAbove) {
    Camera* camera = Find("RearCamera")->GetComponent<Camera>();
    EXPECT_FALSE(view->Showing());
    EXPECT_FALSE(camera->enabled());
    Tap("r");
    EXPECT_TRUE(view->Showing()) << "reverse gear chosen";
    EXPECT_TRUE(camera->enabled());
    // On the tail, looking back and down.
    const Transform& car = Scene().FindWithTag("Player").front()->GetTransform();
    const Vec3 eye = car.InverseTransformPoint(camera->transform().Position());
    EXPECT_LT(eye.z, -1.5f);
    EXPECT_LT(glm::dot(camera->transform().Forward(), car.Forward()), -0.7f);
    EXPECT_LT(camera->transform().Forward().y, -0.3f);
    Tap("escape");  // the pause window: the picture stands aside while a window is open
    EXPECT_TRUE(Find("PauseWindow/Window")->activeInHierarchy());
    EXPECT_FALSE(view->Showing());
    Tap("escape");
    EXPECT_FALSE(Find("PauseWindow/Window")->activeInHierarchy());
    EXPECT_TRUE(view->Showing());
    Tap("c");  // the top-down camera sees round the car already
    EXPECT_FALSE(view->Showing());
    Tap("c");
    Tap("c");  // back to the follow camera
    EXPECT_TRUE(view->Showing());
    Tap("r");
    EXPECT_FALSE(view->Showing()) << "forward again";
    EXPECT_FALSE(camera->enabled());
}

TEST_F(RearViewInTheCity, TheGuideLinesBendWithTheSteering) {
    // 3 m back with the wheels straight, and turned each way: the ends part to either side.
    const auto end = [](float steer, float side) { return RearView::GuidePoint(3, side, steer, 0.9f, -2.2f, -1.3f, 2.6f); };
    EXPECT_NEAR(end(0, 1).x, 0.9f, 1e-4f);
    EXPECT_NEAR(end(0, 1).z, -5.2f, 1e-4f);
    EXPECT_GT(end(30, 1).x, 1.5f) << "wheels turned right: backing, the tail goes right";
    EXPECT_GT(end(30, -1).x, 0.2f);
    EXPECT_LT(end(-30, -1).x, -1.5f);
    EXPECT_NEAR(end(30, 1).x, -end(-30, -1).x, 1e-4f);
}

TEST_F(RearViewInTheCity, NeitherThePictureNorTheSensorsPanelCoversAControl) {
    Tap("r");
    ASSERT_TRUE(view->Showing());
    struct Size {
        int w, h;
    };
    for (const Size s : {Size{1280, 720}, Size{2560, 1440}, Size{1024, 768}}) {
        Canvas::SetScreenSize(s.w, s.h);
        Frames(1);
        const UiRect picture = BottomUp(view->Frame(s.w, s.h), s.h);
        const UiRect panel = BottomUp(ParkingSensors::PanelRect(s.w, s.h), s.h);
        EXPECT_GE(picture.x, 0);
        EXPECT_LE(picture.x + picture.width, static_cast<float>(s.w));
        int checked = 0;
        for (Graphic* g : Scene().FindObjectsOfType<Graphic>()) {
            if (!g->IsActiveAndEnabled() || g->color.a <= 0.01f) continue;
            const UiRect r = g->ScreenRect();
            if (r.width * r.height > 0.5f * static_cast<float>(s.w * s.h)) continue;  // full-screen fades
            ++checked;
            const std::string what = g->gameObject().Path() + " at " + std::to_string(s.w) + "x" + std::to_string(s.h);
            EXPECT_FALSE(Overlap(picture, r)) << "the rear view covers " << what;
            EXPECT_FALSE(Overlap(panel, r)) << "the sensors' panel covers " << what;
        }
        EXPECT_GT(checked, 10) << "the drive's controls and panels";
    }
}
