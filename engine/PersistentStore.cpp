/*
 * Keeps typed values by key in an SQLite table and mirrors them in memory. open() loads the
 * readable rows into cache_; from then on the getters read only cache_, while a write goes to the
 * table first and reaches cache_ only when its statement succeeds. A file that cannot be opened,
 * checked or loaded is set aside, and rows still readable in it are copied into a fresh store.
 * transaction() groups writes and records earlier values, so that rollback() can restore the cache
 * along with the table. Write results pass through committed(), which tracks and reports failures.
 */
#include "engine/PersistentStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Utf8.h"

namespace engine {
namespace {
// These codes are stored in the type column, so changing one would make existing rows decode as
// another type.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;
constexpr int kTypeIntArray = 3;

std::string encodeArray(const std::vector<int>& values) {
    // Four bytes per element in the machine's own byte order: {1, 2} becomes 8 bytes.
    // decodeArray() must keep the same layout.
    std::string out(values.size() * sizeof(int32_t), '\0');
    for (size_t i = 0; i < values.size(); ++i) {
        int32_t v = values[i];
        std::memcpy(out.data() + i * sizeof(int32_t), &v, sizeof v);
    }
    return out;
}

bool decodeArray(const void* data, int bytes, std::vector<int>& out) {
    // A length that is not a whole number of elements is refused: 10 bytes leave a remainder of 2.
    // Zero bytes give an empty array, and data is then not touched, so it may be null.
    if (bytes < 0 || bytes % static_cast<int>(sizeof(int32_t)) != 0) return false;
    out.resize(static_cast<size_t>(bytes) / sizeof(int32_t));
    for (size_t i = 0; i < out.size(); ++i) {
        int32_t v;
        std::memcpy(&v, static_cast<const char*>(data) + i * sizeof(int32_t), sizeof v);
        out[i] = v;
    }
    return true;
}

using Entry = PersistentStore::Entry;

// The key and value of the current row of a "SELECT key, type, value" statement; false (logged) for a
// row whose value cannot be read. Text from a damaged file or an older version is repaired here, once, so
// that nothing later shows or writes broken bytes.
bool decodeRow(sqlite3_stmt* row, std::string& key, Entry& entry) {
    // The text is fetched before its length, because sqlite3_column_bytes() then counts the bytes
    // of that UTF-8 form. Passing the length also keeps zero bytes inside a key.
    const unsigned char* keyText = sqlite3_column_text(row, 0);
    key.assign(keyText ? reinterpret_cast<const char*>(keyText) : "",
               static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    switch (sqlite3_column_int(row, 1)) {
        case kTypeInt:
            entry = static_cast<int>(sqlite3_column_int64(row, 2));
            return true;
        case kTypeFloat:
            entry = static_cast<float>(sqlite3_column_double(row, 2));
            return true;
        case kTypeString: {
            const unsigned char* text = sqlite3_column_text(row, 2);
            std::string value(text ? reinterpret_cast<const char*>(text) : "",
                              static_cast<size_t>(sqlite3_column_bytes(row, 2)));
            if (!Utf8::isValid(value)) {
                Log::warning("store: the text under key " + Utf8::repaired(key) +
                             " is not valid UTF-8; its broken bytes are replaced");
                value = Utf8::repaired(value);
            }
            entry = std::move(value);
            return true;
        }
        case kTypeIntArray: {
            std::vector<int> values;
            if (!decodeArray(sqlite3_column_blob(row, 2), sqlite3_column_bytes(row, 2), values)) {
                Log::warning("store: ignoring malformed array under key " + key);
                return false;
            }
            entry = std::move(values);
            return true;
        }
        default:
            Log::warning("store: ignoring value of unknown type under key " + key);
            return false;
    }
}

// Every row of a damaged store that can still be read: a scan from the first key and one from the last,
// so that a bad page in the middle loses only the rows on it.
std::map<std::string, Entry> salvage(const std::string& path) {
    std::map<std::string, Entry> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // Each scan ends at the first step that gives no row, whether the table is finished or a
        // page is unreadable. With rows a, b, (bad), d, e the first scan yields a and b, the
        // second e and d. emplace() keeps the first copy of a key seen by both.
        for (const char* sql : {"SELECT key, type, value FROM prefs ORDER BY key ASC",
                                "SELECT key, type, value FROM prefs ORDER BY key DESC"}) {
            sqlite3_stmt* all = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &all, nullptr) != SQLITE_OK) break;
            std::string key;
            Entry entry;
            while (sqlite3_step(all) == SQLITE_ROW)
                if (decodeRow(all, key, entry)) rows.emplace(key, entry);
            sqlite3_finalize(all);
        }
    }
    // SQLite can hand back a handle even when opening fails, so the close does not depend on the
    // result above.
    if (db) sqlite3_close_v2(db);
    return rows;
}

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        // The message is copied into error before its SQLite buffer is freed; sqlite3_free()
        // accepts null.
        error = msg ? msg : sqlite3_errmsg(db);
        sqlite3_free(msg);
        return false;
    }
    return true;
}
}  // namespace

