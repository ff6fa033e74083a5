#pragma once
#include <string>

namespace screens {

// Whether the chapters of a story can be played in this build, checked before anything is charged for
// them, and the notice that tells the player why not.
class StoryAvailability {
  public:
    enum class Reason {
        Available,
        NotDownloaded,   // a downloadable story that is not (or no longer) in the cache of downloads
        StillOpening,    // a downloaded story whose bundle is still being read from the cache
        NotInThisBuild,  // a story whose scene this version of the game does not have
    };

    static inline const std::string notDownloadedTitleKey = "STORY_NOT_DOWNLOADED_TITLE";
    static inline const std::string notDownloadedMessageKey = "STORY_NOT_DOWNLOADED_MESSAGE";
    static inline const std::string stillOpeningTitleKey = "STORY_OPENING_TITLE";
    static inline const std::string stillOpeningMessageKey = "STORY_OPENING_MESSAGE";
    static inline const std::string notInThisBuildTitleKey = "STORY_NOT_IN_BUILD_TITLE";
    static inline const std::string notInThisBuildMessageKey = "STORY_NOT_IN_BUILD_MESSAGE";

    // On the story list, before a story is unlocked or opened: a built-in story needs its scene; a
    // downloadable one must be downloaded and its bundle in the cache.
    static Reason ofStory(int story);
    // On the chapter list, before a move is paid: the story's scene can be loaded now.
    static Reason ofStoryScene(int story);
    // Opens the notice for a reason other than Available (logged with the story).
    static void tell(Reason reason, int story);
};

}  // namespace screens
