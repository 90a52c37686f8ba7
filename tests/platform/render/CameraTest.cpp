// CameraTest.cpp -- world-to-screen projections, picking rays and finding the main camera.
#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace cg {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Screen::State();
    Screen::State().width = 1280;
    Screen::State().height = 720;
    scene_ = &world_.CreateActiveScene("Test");
    GameObject& go = scene_->CreateObject("Cam");
    cam_ = &go.AddComponent<Camera>();
  }
  void TearDown() override { Screen::State() = saved_; }

  ScreenState saved_;
  World world_;
  Scene* scene_ = nullptr;
  Camera* cam_ = nullptr;
};

TEST_F(CameraTest, PointsInFrontProjectToPixelsFromTheBottomLeft) {
  Vector3 centre = cam_->WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(centre.x, 640.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 360.0f, 1e-3f);
  EXPECT_NEAR(centre.z, 10.0f, 1e-5f);

  // One unit right and up at 10 units: tan(30 deg) spans half the height.
  const float th = std::tan(30.0f * Mathf::Deg2Rad);
  Vector3 p = cam_->WorldToScreenPoint({1, 1, 10});
  EXPECT_NEAR(p.x, 640.0f + 640.0f * (1.0f / (10 * th * 1280.0f / 720.0f)), 1e-2f);
  EXPECT_NEAR(p.y, 360.0f + 360.0f * (1.0f / (10 * th)), 1e-2f);

  // The top edge of the view at 10 units lies at the top row of pixels.
  EXPECT_NEAR(cam_->WorldToScreenPoint({0, 10 * th, 10}).y, 720.0f, 1e-2f);
}

TEST_F(CameraTest, PointsBehindHaveNegativeDepthAndMirror) {
  Vector3 p = cam_->WorldToScreenPoint({1, 0, -10});
  EXPECT_NEAR(p.z, -10.0f, 1e-5f);
  EXPECT_LT(p.x, 640.0f);  // right of the axis behind the camera lands on the left half
  // On the camera plane the result stays finite.
  Vector3 q = cam_->WorldToScreenPoint({1, 0, 0});
  EXPECT_TRUE(std::isfinite(q.x));
  EXPECT_FLOAT_EQ(q.z, 0.0f);
}

TEST_F(CameraTest, FollowsTheCameraTransform) {
  cam_->transform().SetPosition({5, 2, 0});
  cam_->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // looking along +X
  Vector3 p = cam_->WorldToScreenPoint({15, 2, 0});
  EXPECT_NEAR(p.x, 640.0f, 1e-2f);
  EXPECT_NEAR(p.y, 360.0f, 1e-2f);
  EXPECT_NEAR(p.z, 10.0f, 1e-4f);
  // Nose down 30 degrees: a point 30 degrees below the horizon is at the centre.
  cam_->transform().SetPosition({0, 0, 0});
  cam_->transform().SetRotation(Quaternion::Euler(30, 0, 0));
  Vector3 d = cam_->WorldToScreenPoint({0, -std::tan(30.0f * Mathf::Deg2Rad) * 10, 10});
  EXPECT_NEAR(d.y, 360.0f, 1e-2f);
}

TEST_F(CameraTest, ScreenPointsRoundTrip) {
  cam_->transform().SetPosition({3, 4, 5});
  cam_->transform().SetRotation(Quaternion::Euler(-20, 35, 0));
  cam_->fieldOfView = 45.0f;
  Vector3 world(20, 15, 60);
  Vector3 s = cam_->WorldToScreenPoint(world);
  Vector3 back = cam_->ScreenToWorldPoint(s);
  EXPECT_NEAR(Vector3::Distance(back, world), 0.0f, 1e-2f);
  Ray ray = cam_->ScreenPointToRay(s);
  Vector3 toWorld = (world - ray.origin).normalized();
  EXPECT_NEAR(Vector3::Dot(toWorld, ray.direction), 1.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Distance(ray.origin, cam_->transform().position()), 0.3f, 0.3f);
}

TEST_F(CameraTest, ProjectionMatrixAgreesWithWorldToScreen) {
  cam_->transform().SetPosition({1, 2, 3});
  cam_->transform().SetRotation(Quaternion::Euler(10, -40, 5));
  Vector3 world(-7, 9, 30);
  Matrix4x4 vp = cam_->projectionMatrix() * cam_->worldToCameraMatrix();
  Vector3 ndc = vp.MultiplyPoint(world);
  Vector3 s = cam_->WorldToScreenPoint(world);
  EXPECT_NEAR((ndc.x + 1) * 640.0f, s.x, 0.05f);
  EXPECT_NEAR((ndc.y + 1) * 360.0f, s.y, 0.05f);
  EXPECT_GT(ndc.z, -1.0f);
  EXPECT_LT(ndc.z, 1.0f);
}

TEST_F(CameraTest, MainPrefersTheMarkedCamera) {
  EXPECT_EQ(Camera::main(), cam_);
  GameObject& mainGo = scene_->CreateObject("Eye");
  Camera& named = mainGo.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam_) << "unmarked, the first camera stays the main one";
  named.isMainCamera = true;
  EXPECT_EQ(Camera::main(), &named);
  named.enabled = false;
  EXPECT_EQ(Camera::main(), cam_);
  named.enabled = true;
  mainGo.SetActive(false);
  EXPECT_EQ(Camera::main(), cam_);
  cam_->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace cg
