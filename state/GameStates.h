#pragma once

namespace state {

// The screen the game is in. Only some values are ever set; the rest exist for completeness of the
// stored numbering.
enum class GameStates : int {
    INTRO = 0,
    CHAPTER_SELECT = 1,  // the list of stories ("ChapterSelectionScreen")
    LEVEL_SELECT = 2,    // the chapter list of one story ("LevelSelectionScreen")
    STORE = 3,
    STORY_MODE = 4,
    HIDDEN_OBJECT_MODE = 5,
    GAME_PAUSE = 6,
    GAME_END = 7,
    GAME_STATE_NONE = 8,
};

}  // namespace state
