#include "Platform/ResidentPages.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <sys/mman.h>

namespace {

std::string_view nextLine(std::string_view &text)
{
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return line;
}

std::string_view nextField(std::string_view &line)
{
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    line.remove_prefix(start);
    const std::size_t end = line.find(' ');
    const std::string_view field = line.substr(0, end);
    line.remove_prefix(end == std::string_view::npos ? line.size() : end);
    return field;
}

std::optional<std::uintptr_t> hex(std::string_view text)
{
    std::uintptr_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// One mapping as smaps describes it, with what decides whether its pages
// can be read again.
struct Mapping
{
    ResidentPages::Range range;
    bool fileBacked = false;
    // A page of its own (written, swapped out, locked) or a mapping the
    // system does not page from a file.
    bool keep = false;

    bool rereadable() const { return fileBacked && range.residentBytes > 0 && !keep; }
};

std::optional<Mapping> header(std::string_view line)
{
    const std::string_view addresses = nextField(line);
    const std::string_view permissions = nextField(line);
    nextField(line); // offset
    nextField(line); // device
    const std::string_view inode = nextField(line);
    const std::size_t dash = addresses.find('-');
    if (dash == std::string_view::npos || permissions.size() < 4 || inode.empty())
        return std::nullopt;
    const auto start = hex(addresses.substr(0, dash));
    const auto end = hex(addresses.substr(dash + 1));
    if (!start || !end || *end <= *start)
        return std::nullopt;
    const std::size_t pathStart = line.find_first_not_of(' ');
    const std::string_view path
        = pathStart == std::string_view::npos ? std::string_view() : line.substr(pathStart);
    Mapping mapping;
    mapping.range.start = *start;
    mapping.range.end = *end;
    constexpr std::string_view deleted = " (deleted)";
    mapping.fileBacked
        = inode != "0" && path.starts_with('/') && !path.starts_with("/dev/") && !path.ends_with(deleted);
    mapping.keep = permissions[1] == 'w';
    return mapping;
}

// "Anonymous:    12 kB" gives 12.
std::optional<long long> kilobytes(std::string_view value)
{
    const std::string_view number = nextField(value);
    long long result = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), result);
    if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return result;
}

void readField(Mapping &mapping, std::string_view key, std::string_view value)
{
    if (key == "Rss") {
        mapping.range.residentBytes = std::size_t(std::max(kilobytes(value).value_or(0), 0LL)) * 1024;
    } else if (key == "Anonymous" || key == "Swap" || key == "Locked") {
        // Dirty pages are not among these: in a mapping without write
        // access they are the file's own, written through the page cache by
        // someone and kept there. A value that cannot be read counts as a
        // page of its own.
        if (kilobytes(value).value_or(1) != 0)
            mapping.keep = true;
    } else if (key == "VmFlags") {
        // Device memory, raw page frames and huge pages are not a file's
        // pages.
        for (std::string_view flag = nextField(value); !flag.empty(); flag = nextField(value)) {
            if (flag == "io" || flag == "pf" || flag == "ht" || flag == "lo")
                mapping.keep = true;
        }
    }
}

} // namespace

namespace ResidentPages {

std::vector<Range> rereadable(std::string_view smaps)
{
    std::vector<Range> ranges;
    std::optional<Mapping> current;
    const auto close = [&] {
        if (current && current->rereadable())
            ranges.push_back(current->range);
        current.reset();
    };
    while (!smaps.empty()) {
        const std::string_view line = nextLine(smaps);
        const std::size_t colon = line.find(':');
        const std::size_t space = line.find(' ');
        // A field is "Key: value"; a mapping's first line starts with its
        // addresses, which hold no colon before the first space.
        if (colon != std::string_view::npos && (space == std::string_view::npos || colon < space)) {
            if (current)
                readField(*current, line.substr(0, colon), line.substr(colon + 1));
            continue;
        }
        close();
        current = header(line);
        if (!current && !line.empty()) {
            // A line this reader does not know: nothing after it is trusted.
            return ranges;
        }
    }
    close();
    return ranges;
}

std::size_t release()
{
    std::ifstream file("/proc/self/smaps");
    if (!file)
        return 0;
    std::ostringstream text;
    text << file.rdbuf();
    std::size_t released = 0;
    for (const Range &range : rereadable(text.str())) {
        if (madvise(reinterpret_cast<void *>(range.start), range.end - range.start, MADV_DONTNEED) == 0)
            released += range.residentBytes;
    }
    return released;
}

} // namespace ResidentPages
