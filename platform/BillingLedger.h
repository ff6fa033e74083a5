#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/BillingService.h"

namespace platform {

// The local billing service's record of purchases that are paid (or waiting for payment) and not yet
// consumed, kept in a file of the app's data folder. Every change is written at once, atomically, so a
// kill at any moment leaves either the old or the new record and never loses a paid purchase.
class BillingLedger {
  public:
    struct Entry {
        BillingPurchase purchase;
        bool pending = false;
    };

    explicit BillingLedger(std::string path = "");
    // Reads the file; an unreadable or damaged file is kept aside under NAME.damaged (logged) and the
    // ledger starts empty. False when the file was damaged.
    bool load();
    const std::string& path() const { return path_; }

    const std::vector<Entry>& entries() const { return entries_; }
    std::optional<Entry> find(const std::string& token) const;
    std::optional<Entry> findProduct(const std::string& productId) const;

    // A new token, unique within this ledger's file.
    std::string newToken();
    // Each change returns false (logged) when the file could not be written; the change is then undone.
    bool add(const BillingPurchase& purchase, bool pending);
    bool settle(const std::string& token);  // pending -> paid
    bool remove(const std::string& token);  // consumed (or a pending payment that failed)

  private:
    bool save();
    std::string path_;
    std::vector<Entry> entries_;
    long long nextSerial_ = 1;
};

}  // namespace platform
