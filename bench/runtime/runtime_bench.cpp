// The runtime's cost per frame with a scene the size of a busy level:
// 10,000 objects in small trees, 1,000 behaviours that touch their transform
// every frame, and 500 tweens that never end (loop and ping-pong). Prints
// the median nanoseconds per frame for the scene built up step by step, and
// for the tween pass on its own. Target: the whole scene within 1.67 ms a
// frame (README.md).
//
//   build/release/bench/runtime/bench_runtime [frames]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/core/runtime_host.h"
#include "engine/tween/tween_system.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRoots = 1000;  // each: 3 children, each with 2 children
constexpr int kBehaviours = 1000;
constexpr int kTweens = 500;

class Spinner : public Behaviour {
 public:
  void Update() override {
    Transform& t = GetTransform();
    t.SetLocalEulerAngles(t.LocalEulerAngles() + Vec3{0, 0.5f, 0});
  }
};

std::vector<Object*> BuildObjects(RuntimeHost& rt) {
  std::vector<Object*> all;
  all.reserve(static_cast<size_t>(kRoots) * 10);
  for (int r = 0; r < kRoots; ++r) {
    Object* root = rt.CreateObject("root");
    const int column = r % 40, row = r / 40;
    root->GetTransform().SetLocalPosition({static_cast<float>(column), 0, static_cast<float>(row)});
    all.push_back(root);
    for (int c = 0; c < 3; ++c) {
      Object* child = rt.CreateObject("child", root);
      child->GetTransform().SetLocalPosition({0, 1.0f + static_cast<float>(c), 0});
      all.push_back(child);
      for (int g = 0; g < 2; ++g) {
        Object* leaf = rt.CreateObject("leaf", child);
        leaf->GetTransform().SetLocalPosition({0.5f * static_cast<float>(g), 0, 0});
        all.push_back(leaf);
      }
    }
  }
  return all;
}

void AddBehaviours(const std::vector<Object*>& objects) {
  // Every fifth object, so behaviours sit at every depth of the trees.
  for (int i = 0; i < kBehaviours; ++i)
    objects[static_cast<size_t>(i) * 5]->AddComponent<Spinner>();
}

void StartTweens(const std::vector<Object*>& objects, float* sink) {
  auto addUp = [sink](float v) { *sink += v; };
  for (int i = 0; i < kTweens; ++i) {
    Object* o = objects[static_cast<size_t>(i) * 5 + 2];  // not the spinners
    TweenOptions opt{.time = 0.5f + 0.01f * static_cast<float>(i % 50),
                     .ease = Ease::InOutSine,
                     .loop = i % 2 ? LoopMode::PingPong : LoopMode::Loop};
    switch (i % 5) {
      case 0:  // world, through the parents
        Tween::MoveTo(o, {.y = 3}, opt);
        break;
      case 1:
        opt.isLocal = true;
        Tween::MoveTo(o, Vec3{1, 2, 3}, opt);
        break;
      case 2:
        Tween::ScaleTo(o, {.x = 0.5f, .y = 1.5f}, opt);
        break;
      case 3:
        Tween::RotateTo(o, {.z = 45}, opt);
        break;
      case 4:
        Tween::Value(o, 0, 1, addUp, opt);
        break;
    }
  }
}

double MedianNs(int frames, const std::function<void()>& frame) {
  for (int i = 0; i < 60; ++i) frame();  // warm caches and lazy work
  std::vector<double> ns;
  ns.reserve(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    frame();
    auto t1 = std::chrono::steady_clock::now();
    ns.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
  }
  std::nth_element(ns.begin(), ns.begin() + frames / 2, ns.end());
  return ns[static_cast<size_t>(frames / 2)];
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
  RuntimeHost rt;
  TweenSystem tweens(rt);
  float sink = 0;
  std::vector<Object*> objects = BuildObjects(rt);
  auto frame = [&] { rt.Frame(kFrame); };

  std::printf("runtime frame, median of %d frames\n", frames);
  std::printf("  %zu objects                          %10.0f ns\n", rt.ObjectCount(),
              MedianNs(frames, frame));
  AddBehaviours(objects);
  std::printf("  + %d behaviours                    %10.0f ns\n", kBehaviours,
              MedianNs(frames, frame));
  StartTweens(objects, &sink);
  const double whole = MedianNs(frames, frame);
  std::printf("  + %zu running tweens                 %10.0f ns\n", tweens.RunningCount(), whole);
  std::printf("tween pass alone, %zu tweens           %10.0f ns\n", tweens.RunningCount(),
              MedianNs(frames, [&] { tweens.PostUpdate(kFrame); }));
  // A tenth of a 60 Hz frame for the whole scene (see README.md).
  const bool met = whole <= 1.67e6;
  std::printf("target: the whole scene's frame within 1.67 ms: %s\n", met ? "met" : "missed");
  if (sink < 0) std::printf("\n");  // keeps the value callbacks' work alive
  return met ? 0 : 1;
}
