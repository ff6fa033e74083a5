#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "tween/Args.h"
#include "tween/Ease.h"
#include "tween/LoopType.h"

namespace tween {

// The tweens running on one object. The facility (Tween.h) adds this component to a tween's target the
// first time it needs it; the tweens advance in its update, so they pause while the object is inactive
// and die with it: once the object is destroyed, nothing of them runs again.
class Tweener : public engine::Component {
  public:
    enum class Kind { move, moveAnchored, scale, value };

    // A callback that runs only while its guard object lives (no guard: always).
    struct Guard {
        engine::GameObject* object = nullptr;
        std::weak_ptr<const int> alive;
        bool allows() const;
    };

    // A validated tween, as Tween.cpp builds it from the arguments.
    struct Spec {
        Kind kind = Kind::move;
        std::string name;
        std::string where;  // "tween moveTo on Canvas/Arrow", for log lines
        float time = 1;
        float delay = 0;
        EaseType ease = EaseType::easeOutExpo;
        LoopType loop = LoopType::none;
        bool ignoreTimeScale = false;
        bool isLocal = false;
        bool axes[3] = {true, true, true};  // the axes a move or scale writes
        engine::Vec3 to;                    // destination of a move or scale
        float fromValue = 0, toValue = 0;   // value tweens
        Callback onComplete;
        Guard completeGuard;
        std::string completeOperation;  // an operation called by name on the guard object's components
        std::vector<std::string> completeParams;
        UpdateCallback onUpdate;
        Guard updateGuard;
    };

    // The object's tweener, added when it has none; nullptr for a missing object or one being destroyed.
    static Tweener* of(engine::GameObject* object);
    // A token that expires when this component (and so its object) is gone.
    std::weak_ptr<const int> lifeToken() const { return alive_; }

    void add(Spec spec);
    // Stops every tween (or those of the given name); stopped tweens call nothing. Returns how many stopped.
    int stop();
    int stop(const std::string& name);
    // Tweens running or waiting for their delay.
    int count() const;
    int count(const std::string& name) const;

    void update() override;

  private:
    struct Running {
        Spec spec;
        bool started = false;
        bool backwards = false;
        bool over = false;  // stopped or finished; removed after the pass
        float delayLeft = 0;
        float elapsed = 0;
        engine::Vec3 from;
    };
    void step(Running& r);
    bool begin(Running& r);
    void apply(Running& r, float legFraction);
    void complete(Running& r);
    void prune();

    std::vector<std::unique_ptr<Running>> tweens_;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
    bool updating_ = false;
};

}  // namespace tween
