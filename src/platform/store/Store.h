#pragma once

#include <string>

namespace kv {

// The player's progress: integer, float and text values by key. Reads of an absent key, or of a
// key written with another kind, give the caller's default. Writes are visible to every later
// read at once; when they reach the disk is up to the implementation (see docs/ARCHITECTURE.md).
class Store {
public:
    virtual ~Store() = default;

    virtual int getInt(const std::string& key, int def = 0) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual float getFloat(const std::string& key, float def = 0.0f) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual std::string getString(const std::string& key, const std::string& def = "") = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    // True for a value of any kind.
    virtual bool hasKey(const std::string& key) = 0;
    virtual void deleteAll() = 0;
    // Returns once everything written so far survives a power loss.
    virtual void save() = 0;

    // Engine-facing: the frame loop commits once at the end of each frame; the app closes.
    virtual void commitFrame() = 0;
    virtual void close() = 0;
    // Writes that have not reached the disk because writing failed (after close(): that will
    // never reach it).
    virtual std::size_t unsavedWrites() const { return 0; }
    // Why writes are not reaching the disk ("<file>: <reason>"); empty while they are.
    virtual std::string writeProblem() const { return {}; }
};

} // namespace kv
