// SPDX-License-Identifier: MIT
#include "files/StaleTemporaries.h"

#include "files/TemporaryFiles.h"
#include "files/TemporarySibling.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <unordered_set>

namespace pelloria {

namespace {

// Clears one folder of leftovers in two passes: the first lists the entries whose names match, the
// second deletes them under a TemporaryFiles::Hold. A name matches when it ends in six letters or
// digits and the part before them is either a prefix from TemporarySibling::PrefixFor or a given
// file name followed by a dot. SUFFIX must stay equal to the length RandomSuffix makes in
// TemporarySibling.cpp.
constexpr std::size_t SUFFIX = 6;

bool IsSuffix(std::string_view text)
{
    return text.size() == SUFFIX && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) != 0;
           });
}

} // namespace

std::size_t RemoveStaleTemporaries(const std::string& folder,
                                   const std::vector<std::string>& fileNames)
{
    std::unordered_set<std::string> names(fileNames.begin(), fileNames.end());
    std::unordered_set<std::string> prefixes;
    for (const std::string& name : fileNames) {
        prefixes.insert(TemporarySibling::PrefixFor(name));
    }
    // PrefixFor pads its hash to a fixed width, so the prefix of the empty name is as long as that
    // of any other.
    const std::size_t prefixLength = TemporarySibling::PrefixFor("").size();

    std::vector<std::filesystem::path> stale;
    std::error_code error;
    // A folder that cannot be opened, or a step that fails, ends the loop; what was listed until
    // then is still removed.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string entry = it->path().filename().string();
        // At least eight characters pass, so head below keeps two or more and back() is defined.
        if (entry.size() <= SUFFIX + 1 ||
            !IsSuffix(std::string_view(entry).substr(entry.size() - SUFFIX))) {
            continue;
        }
        const std::string head = entry.substr(0, entry.size() - SUFFIX);
        const bool ours = (head.size() == prefixLength && prefixes.count(head) != 0) ||
                          (head.back() == '.' && names.count(head.substr(0, head.size() - 1)) != 0);
        if (ours) {
            stale.push_back(it->path());
        }
    }
    std::size_t removed = 0;
    // Not behind the back of an interrupt's clean-up.
    const TemporaryFiles::Hold hold;
    // Removal waits until the listing is over, so that the folder does not change under the
    // iterator.
    for (const std::filesystem::path& path : stale) {
        std::error_code ignored;
        if (std::filesystem::remove_all(path, ignored) > 0) {
            ++removed;
        }
    }
    return removed;
}

} // namespace pelloria
