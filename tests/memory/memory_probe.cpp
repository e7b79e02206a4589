// Reads the memory of a running velmora-cli as an attacker of the same machine would: the
// program writes its passwords into a pipe that this reader drains slowly; while it waits on a
// full pipe, gcore copies its memory to a core file. Then every password that reached the pipe
// only after the core was taken is looked for in the core, as text, as the keystream that maps
// to it, and as the ChaCha20 key that would make it (stored whole, or spread over the eight
// lanes of the vector code). Found, any of them was predictable from a crash dump.
//
// A key is checked by letting velmora-cli's own drawing code (linked in) make a password from
// the ChaCha20 stream under it, injected as the random source's bytes; a keystream, by
// serving the core's bytes at every offset the same way.
//
// usage: memory_probe VELMORA-CLI ARGUMENT...
// Exit status: 0 when nothing was found, 1 when something was, 77 when no core could be taken.

#include "cli/CliOptions.h"
#include "policy/PolicyPlan.h"
#include "generation/CharacterSets.h"
#include "generation/PasswordBuilder.h"
#include "random/CharacterMap.h"
#include "random/RandomSource.h"

#include <sodium.h>

#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <vector>

namespace {

std::string readAll(int fd)
{
    std::string all;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            return all;
        all.append(buffer, static_cast<std::size_t>(got));
    }
}

// The bytes to be served as the keystream of the next password.
struct Pending final : velmora::Keystream
{
    std::span<const unsigned char> bytes;

    std::size_t next(const Key &, std::uint64_t, std::span<unsigned char> out) override
    {
        if (bytes.empty())
            throw velmora::RandomSourceError("no more bytes");
        const std::size_t size = std::min(out.size(), bytes.size());
        std::memcpy(out.data(), bytes.data(), size);
        bytes = bytes.subspan(size);
        return size;
    }
};

int bytesInPipe(int fd)
{
    int waiting = 0;
    return ::ioctl(fd, FIONREAD, &waiting) == 0 ? waiting : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: memory_probe VELMORA-CLI ARGUMENT...\n");
        return 2;
    }
    if (sodium_init() < 0)
        return 2;
    const velmora::cli::CliOptions options =
        velmora::cli::CliOptions::parse(std::vector<std::string_view>(argv + 2, argv + argc));
    std::optional<velmora::PolicyPlan> plan;
    if (options.needsPlan)
        plan.emplace(
            velmora::PolicyPlan::fromOptions(options.policy, options.sets, options.length));
    const velmora::CharacterMap pool(velmora::buildPool(options.sets));
    const std::size_t longest = plan ? plan->longest() : static_cast<std::size_t>(options.length);

    int out[2];
    if (::pipe(out) != 0)
        return 2;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execv(argv[1], argv + 1);
        _exit(127);
    }
    ::close(out[1]);

    // A first page, then wait for the writer to fill the pipe and stop in write().
    std::string output(4096, '\0');
    std::size_t got = 0;
    while (got < output.size()) {
        const ssize_t n = ::read(out[0], output.data() + got, output.size() - got);
        if (n <= 0)
            return 2;
        got += static_cast<std::size_t>(n);
    }
    int waiting = -1;
    for (int stable = 0; stable < 5;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const int now = bytesInPipe(out[0]);
        stable = now == waiting ? stable + 1 : 0;
        waiting = now;
    }
    const std::size_t printedBeforeCore = output.size() + static_cast<std::size_t>(waiting);

    char folder[] = "/tmp/velmora-core-XXXXXX";
    if (!::mkdtemp(folder))
        return 2;
    const std::string core = std::string(folder) + "/core";
    const std::string gcore = "gcore -o " + core + " " + std::to_string(child) + " >/dev/null 2>&1";
    const int gcoreStatus = std::system(gcore.c_str());

    output += readAll(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::ifstream file(core + "." + std::to_string(child), std::ios::binary);
    const std::string memory((std::istreambuf_iterator<char>(file)), {});
    std::remove((core + "." + std::to_string(child)).c_str());
    ::rmdir(folder);
    if (gcoreStatus != 0 || memory.empty()) {
        std::printf("no core could be taken (gcore needs to attach: root, or ptrace allowed)\n");
        return 77;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "velmora-cli failed\n");
        return 2;
    }

    // The passwords on the lines that began after the core was taken.
    std::unordered_set<std::string_view> later;
    for (std::size_t start = 0; start < output.size();) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        if (start >= printedBeforeCore && end > start)
            later.insert(std::string_view(output).substr(start, end - start));
        start = end + 1;
    }

    const auto *bytes = reinterpret_cast<const unsigned char *>(memory.data());
    const std::size_t size = memory.size();
    std::unordered_set<std::string_view> asText, asKeystream, asKey;
    velmora::RandomSource random;
    Pending pending;
    random.setKeystream(&pending);
    std::string made(longest, '\0');
    // The password velmora-cli would make from `stream`, if it is one printed after the core.
    const auto password = [&](std::span<const unsigned char> stream) {
        pending.bytes = stream;
        std::size_t madeSize = longest;
        try {
            if (plan)
                madeSize = plan->draw(random, made);
            else
                velmora::buildPassword(pool, made, random);
        } catch (const velmora::RandomSourceError &) {
            return later.end(); // more bytes than there are
        }
        return later.find(std::string_view(made).substr(0, madeSize));
    };
    std::size_t shortest = longest;
    for (const std::string_view line : later)
        shortest = std::min(shortest, line.size());
    unsigned char key[32];
    unsigned char stream[512];
    const unsigned char nonce[8] = {};
    for (std::size_t at = 0; at < size; ++at) {
        for (std::size_t length = shortest; length <= longest && at + length <= size; ++length)
            if (const auto text = later.find(std::string_view(memory).substr(at, length));
                text != later.end())
                asText.insert(*text);
        if (const auto found = password({bytes + at, std::min<std::size_t>(size - at, 512)});
            found != later.end())
            asKeystream.insert(*found);
        if (at % 4 != 0)
            continue;
        // A key whole, or spread over eight lanes, a word every 32 bytes.
        for (const std::size_t stride : {std::size_t{4}, std::size_t{32}}) {
            if (at + 7 * stride + 4 > size)
                continue;
            for (std::size_t w = 0; w < 8; ++w)
                std::memcpy(key + 4 * w, bytes + at + w * stride, 4);
            crypto_stream_chacha20(stream, sizeof stream, nonce, key);
            if (const auto found = password(stream); found != later.end())
                asKey.insert(*found);
        }
    }

    std::printf("%zu passwords printed after the core (of %zu bytes); found in it as text: %zu, "
                "as keystream: %zu, predicted from a key: %zu\n",
                later.size(), size, asText.size(), asKeystream.size(), asKey.size());
    return later.empty() ? 2 : (asText.empty() && asKeystream.empty() && asKey.empty() ? 0 : 1);
}
