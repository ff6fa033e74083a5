#pragma once
#include <functional>
#include <set>
#include <string>

namespace platform {

// The platform's runtime permissions ("android.permission.ACCESS_COARSE_LOCATION").
class PermissionService {
  public:
    virtual ~PermissionService() = default;
    virtual bool isGranted(const std::string& permission) const = 0;
    // Asks the player; the answer arrives on a later frame.
    virtual void request(const std::string& permission, std::function<void(bool granted)> done) = 0;
};

// Local permissions: a set of granted ones; a request is granted unless refuseRequests is set.
class LocalPermissionService : public PermissionService {
  public:
    std::set<std::string> granted;
    bool refuseRequests = false;
    ~LocalPermissionService() override;
    bool isGranted(const std::string& permission) const override { return granted.count(permission) > 0; }
    void request(const std::string& permission, std::function<void(bool granted)> done) override;
};

}  // namespace platform
