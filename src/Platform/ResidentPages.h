#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Hands back the pages of mapped files that the process keeps resident but
// can read again at any time: the code and constants of its libraries, the
// graphics driver above all (a software driver brings a whole code
// generator), and read-only data files. The pages stay in the system's page
// cache, shared with every other process that maps them, and come back on
// the next touch exactly as they were, since they were never written.
namespace ResidentPages {

struct Range
{
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    // Of the range, the bytes resident when it was read.
    std::size_t residentBytes = 0;

    friend bool operator==(const Range &, const Range &) = default;
};

// The mappings of `smaps` (the text of /proc/<pid>/smaps) whose resident
// pages are all unwritten pages of a regular file: mapped without write
// access, backed by a file that is not a device, and with no page of their
// own (a relocated table of a library is read-only now but was written
// once; its pages would read back unrelocated).
std::vector<Range> rereadable(std::string_view smaps);

// Drops this process's rereadable pages; returns how many bytes of them were
// resident.
std::size_t release();

} // namespace ResidentPages
