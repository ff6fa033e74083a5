#pragma once
#include <string>

#include "flow/Character.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace avatar {

// A character record of a story scene that other flowcharts can borrow: proxies (ProxyCharacter) whose
// ProxiedIdentifier names this record's Identifier show this record's name, colour, sound, portraits and
// dialog box. Whichever of the two is enabled later makes the link.
class StoredCharacter : public flow::Character {
  public:
    static void describe(engine::TypeBuilder<StoredCharacter>& t);
    std::string Identifier;
    std::string Identifier2;

    ~StoredCharacter() override;
    void onEnable() override;
    void onDestroy() override;

  protected:
    // Registers with the flowchart package and hands itself to the waiting proxies.
    void registerStored();
};

}  // namespace avatar
