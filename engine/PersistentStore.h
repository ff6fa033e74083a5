#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A string-keyed store of ints, floats, strings and int arrays that survives restarts.
// Reads come from memory; every write is committed to the database file before it returns, so a process
// killed at any moment loses no write that returned. flush() checkpoints the log into the main file.
// A write the file refuses (disk full, I/O error) changes nothing: the value read stays the committed
// one, the failure is logged and reported to the failure listener, and writesFailing() holds until a
// later write commits (each write tries the file again).
class PersistentStore {
  public:
    using Entry = std::variant<int, float, std::string, std::vector<int>>;

    // Opens (or creates) the store at path. A damaged or unreadable file is moved aside under a name with
    // the given date stamp, the move is logged with both paths, and a fresh store is opened in its place.
    static std::unique_ptr<PersistentStore> open(const std::string& path, const std::string& dateStamp);
    ~PersistentStore();
    PersistentStore(const PersistentStore&) = delete;
    PersistentStore& operator=(const PersistentStore&) = delete;

    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    std::vector<int> getIntArray(const std::string& key) const;
    bool hasKey(const std::string& key) const;
    // The stored value in text form (ints and floats in decimal, arrays comma-separated); nullopt if absent.
    std::optional<std::string> textOf(const std::string& key) const;

    // Each returns whether the change was committed.
    bool setInt(const std::string& key, int value);
    bool setFloat(const std::string& key, float value);
    bool setString(const std::string& key, const std::string& value);
    bool setIntArray(const std::string& key, const std::vector<int>& value);
    bool deleteKey(const std::string& key);
    bool deleteAll();
    void flush();

    // Runs writes as one unit: every set and delete made inside either reaches the file together or none
    // does (a process killed before the commit loses them all, one killed after keeps them all). Reads
    // inside see the new values. When the commit fails, the file and the values in memory go back to what
    // they were before and false is returned (logged). A call inside another joins the outer unit. An
    // exception thrown by writes rolls the unit back and propagates.
    bool transaction(const std::function<void()>& writes);
    bool inTransaction() const { return inTransaction_; }

    // True from a refused write (or a failed commit) until the next committed one.
    bool writesFailing() const { return writesFailing_; }
    // The file's reason for the last refused write; empty while none was refused.
    const std::string& lastWriteError() const { return lastWriteError_; }
    // Called after every refused write with the key (empty for deleteAll and a commit) and the reason.
    using FailureListener = std::function<void(const std::string& key, const std::string& error)>;
    void setFailureListener(FailureListener listener) { failureListener_ = std::move(listener); }

    const std::string& path() const { return path_; }
    // Path the damaged file was moved to when open() found one; empty otherwise.
    const std::string& quarantinedPath() const { return quarantined_; }
    // How many values of the damaged file were read back into the fresh store.
    size_t recoveredCount() const { return recovered_; }
    size_t size() const { return cache_.size(); }

  private:
    PersistentStore() = default;
    bool openFile(std::string& error);
    void closeFile();
    bool write(const std::string& key, const Entry& entry);
    bool committed(bool ok, const std::string& error, const std::string& what, const std::string& key);
    void rememberForRollback(const std::string& key);
    void rollback();

    std::string path_;
    std::string quarantined_;
    size_t recovered_ = 0;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::unordered_map<std::string, Entry> cache_;
    bool inTransaction_ = false;
    // Inside a transaction: the value each touched key had before it (nullopt when it was absent).
    std::unordered_map<std::string, std::optional<Entry>> before_;
    bool clearedInTransaction_ = false;
    std::unordered_map<std::string, Entry> cacheBeforeClear_;
    bool writesFailing_ = false;
    std::string lastWriteError_;
    FailureListener failureListener_;
};

}  // namespace engine
