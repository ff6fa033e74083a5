/*
 * Keeps purchases and a serial counter in memory and mirrors them to a JSON file that is rewritten
 * whole on each save. add, settle and remove change the entries first, then call save, and undo
 * the change when the write fails, so a false result leaves the entries as they were. With an
 * empty path the ledger lives in memory only, and save succeeds without writing.
 */
#include "platform/BillingLedger.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/files/Files.h"

namespace platform {

using engine::Files;
using engine::Log;

BillingLedger::BillingLedger(std::string path) : path_(std::move(path)) {}

bool BillingLedger::load() {
    entries_.clear();
    nextSerial_ = 1;
    // A file that does not exist yet counts as an empty ledger, not as a failure.
    if (path_.empty() || !Files::fileExists(path_)) return true;
    std::string text, error;
    bool ok = Files::readAll(path_, text, error);
    if (ok) {
        try {
            auto doc = nlohmann::json::parse(text);
            nextSerial_ = doc.at("nextSerial").get<long long>();
            for (auto& e : doc.at("purchases")) {
                Entry entry;
                entry.purchase.productId = e.at("productId").get<std::string>();
                entry.purchase.token = e.at("token").get<std::string>();
                // An entry without "pending" loads as settled.
                entry.pending = e.value("pending", false);
                // Throwing sends unusable values down the same path as malformed JSON.
                if (entry.purchase.productId.empty() || entry.purchase.token.empty())
                    throw std::runtime_error("a purchase without product or token");
                entries_.push_back(entry);
            }
            if (nextSerial_ < 1) throw std::runtime_error("bad serial");
            return true;
        } catch (const std::exception& e) {
            error = e.what();
            // Entries read before the error are dropped too, so a damaged file is not loaded in
            // part.
            entries_.clear();
            nextSerial_ = 1;
        }
    }
    std::string moveError;
    const std::string aside = path_ + ".damaged";
    // Moved aside because the next save writes to path_ and would replace the unreadable content.
    Files::move(path_, aside, moveError);
    Log::error("billing: the purchase ledger " + path_ + " cannot be read (" + error + "); kept as " + aside +
               ", starting with no unconsumed purchases");
    return false;
}

// Returns a copy of the first match, so changing it does not change the ledger.
std::optional<BillingLedger::Entry> BillingLedger::find(const std::string& token) const {
    for (auto& e : entries_)
        if (e.purchase.token == token) return e;
    return std::nullopt;
}

std::optional<BillingLedger::Entry> BillingLedger::findProduct(const std::string& productId) const {
    for (auto& e : entries_)
        if (e.purchase.productId == productId) return e;
    return std::nullopt;
}

// With nextSerial_ at 7 this returns "local-purchase-7" and leaves 8, which reaches the file with
// the next save.
std::string BillingLedger::newToken() { return "local-purchase-" + std::to_string(nextSerial_++); }

bool BillingLedger::add(const BillingPurchase& purchase, bool pending) {
    entries_.push_back({purchase, pending});
    if (save()) return true;
    entries_.pop_back();
    return false;
}

// An unknown or already settled token also gives false, and nothing is written.
bool BillingLedger::settle(const std::string& token) {
    for (auto& e : entries_)
        if (e.purchase.token == token && e.pending) {
            e.pending = false;
            if (save()) return true;
            e.pending = true;
            return false;
        }
    return false;
}

bool BillingLedger::remove(const std::string& token) {
    // A full copy, since several entries may share the token and a failed save must restore them
    // in their old order.
    auto before = entries_;
    std::erase_if(entries_, [&](const Entry& e) { return e.purchase.token == token; });
    if (entries_.size() == before.size()) return false;
    if (save()) return true;
    entries_ = before;
    return false;
}

bool BillingLedger::save() {
    if (path_.empty()) return true;
    nlohmann::json doc;
    doc["nextSerial"] = nextSerial_;
    doc["purchases"] = nlohmann::json::array();
    for (auto& e : entries_)
        doc["purchases"].push_back(
            {{"productId", e.purchase.productId}, {"token", e.purchase.token}, {"pending", e.pending}});
    std::string error;
    if (Files::writeAll(path_, doc.dump(2) + "\n", error)) return true;
    Log::error("billing: the purchase ledger " + path_ + " cannot be written: " + error);
    return false;
}

}  // namespace platform
