#pragma once

#include "RunMode.h"

#include <iosfwd>

namespace kv {

// `korvessa --list-components [--fields]`: every component class a scene file can name, one
// line each (class name first, then its base), and with --fields each field's name, kind and
// default as a scene file would write it: the reference for content authors.
class ListComponentsMode : public RunMode {
public:
    std::string title() const override { return "--list-components"; }
    void addOptions(CLI::App& cli) override;
    bool chosen() const override { return list_; }
    std::vector<std::string> sharedOptions() const override { return {}; }
    int run(const Shared& shared) override;

    static void print(std::ostream& out, bool fields);

private:
    bool list_ = false;
    bool fields_ = false;
};

} // namespace kv
