#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The candidate closest to a misspelt `wanted` (edits, ignoring case), or "" when none is close
// enough to be what was meant: at most a third of the name's letters wrong, and at least one.
// For messages like "unknown field 'patrl' (did you mean 'patrol'?)".
class NearestName {
public:
    static std::string among(std::string_view wanted, const std::vector<std::string>& candidates) {
        const std::size_t limit = std::max<std::size_t>(1, wanted.size() / 3);
        std::string best;
        std::size_t bestDistance = limit + 1;
        for (const std::string& c : candidates) {
            const std::size_t d = distance(wanted, c);
            if (d < bestDistance && d < std::max(wanted.size(), c.size())) {
                bestDistance = d;
                best = c;
            }
        }
        return best;
    }
    // " (did you mean 'patrol'?)", or "" without a close candidate.
    static std::string hint(std::string_view wanted, const std::vector<std::string>& candidates) {
        const std::string near = among(wanted, candidates);
        return near.empty() ? std::string() : " (did you mean '" + near + "'?)";
    }

private:
    static std::size_t distance(std::string_view a, std::string_view b) {
        std::vector<std::size_t> row(b.size() + 1);
        for (std::size_t j = 0; j <= b.size(); ++j)
            row[j] = j;
        for (std::size_t i = 1; i <= a.size(); ++i) {
            std::size_t diagonal = row[0];
            row[0] = i;
            for (std::size_t j = 1; j <= b.size(); ++j) {
                const std::size_t above = row[j];
                const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                                  std::tolower(static_cast<unsigned char>(b[j - 1]));
                row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
                diagonal = above;
            }
        }
        return row[b.size()];
    }
};

} // namespace kv
