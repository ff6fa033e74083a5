#pragma once
#include "engine/SessionValues.h"

namespace avatar {

// What the heroine's choice and naming need of the chapter selection screen's controller
// (LevelSelectionScript): switching to the name panel and starting the chapter once the name is saved.
// The controller derives from this and publishes itself in levelselection while its screen runs, so the
// avatar code reaches it without depending on the screens.
class ChapterListLink {
  public:
    virtual ~ChapterListLink() = default;

    // Hides the heroine choice (stories 1 to 11) or the look customization (stories 12 to 14) and shows
    // the name panel.
    virtual void showCharacterNamePanel() = 0;
    // Pays the chapter's move if needed and starts the chapter.
    virtual void loadNextLevel() = 0;

    struct Session {
        // The live chapter selection screen; nullptr while none runs.
        ChapterListLink* levelselection = nullptr;
    };
    static engine::SessionValues<Session> session;
    static inline ChapterListLink*& levelselection = session.levelselection;
};

inline engine::SessionValues<ChapterListLink::Session> ChapterListLink::session;

}  // namespace avatar
