#pragma once
#include <string>
#include <vector>

#include "avatar/StoredCharacter.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace avatar {

// A character record that mirrors a stored character defined elsewhere: setting Original copies the
// original's name text, name colour, speaking sound, portraits, portrait facing and dialog box.
class ProxyCharacter : public StoredCharacter {
  public:
    static void describe(engine::TypeBuilder<ProxyCharacter>& t);
    std::string ProxiedIdentifier;

    ~ProxyCharacter() override;
    void awake() override;
    void onEnable() override;

    StoredCharacter* Original() const { return original_; }
    void setOriginal(StoredCharacter* original);

    // Every proxy that exists, enabled or not.
    static const std::vector<ProxyCharacter*>& allProxies();
    // A stored character is going away: proxies that mirror it forget it (their copied data stays).
    static void forget(const StoredCharacter* original);

  private:
    void track();
    StoredCharacter* original_ = nullptr;
    bool tracked_ = false;
};

}  // namespace avatar
