#pragma once
#include "content/BGDownloadHelper.h"
#include "engine/files/Files.h"
#include "state/Prefs.h"

namespace testing_support {

// What a story of 6 to 11 has once its background pack is installed (its status and the unpacked folder):
// such a story counts as downloaded only then.
inline void markPackInstalled(int story) {
    state::Prefs::setInt(content::BGDownloadHelper::packStatusKey(story),
                         content::BGDownloadHelper::IS_DOWNLOADED);
    engine::Files::createDirectory(content::BGDownloadHelper::backgroundFolder());
}

}  // namespace testing_support
