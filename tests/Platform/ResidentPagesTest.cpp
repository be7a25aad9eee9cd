/*
 * Tests ResidentPages in two ways: it reads text in the kernel's smaps format and picks out the
 * ranges whose resident pages can be read back from their file, and it releases those pages in the
 * running process. mapping builds one mapping's block with defaults that describe 8 kB, all
 * resident and untouched, so each case only states the field that changes the verdict. The table
 * test covers each reason to accept or refuse a mapping. The parse test checks several mappings
 * and stopping at an unknown line. The last test maps a temporary file twice and checks what
 * release does to each mapping.
 */
#include "Platform/ResidentPages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// One mapping's lines as the kernel writes them; `fields` replaces the
// defaults by key.
std::string mapping(const std::string &header, const std::string &fields = {})
{
    std::string text = header + "\n";
    // By default Size and Rss are 8 kB and every other count is 0, which matches the 0x2000-byte
    // span used in every header.
    const char *defaults[]
        = { "Size", "Rss", "Anonymous", "Swap", "Locked", "Private_Dirty", "Shared_Dirty" };
    for (const char *key : defaults) {
        const std::string prefix = std::string(key) + ":";
        // An override is found by its "Key:" prefix; for example, fields "Swap: 4 kB\n" puts that
        // line in place of "Swap:  0 kB". Keys that fields does not name keep their default.
        const std::size_t given = fields.find(prefix);
        if (given != std::string::npos)
            text += fields.substr(given, fields.find('\n', given) - given) + "\n";
        else
            text += prefix
                + (std::strcmp(key, "Size") == 0 || std::strcmp(key, "Rss") == 0 ? "  8 kB\n" : "  0 kB\n");
    }
    // The default flags have no io or pf, so a mapping counts as device or raw-frame memory only
    // when a case says so.
    const std::size_t flags = fields.find("VmFlags:");
    text += flags != std::string::npos ? fields.substr(flags, fields.find('\n', flags) - flags) + "\n"
                                       : "VmFlags: rd ex mr mw me\n";
    return text;
}

// From the expected verdicts, a mapping qualifies only when it is file-backed, present on disk,
// not writable, has resident pages and readable counts, and none of its pages are anonymous,
// swapped or locked. Dirty shared pages still qualify.
TEST(ResidentPages, OnlyUnwrittenPagesOfRegularFilesAreReread)
{
    struct Case
    {
        const char *what;
        std::string smaps;
        bool rereadable;
    };
    const Case cases[] = {
        { "a library's code",
            mapping("7f0000000000-7f0000002000 r-xp 00001000 fd:01 1234 /usr/lib/libLLVM.so.1"), true },
        { "a library's constants",
            mapping("7f0000000000-7f0000002000 r--p 00000000 fd:01 1234 /usr/lib/libQt.so"), true },
        { "a file mapped shared, read only",
            mapping("7f0000000000-7f0000002000 r--s 00000000 fd:01 99 /var/cache/fontconfig/x.cache-8"),
            true },
        { "a path with spaces",
            mapping("7f0000000000-7f0000002000 r--p 00000000 fd:01 7 /home/a b/Fonts/My Font.ttf"), true },
        { "a relocated table, read only now",
            mapping("7f0000000000-7f0000002000 r--p 00100000 fd:01 1234 /usr/lib/libLLVM.so.1",
                "Anonymous: 8 kB\n"),
            false },
        { "written pages swapped out",
            mapping("7f0000000000-7f0000002000 r--p 00100000 fd:01 1234 /usr/lib/libX.so", "Swap: 4 kB\n"),
            false },
        { "a writable file mapping, nothing written yet",
            mapping("7f0000000000-7f0000002000 rw-p 00200000 fd:01 1234 /usr/lib/libX.so"), false },
        { "a writable shared mapping",
            mapping("7f0000000000-7f0000002000 rw-s 00000000 fd:01 55 /tmp/shared"), false },
        { "locked pages",
            mapping("7f0000000000-7f0000002000 r--p 00000000 fd:01 1 /usr/lib/libY.so", "Locked: 8 kB\n"),
            false },
        { "pages of a file written since, not yet on disk",
            mapping("7f0000000000-7f0000002000 r--s 00000000 fd:01 1 /tmp/z", "Shared_Dirty: 4 kB\n"), true },
        { "device memory",
            mapping("7f0000000000-7f0000002000 r--s 00000000 00:05 3 /dev/dri/renderD128",
                "VmFlags: rd sh io pf\n"),
            false },
        { "raw page frames of a file",
            mapping("7f0000000000-7f0000002000 r--s 00000000 fd:01 3 /usr/share/x", "VmFlags: rd sh pf\n"),
            false },
        { "a deleted file", mapping("7f0000000000-7f0000002000 r-xp 00000000 fd:01 8 /tmp/old.so (deleted)"),
            false },
        { "anonymous memory", mapping("7f0000000000-7f0000002000 r--p 00000000 00:00 0"), false },
        { "the heap", mapping("55d000000000-55d000002000 rw-p 00000000 00:00 0 [heap]"), false },
        { "the kernel's own page", mapping("7ffd00000000-7ffd00002000 r-xp 00000000 00:00 0 [vdso]"), false },
        { "nothing resident",
            mapping("7f0000000000-7f0000002000 r-xp 00000000 fd:01 9 /usr/lib/libZ.so", "Rss: 0 kB\n"),
            false },
        { "an unreadable count",
            mapping(
                "7f0000000000-7f0000002000 r-xp 00000000 fd:01 9 /usr/lib/libZ.so", "Anonymous: many kB\n"),
            false },
    };
    for (const Case &c : cases) {
        // Each accepted case yields one range: 0x2000 bytes, the span from 7f0000000000 to
        // 7f0000002000, and 8 × 1024 resident bytes, from the default Rss of 8 kB.
        const std::vector<ResidentPages::Range> ranges = ResidentPages::rereadable(c.smaps);
        if (c.rereadable) {
            ASSERT_EQ(ranges.size(), 1u) << c.what;
            EXPECT_EQ(ranges[0].end - ranges[0].start, 0x2000u) << c.what;
            EXPECT_EQ(ranges[0].residentBytes, 8u * 1024) << c.what;
        } else {
            EXPECT_TRUE(ranges.empty()) << c.what;
        }
    }
}