std::unique_ptr<PersistentStore> PersistentStore::open(const std::string& path,
                                                       const std::string& dateStamp) {
    std::unique_ptr<PersistentStore> store(new PersistentStore());
    store->path_ = path;
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::string error;
    // SQLite opens a 0-byte file as a new, empty database, so openFile() does not treat it as
    // damage and the loss has to be reported here.
    if (std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) == 0 && !ec)
        Log::error("store: " + path +
                   " is empty (0 bytes): the progress it held is gone; starting a fresh store");
    if (store->openFile(error)) return store;

    // Releases the handles from the failed attempt before the file is moved, and resets the
    // pointers for the second openFile().
    store->closeFile();
    std::string aside = path + ".damaged-" + dateStamp;
    // A number is added until the name is free, so an earlier damaged copy is not overwritten:
    // "x.damaged-S", then "x.damaged-S-1", then "x.damaged-S-2".
    for (int n = 1; std::filesystem::exists(aside, ec); ++n)
        aside = path + ".damaged-" + dateStamp + "-" + std::to_string(n);
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        Log::error("store: could not move damaged store " + path + " aside: " + ec.message());
        std::filesystem::remove(path, ec);
    }
    // SQLite finds the write-ahead log by the database's file name. Moving it along lets salvage()
    // see commits that exist only in the log, and keeps the fresh store from meeting a log that
    // belongs to another database.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(path + suffix, ignored))
            std::filesystem::rename(path + suffix, aside + suffix, ignored);
    }
    Log::error("store: " + path + " is damaged (" + error + "); moved to " + aside +
               ", starting a fresh store");
    store->quarantined_ = aside;
    // The failed openFile() may have loaded some rows before it stopped.
    store->cache_.clear();
    std::string second;
    // With no usable file even after the move there is nothing to fall back on, so the caller gets
    // an exception instead of a store.
    if (!store->openFile(second)) throw std::runtime_error("store: cannot create " + path + ": " + second);
    // What still reads in the damaged copy goes into the fresh store.
    auto rows = salvage(aside);
    if (!rows.empty()) {
        // The salvaged rows share one commit; if the transaction fails, the recovered count is 0.
        bool written = store->transaction([&] {
            for (auto& [key, entry] : rows) store->write(key, entry);
        });
        store->recovered_ = written ? rows.size() : 0;
    }
    Log::error("store: recovered " + std::to_string(store->recovered_) + " values from the damaged store " +
               aside);
    return store;
}

PersistentStore::~PersistentStore() { closeFile(); }

