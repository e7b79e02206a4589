// velmora-cli's front end: the input is its arguments, one a line. They are parsed as main()
// parses them and, when they ask for passwords, the passwords are written to a file in memory
// and counted. Bounded on purpose: at most kMaxCount passwords a run; a word list named is
// always the small one written here, and -o always writes into a folder of this run's own.
#include "cli/CliOptions.h"
#include "cli/OptionTable.h"
#include "cli/PasswordWriter.h"
#include "files/OutputFile.h"
#include "policy/PolicyError.h"
#include "random/RandomSource.h"

#include "FuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

using velmora::cli::CliOptions;

namespace {

// Applied after parsing, so the parser still meets the count as written: 1000 is cut to 8, while 3
// stays 3.
constexpr std::uint64_t kMaxCount = 8;

// The files every input shares. They are made once and reused, so each input has to empty the two
// memory files before it writes.
struct Scratch
{
    std::filesystem::path folder;
    std::string wordList;
    std::string output;
    int out = -1;
    int errors = -1;

    Scratch()
    {
        // In memory where the system has a shared-memory folder: -o syncs every file it writes.
        std::filesystem::path base = std::filesystem::temp_directory_path();
        // With an error code, a missing /dev/shm reads as "not a directory" instead of throwing.
        std::error_code error;
        if (std::filesystem::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0)
            base = "/dev/shm";
        // mkdtemp overwrites the six X in place, so it needs a writable string, and the folder's
        // name is known only after the call.
        std::string folderName = (base / "velmora-fuzz-cli-XXXXXX").string();
        fuzzCheck(mkdtemp(folderName.data()) != nullptr, "cannot make a temporary folder");
        folder = folderName;
        wordList = (folder / "words.txt").string();
        output = (folder / "passwords.txt").string();
        FILE *words = std::fopen(wordList.c_str(), "wb");
        fuzzCheck(words != nullptr, "cannot write the word list");
        std::fputs("11111\tapple\nbanana\nCherry\ndate-palm\nelder.berry\nfig\ngrape\nHOP\n", words);
        // The text is buffered, so a failed write may show only when the file is closed.
        fuzzCheck(std::fclose(words) == 0, "cannot write the word list");
        out = memfd_create("out", 0);
        errors = memfd_create("errors", 0);
        fuzzCheck(out >= 0 && errors >= 0, "memfd_create failed");
    }
    ~Scratch()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // A copy's destructor would remove the folder while the other object still uses it.
    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;
};

Scratch &scratch()
{
    static Scratch instance;
    return instance;
}

// Takes the size from the end offset, then reads from offset 0 with pread. An empty file gives an
// empty string.
std::string contentsOf(int fd)
{
    std::string text(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)), '\0');
    fuzzCheck(pread(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()),
              "cannot read the output back");
    return text;
}

// ftruncate leaves the offset where it was; without the seek, the next write would start there and
// leave NUL bytes in front of it.
void rewind(int fd)
{
    fuzzCheck(ftruncate(fd, 0) == 0 && lseek(fd, 0, SEEK_SET) == 0, "cannot empty the output");
}

// A fixed stream in place of the keystream, started again for every input: the same input
// draws the same passwords.
class FixedStream final : public velmora::Keystream
{
public:
    std::size_t next(const Key &, std::uint64_t, std::span<unsigned char> out) override
    {
        // The product wraps modulo 2^64, and the top byte is used because the low bits of such a
        // generator repeat after short periods. From state 0 the first byte is 20.
        for (unsigned char &byte : out) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            byte = static_cast<unsigned char>(state >> 56);
        }
        return out.size();
    }

    std::uint64_t state = 0;
};

FixedStream fixedStream;

void checkLines(const std::string &text, const CliOptions &options)
{
    // With no line ends there is nothing to count, so the checks below do not apply.
    if (options.policy.noNewline) {
        fuzzCheck(!text.empty() && text.find('\n') == std::string::npos,
                  "--no-newline wrote no password or a line feed");
        return;
    }
    const std::string_view lineEnd = options.crlf ? "\r\n" : "\n";
    std::uint64_t lines = 0;
    // For "ab\ncd\n" the line ends are found at 2 and 5, `at` moves to 3 and then 6, and two lines
    // are counted. Text after the last line end fails the first check.
    for (std::size_t at = 0; at < text.size(); ++lines) {
        const std::size_t end = text.find(lineEnd, at);
        fuzzCheck(end != std::string::npos, "the output ends in the middle of a line");
        fuzzCheck(end > at, "an empty password");
        // Under a plan the length may vary from password to password, so only plain ones are
        // measured.
        if (!options.needsPlan)
            fuzzCheck(end - at == static_cast<std::size_t>(options.length),
                      "a plain password is not -L characters long");
        at = end + lineEnd.size();
    }
    fuzzCheck(lines == options.count, "not one line per password asked for");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::vector<std::string> arguments;
    std::string_view rest(reinterpret_cast<const char *>(data), size);
    while (!rest.empty()) {
        // Without a line feed find gives npos, which min turns into the rest's size. "a\n\nb"
        // becomes "a", "" and "b"; a final line feed adds no argument.
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        arguments.emplace_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }

    CliOptions options;
    try {
        // The views point into `arguments`, which must outlive them. A UsageError is a proper
        // refusal; an exception of another type escapes and ends the run as a crash.
        options = CliOptions::parse(std::vector<std::string_view>(arguments.begin(), arguments.end()));
    } catch (const velmora::cli::UsageError &) {
        return 0;
    }
    Scratch &files = scratch();
    if (options.action == CliOptions::Action::Help) {
        fuzzCheck(!velmora::cli::usageText().empty(), "no help text");
        return 0;
    }
    if (options.action != CliOptions::Action::Generate)
        return 0;
    options.count = std::min(options.count, kMaxCount);
    // Names are replaced only where the input gave one, so it still decides whether a word list or
    // an output file is used.
    if (options.policy.wordlist)
        options.policy.wordlist = files.wordList;
    if (!options.outputPath.empty())
        options.outputPath = files.output;

    // Text left by the previous input would otherwise be counted as this one's.
    rewind(files.out);
    rewind(files.errors);
    velmora::RandomSource &random = velmora::RandomSource::instance();
    fixedStream.state = 0;
    random.setKeystream(&fixedStream);
    try {
        std::optional<velmora::files::OutputFile> file;
        if (!options.outputPath.empty())
            file.emplace(options.outputPath);
        velmora::cli::writePasswords(options, random, file ? file->fd() : files.out, files.errors);
        if (file) {
            // The commit comes before the file is opened by name, so the check reads what really
            // stands at that path.
            file->commit();
            std::FILE *written = std::fopen(options.outputPath.c_str(), "rb");
            fuzzCheck(written != nullptr, "-o wrote no file");
            // The descriptor belongs to `written`, so the contents must be read before fclose.
            const int fd = fileno(written);
            checkLines(contentsOf(fd), options);
            std::fclose(written);
        } else {
            checkLines(contentsOf(files.out), options);
        }
    } catch (const velmora::PolicyError &) {
        // The file was emptied above, so anything in it now was written by this run before the
        // exception.
        fuzzCheck(contentsOf(files.out).empty(), "passwords written before a refusal");
    }
    random.setKeystream(nullptr);
    return 0;
}
