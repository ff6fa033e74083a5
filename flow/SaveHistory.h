#pragma once
#include <string>
#include <vector>

#include "flow/SavePointData.h"

namespace flow {

// The save points passed so far, newest last, and the ones rewound past (newest rewound last). Stored as
// versioned JSON.
class SaveHistory {
  public:
    static constexpr int kVersion = 1;
    static constexpr const char* kFormat = "starling-save-history";
    // The oldest entries are dropped beyond this many save points.
    static constexpr size_t kMaxSavePoints = 200;

    const std::vector<SavePointData>& savePoints() const { return savePoints_; }
    const std::vector<SavePointData>& rewoundSavePoints() const { return rewound_; }
    int numSavePoints() const { return static_cast<int>(savePoints_.size()); }
    int numRewoundSavePoints() const { return static_cast<int>(rewound_.size()); }
    const SavePointData* latest() const { return savePoints_.empty() ? nullptr : &savePoints_.back(); }

    // Adds a save point; the rewound ones are dropped (a new branch of the story begins).
    void add(SavePointData point);
    // Moves the newest save point to the rewound ones.
    void rewind();
    // Moves the newest rewound save point back.
    void fastForward();
    void clearRewound() { rewound_.clear(); }
    void clear();

    std::string toJson() const;
    // False with the reason when the text is not a save history of this game in a known version.
    static bool fromJson(const std::string& text, SaveHistory& out, std::string& error);

  private:
    std::vector<SavePointData> savePoints_;
    std::vector<SavePointData> rewound_;
};

}  // namespace flow
