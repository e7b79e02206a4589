// The word-list reader on any file: it refuses the file with a PolicyError or gives at least
// two distinct words, each a line's word as the reader promises.
#include "policy/PolicyError.h"
#include "policy/WordCase.h"
#include "policy/WordList.h"

#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>

#include <sys/mman.h>
#include <unistd.h>

using velmora::WordList;

namespace {

bool isWordByte(unsigned char c)
{
    return c > ' ' && c != 0x7f;
}

void checkWords(const WordList &list, const char *what)
{
    std::unordered_set<std::string> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string &word = list[i];
        fuzzCheck(!word.empty(), what);
        fuzzCheck(word.size() <= WordList::kMaxLineBytes, what);
        for (char c : word)
            fuzzCheck(isWordByte(static_cast<unsigned char>(c)), what);
        fuzzCheck(seen.insert(word).second, what);
    }
}

// The input as a file the reader opens by name, in memory: no disk is written.
int inputFile()
{
    static const int fd = memfd_create("wordlist", 0);
    fuzzCheck(fd >= 0, "memfd_create failed");
    return fd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const int fd = inputFile();
    fuzzCheck(ftruncate(fd, 0) == 0 && pwrite(fd, data, size, 0) == static_cast<ssize_t>(size),
              "cannot write the input file");
    WordList list;
    try {
        list = WordList::fromFile("/proc/self/fd/" + std::to_string(fd));
    } catch (const velmora::PolicyError &) {
        return 0;
    }
    fuzzCheck(list.size() >= 2, "a list of fewer than two words accepted");
    checkWords(list, "the list read holds an empty, long, blank or repeated word");

    const WordList kept = list.withoutAnyOf("-.");
    checkWords(kept, "the words without a separator are not distinct words");
    for (std::size_t i = 0; i < kept.size(); ++i)
        fuzzCheck(kept[i].find_first_of("-.") == std::string::npos, "a word holds the separator");

    const WordList upper = list.inCase(velmora::WordCase::Upper);
    checkWords(upper, "the upper-case words are not distinct words");
    for (std::size_t i = 0; i < upper.size(); ++i)
        for (char c : upper[i])
            fuzzCheck(c < 'a' || c > 'z', "a lower-case letter in an upper-case word");
    checkWords(list.inCase(velmora::WordCase::Random), "the words in either case are not distinct");
    return 0;
}
