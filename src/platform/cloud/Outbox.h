#pragma once

#include "platform/storage/SqliteStore.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mivora::platform::cloud {

// The durable queue between the app and the cloud: "outbox.db" in the data folder, apart from
// the user database. Every record and event is written here first and removed only once the
// server has accepted it, so going offline, failures and restarts lose nothing. What the server
// itself judged wrong moves to a dead-letter table together with its answer; it is kept there
// and queued again once it would go to another place or come from another version of the app.
// Safe to use from the main thread and the cloud worker at once.
class Outbox {
public:
    static constexpr const char* FileName = "outbox.db";

    enum class ItemTypes : int {
        DatabaseUpdate = 1, // Key: the database path ("Results/<push key>"), Body: the value as JSON
        AnalyticsEvent = 2, // Key: the event name, Body: {"name": ..., "params": {...}}
    };

    struct Item {
        std::int64_t Seq = 0; // order of arrival
        ItemTypes Type = ItemTypes::DatabaseUpdate;
        std::string Key;
        std::string Body;
        int Attempts = 0; // sends that got no acceptance, over all runs
    };

    struct DeadLetter {
        Item Original;
        int Status = 0;
        std::string Answer;
    };

    // The file is read at the first statement, or at Open.
    explicit Outbox(const std::string& path);

    // Reads the file now rather than at the first statement, so a wait for a lock falls at the
    // start of the run instead of in the middle of it.
    void Open();

    bool Add(ItemTypes type, const std::string& key, const std::string& body);
    // Up to `limit` items of one type, oldest first.
    std::vector<Item> Oldest(ItemTypes type, std::size_t limit);
    void Remove(const std::vector<Item>& items);
    void CountAttempt(const std::vector<Item>& items);
    void MoveToDeadLetters(const std::vector<Item>& items, int status, const std::string& answer);
    // Puts the dead letters of `type` back in the queue, each in its old place, when they were
    // judged under another `context` (a fingerprint of where they go and of the app's version)
    // than this one; from then on the letters of `type` belong to `context`. The number put back.
    int Revive(ItemTypes type, const std::string& context);

    std::vector<Item> Items();
    std::vector<DeadLetter> DeadLetters();

    // This installation's analytics instance id: 32 lowercase hex digits, made once and kept.
    std::string AppInstanceId();
    // True while changes wait in memory for a file that cannot be written yet.
    bool Unsaved() const { return store.Unsaved(); }

private:
    void ForEach(const std::vector<Item>& items, const char* sql);

    storage::SqliteStore store;
};

} // namespace mivora::platform::cloud
