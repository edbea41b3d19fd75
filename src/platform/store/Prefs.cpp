/*
 * Forwards static calls to one process-wide store pointer. Reads test the pointer themselves,
 * while writes, deleteAll and save go through writable, which hands back the store or reports the
 * first drop. The pointer does not own the store, so the store must stay alive until use replaces
 * it or sets null.
 */
#include "platform/store/Prefs.h"

#include "platform/core/Log.h"

namespace kv {

namespace {
Store* g_store = nullptr;
// A game without a store writes every frame; one line says it, the rest would be noise.
bool g_reportedDrop = false;
} // namespace

void Prefs::use(Store* store) {
    g_store = store;
    g_reportedDrop = false;
}

Store* Prefs::store() {
    return g_store;
}

// An empty key means the operation concerns the whole store, so the message names no key: save
// gives "dropped save now and any further writes", setInt("hp", 1) gives "dropped write of key
// 'hp' and any further writes". Returns null on every drop, logged or not.
Store* Prefs::writable(const char* operation, const std::string& key) {
    if (!g_store && !g_reportedDrop) {
        g_reportedDrop = true;
        std::string what =
            key.empty() ? std::string(operation) : std::string(operation) + " of key '" + key + "'";
        Log::error("Prefs: no store installed; dropped " + what + " and any further writes");
    }
    return g_store;
}

int Prefs::getInt(const std::string& key, int def) {
    return g_store ? g_store->getInt(key, def) : def;
}

void Prefs::setInt(const std::string& key, int value) {
    if (Store* s = writable("write", key))
        s->setInt(key, value);
}

float Prefs::getFloat(const std::string& key, float def) {
    return g_store ? g_store->getFloat(key, def) : def;
}

void Prefs::setFloat(const std::string& key, float value) {
    if (Store* s = writable("write", key))
        s->setFloat(key, value);
}

std::string Prefs::getString(const std::string& key, const std::string& def) {
    return g_store ? g_store->getString(key, def) : def;
}

void Prefs::setString(const std::string& key, const std::string& value) {
    if (Store* s = writable("write", key))
        s->setString(key, value);
}

bool Prefs::hasKey(const std::string& key) {
    // Without a store every key counts as absent, in line with the getters' defaults.
    return g_store && g_store->hasKey(key);
}

void Prefs::deleteAll() {
    if (Store* s = writable("clear all", ""))
        s->deleteAll();
}

void Prefs::save() {
    if (Store* s = writable("save now", ""))
        s->save();
}

} // namespace kv