// Opens the file, checks it, loads the rows and prepares the two write statements, in that order,
// so nothing is read before the check has passed. On false the handles opened so far stay in the
// members for closeFile() to release, and cache_ may be partly filled.
bool PersistentStore::openFile(std::string& error) {
    if (sqlite3_open_v2(path_.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : "cannot open";
        return false;
    }
    // Waits up to 2 seconds for a lock held by another connection before a statement fails as
    // busy.
    sqlite3_busy_timeout(db_, 2000);
    // In WAL mode with NORMAL, commits are appended to the log and not synced one by one: a power
    // cut may lose the latest of them but does not corrupt the database.
    if (!exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", error)) return false;
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    // quick_check gives the single row "ok" for a sound file and descriptions of the problems
    // otherwise, so the first row decides.
    bool healthy = sqlite3_step(check) == SQLITE_ROW &&
                   std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
    if (!healthy) error = "integrity check failed";
    sqlite3_finalize(check);
    if (!healthy) return false;
    // value has no declared type, so SQLite keeps integers, floats, text and blobs as they are
    // bound. The primary key is what lets INSERT OR REPLACE overwrite a key's row.
    if (!exec(db_,
              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
              "value NOT NULL) WITHOUT ROWID;",
              error))
        return false;

    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &all, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    int rc;
    std::string key;
    Entry entry;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW)
        if (decodeRow(all, key, entry)) cache_[key] = std::move(entry);
    sqlite3_finalize(all);
    // Only SQLITE_DONE means the whole table was read; any other code is a read error and fails
    // the open.
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1,
                           &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

// Statements are finalised before the connection they belong to is closed. Null pointers
// afterwards make a second call harmless, as when open() closes a failed attempt and the
// destructor runs later.
void PersistentStore::closeFile() {
    if (upsert_) sqlite3_finalize(upsert_);
    if (remove_) sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PersistentStore::rememberForRollback(const std::string& key) {
    // Only the first change of a key in a transaction is recorded: for 5, then 6, then 7, before_
    // keeps 5. After deleteAll() the full copy already covers every key.
    if (!inTransaction_ || clearedInTransaction_ || before_.count(key)) return;
    auto it = cache_.find(key);
    // nullopt records that the key did not exist, so a rollback erases it again.
    before_[key] = it == cache_.end() ? std::nullopt : std::optional<Entry>(it->second);
}

bool PersistentStore::committed(bool ok, const std::string& error, const std::string& what,
                                const std::string& key) {
    if (ok) {
        // Inside a transaction nothing is committed before the commit itself.
        if (inTransaction_) return true;
        // Logged once, at the first success after a failure, not for each write.
        if (writesFailing_) Log::info("store: writes are committed again (" + what + " " + key + ")");
        writesFailing_ = false;
        return true;
    }
    writesFailing_ = true;
    lastWriteError_ = error;
    Log::error("store: " + what + " " + key + " failed: " + lastWriteError_ +
               "; the stored value is unchanged");
    // Called after the failure state and message are set, so a listener that reads them sees this
    // failure.
    if (failureListener_) failureListener_(key, lastWriteError_);
    return false;
}

bool PersistentStore::write(const std::string& key, const Entry& entry) {
    rememberForRollback(key);
    // A statement that has been stepped must be reset before new values can be bound.
    sqlite3_reset(upsert_);
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's buffer need not outlive the
    // bind.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::string blob;
    switch (entry.index()) {
        // The index follows the order of the alternatives in Entry: int, float, string, int array.
        // Reordering them would break this switch.
        case 0:
            sqlite3_bind_int(upsert_, 2, kTypeInt);
            sqlite3_bind_int64(upsert_, 3, std::get<int>(entry));
            break;
        case 1:
            sqlite3_bind_int(upsert_, 2, kTypeFloat);
            sqlite3_bind_double(upsert_, 3, std::get<float>(entry));
            break;
        case 2: {
            const auto& s = std::get<std::string>(entry);
            sqlite3_bind_int(upsert_, 2, kTypeString);
            sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            break;
        }
        default:
            blob = encodeArray(std::get<std::vector<int>>(entry));
            sqlite3_bind_int(upsert_, 2, kTypeIntArray);
            sqlite3_bind_blob(upsert_, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
    }
    const bool ok = sqlite3_step(upsert_) == SQLITE_DONE;
    // The message is copied now because later calls on the connection may replace it.
    const std::string error = ok ? "" : sqlite3_errmsg(db_);
    sqlite3_reset(upsert_);
    // Drops the copies SQLite made of the key and value, which would otherwise stay until the next
    // write.
    sqlite3_clear_bindings(upsert_);
    // The value read changes only once its row is committed.
    if (ok) cache_[key] = entry;
    return committed(ok, error, "write of key", key);
}

int PersistentStore::getInt(const std::string& key, int defaultValue) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return defaultValue;
    // There is no conversion between types: a key stored as a float gives defaultValue here, even
    // if it holds 3.0. The other typed getters follow the same rule.
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

float PersistentStore::getFloat(const std::string& key, float defaultValue) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string PersistentStore::getString(const std::string& key, const std::string& defaultValue) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return defaultValue;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

std::vector<int> PersistentStore::getIntArray(const std::string& key) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return {};
    if (auto* v = std::get_if<std::vector<int>>(&it->second)) return *v;
    // An absent key, another type and a stored empty array all look the same to the caller;
    // hasKey() tells whether the key exists.
    return {};
}

// Unlike the typed getters, this gives any stored type as text, and nullopt only for an absent
// key.
std::optional<std::string> PersistentStore::textOf(const std::string& key) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::nullopt;
    const Entry& e = it->second;
    if (auto* i = std::get_if<int>(&e)) return std::to_string(*i);
    if (auto* s = std::get_if<std::string>(&e)) return *s;
    if (auto* f = std::get_if<float>(&e)) {
        char buf[64];
        // %g keeps six significant digits, so 0.5 gives "0.5" and 1234567 gives "1.23457e+06".
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(*f));
        return std::string(buf);
    }
    std::string out;
    // The comma goes before every element but the first: {1, 2, 3} gives "1,2,3", and an empty
    // array gives empty text.
    for (int v : std::get<std::vector<int>>(e)) out += (out.empty() ? "" : ",") + std::to_string(v);
    return out;
}

bool PersistentStore::hasKey(const std::string& key) const { return cache_.count(key) > 0; }

bool PersistentStore::setInt(const std::string& key, int value) { return write(key, value); }
bool PersistentStore::setFloat(const std::string& key, float value) { return write(key, value); }
bool PersistentStore::setString(const std::string& key, const std::string& value) {
    return write(key, value);
}
bool PersistentStore::setIntArray(const std::string& key, const std::vector<int>& value) {
    return write(key, value);
}

bool PersistentStore::deleteKey(const std::string& key) {
    rememberForRollback(key);
    sqlite3_reset(remove_);
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // Deleting an absent key also ends in SQLITE_DONE, so it counts as a success.
    const bool ok = sqlite3_step(remove_) == SQLITE_DONE;
    const std::string error = ok ? "" : sqlite3_errmsg(db_);
    sqlite3_reset(remove_);
    sqlite3_clear_bindings(remove_);
    if (ok) cache_.erase(key);
    return committed(ok, error, "delete of key", key);
}

bool PersistentStore::deleteAll() {
    if (inTransaction_ && !clearedInTransaction_) {
        // Everything is restored from one copy: the earlier per-key records are folded into it.
        cacheBeforeClear_ = cache_;
        // Turns the copy back into the state before the transaction. If key a went from 1 to 2
        // earlier in it, cache_ holds 2 and before_ holds 1, so the copy ends with 1; a key first
        // added in the transaction is erased.
        for (auto& [key, value] : before_) {
            if (value)
                cacheBeforeClear_[key] = *value;
            else
                cacheBeforeClear_.erase(key);
        }
        before_.clear();
        clearedInTransaction_ = true;
    }
    std::string error;
    const bool ok = exec(db_, "DELETE FROM prefs;", error);
    if (ok) cache_.clear();
    return committed(ok, error, "delete of every key", "");
}

bool PersistentStore::transaction(const std::function<void()>& writes) {
    // A nested call joins the outer transaction, since SQLite does not nest BEGIN. Its true only
    // means that writes ran; the outermost call commits or rolls back.
    if (inTransaction_) {
        writes();
        return true;
    }
    std::string error;
    // IMMEDIATE takes the write lock at once, so a lock conflict shows up before writes has run
    // and there is nothing to undo.
    if (!exec(db_, "BEGIN IMMEDIATE;", error)) return committed(false, error, "start of a transaction", "");
    inTransaction_ = true;
    try {
        writes();
    } catch (...) {
        // The exception passes on to the caller, but only after the transaction is closed;
        // otherwise later writes would join it.
        rollback();
        throw;
    }
    if (!exec(db_, "COMMIT;", error)) {
        rollback();  // the file and the values in memory go back to what they were before
        return committed(false, error, "commit of a transaction", "");
    }
    // Cleared before committed() is called, which returns early while a transaction is open and
    // would not reset the failure state.
    inTransaction_ = false;
    before_.clear();
    cacheBeforeClear_.clear();
    clearedInTransaction_ = false;
    return committed(true, "", "commit of a transaction", "");
}

void PersistentStore::rollback() {
    std::string error;
    // A failed ROLLBACK is only logged; the values in memory are restored either way.
    if (!exec(db_, "ROLLBACK;", error)) Log::error("store: rollback failed: " + error);
    if (clearedInTransaction_) {
        // After a deleteAll() the whole cache is replaced, which also drops keys written since the
        // clear. Otherwise only the recorded keys are put back.
        cache_ = std::move(cacheBeforeClear_);
    } else {
        for (auto& [key, value] : before_) {
            if (value)
                cache_[key] = *value;
            else
                cache_.erase(key);
        }
    }
    inTransaction_ = false;
    before_.clear();
    cacheBeforeClear_.clear();
    clearedInTransaction_ = false;
}

void PersistentStore::flush() {
    // Inside a transaction the checkpoint waits for the commit; the next flush performs it.
    if (inTransaction_) return;
    std::string error;
    // Copies the commits held in the write-ahead log into the main database file.
    if (!exec(db_, "PRAGMA wal_checkpoint(FULL);", error)) Log::error("store: flush failed: " + error);
}

}  // namespace engine