TEST(ResidentPages, ReadsEveryMappingAndStopsAtALineItDoesNotKnow)
{
    // code and more qualify; table has anonymous pages, so it is skipped. The second range
    // returned is therefore more's, at 7f0000008000.
    const std::string code = mapping("7f0000000000-7f0000002000 r-xp 00001000 fd:01 1234 /usr/lib/libA.so");
    const std::string table
        = mapping("7f0000002000-7f0000004000 r--p 00003000 fd:01 1234 /usr/lib/libA.so", "Anonymous: 8 kB\n");
    const std::string more = mapping("7f0000008000-7f000000a000 r-xp 00000000 fd:01 77 /usr/lib/libB.so");
    const auto ranges = ResidentPages::rereadable(code + table + more);
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].start, 0x7f0000000000u);
    EXPECT_EQ(ranges[1].start, 0x7f0000008000u);

    // Whatever follows a line of another shape is left alone.
    EXPECT_EQ(ResidentPages::rereadable(code + "something else entirely\n" + more).size(), 1u);
    // Empty input gives no ranges rather than an error.
    EXPECT_TRUE(ResidentPages::rereadable("").empty());
}

// Returns the Rss, in kB, of this process's mapping that contains address, or 0 if no mapping
// covers it.
std::size_t residentKilobytesAt(const void *address)
{
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    while (std::getline(smaps, line)) {
        unsigned long long start = 0;
        unsigned long long end = 0;
        // A header starts with a hex range, and its first colon (in the device field) comes after
        // the first space. A field line such as "Rss:  8 kB" has its colon before any space, so it
        // is never taken for a header, even when a key begins with hex letters.
        if (std::sscanf(line.c_str(), "%llx-%llx ", &start, &end) == 2 && line.find(':') > line.find(' ')) {
            // Set again at each header, so only the Rss of the mapping that covers the address is
            // returned.
            inside = start <= at && at < end;
        } else if (inside && line.rfind("Rss:", 0) == 0) {
            // stoul skips the spaces after "Rss:" and stops at " kB".
            return std::stoul(line.substr(4));
        }
    }
    return 0;
}

// This process's own mappings: a read-only file mapping loses its resident
// pages and reads the same after; a page written before it was made
// read-only (as a library's relocated table is) keeps what was written.
TEST(ResidentPages, HandsBackReadOnlyFilePagesAndKeepsWrittenOnes)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("pages")).toStdString();
    const long page = sysconf(_SC_PAGESIZE);
    // Four pages of 'f', so both mappings span whole pages and the content check afterwards is
    // easy.
    const std::string content(std::size_t(page) * 4, 'f');
    {
        std::ofstream out(path, std::ios::binary);
        out << content;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // clean is read-only and private; written is writable and private, so writes to it go to
    // private copies that are never written back to the file.
    auto *clean = static_cast<char *>(mmap(nullptr, content.size(), PROT_READ, MAP_PRIVATE, fd, 0));
    auto *written
        = static_cast<char *>(mmap(nullptr, content.size(), PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0));
    ::close(fd);
    ASSERT_NE(clean, MAP_FAILED);
    ASSERT_NE(written, MAP_FAILED);
    // Reading one byte per page makes every page of clean resident. volatile keeps the reads from
    // being optimized away.
    volatile char sum = 0;
    for (std::size_t i = 0; i < content.size(); i += std::size_t(page))
        sum = sum + clean[i];
    // After the copy-on-write and then mprotect, written is file-backed and read-only but has
    // anonymous pages, which is how a relocated table looks.
    std::memset(written, 'w', content.size());
    ASSERT_EQ(mprotect(written, content.size(), PROT_READ), 0);
    // Without resident pages first, the zero checked after release would prove nothing.
    ASSERT_GT(residentKilobytesAt(clean), 0u);

    EXPECT_GT(ResidentPages::release(), 0u);

    // clean's pages are dropped but read back unchanged from the file, while written keeps its
    // private 'w' bytes.
    EXPECT_EQ(residentKilobytesAt(clean), 0u);
    EXPECT_EQ(std::string(clean, content.size()), content);
    EXPECT_EQ(std::string(written, content.size()), std::string(content.size(), 'w'));
    munmap(clean, content.size());
    munmap(written, content.size());
}

} // namespace
