/*
 * Checks how the data folder is chosen and that asking for its path creates it. Environment
 * variables and the folder override are state of the whole process, so each test puts them back to
 * keep later ones unaffected.
 */
#include "platform/core/DataFolder.h"
#include "platform/store/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace kv {
namespace {

// Sets an environment variable for the object's life and puts back what was there.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied because setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        // Null removes the variable, while an empty string sets it to empty; the cases below need
        // both.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time.
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// A null input means that the source is not given.
struct FolderCase {
    const char* name;
    const char* override_;
    const char* korvessaDir;
    const char* xdgDataHome;
    const char* expected;
};

TEST(DataFolderTest, ResolvesByOverrideThenEnvironmentThenXdgThenHome) {
    const FolderCase cases[] = {
        {"override wins", "/o", "/k", "/x", "/o"},
        {"env dir", nullptr, "/k", "/x", "/k"},
        {"empty env dir is unset", nullptr, "", "/x", "/x/korvessa"},
        {"xdg", nullptr, nullptr, "/x", "/x/korvessa"},
        {"relative xdg is ignored", nullptr, nullptr, "rel", "/h/.local/share/korvessa"},
        {"home", nullptr, nullptr, nullptr, "/h/.local/share/korvessa"},
    };
    // Fixed for all cases, so a result under /h shows that the earlier sources were passed over,
    // as with the relative "rel".
    EnvVar home("HOME", "/h");
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        EnvVar dir("KORVESSA_DATA_DIR", c.korvessaDir);
        EnvVar xdg("XDG_DATA_HOME", c.xdgDataHome);
        // An empty override counts as none: the "env dir" case passes "" here and still gets "/k".
        DataFolder::setOverride(c.override_ ? c.override_ : "");
        EXPECT_EQ(DataFolder::resolve(), std::filesystem::path(c.expected));
    }
    DataFolder::setOverride("");
}

TEST(DataFolderTest, PathCreatesTheFolder) {
    test::TempFolder temp;
    // Neither "a" nor "korvessa" exists yet, so both levels have to be created.
    const auto folder = temp.path() / "a" / "korvessa";
    DataFolder::setOverride(folder);
    EXPECT_EQ(DataFolder::path(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    DataFolder::setOverride("");
}

} // namespace
} // namespace kv
