#pragma once
#include <memory>
#include <string>
#include "engine/TypeRegistry.h"

#include "engine/Component.h"

namespace engine {
class Animator;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace story {

// Draws what a stage figure's animator plays: on the figure's face piece the drawing "Face_" + the state
// of the animator's face layer (spaces left out), on its mouth piece "Mouth_" + the mouth layer's state
// without its "Mouth" prefix. A speaking mouth moves, opening and closing, only while the figure's line
// is being written; otherwise it rests closed ("Mouth_None"). When the figure's line has been written,
// a speaking mouth state goes back to the mouth of the face ("Mouth" + the face state, as "MouthHappiness"
// after "Happiness", where the controller has it) or else to "MouthNone". An animation without a drawing
// shows the idle drawing, with one log line per name.
class StageFigure : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<StageFigure>& t);
    engine::SpriteRenderer* face = nullptr;
    engine::SpriteRenderer* mouth = nullptr;
    std::string faceLayer = "Face";
    std::string mouthLayer = "Mouth";

    static constexpr float kMouthFlap = 0.12f;  // seconds per open or closed mouth frame
    static inline const std::string idleFace = "Face_Idle1";
    static inline const std::string restingMouth = "Mouth_None";
    static inline const std::string closedMouthState = "MouthNone";

    void onEnable() override;
    void update() override;

    // The animations now played ("" without an animator or layer).
    std::string faceAnimation() const;
    std::string mouthAnimation() const;
    // The drawings on the pieces now.
    const std::string& faceDrawing() const { return faceDrawing_; }
    const std::string& mouthDrawing() const { return mouthDrawing_; }
    // Whether the figure is the speaker of the line being written.
    bool isTalking() const;

    // Whether the figure's body piece (its child "Body", or the heroine's "Dress") has a picture to draw;
    // true for a figure without one. While it has none, the face and mouth pieces show nothing.
    bool hasBody() const;

    // Draws the current state at once (called each frame).
    void refresh();
    // The figure's line has been written: a speaking mouth closes.
    void lineEnded();
    // Tells the speaker's figure when the speech dialog has written its line.
    static void installLineRule();

  private:
    engine::Animator* animator() const;
    engine::SpriteRenderer* bodyPiece() const;
    void show(engine::SpriteRenderer* piece, const std::string& drawing, const std::string& fallback,
              std::string& shown);

    std::string faceDrawing_;
    std::string mouthDrawing_;
    float flapTime_ = 0;
    bool wasTalking_ = false;
};

}  // namespace story
